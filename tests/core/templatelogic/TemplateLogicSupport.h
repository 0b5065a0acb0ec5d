#pragma once

#include "TakeCore.h"
#include "state/TestPad.h"

#include "config/Node.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/plugins/TemplatePlugin.h"

#include "kiv/util/xml/Element.h"

#include <string>
#include <vector>

namespace kiv::mrl::core::test {

using LogicCode = plugins::TemplatePlugin::Code;

// The four names under which the core registers the template front.
inline const std::vector<std::string> templateFrontNames{"template", "PRM", "PRS", "PRC"};

// A panel layout of identified spinners, "S<id>", each with its default value.
util::xml::Element spinnerPanel(const std::vector<std::pair<int, double>>& spinners);

// A tool element of that type and name; the custom data, when given, is parsed from its text, and
// a panel it describes comes with a configuration profile of its own values.
util::xml::Element toolElement(const std::string& type, const std::string& name,
                               const std::string& customData = "");

// An "inputprofile" binding each named property, with dead zone 0, to the control of that identity.
util::xml::Element inputProfile(const std::vector<std::pair<std::string, util::xml::Element>>& bindings);

// The identity of an instance's published control, as input profiles name it.
util::xml::Element publishedControlIdentity(const std::string& instanceName, const std::string& controlName,
                                            int index);

// The tool object of a template front.
LogicCode& logicOf(const InstanceReference& node);

// The value of the panel element with that id; 0.0 without a panel.
double panelValue(const InstanceReference& node, int id);
void setPanelValue(const InstanceReference& node, int id, double value);

// The element in one line, for comparisons that show both sides when they fail.
std::string oneLine(const util::xml::Element& element);
std::string oneLine(const std::string& text);

// The written custom data of the front.
std::string writtenCustomData(const InstanceReference& node);

// The first node below the root whose instance bears that name.
InstanceReference* findTool(CoreImplementation& core, const std::string& name);

} // namespace kiv::mrl::core::test
