/*
 * Follows tracked DAG nodes as they are reparented. Parent-removed callbacks lead to
 * ParentRemoved, which arms a one-shot ParentAdded callback that disarms itself when it fires.
 * installedParentCallbacks holds the ids still to be removed, parentCallbacks maps ids to paths,
 * and callbackPaths survives an uninstall so that reinstallCallbackPaths can register again.
 */
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"

#include "adaptors/maya/UtilityManager.h"
#include "adaptors/maya/nodes/CMayaNode.h"
#include "adaptors/maya/undo/CInstallCallbackRestore.h"
#include "adaptors/maya/undo/UndoManagement.h"

#include <maya/MDagMessage.h>
#include <maya/MFnDagNode.h>

#include <algorithm>

namespace kiv::mrl::adaptor::maya {

namespace {

// Takes the path by value, so extending it leaves the caller's path alone.
MDagPath extendedToShape(MDagPath path) {
    path.extendToShapeDirectlyBelow(0);
    return path;
}

} // namespace

MCallbackId MayaAdaptorInterface::installCallbackPath(MDagPath path) {
    MDagPath transform;
    MFnDagNode(path.transform()).getPath(transform);
    beginUndo("InstallCallbackPath");
    const MCallbackId id = MDagMessage::addParentRemovedCallback(transform, ParentRemoved);
    installedParentCallbacks.insert(id);
    callbackPaths.push_back(path);
    parentCallbacks.emplace(id, transform);
    // Recorded inside the bracket opened above, so undoing the step can reach both the id and the
    // transform.
    addUndo(new CInstallCallbackRestore(id, transform));
    acceptUndo();
    return id;
}

void MayaAdaptorInterface::uninstallCallbackPaths() {
    for (const auto& entry : parentCallbacks) {
        // An entry an undone and redone creation brought back may have been removed already.
        if (entry.first != 0 && installedParentCallbacks.erase(entry.first) > 0) {
            MMessage::removeCallback(entry.first);
        }
    }
    parentCallbacks.clear();
}

void MayaAdaptorInterface::reinstallCallbackPaths() {
    for (MDagPath& path : callbackPaths) {
        if (path.isValid()) {
            const MCallbackId id = MDagMessage::addParentRemovedCallback(path, ParentRemoved);
            installedParentCallbacks.insert(id);
            parentCallbacks.emplace(id, path);
        }
    }
}

void MayaAdaptorInterface::uninstallAllParentCallbacks() {
    uninstallCallbackPaths();
    // The call above has already erased the ids it removed, so this loop meets only leftovers and
    // removes no callback twice.
    for (const MCallbackId id : installedParentCallbacks) {
        MMessage::removeCallback(id);
    }
    installedParentCallbacks.clear();
    // disarm() shrinks the list on each pass, which ends the loop.
    while (!parentAddedRecords.empty()) {
        disarm(parentAddedRecords.back().get());
    }
}

void MayaAdaptorInterface::disarm(ParentAddedRecord* record) {
    // The id must be read before the erase, which destroys the record.
    MMessage::removeCallback(record->id);
    parentAddedRecords.erase(std::find_if(parentAddedRecords.begin(), parentAddedRecords.end(),
                                          [record](const auto& armed) { return armed.get() == record; }));
}

void MayaAdaptorInterface::ParentRemoved(MDagPath& child, MDagPath& parent, void*) {
    const UtilityManager& manager = *UtilityManager::instance();
    // Parent changes made by a new scene, a clone or a running undo arm nothing.
    if (manager.isNewSceneUnderWay() || manager.isCloning() || UndoManagement::instance()->Running()) {
        return;
    }
    MayaAdaptorInterface& adaptor = *instance();
    const CMayaNode* parentNode = adaptor.getNode(extendedToShape(parent));
    if (parentNode && parentNode->deleted()) {
        return;
    }
    if (!adaptor.getNode(extendedToShape(child))) {
        return;
    }
    auto record = std::make_unique<ParentAddedRecord>();
    record->child = child;
    // The callback keeps the record's raw address; moving the unique_ptr into the list leaves that
    // address unchanged.
    record->id = MDagMessage::addParentAddedCallback(record->child, ParentAdded, record.get());
    adaptor.parentAddedRecords.push_back(std::move(record));
}

void MayaAdaptorInterface::ParentAdded(MDagPath&, MDagPath&, void* record) {
    if (UtilityManager::instance()->isNewSceneUnderWay()) {
        return;
    }
    instance()->disarm(static_cast<ParentAddedRecord*>(record));
}

} // namespace kiv::mrl::adaptor::maya
