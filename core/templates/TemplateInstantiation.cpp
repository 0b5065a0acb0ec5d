// Template instantiation: the instances a stored "VXK_Plugin" element describes, new ones created
// by their tools or saved ones bound again to their scene nodes, arranged as a tree like the
// nesting of the elements.
#include "templates/Template.h"

#include "runtime/AdaptorInterface.h"
#include "runtime/AdaptorManager.h"
#include "runtime/CoreNode.h"
#include "runtime/ErrorMessage.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/LibraryManager.h"
#include "runtime/StartProfile.h"
#include "sdk/CCamera.h"

#include "kiv/util/Base64.h"

#include <algorithm>

namespace kiv::mrl::core {

namespace {

using util::xml::Element;

const std::string factorySettings = "Factory Settings";
const std::string startProfile = "Start Profile";
// Style of the error message box: the error icon and one Ok button.
constexpr int errorBox = 32;

bool hasChild(const Element& element, const std::string& name) {
    return element.findCount(name) > 0;
}

// Each node is named as the scene names it, with the tool as the tool tree names it: a saved name
// that is empty or taken gives the tool another name than its nodes carry.
std::string missingNodesText(const Instance& instance, const Element& nodeInfo,
                             const std::vector<CoreNode*>& nodes) {
    std::string text = "Some nodes required for this plugin was not found in the scene. Please make sure all "
                       "required nodes are present.\nThe following nodes were not found:\n\n";
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        if (!nodes[index]) {
            text += CoreNode::sceneObjectName(
                        instance.templateName,
                        nodeInfo.find("node", static_cast<int>(index)).getAttribute("name")) +
                    " (tool " + instance.getName() + ")\n";
        }
    }
    return text;
}

// A tool that refuses its save data is not restored. The scene nodes it was bound to stay in the
// scene with their animation, free for a later load, and the user is told once which tool it was.
bool loadSaveData(Instance& instance, CCamera& object) {
    if (object.onLoad() == 0) {
        return true;
    }
    std::vector<CoreNode*> nodes;
    if (AdaptorInterface* adaptor = AdaptorManager::adaptorInterface) {
        adaptor->getNodeList(&instance, util::ReturnValue<std::vector<CoreNode*>>(nodes));
    }
    // Unbound, a node object is the caller's to destroy; the scene object it stood for stays.
    for (CoreNode* node : nodes) {
        node->removeOwnership();
        node->destroyMe();
    }
    Template::tellUnreadable(instance.templateName);
    return false;
}

} // namespace

void Template::tellUnreadable(const std::string& toolName) {
    tellError("The saved data of the tool \"" + toolName +
                  "\" could not be read, so the tool was not restored. Its scene nodes stay in the scene.",
              "Error loading plugin");
}

InstanceReference* Template::createInstance(const std::string&) {
    InstantiationResult result = _createInstance();
    if (!hasChild(element, "savedata")) {
        parseNodeInfo(element, result.root);
        std::vector<std::pair<Template*, InstanceReference*>> pairs{{this, result.root}};
        pairs.insert(pairs.end(), result.created.begin(), result.created.end());
        for (const auto& [layout, node] : pairs) {
            layout->setHierarchy(node, pairs);
        }
        for (const auto& [layout, node] : pairs) {
            layout->setTransforms(node);
        }
    }
    for (auto pair = result.created.rbegin(); pair != result.created.rend(); ++pair) {
        if (pair->first) {
            pair->first->destroyMe();
        }
    }
    return result.root;
}

Template::InstantiationResult Template::_createInstance() {
    return createAtDepth(0);
}

// The tree node is made once the tool stands: a node made earlier would leave its creation record
// in the open undo bracket pointing at a destroyed node when the tool fails.
Template::InstantiationResult Template::createAtDepth(int depth) {
    InstantiationResult result;
    Instance* instance = createConfiguredInstance();
    if (!instance) {
        return result;
    }
    result.root = new InstanceReference(instance);
    if (element.find("checked").getText() == "false") {
        result.root->setFlag(InstanceReference::recordColumn, InstanceReference::unticked, false);
    }
    if (depth < maximumNesting) {
        createNested(result.root, depth, result);
    }
    return result;
}

