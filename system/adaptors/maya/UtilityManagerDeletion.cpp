#include "adaptors/maya/UtilityManager.h"

#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/nodes/CMayaNode.h"
#include "adaptors/maya/undo/CDagModifierRestoreObj.h"
#include "adaptors/maya/undo/UndoManagement.h"

#include "sdk/ExtensionCode.h"

#include <maya/MDagModifier.h>
#include <maya/MGlobal.h>
#include <maya/MItSelectionList.h>
#include <maya/MSelectionList.h>

#include <algorithm>

namespace kiv::mrl::adaptor::maya {

namespace {

MayaAdaptorInterface& adaptor() {
    return *MayaAdaptorInterface::instance();
}

UndoManagement& stack() {
    return *UndoManagement::instance();
}

std::string deletionLabel(const CInterface* tool) {
    return "Delete: " + tool->getOwnerName();
}

template <typename Item> bool contains(const std::vector<Item>& items, const Item& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

template <typename Item> void appendOnce(std::vector<Item>& items, const Item& item) {
    if (!contains(items, item)) {
        items.push_back(item);
    }
}

} // namespace

void UtilityManager::onNodeRemoved(MObject& object) {
    if (newScene || stack().Running() || deletingNode) {
        return;
    }
    CMayaNode* removed = adaptor().findCorrespondingMayaNode(object);
    if (adaptor().isRecording()) {
        if (removed && removed->getOwner()) {
            appendOnce(lostDuringTake, removed);
        }
        return;
    }
    CInterface* tool = removed ? removed->getOwner() : nullptr;
    if (!tool || contains(removeInterfaces, tool)) {
        return;
    }
    std::vector<core::CoreNode*> nodes;
    adaptor().getNodeList(tool, util::ReturnValue<std::vector<core::CoreNode*>>(nodes));
    if (MGlobal::isRedoing()) {
        // Only a host delete that took the tool with it has the tool's deletion to redo; one made
        // while a take ran has none.
        if (stack().nextRedoLabel() != deletionLabel(tool)) {
            return;
        }
        removeNodeLists.push_back(nodes);
        removeInterfaces.push_back(tool);
        stack().Redo();
        return;
    }
    if (adaptor().interfaceAboutToBeDeleted(tool) || removed->removalExpected) {
        return;
    }
    // The host's delete command is this step's entry in the host's undo queue.
    stack().skipId = stack().currentId + 1;
    removeNodeLists.push_back(nodes);
    removeInterfaces.push_back(tool);
    adaptor().beginUndo(deletionLabel(tool));
    handleSelectionDelete();
    hostDeleting = true;
    if (tool->isSupported(ExtensionCode::DeleteInstance)) {
        tool->execute(ExtensionCode::DeleteInstance, nullptr);
    }
    hostDeleting = false;
    adaptor().acceptUndo();
}

void UtilityManager::onNodeAdded(MObject& object) {
    if (newScene || adaptor().isRecording() || !MGlobal::isUndoing() || stack().Running()) {
        return;
    }
    for (std::size_t entry = 0; entry < removeNodeLists.size(); ++entry) {
        if (!adaptor().findCorrespondingMayaNode(object, removeNodeLists[entry])) {
            continue;
        }
        // A tool is listed once, so its entries share their place in both lists.
        forgetRemoval(entry);
        stack().Undo();
        return;
    }
}

// A tool that cannot go on without a node it lost goes as a whole, as the host's delete outside a
// take would have taken it, inside the take's undo step; a tool that can hears that the nodes are gone.
void UtilityManager::settleNodesLostDuringTake() {
    std::vector<CMayaNode*> lost;
    lost.swap(lostDuringTake);
    while (!lost.empty()) {
        CInterface* tool = lost.front()->getOwner();
        std::vector<CMayaNode*> lostOfTool;
        for (CMayaNode* node : lost) {
            if (node->getOwner() == tool) {
                lostOfTool.push_back(node);
            }
        }
        const auto stopper = std::find_if(lostOfTool.begin(), lostOfTool.end(), [](CMayaNode* node) {
            return !node->getCallback() || !node->getCallback()->goesOnWithout(node);
        });
        if (stopper != lostOfTool.end()) {
            deleteToolOfLostNode(tool, **stopper);
        } else {
            for (CMayaNode* node : lostOfTool) {
                dropLostNode(node);
            }
        }
        lost.erase(std::remove_if(lost.begin(), lost.end(),
                                  [tool](const CMayaNode* node) { return node->getOwner() == tool; }),
                   lost.end());
    }
}

void UtilityManager::deleteToolOfLostNode(CInterface* tool, const CMayaNode& node) {
    const std::string name = tool->getOwnerName();
    MGlobal::displayWarning(MString("The node " + core::CoreNode::sceneObjectName(name, node.getNodeName()) +
                                    " was deleted during the take, so the tool " + name +
                                    " is deleted as well."));
    adaptor().beginUndo(deletionLabel(tool));
    if (tool->isSupported(ExtensionCode::DeleteInstance)) {
        tool->execute(ExtensionCode::DeleteInstance, nullptr);
    }
    adaptor().acceptUndo();
}

void UtilityManager::dropLostNode(CMayaNode* node) {
    const std::string tool = node->getOwner()->getOwnerName();
    MGlobal::displayWarning(MString("The node " + core::CoreNode::sceneObjectName(tool, node->getNodeName()) +
                                    " was deleted during the take; the tool " + tool +
                                    " goes on without it."));
    node->deleteMe(false);
}

void UtilityManager::handleSelectionDelete() {
    MSelectionList selection;
    MGlobal::getActiveSelectionList(selection);
    for (MItSelectionList item(selection); !item.isDone(); item.next()) {
        MDagPath path;
        if (item.getDagPath(path) != MStatus::kSuccess) {
            continue;
        }
        // A transform stands for its shape, under whose path its node is registered.
        path.extendToShapeDirectlyBelow(0);
        CMayaNode* node = adaptor().getNode(path);
        if (!node) {
            continue;
        }
        appendOnce(selectionDelete, node);
        for (CMayaNode* child : adaptor().getChildren(node)) {
            appendOnce(selectionDelete, child);
        }
    }
}

std::unique_ptr<MDagModifier> UtilityManager::removeNodeObject(CMayaNode* node, const MDagPath& transform,
                                                               bool deleteHostObject) {
    const auto inSelection = std::find(selectionDelete.begin(), selectionDelete.end(), node);
    if (node->getPath().fullPathName().length() == 0) {
        if (inSelection != selectionDelete.end()) {
            selectionDelete.erase(inSelection);
        }
        return nullptr;
    }
    if (inSelection != selectionDelete.end()) {
        // Left to the host's delete; a delete of named objects leaves the selection, and the
        // transform then goes once the command has run.
        selectionDelete.erase(inSelection);
        addAfterDelete(transform);
        return nullptr;
    }
    if (hostDeleting || !selectionDelete.empty() || !afterDelete.empty()) {
        addAfterDelete(transform);
        return nullptr;
    }
    deletingNode = true;
    auto modifier = std::make_unique<MDagModifier>();
    if (deleteHostObject) {
        // A node deleted amid a take has its curves cut off into the cache; joined again first, they
        // go with it and come back with its undo.
        node->putCachedConnectionsBack(*modifier);
        modifier->deleteNode(transform.node());
    }
    modifier->doIt();
    deletingNode = false;
    adaptor().noteSceneEdit();
    return modifier;
}

void UtilityManager::addAfterDelete(MDagPath path) {
    afterDelete.push_back(path);
}

void UtilityManager::doAfterDelete() {
    // The host's delete has run: what it was to take of the selection is gone or stays.
    selectionDelete.clear();
    adaptor().beginUndo("AfterDelete");
    while (!afterDelete.empty()) {
        if (afterDelete.back().fullPathName().length() == 0) {
            afterDelete.pop_back();
            continue;
        }
        auto* modifier = new MDagModifier;
        modifier->deleteNode(afterDelete.back().node());
        modifier->doIt();
        adaptor().addUndo(new CDagModifierRestoreObj(modifier, 0));
        afterDelete.pop_back();
    }
    adaptor().acceptUndo();
}

void UtilityManager::resetRemoveVectors() {
    removeNodeLists.clear();
    removeInterfaces.clear();
}

void UtilityManager::forgetNode(const core::CoreNode* node) {
    selectionDelete.erase(std::remove(selectionDelete.begin(), selectionDelete.end(), node),
                          selectionDelete.end());
    lostDuringTake.erase(std::remove(lostDuringTake.begin(), lostDuringTake.end(), node),
                         lostDuringTake.end());
    for (std::size_t entry = removeNodeLists.size(); entry-- > 0;) {
        const std::vector<core::CoreNode*>& nodes = removeNodeLists[entry];
        if (std::find(nodes.begin(), nodes.end(), node) != nodes.end()) {
            forgetRemoval(entry);
        }
    }
}

void UtilityManager::forgetRemoval(std::size_t entry) {
    removeNodeLists.erase(removeNodeLists.begin() + static_cast<std::ptrdiff_t>(entry));
    removeInterfaces.erase(removeInterfaces.begin() + static_cast<std::ptrdiff_t>(entry));
}

} // namespace kiv::mrl::adaptor::maya
