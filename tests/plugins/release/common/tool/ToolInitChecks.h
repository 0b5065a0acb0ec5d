#pragma once

#include "config/Node.h"
#include "runtime/Instance.h"

#include "kiv/util/xml/Element.h"

#include <map>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {

using PanelElement = core::configadaptor::Node;

// "label:id" for each element below node, depth first, groups holding their children in brackets.
std::string shapeOf(const PanelElement& node);
// The elements below node that are no groups, depth first.
std::vector<const PanelElement*> elementsOf(const PanelElement& node);
// The values of a configuration profile by element label, as its items hold them.
std::map<std::string, std::string> itemsOf(const util::xml::Element& profile);

// An input of an input profile as the instance writes it back: its name, the identity of its
// control (empty for none) and its response settings; the offset is 0.
struct Binding {
    std::string input;
    std::string control;
    double multiplier;
    double exponent;
    double deadzone;
};

// The identity of a key pair's trinary emulator, and of a game controller's control.
std::string keyPair(const std::string& positive, int positiveCode, const std::string& negative,
                    int negativeCode);
std::string stick(const std::string& kind, int index);

// Applies the shipped input profile and compares the instance's properties as it writes them
// back, bound controls and controls that no device supplies yet alike: the first ones with the
// bindings, the rest up to propertyCount without a control.
void expectBindings(core::Instance& instance, const std::string& profile,
                    const std::vector<Binding>& bindings, int propertyCount);

} // namespace kiv::mrl::addon::test
