#include "windows/ConfigWindow.h"

#include "config/Node.h"
#include "runtime/AdaptorInterface.h"
#include "runtime/AdaptorManager.h"
#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/Tool.h"
#include "windows/ComponentMessages.h"
#include "windows/ConfigWindowIds.h"
#include "windows/CoreLayout.h"
#include "windows/InterfaceOf.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/componentinterface/Button.h"
#include "kiv/gui/componentinterface/ComboBox.h"
#include "kiv/gui/componentinterface/Dialog.h"
#include "kiv/gui/componentinterface/Tree.h"
#include "kiv/util/Message.h"

namespace kiv::mrl::core {

namespace {

namespace face = gui::componentinterface;
using Id = ConfigWindowId;

const std::string layoutFile = "mrl_config.xml";

// The components the window hears, in the order it starts hearing them; the dialog itself is
// Id::window.
constexpr int heardComponents[] = {Id::saveButton,   Id::window,        Id::newButton,    Id::importButton,
                                   Id::exportButton, Id::deleteButton,  Id::saveAsButton, Id::renameButton,
                                   Id::closeButton,  Id::startupButton, Id::tree,         Id::chooser};

CoreImplementation& core() {
    return *CoreImplementation::instance();
}

} // namespace

ConfigWindow::ConfigWindow() : WindowBase("Config Window") {}

ConfigWindow::~ConfigWindow() {
    dropTree();
}

void ConfigWindow::open(InstanceReference* reference) {
    opening = true;
    if (component || build()) {
        if (auto* dialog = interfaceOf<face::Dialog>(component)) {
            dialog->setTopmost(core().preferences().alwaysontop);
            dialog->raise();
        }
        rebuildTree();
        selectInTree(reference);
        if (!component->isStarted()) {
            component->start();
        } else {
            bringToFront();
        }
    }
    opening = false;
}

bool ConfigWindow::build() {
    component = buildCoreLayout(layoutFile);
    if (!component) {
        return false;
    }
    core().setEnvironmentVariables(component);
    for (int id : heardComponents) {
        if (gui::Component* heard = id == Id::window ? component : component->find(id)) {
            listenTo(heard);
        }
    }
    return true;
}

void ConfigWindow::bringToFront() {
    WindowBase::bringToFront();
}

void ConfigWindow::onInstanceTreeChanged() {
    if (isOpen()) {
        rebuildTree();
    } else {
        dropTree();
    }
}

gui::Component* ConfigWindow::find(int id) const {
    return component ? component->find(id) : nullptr;
}

void ConfigWindow::rebuildTree() {
    auto* tree = interfaceOf<face::Tree>(find(Id::tree));
    if (!tree) {
        return;
    }
    const bool selected = getSelectedNode() != nullptr;
    dropTree();
    InstanceReference* root = core().getRoot();
    if (!root) {
        return;
    }
    content = new ConfigTreeNode(*this, root);
    tree->setContent(content, true);
    if (selected) {
        tree->select(content->getChildCount() > 0 ? content->getChild(0) : content);
    }
}

// Taking the content away tells no node of the lost selection, so the window stops hearing the
// shown elements itself; the panel goes too, since its elements may go before the next tree.
void ConfigWindow::dropTree() {
    if (!content) {
        return;
    }
    if (ConfigTreeNode* selected = getSelectedNode()) {
        stopListeningToNode(selected->getElement());
    }
    if (auto* tree = interfaceOf<face::Tree>(find(Id::tree))) {
        tree->setContent(nullptr, true);
    }
    ConfigTreeNode* old = content;
    content = nullptr;
    old->destroyMe();
    emptyPanel();
}

void ConfigWindow::emptyPanel() {
    gui::Component* panel = find(Id::panel);
    if (!panel) {
        return;
    }
    for (int index = panel->getChildCount() - 1; index >= 0; --index) {
        gui::Component* child = panel->getChild(index);
        *panel >> child;
        child->destroyMe();
    }
}

void ConfigWindow::selectInTree(InstanceReference* reference) {
    if (gui::Component* view = find(Id::tree)) {
        auto* tree = interfaceOf<face::Tree>(view);
        if (!tree) {
            return;
        }
        if (reference) {
            if (!content) {
                return;
            }
            tree->select(_selectInTree(reference, content));
        }
    }
    updateProfilesComboBox(reference);
}

ConfigWindow::ConfigTreeNode* ConfigWindow::_selectInTree(InstanceReference* reference,
                                                          ConfigTreeNode* node) {
    if (!reference || !node) {
        return nullptr;
    }
    if (node->getReference() == reference) {
        return node;
    }
    for (int index = 0; index < node->getChildCount(); ++index) {
        if (ConfigTreeNode* found =
                _selectInTree(reference, static_cast<ConfigTreeNode*>(node->getChild(index)))) {
            return found;
        }
    }
    return nullptr;
}

ConfigWindow::ConfigTreeNode* ConfigWindow::getSelectedNode() const {
    auto* tree = interfaceOf<face::Tree>(find(Id::tree));
    // Every node of the tree's content is one of this window's.
    return tree && content ? static_cast<ConfigTreeNode*>(tree->getSelected()) : nullptr;
}

XMLFileManager* ConfigWindow::getSelectedProfileManager() const {
    const ConfigTreeNode* node = getSelectedNode();
    const Instance* instance = node ? node->getReference()->getInstance() : nullptr;
    Tool* tool = instance ? instance->getTool() : nullptr;
    return tool ? &tool->configProfileManager : nullptr;
}

void ConfigWindow::updateProfilesComboBox(InstanceReference* reference) {
    if (auto* chooser = interfaceOf<face::ComboBox>(find(Id::chooser))) {
        std::string wanted = chooser->getCurrentText();
        chooser->clear();
        const Instance* instance = reference ? reference->getInstance() : nullptr;
        if (instance) {
            const util::xml::Element current = instance->getCurrentConfigProfile("");
            if (current.isAttribute("name")) {
                wanted = current.getAttribute("name");
            }
        }
        if (instance && instance->getTool()) {
            for (const XMLFileManager::Entry& entry :
                 instance->getTool()->configProfileManager.getEntries()) {
                if (entry.first.empty()) {
                    continue;
                }
                chooser->insert(entry.first, -1);
                if (entry.first == wanted) {
                    chooser->select(chooser->getItems() - 1);
                }
            }
        }
    }
    updateTitleBar(reference);
}

void ConfigWindow::updateTitleBar(InstanceReference* reference) {
    if (!reference || !component) {
        return;
    }
    std::string title = "Configuration";
    const Instance* instance = reference->getInstance();
    if (!reference->getParent() || !instance) {
        title += " for Vexlo Marlune";
    } else {
        title += " for " + instance->getName() + " - " +
                 instance->getCurrentConfigProfile("").getAttribute("name") +
                 (instance->configProfileUnchanged ? "" : "*");
    }
    component->setLabel(title);
}

void ConfigWindow::setStatusText(const std::string& text) {
    if (gui::Component* status = find(Id::status)) {
        status->setLabel(text);
    }
}

void ConfigWindow::startListeningToNode(configadaptor::Node* element) {
    if (!element) {
        return;
    }
    listenTo(element);
    for (int index = 0; index < element->getChildCount(); ++index) {
        startListeningToNode(element->getChild(index));
    }
}

void ConfigWindow::stopListeningToNode(configadaptor::Node* element) {
    if (!element) {
        return;
    }
    stopListenTo(element);
    for (int index = 0; index < element->getChildCount(); ++index) {
        stopListeningToNode(element->getChild(index));
    }
}

void ConfigWindow::onMessage(const util::Message& message, bool) {
    if (message.code >= firstComponentMessage && message.code <= lastComponentMessage) {
        if (const auto* sender = dynamic_cast<const gui::Component*>(message.constSender)) {
            onComponentMessage(sender->getID(), message.code);
        }
        return;
    }
    if (message.code != configadaptor::Node::ConfigurationChanged) {
        return;
    }
    if (ConfigTreeNode* node = getSelectedNode()) {
        if (Instance* instance = node->getReference()->getInstance()) {
            instance->configProfileUnchanged = false;
        }
        updateTitleBar(node->getReference());
    }
}

void ConfigWindow::onComponentMessage(int id, int code) {
    if (id == Id::window) {
        AdaptorInterface* host = AdaptorManager::adaptorInterface;
        if (host && code == windowActivated) {
            host->requestFocus();
        } else if (host && code == windowDeactivated) {
            host->restoreFocus();
        }
        return;
    }
    if (id == Id::tree) {
        ConfigTreeNode* node = getSelectedNode();
        if (code == face::Tree::SelectionChanged && !opening && node) {
            updateProfilesComboBox(node->getReference());
        }
        return;
    }
    if (id == Id::chooser) {
        if (code == face::ComboBox::IndexChanged) {
            chooseProfile();
        }
        return;
    }
    if (code != face::Button::Clicked) {
        return;
    }
    switch (id) {
    case Id::saveButton:
        saveProfile();
        break;
    case Id::newButton:
        newProfile();
        break;
    case Id::importButton:
        importProfile();
        break;
    case Id::exportButton:
        exportProfile();
        break;
    case Id::deleteButton:
        deleteProfile();
        break;
    case Id::closeButton:
        component->stop();
        break;
    case Id::renameButton:
        renameProfile();
        break;
    case Id::saveAsButton:
        saveProfileAs();
        break;
    case Id::startupButton:
        saveAsStartupProfile();
        break;
    default:
        break;
    }
}

} // namespace kiv::mrl::core