// The instance with its custom data, profiles, recorded inputs and save data, its tool object
// created or reloaded; null, with nothing left behind, when any step fails.
Instance* Template::createConfiguredInstance() {
    Tool* tool = LibraryManager::instance()->getTool(element.find("type").getText());
    if (!tool || tool->getType() == 2) {
        return nullptr;
    }
    std::string instanceName = element.find("name").getText();
    Instance* instance = tool->createUninitializedInstance(instanceName);
    if (!instance) {
        return nullptr;
    }
    instance->templateName = instanceName.empty() ? instance->getName() : instanceName;
    instance->hasTemplateName = true;
    instance->setCustomInitData(element.find("customdata"));
    CCamera* object = instance->owner;
    bool standing = object && object->init() == 0;
    instance->quietHolds = true;
    if (standing) {
        applyConfigProfile(*instance);
        applyInputProfile(*instance);
        if (hasChild(element, "recordedinputvalues")) {
            instance->setRecordedInputValues(element.find("recordedinputvalues"));
        }
        standing = hasChild(element, "savedata") ? restoreNodes(*instance) && loadSaveData(*instance, *object)
                                                 : object->onCreate() == 0;
    }
    if (!standing) {
        instance->destroyMe();
        return nullptr;
    }
    instance->quietHolds = false;
    if (hasChild(element, "savedata")) {
        instance->holdToPanelRanges();
    }
    return instance;
}

void Template::applyConfigProfile(Instance& instance) {
    XMLFileManager& store = instance.getTool()->configProfileManager;
    store.addElement(instance.getCurrentConfigProfile(factorySettings), false, true);
    const Element start = startProfileOf(store, instance.getCurrentConfigProfile(startProfile));
    if (!hasChild(element, "configprofile")) {
        instance.setCurrentConfigProfile(start);
        return;
    }
    const Element stored = element.find("configprofile");
    instance.setCurrentConfigProfile(stored);
    if (stored.isAttribute("name")) {
        instance.configProfileUnchanged = stored.equals(store.getElement(stored.getAttribute("name")));
    }
}

void Template::applyInputProfile(Instance& instance) {
    XMLFileManager& store = instance.getTool()->inputProfileManager;
    const Element start = startProfileOf(store, instance.getCurrentInputProfile(startProfile));
    instance.setCurrentInputProfile(hasChild(element, "inputprofile") ? element.find("inputprofile") : start);
}

// Binds the instance to the scene nodes it was saved with and hands it its save data. When a
// node is missing the user is told once and no node is claimed. The node objects the host found
// belong to this call: claiming makes the instance's own, so they are destroyed either way.
bool Template::restoreNodes(Instance& instance) {
    AdaptorInterface* adaptor = AdaptorManager::adaptorInterface;
    const Element& nodeInfo = element.find("nodeinfo");
    std::vector<CoreNode*> nodes;
    if (adaptor) {
        adaptor->acquireNodes(instance.templateName, nodeInfo,
                              util::ReturnValue<std::vector<CoreNode*>>(nodes));
    }
    const bool complete = std::find(nodes.begin(), nodes.end(), nullptr) == nodes.end();
    if (!complete) {
        instance.messageBox(missingNodesText(instance, nodeInfo, nodes), "Error loading plugin", errorBox);
    }
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        if (complete) {
            nodes[index]->claimOwnership(&instance,
                                         nodeInfo.find("node", static_cast<int>(index)).getAttribute("name"));
        }
        if (nodes[index]) {
            nodes[index]->destroyMe();
        }
    }
    if (!complete) {
        return false;
    }
    const util::Base64 saveData(element.find("savedata").getText());
    instance.storeDataChunk(saveData.bytes.data(), static_cast<unsigned int>(saveData.bytes.size()));
    return true;
}

void Template::createNested(InstanceReference* node, int depth, InstantiationResult& result) {
    for (int index = 0; index < element.findCount("VXK_Plugin"); ++index) {
        Template* nested = instanciate(nullptr, element.find("VXK_Plugin", index), "");
        if (!nested) {
            continue;
        }
        InstantiationResult sub = nested->createAtDepth(depth + 1);
        if (!sub.root) {
            nested->destroyMe();
            continue;
        }
        node->insertAt(sub.root, -1);
        result.created.emplace_back(nested, sub.root);
        result.created.insert(result.created.end(), sub.created.begin(), sub.created.end());
    }
}

} // namespace kiv::mrl::core
