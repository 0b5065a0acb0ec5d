#include "runtime/CoreImplementation.h"

#include "runtime/AdaptorInterface.h"
#include "runtime/CoreNode.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/InstanceReferenceCommands.h"
#include "runtime/LibraryManager.h"
#include "runtime/Tool.h"
#include "sdk/Common.h"
#include "windows/PreferencesWindow.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/commoncontrol/MessageBox.h"
#include "kiv/gui/qt/Application.h"
#include "kiv/util/AbstractFactory.h"
#include "kiv/util/ReturnValue.h"
#include "kiv/util/Singleton.h"
#include "kiv/util/xml/Element.h"

namespace kiv::mrl::core {

namespace {

constexpr unsigned int toolWithoutChildren =
    InstanceReference::TEMPLATE_WITH_DATA | InstanceReference::TEMPLATE_NO_CHILDREN;

std::vector<CoreNode*> sceneNodesOf(Instance* instance) {
    std::vector<CoreNode*> nodes;
    if (instance && AdaptorManager::adaptorInterface) {
        AdaptorManager::adaptorInterface->getNodeList(instance,
                                                      util::ReturnValue<std::vector<CoreNode*>>(nodes));
    }
    return nodes;
}

bool hasSceneNodes(const InstanceReference& node) {
    return !sceneNodesOf(node.getInstance()).empty();
}

// The subtree below node when none of its tools owns a scene node, each tool with its save data;
// an empty element as soon as one of them owns one.
util::xml::Element nodelessSubtree(const InstanceReference& node) {
    std::vector<util::xml::Element> children;
    for (int index = 0; index < node.getChildCount(); ++index) {
        const InstanceReference& child = *node.getChild(index);
        if (hasSceneNodes(child)) {
            return util::xml::Element();
        }
        children.push_back(nodelessSubtree(child));
        if (children.back().value.empty()) {
            return util::xml::Element();
        }
    }
    util::xml::Element tool = node.getTemplate(toolWithoutChildren);
    for (const util::xml::Element& child : children) {
        tool << child;
    }
    return tool;
}

// The host names tools as the tree shows them: a tool made from saved XML and renamed since is
// found by its new name only, never by the name stored with it.
InstanceReference* findShown(const InstanceReference& node, const std::string& name) {
    for (int index = 0; index < node.getChildCount(); ++index) {
        InstanceReference* child = node.getChild(index);
        if (child->getInstance() && child->getLabel() == name) {
            return child;
        }
        if (InstanceReference* found = findShown(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

CoreImplementation::CoreImplementation()
    : AdaptorManager(this), RecordManager(this), InstanceManager(this), UpdateManager(this), mainDlg(this) {
    Hooks::registerCallback(this);
}

CoreImplementation::~CoreImplementation() {
    Hooks::unregisterCallback(this);
}

void CoreImplementation::saveState(util::xml::Element& out) {
    out = getRoot() ? getRoot()->getTemplate(InstanceReference::TEMPLATE_WITH_DATA) : util::xml::Element();
}

void CoreImplementation::saveNodelessToolState(util::xml::Element& out) {
    util::xml::Element state = util::xml::Tag("VXK");
    const InstanceReference* root = getRoot();
    for (int index = 0; root && index < root->getChildCount(); ++index) {
        const InstanceReference& top = *root->getChild(index);
        if (!hasSceneNodes(top)) {
            state << nodelessSubtree(top);
        }
    }
    out = state;
}

InstanceReference* CoreImplementation::addState(const util::xml::Element& state) {
    return createInstance(state, nullptr);
}

void CoreImplementation::resetContent() {
    InstanceReference* root = getRoot();
    while (root && root->getChildCount() > 0) {
        InstanceReference* last = root->getChild(root->getChildCount() - 1);
        if (Instance* instance = last->getInstance()) {
            instance->destroyMe();
        } else {
            last->destroyMe();
        }
    }
    mainDlg.closeConfigWindow();
}

void CoreImplementation::onMessage(const util::Message& message, bool broadcast) {
    mainDlg.onMessage(message, broadcast);
}

int CoreImplementation::openMainDlg(void* parent) {
    if (mainDlg.isOpen()) {
        mainDlg.bringToFront();
        return alreadyOpen;
    }
    return mainDlg.open(parent);
}

int CoreImplementation::closeMainDlg() {
    if (!mainDlg.isOpen()) {
        return notOpen;
    }
    return mainDlg.close();
}

gui::Component* CoreImplementation::instanciateComponent(const util::xml::Element& element) {
    return util::Singleton<util::AbstractFactory<gui::Component>>::instance()->create(element);
}

void CoreImplementation::onTimeChange(double time) {
    const std::vector<Instance*> instances = recording ? liveRecordedInstances() : getInstanceList(true);
    for (Instance* instance : instances) {
        instance->onTimeChange(time);
    }
}

void CoreImplementation::setUnlockedKeys(std::vector<UnlockedKey>& keys) {
    Hooks::setUnlockedKeys(keys);
}

InstanceReference* CoreImplementation::findTool(const std::string& name) const {
    return getRoot() ? findShown(*getRoot(), name) : nullptr;
}

void CoreImplementation::selectTool(const std::string& name, bool select) {
    InstanceReference* node = findTool(name);
    if (!node || !select) {
        return;
    }
    for (CoreNode* sceneNode : sceneNodesOf(node->getInstance())) {
        sceneNode->select();
    }
}

void CoreImplementation::loadProfile(const std::string& toolName, const std::string& profileName) {
    InstanceReference* node = findTool(toolName);
    Instance* instance = node ? node->getInstance() : nullptr;
    if (!instance || !instance->getTool()) {
        return;
    }
    instance->setCurrentConfigProfile(instance->getTool()->configProfileManager.getElement(profileName));
}

std::string CoreImplementation::createTool(const std::string& toolName) {
    Tool* tool = LibraryManager::instance()->getTool(toolName);
    if (!tool) {
        return {};
    }
    InstanceReference* node = createInstance(tool->getInstanciationData(""), nullptr);
    return node && node->getInstance() ? node->getInstance()->getName() : std::string();
}

std::string CoreImplementation::cloneTool(const std::string& instanceName) {
    InstanceReference* node = findTool(instanceName);
    InstanceReference* copy = node ? InstanceReferenceCommands::cloneTool(*node) : nullptr;
    return copy && copy->getInstance() ? copy->getInstance()->getName() : std::string();
}

void CoreImplementation::deleteTool(const std::string& instanceName) {
    if (InstanceReference* node = findTool(instanceName)) {
        node->deleteMe(true);
    }
}

void CoreImplementation::renameTool(const std::string& instanceName, const std::string& newName) {
    if (InstanceReference* node = findTool(instanceName)) {
        node->setLabel(newName);
    }
}

Preferences CoreImplementation::preferences() {
    return mainDlg.getPreferencesWindow().preferences();
}

void CoreImplementation::destroyWindows() {
    stopUpdateCheck();
    RecordManager::destroyWindows();
    mainDlg.destroyWindows();
    LibraryManager::instance()->destroyPaletteComponents();
}

void CoreImplementation::setEnvironmentVariables(gui::Component* component) {
    if (!component) {
        return;
    }
    const std::string images = Common::getPath("data") + "/core/images";
    component->setEnv("[images]", images);
    component->setEnv("[coreimages]", images);
}

void CoreImplementation::onRunLoop() {
    gui::qt::tick();
}

int CoreImplementation::messageBox(const gui::Component* parent, const std::string& text,
                                   const std::string& title, int flags, bool force) const {
    return gui::commoncontrol::messageBox(parent, text, title, flags, force);
}

} // namespace kiv::mrl::core
