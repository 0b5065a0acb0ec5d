#include "windows/ConfigWindow.h"

#include "config/Node.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/Tool.h"
#include "sdk/CCamera.h"
#include "sdk/ExtensionCode.h"
#include "windows/ConfigWindowIds.h"

#include "kiv/gui/Component.h"

namespace kiv::mrl::core {

namespace {

using Id = ConfigWindowId;

const std::string topLabel = "Main Preferences";

} // namespace

ConfigWindow::ConfigTreeNode::ConfigTreeNode(ConfigWindow& window, InstanceReference* reference)
    : window(window), reference(reference), label(reference->getParent() ? reference->getLabel() : topLabel) {
    if (const Instance* instance = reference->getInstance()) {
        iconPath = instance->getTreeIconPath();
        element = instance->getConfigRoot();
    }
    if (element) {
        appendGroupsOf(element);
    }
    for (int index = 0; index < reference->getChildCount(); ++index) {
        insertAt(new ConfigTreeNode(window, reference->getChild(index)), -1);
    }
}

ConfigWindow::ConfigTreeNode::ConfigTreeNode(ConfigWindow& window, configadaptor::Node* element,
                                             InstanceReference* reference)
    : window(window), reference(reference), element(element), label(element->getLabel()) {
    appendGroupsOf(element);
}

// Only groups that hold settings get a node; single settings are shown in the panel.
void ConfigWindow::ConfigTreeNode::appendGroupsOf(configadaptor::Node* parent) {
    for (int index = 0; index < parent->getChildCount(); ++index) {
        configadaptor::Node* child = parent->getChild(index);
        if (child->getChildCount() > 0) {
            insertAt(new ConfigTreeNode(window, child, reference), -1);
        }
    }
}

std::string ConfigWindow::ConfigTreeNode::getSuffix() const {
    const Instance* instance = reference ? reference->getInstance() : nullptr;
    if (!instance || (instance->owner && instance->owner->isSupported(ExtensionCode::NoTypeSuffix)) ||
        !instance->getTool()) {
        return {};
    }
    const auto* parentNode = static_cast<const ConfigTreeNode*>(getParent());
    if (!parentNode || parentNode->reference == reference) {
        return {};
    }
    const std::string& toolName = instance->getTool()->getName();
    return instance->getName().compare(0, toolName.size(), toolName) == 0 ? std::string() : toolName;
}

int ConfigWindow::ConfigTreeNode::getIconID(gui::componentinterface::Tree* view) const {
    return view && !iconPath.empty() ? view->getIconID(iconPath) : -1;
}

void ConfigWindow::ConfigTreeNode::onSelect() {
    gui::Component* dialog = window.getComponent();
    gui::Component* panel = dialog ? dialog->find(Id::panel) : nullptr;
    if (!panel) {
        return;
    }
    // The top node stands for the core, which has no profiles.
    const bool hasProfiles = reference->getParent() != nullptr;
    for (int id : {Id::profileControls, Id::startupButton}) {
        if (gui::Component* controls = dialog->find(id)) {
            controls->enable(hasProfiles, false);
        }
    }
    window.emptyPanel();
    if (!element) {
        return;
    }
    if (gui::Component* settings = element->createComponent()) {
        panel->insertAt(settings, -1);
        settings->start();
    }
    window.startListeningToNode(element);
}

void ConfigWindow::ConfigTreeNode::onUnSelect() {
    gui::Component* dialog = window.getComponent();
    if (dialog && dialog->find(Id::panel)) {
        window.stopListeningToNode(element);
    }
}

} // namespace kiv::mrl::core
