#include "adaptors/maya/UtilityManager.h"

#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/nodes/CMayaNode.h"
#include "adaptors/maya/undo/CDGModifierRestoreObj.h"
#include "adaptors/maya/undo/CDagModifierRestoreObj.h"

#include <maya/MDagModifier.h>
#include <maya/MFnDagNode.h>
#include <maya/MItDag.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace kiv::mrl::adaptor::maya {

namespace {

MayaAdaptorInterface& adaptor() {
    return *MayaAdaptorInterface::instance();
}

// The transforms of the subtree below root from the depth first to the depth last (1: its children),
// breadth first.
std::vector<MDagPath> transforms(const MDagPath& root, unsigned int first, unsigned int last) {
    std::vector<MDagPath> found;
    MItDag walk;
    walk.reset(root, MItDag::kBreadthFirst, MFn::kTransform);
    for (; !walk.isDone() && walk.depth() <= last; walk.next()) {
        if (walk.depth() >= first) {
            MDagPath path;
            walk.getPath(path);
            found.push_back(path);
        }
    }
    return found;
}

// Runs a script line through a modifier kept for undo in the open bracket.
void runKept(const MString& command) {
    auto* modifier = new MDGModifier;
    modifier->commandToExecute(command);
    modifier->doIt();
    adaptor().addUndo(new CDGModifierRestoreObj(modifier));
}

// Duplicates the object through the modifier and finds the copy: the transform below above that was
// not there before. An invalid path when there is none. A path that names nothing is not duplicated:
// the command would copy the selection.
MDagPath duplicateBeside(const MDagPath& object, const MDagPath& above, MDGModifier& duplication) {
    if (!object.isValid()) {
        return MDagPath();
    }
    const std::vector<MDagPath> siblings = transforms(above, 1, 1);
    duplication.commandToExecute("duplicate -un -st " + object.fullPathName());
    duplication.doIt();
    for (const MDagPath& candidate : transforms(above, 1, 1)) {
        if (std::find(siblings.begin(), siblings.end(), candidate) == siblings.end()) {
            return candidate;
        }
    }
    return MDagPath();
}

// Deletes every transform below the copy, which keeps its shapes.
void keepShapesOnly(const MDagPath& copy) {
    for (const MDagPath& child : transforms(copy, 1, std::numeric_limits<unsigned int>::max())) {
        // A transform below one deleted before has gone with it.
        if (child.fullPathName().length() > 0) {
            runKept("delete " + child.fullPathName());
        }
    }
}

// Below the parent's transform, or at the top of the scene.
void moveBelow(const MDagPath& copy, CNode* parent) {
    auto* move = new MDagModifier;
    move->reparentNode(copy.node(),
                       parent ? static_cast<CMayaNode*>(parent)->getPath().transform() : MObject::kNullObj);
    move->doIt();
    adaptor().addUndo(new CDagModifierRestoreObj(move, 0));
}

} // namespace

// The copy takes the curves of the node and those below it along.
CMayaNode* UtilityManager::cloneNode(CMayaNode* node, CNode* parent, bool keepChildren) {
    adaptor().releaseHeldKeys();
    cloning = true;
    adaptor().beginUndo("clone");
    MDagPath above;
    MFnDagNode(MFnDagNode(node->getPath().transform()).parent(0)).getPath(above);
    auto duplication = std::make_unique<MDGModifier>();
    const MDagPath copy = duplicateBeside(node->getPath(), above, *duplication);
    CMayaNode* clone = nullptr;
    // The duplicate joins the bracket only with its copy, so that a failed clone leaves the bracket empty
    // and an enclosing bracket, such as a take's, keeps its own steps.
    if (copy.isValid()) {
        adaptor().addUndo(new CDGModifierRestoreObj(duplication.release()));
        MDagPath bound = copy;
        bound.extendToShapeDirectlyBelow(0);
        clone = new CMayaNode(node->getOwner(), node->getNodeName() + "_clone", parent, bound);
        if (!keepChildren) {
            keepShapesOnly(copy);
        }
        moveBelow(copy, parent);
    } else {
        duplication->undoIt();
    }
    adaptor().acceptUndo();
    if (clone) {
        adaptor().updateFrame();
    }
    cloning = false;
    adaptor().noteSceneEdit();
    return clone;
}

} // namespace kiv::mrl::adaptor::maya
