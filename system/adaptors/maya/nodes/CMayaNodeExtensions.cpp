/*
 * Answers extension codes that a tool sends to a node: grouping selections, excluding it from
 * recording, comparing, renaming and cloning. execute() casts the untyped argument according to
 * the code, so the caller must pass the type that code expects. Selection state is static and thus
 * shared by all nodes: between the begin and end codes, select() adds to Maya's active list
 * instead of replacing it.
 */
#include "adaptors/maya/nodes/CMayaNode.h"

#include "adaptors/maya/UtilityManager.h"
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/undo/CDagModifierRestoreObj.h"
#include "adaptors/maya/undo/CMayaSelectionRestoreObj.h"

#include "sdk/ExtensionCode.h"

#include <maya/MDagModifier.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>

namespace kiv::mrl::adaptor::maya {

bool CMayaNode::isSelecting = false;
bool CMayaNode::isHoldingWhileSelecting = false;
int CMayaNode::selectionAdjustment = MGlobal::kReplaceList;

namespace {

MayaAdaptorInterface& adaptor() {
    return *MayaAdaptorInterface::instance();
}

} // namespace

// Each code listed here has a case in execute(); keep the two in step.
std::vector<int> CMayaNode::getExtensions() {
    return {ExtensionCode::BeginGroupSelection, ExtensionCode::EndGroupSelection,
            ExtensionCode::CloneNode,           ExtensionCode::SkipLensAnimation,
            ExtensionCode::SkipAnimation,       ExtensionCode::SameSceneObject,
            ExtensionCode::RenameSceneObject,   ExtensionCode::RecordWhenWritten};
}

std::intptr_t CMayaNode::execute(int code, void* argument) {
    switch (code) {
    case ExtensionCode::BeginGroupSelection:
        return beginGroupSelection();
    case ExtensionCode::EndGroupSelection:
        return endGroupSelection();
    case ExtensionCode::SkipAnimation:
        keyTransform = false;
        // Reported as a scene edit because a snapshot reuses a remembered world read only while
        // the edit count is unchanged.
        adaptor().noteSceneEdit();
        return 1;
    case ExtensionCode::RecordWhenWritten:
        keyTransform = false;
        recordWhenWritten = true;
        adaptor().noteSceneEdit();
        return 1;
    case ExtensionCode::SkipLensAnimation:
        keyLens = false;
        adaptor().noteSceneEdit();
        return 1;
    case ExtensionCode::SameSceneObject: {
        auto* other = static_cast<CoreNode*>(argument);
        // Compares through the node's equality operator, not by address, so two node objects may
        // match; a null argument answers 0.
        return other && *other == this ? 1 : 0;
    }
    case ExtensionCode::RenameSceneObject:
        if (argument) {
            renameInBracket(*static_cast<const std::string*>(argument));
        }
        return 0;
    case ExtensionCode::CloneNode:
        return reinterpret_cast<std::intptr_t>(
            UtilityManager::instance()->cloneNode(this, static_cast<CNode*>(argument), true));
    default:
        return 0;
    }
}

std::intptr_t CMayaNode::beginGroupSelection() {
    // Groups don't nest: a second begin returns 0 and changes nothing, so the first end closes the
    // group.
    if (isSelecting) {
        return 0;
    }
    isSelecting = true;
    isHoldingWhileSelecting = false;
    // Opens an undo bracket only when none is accepting, and remembers that, so
    // endGroupSelection() never closes a bracket someone else opened.
    if (!adaptor().isAcceptingUndo()) {
        adaptor().beginUndo("NODE_BEGIN_GROUP_SELECT");
        isHoldingWhileSelecting = true;
    }
    selectionAdjustment = MGlobal::kAddToList;
    return 1;
}

std::intptr_t CMayaNode::endGroupSelection() {
    if (!isSelecting) {
        return 0;
    }
    selectionAdjustment = MGlobal::kReplaceList;
    if (isHoldingWhileSelecting) {
        adaptor().acceptUndo();
    }
    isSelecting = false;
    isHoldingWhileSelecting = false;
    return 1;
}

void CMayaNode::select() {
    adaptor().beginUndo("select object");
    MSelectionList before;
    MGlobal::getActiveSelectionList(before);
    const auto adjustment = static_cast<MGlobal::ListAdjustment>(selectionAdjustment);
    // The record needs the list as it was before the selection changes, hence the copy taken
    // first.
    adaptor().addUndo(new CMayaSelectionRestoreObj(before, path, adjustment));
    MGlobal::select(path, MObject::kNullObj, adjustment);
    adaptor().acceptUndo();
}

void CMayaNode::renameInBracket(const std::string& label) {
    adaptor().beginUndo("NODE_SETLABEL");
    setObjectName(label);
    adaptor().acceptUndo();
}

void CMayaNode::setObjectName(std::string name) {
    // Both renames share one modifier and so one undo record: "gun" names the node "gun" and its
    // transform "gunTransform".
    auto* modifier = new MDagModifier;
    modifier->renameNode(path.transform(), MString(name + "Transform"));
    modifier->renameNode(path.node(), MString(name));
    modifier->doIt();
    adaptor().addUndo(new CDagModifierRestoreObj(modifier, 0));
}

} // namespace kiv::mrl::adaptor::maya
