#pragma once

#include "config/Node.h"
#include "runtime/Instance.h"
#include "sdk/CCameraPlugin.h"
#include "sdk/CInterface.h"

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
// "Spinner: " + label for each spinner of the panel, in panel order: the inputs a tool offers for
// its spinners.
std::vector<std::string> spinnerInputNames(const PanelElement& root);
// The names of the instance's properties from index first on.
std::vector<std::string> propertyNamesFrom(const core::Instance& instance, int first);
// The values of a configuration profile by element label, as its items hold them.
std::map<std::string, std::string> itemsOf(const util::xml::Element& profile);

// A built-in tool as the tests expect it: its type name, its row of the tool table, its category,
// data folder and tooltip, and the older names it still answers to.
struct BuiltInTool {
    std::string name;
    int row;
    std::string category;
    std::string filename;
    std::string tooltip;
    std::vector<std::string> aliases = {};
};

// The built-in tool as the core's registry lists it, visible, under its category and known by its
// name and older names, and the descriptor its row of the tool table gives, with the tooltip, an
// author credit, the system's version and the aliases extension only with older names. The
// descriptor, for the caller's own checks; the caller destroys it.
CCameraPlugin* expectBuiltInTool(const BuiltInTool& expected);

// A spinner of a panel by its label, with its range, step and trigger length as its control is laid
// out, whether a change reaches the tool, and its tooltip (the label when none is given).
struct SpinnerCase {
    std::string label;
    double minimum;
    double maximum;
    double step;
    int triggerLength;
    bool notifies;
    std::string tooltip = {};
};

void expectSpinners(const PanelElement& root, const std::vector<SpinnerCase>& cases);
// The vehicles' one whole-number spinner "Ray Multiplier": 1 to 100 in steps of 1, trigger length
// 10, reporting to the tool, with the shared help text.
void expectRayMultiplierSpinner(const PanelElement& root, const CInterface::Callback* tool);

// Check boxes by label, each with whether a change reaches the tool, and the label as its tooltip.
void expectCheckboxes(const PanelElement& root, const std::map<std::string, bool>& notifying);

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
