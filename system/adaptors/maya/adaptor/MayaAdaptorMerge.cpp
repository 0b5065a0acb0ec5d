// Another file merged into the scene: its nodes keep their own names, and its transforms come back
// to the caller as nodes a tool can be bound to.
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"

#include "adaptors/maya/TextConversions.h"
#include "adaptors/maya/UtilityManager.h"
#include "adaptors/maya/nodes/CMayaNode.h"
#include "adaptors/maya/storage/NodeTag.h"
#include "adaptors/maya/undo/CDagModifierReverseRestoreObj.h"

#include <maya/MDagModifier.h>
#include <maya/MFileIO.h>
#include <maya/MFnDagNode.h>
#include <maya/MGlobal.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MItSelectionList.h>
#include <maya/MSelectionList.h>

namespace kiv::mrl::adaptor::maya {

namespace {

// Every node of the file is imported below it until it takes its own name.
const std::string mergeNamespace = "Zz_MERGE_zZ";

// The file's nodes imported into the merge namespace; the host's own load of the import is held
// back, so the file's tools are not loaded.
void importIntoMergeNamespace(const std::string& fileName) {
    UtilityManager& manager = *UtilityManager::instance();
    manager.holdLoads(true);
    MFileIO::import(MString(changePathSeparator(fileName).c_str()), nullptr, true, mergeNamespace.c_str());
    manager.holdLoads(false);
}

void deleteSelectedNodes() {
    MSelectionList selected;
    MGlobal::getActiveSelectionList(selected);
    for (MItSelectionList item(selected); !item.isDone(); item.next()) {
        MObject node;
        item.getDependNode(node);
        MGlobal::deleteNode(node);
    }
}

// A modifier that deletes the transforms, standing undone so that they stay for now.
MDagModifier* deletionOf(const std::vector<MDagPath>& transforms) {
    auto* modifier = new MDagModifier;
    if (transforms.empty()) {
        return modifier;
    }
    std::string command = "delete ";
    for (const MDagPath& transform : transforms) {
        command += std::string(transform.fullPathName().asChar()) + " ";
    }
    modifier->commandToExecute(MString(command.c_str()));
    modifier->doIt();
    modifier->undoIt();
    return modifier;
}

} // namespace

void MayaAdaptorInterface::mergeFromFile(const std::string& fileName,
                                         const util::ReturnValue<std::vector<core::CoreNode*>>& out) {
    MSelectionList before;
    MGlobal::getActiveSelectionList(before);
    MGlobal::clearSelectionList();
    importIntoMergeNamespace(fileName);
    bool refused = false;
    std::vector<MDagPath> transforms;
    for (MItDependencyNodes iterator; !iterator.isDone(); iterator.next()) {
        const MObject node = iterator.item();
        MFnDependencyNode imported(node);
        const std::string name = imported.name().asChar();
        const std::string::size_type colon = name.find(':');
        if (name.compare(0, mergeNamespace.size(), mergeNamespace) != 0 || colon == std::string::npos) {
            continue;
        }
        const std::string wanted = name.substr(colon + 1);
        imported.setName(MString(wanted.c_str()), false);
        MGlobal::select(node, MGlobal::kAddToList);
        // The file's tools stay out, also from the next file saved.
        removeTag(node);
        const bool isTransform = node.hasFn(MFn::kTransform);
        refused = refused || (isTransform && std::string(imported.name().asChar()) != wanted);
        MDagPath path;
        if (isTransform && MFnDagNode(node).getPath(path) == MStatus::kSuccess) {
            transforms.push_back(path);
        }
    }
    if (refused) {
        deleteSelectedNodes();
        noteSceneEdit();
        return;
    }
    std::vector<core::CoreNode*> merged;
    for (const MDagPath& transform : transforms) {
        util::xml::Element uid = util::xml::Tag("maya");
        uid << util::xml::Text(transform.fullPathName().asChar());
        merged.push_back(acquireNodeByUID(uid));
    }
    MGlobal::clearSelectionList();
    MGlobal::setActiveSelectionList(before, MGlobal::kReplaceList);
    MDagModifier* deletion = deletionOf(transforms);
    beginUndo("AfterMergeFromFile");
    addUndo(new CDagModifierReverseRestoreObj(deletion, 0));
    acceptUndo();
    UtilityManager::instance()->StorageCleanup();
    noteSceneEdit();
    out = merged;
}

} // namespace kiv::mrl::adaptor::maya
