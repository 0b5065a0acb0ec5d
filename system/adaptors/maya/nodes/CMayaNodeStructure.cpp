// Deleting, reparenting and cloning a node's object.

#include "adaptors/maya/nodes/CMayaNode.h"

#include "adaptors/maya/UtilityManager.h"
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/undo/CDagModifierRestoreObj.h"
#include "adaptors/maya/undo/CMayaNodeDeleteRestore.h"
#include "adaptors/maya/undo/CParentAddedRestore.h"

#include <maya/MDagModifier.h>
#include <maya/MFnDagNode.h>

#include <string>

namespace kiv::mrl::adaptor::maya {

// Shared by all nodes and raised on each setParent() call, so successive undo titles differ:
// "SetParent #0", then "SetParent #1".
int CMayaNode::reparentings = 0;

namespace {

// The tag of the modifier records of a reparenting.
constexpr int reparentingTag = 656;

MayaAdaptorInterface& adaptor() {
    return *MayaAdaptorInterface::instance();
}

void runReparenting(const MString& command) {
    auto* modifier = new MDagModifier;
    // This only queues the command; doIt() runs it, and going through the modifier is what lets
    // the undo record take it back.
    modifier->commandToExecute(command);
    modifier->doIt();
    adaptor().addUndo(new CDagModifierRestoreObj(modifier, reparentingTag));
}

} // namespace

// The deletion may take the curves of nodes below along.
void CMayaNode::deleteMe(bool deleteHostObject) {
    adaptor().releaseHeldKeys();
    // With no bracket accepting undo, or no owner, the node is destroyed at once and no record is
    // kept.
    if (!adaptor().isAcceptingUndo() || !owner) {
        destroyMe();
        return;
    }
    auto* deletion = new CMayaNodeDeleteRestore(deleteHostObject, this);
    deletedMark = true;
    // Made before the record joins the stack, so that the record owns the node from then on.
    deletion->doIt();
    adaptor().addUndo(deletion);
}

void CMayaNode::setParent(CoreNode* parent) {
    adaptor().releaseHeldKeys();
    adaptor().beginUndo("SetParent #" + std::to_string(reparentings++));
    // Callback paths stay uninstalled while the hierarchy changes and go back in before the
    // bracket closes; an early return between would leave them out.
    adaptor().uninstallCallbackPaths();
    const MDagPath transform = transformPath();
    if (parent) {
        const auto* newParent = static_cast<CMayaNode*>(parent);
        // A parent with an invalid path moves nothing, though the bracket still opens and closes.
        if (newParent->path.isValid()) {
            const MDagPath parentTransform = newParent->transformPath();
            MDagPath above = transform;
            above.pop();
            // For |a|b, popping the copy gives |a; if that is already the wanted parent, no
            // command runs.
            if (!(above == parentTransform)) {
                runReparenting("parent " + transform.fullPathName() + " " + parentTransform.fullPathName() +
                               ";");
            }
        }
    } else if (!(MFnDagNode(transform).parent(0) == MFnDagNode().dagRoot())) {
        runReparenting("parent -world " + transform.fullPathName() + ";");
        adaptor().addUndo(new CParentAddedRestore(this, getParent()));
    }
    adaptor().reinstallCallbackPaths();
    adaptor().acceptUndo();
}

core::CoreNode* CMayaNode::clone(bool keepChildren) {
    CNode* parent = getParent();
    // A parentless node borrows a parent just for the cloning and releases it afterwards;
    // otherwise acquired stays null.
    CNode* acquired = parent ? nullptr : acquireParent();
    CMayaNode* copy = UtilityManager::instance()->cloneNode(this, parent ? parent : acquired, keepChildren);
    release(acquired);
    return copy;
}

} // namespace kiv::mrl::adaptor::maya
