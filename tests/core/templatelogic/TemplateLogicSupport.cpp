/*
 * Builds the XML from which the tests create tools and reads or changes the state of the resulting
 * instances. An element made by toolElement goes to the core's createInstance; the node that comes
 * back is then passed to logicOf, panelValue, setPanelValue or writtenCustomData. Nothing is kept
 * between calls.
 */
#include "TemplateLogicSupport.h"

#include "config/element/TemplateConfig.h"
#include "runtime/CoreImplementation.h"

namespace kiv::mrl::core::test {

using util::xml::Element;
using util::xml::Tag;
using util::xml::TagWithData;

Element spinnerPanel(const std::vector<std::pair<int, double>>& spinners) {
    Element list = Tag("list");
    list.setAttribute("type", "vertical");
    for (const auto& [id, value] : spinners) {
        Element spinner = Tag("spinner");
        spinner.setAttribute("id", std::to_string(id));
        spinner.setAttribute("name", "S" + std::to_string(id));
        spinner.setAttribute("min", "-100000");
        spinner.setAttribute("max", "100000");
        spinner.setAttribute("step", "1");
        spinner.setAttribute("decimals", "3");
        // The element library turns the number into text here; std::to_string would fix it at six
        // decimals.
        spinner.setAttribute("defaultvalue", TagWithData("v", value).getText());
        list << spinner;
    }
    Element config = Tag("config");
    config.setAttribute("name", "Rig");
    config << list;
    return config;
}

Element toolElement(const std::string& type, const std::string& name, const std::string& customData) {
    Element plugin = Tag("VXK_Plugin");
    plugin.setAttribute("version", "2.5");
    plugin << TagWithData("type", type);
    plugin << TagWithData("name", name);
    if (customData.empty()) {
        return plugin;
    }
    // Parsing the text first lets the same element be attached and searched for a panel below.
    const Element data(customData);
    plugin << data;
    // As a template file carries it: the panel's own values, so that no other template's start
    // profile of the same tool applies.
    if (data.findCount("config") > 0) {
        // The profile is derived from the panel's own description, so its values match the
        // defaults given there. Custom data without a config element gets no profile.
        Element profile = configadaptor::element::TemplateConfig(data.find("config"), "").getProfile();
        profile.setAttribute("name", "Template values");
        plugin << profile;
    }
    return plugin;
}

Element inputProfile(const std::vector<std::pair<std::string, Element>>& bindings) {
    Element profile = Tag("profile");
    profile.setAttribute("name", "Bindings");
    for (const auto& [propertyName, identity] : bindings) {
        Element property = Tag("property");
        property.setAttribute("name", propertyName);
        property << TagWithData("deadzone", 0);
        property << identity;
        profile << property;
    }
    Element wrapper = Tag("inputprofile");
    wrapper << profile;
    return wrapper;
}

Element publishedControlIdentity(const std::string& instanceName, const std::string& controlName, int index) {
    Element identity = Tag("control");
    identity.setAttribute("device", instanceName);
    identity.setAttribute("type", controlName);
    identity.setAttribute("index", std::to_string(index));
    return identity;
}

LogicCode& logicOf(const InstanceReference& node) {
    // The cast is unchecked, so the node must belong to a template front; another tool's owner
    // would be undefined behaviour.
    return *static_cast<LogicCode*>(node.getInstance()->owner);
}

double panelValue(const InstanceReference& node, int id) {
    configadaptor::Node* root = node.getInstance()->getConfigRoot();
    return root ? root->getParameter(id) : 0.0;
}

// Unlike panelValue this needs an instance with a panel, as the root is used without a null test.
// Tests that want triggers to run follow it with updateConfig or a 0x9000 message.
void setPanelValue(const InstanceReference& node, int id, double value) {
    node.getInstance()->getConfigRoot()->setParameter(id, value);
}

std::string oneLine(const Element& element) {
    return element.serialize("", "", "");
}

// Parsing and writing again puts an indented literal through the same writer as the element it is
// compared with.
std::string oneLine(const std::string& text) {
    return oneLine(Element(text));
}

std::string writtenCustomData(const InstanceReference& node) {
    return oneLine(node.getInstance()->getCustomInitData());
}

InstanceReference* findTool(CoreImplementation& core, const std::string& name) {
    return core.getRoot()->findReference(name, false, nullptr);
}

} // namespace kiv::mrl::core::test
