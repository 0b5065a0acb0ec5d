#include "ToolInitChecks.h"

#include "ControlIdentityText.h"

#include "common/VehiclePanel.h"

#include "config/element/Spinner.h"
#include "config/element/Spinner_Int.h"
#include "runtime/LibraryManager.h"
#include "runtime/Tool.h"
#include "sdk/ExtensionCode.h"
#include "sdk/ToolTable.h"

#include <gtest/gtest.h>

namespace kiv::mrl::addon::test {

using util::xml::Element;

std::string shapeOf(const PanelElement& node) {
    std::string shape;
    for (int index = 0; index < node.getChildCount(); ++index) {
        const PanelElement* child = node.getChild(index);
        shape += (shape.empty() ? "" : " ") + child->getLabel() + ":" + std::to_string(child->getID());
        if (child->getChildCount() > 0) {
            shape += " [" + shapeOf(*child) + "]";
        }
    }
    return shape;
}

std::vector<const PanelElement*> elementsOf(const PanelElement& node) {
    std::vector<const PanelElement*> elements;
    for (int index = 0; index < node.getChildCount(); ++index) {
        const PanelElement* child = node.getChild(index);
        if (child->getChildCount() > 0) {
            const std::vector<const PanelElement*> inner = elementsOf(*child);
            elements.insert(elements.end(), inner.begin(), inner.end());
        } else {
            elements.push_back(child);
        }
    }
    return elements;
}

std::vector<std::string> spinnerInputNames(const PanelElement& root) {
    std::vector<std::string> names;
    for (const PanelElement* element : elementsOf(root)) {
        if (dynamic_cast<const core::configadaptor::element::Spinner*>(element) ||
            dynamic_cast<const core::configadaptor::element::Spinner_Int*>(element)) {
            names.push_back("Spinner: " + element->getLabel());
        }
    }
    return names;
}

std::vector<std::string> propertyNamesFrom(const core::Instance& instance, int first) {
    std::vector<std::string> names;
    for (int index = first; index < instance.getPropertyCount(); ++index) {
        names.push_back(instance.getProperty(index)->name);
    }
    return names;
}

std::map<std::string, std::string> itemsOf(const Element& profile) {
    std::map<std::string, std::string> items;
    for (int index = 0; index < profile.findCount("group"); ++index) {
        const Element& group = profile.find("group", index);
        for (int item = 0; item < group.findCount("item"); ++item) {
            items[group.find("item", item).getAttribute("label")] = group.find("item", item).getText();
        }
    }
    return items;
}

std::string keyPair(const std::string& positive, int positiveCode, const std::string& negative,
                    int negativeCode) {
    return "TrinaryEmulator/control/0 [Keyboard/" + positive + "/" + std::to_string(positiveCode) +
           " positive, Keyboard/" + negative + "/" + std::to_string(negativeCode) + " negative]";
}

std::string stick(const std::string& kind, int index) {
    return "Generic Joystick / Controller/" + kind + "/" + std::to_string(index);
}

CCameraPlugin* expectBuiltInTool(const BuiltInTool& expected) {
    SCOPED_TRACE(expected.name);
    std::vector<std::string> names{expected.name};
    names.insert(names.end(), expected.aliases.begin(), expected.aliases.end());
    const core::Tool* tool = core::LibraryManager::instance()->getTool(expected.name);
    EXPECT_NE(tool, nullptr);
    if (tool) {
        EXPECT_EQ(tool->getCategory(), std::vector<std::string>{expected.category});
        EXPECT_TRUE(tool->isVisible());
        EXPECT_EQ(tool->getNames(), names);
        EXPECT_EQ(tool->getFilename(), expected.filename);
    }
    for (const std::string& alias : expected.aliases) {
        EXPECT_EQ(core::LibraryManager::instance()->getTool(alias), tool) << alias;
    }
    CCameraPlugin* descriptor = getPlugin(expected.row);
    EXPECT_NE(descriptor, nullptr);
    if (descriptor) {
        EXPECT_EQ(descriptor->getName(), expected.name);
        EXPECT_EQ(descriptor->getCategory(), expected.category);
        EXPECT_EQ(descriptor->getTooltips(), expected.tooltip);
        EXPECT_FALSE(descriptor->getAuthor().empty());
        EXPECT_EQ(descriptor->getVersion(), 20203);
        const std::vector<int> extensions =
            expected.aliases.empty() ? std::vector<int>{} : std::vector<int>{ExtensionCode::Aliases};
        EXPECT_EQ(descriptor->getExtensions(), extensions);
    }
    return descriptor;
}

namespace {

std::map<std::string, const PanelElement*> elementsByLabel(const PanelElement& root) {
    std::map<std::string, const PanelElement*> elements;
    for (const PanelElement* element : elementsOf(root)) {
        elements[element->getLabel()] = element;
    }
    return elements;
}

} // namespace

void expectSpinners(const PanelElement& root, const std::vector<SpinnerCase>& cases) {
    const std::map<std::string, const PanelElement*> elements = elementsByLabel(root);
    for (const SpinnerCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto found = elements.find(c.label);
        ASSERT_NE(found, elements.end());
        const auto* spinner = dynamic_cast<const core::configadaptor::element::Spinner*>(found->second);
        ASSERT_NE(spinner, nullptr);
        const Element control = spinner->getLayout().find("spinner");
        EXPECT_EQ(std::stod(control.getAttribute("min")), c.minimum);
        EXPECT_EQ(std::stod(control.getAttribute("max")), c.maximum);
        EXPECT_EQ(std::stod(control.getAttribute("step")), c.step);
        EXPECT_EQ(std::stoi(control.getAttribute("triggerlength")), c.triggerLength);
        EXPECT_EQ(spinner->getCallback() != nullptr, c.notifies);
        EXPECT_EQ(spinner->getTooltip(), c.tooltip.empty() ? c.label : c.tooltip);
    }
}

void expectRayMultiplierSpinner(const PanelElement& root, const CInterface::Callback* tool) {
    const PanelElement* found = nullptr;
    for (const PanelElement* element : elementsOf(root)) {
        if (element->getLabel() == "Ray Multiplier") {
            found = element;
        }
    }
    const auto* spinner = dynamic_cast<const core::configadaptor::element::Spinner_Int*>(found);
    ASSERT_NE(spinner, nullptr);
    const util::xml::Element control = spinner->getLayout().find("spinner");
    EXPECT_EQ(control.getAttribute("min"), "1");
    EXPECT_EQ(control.getAttribute("max"), "100");
    EXPECT_EQ(control.getAttribute("step"), "1");
    EXPECT_EQ(control.getAttribute("triggerlength"), "10");
    EXPECT_EQ(spinner->getCallback(), tool);
    EXPECT_EQ(spinner->getTooltip(), rayMultiplierHelp);
}

void expectCheckboxes(const PanelElement& root, const std::map<std::string, bool>& notifying) {
    const std::map<std::string, const PanelElement*> elements = elementsByLabel(root);
    for (const auto& [label, notifies] : notifying) {
        const auto found = elements.find(label);
        ASSERT_NE(found, elements.end()) << label;
        EXPECT_EQ(found->second->getCallback() != nullptr, notifies) << label;
        EXPECT_EQ(found->second->getTooltip(), label);
    }
}

void expectBindings(core::Instance& instance, const std::string& profile,
                    const std::vector<Binding>& bindings, int propertyCount) {
    SCOPED_TRACE(profile);
    const core::Tool::InputProfileManager& store = instance.getTool()->inputProfileManager;
    ASSERT_EQ(store.getElement(profile).getAttribute("name"), profile);
    instance.setCurrentInputProfile(store.getElement(profile));
    const Element written = instance.getCurrentInputProfile();
    ASSERT_EQ(written.findCount("property"), propertyCount);
    for (std::size_t index = 0; index < bindings.size(); ++index) {
        const Binding& binding = bindings[index];
        const Element& property = written.find("property", static_cast<int>(index));
        EXPECT_EQ(property.getAttribute("name"), binding.input);
        EXPECT_EQ(property.findCount("control") ? core::test::identityOf(property.find("control")) : "",
                  binding.control)
            << binding.input;
        EXPECT_EQ(std::stod(property.find("multiplier").getText()), binding.multiplier) << binding.input;
        EXPECT_EQ(std::stod(property.find("exponent").getText()), binding.exponent) << binding.input;
        EXPECT_EQ(std::stod(property.find("deadzone").getText()), binding.deadzone) << binding.input;
        EXPECT_EQ(std::stod(property.find("offset").getText()), 0) << binding.input;
    }
    for (int index = static_cast<int>(bindings.size()); index < propertyCount; ++index) {
        EXPECT_EQ(written.find("property", index).findCount("control"), 0) << index;
    }
}

} // namespace kiv::mrl::addon::test
