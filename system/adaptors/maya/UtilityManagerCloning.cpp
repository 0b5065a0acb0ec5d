#include "adaptors/maya/UtilityManager.h"

#include "adaptors/maya/MayaAdaptorInterface.h"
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

} // namespace

CMayaNode* UtilityManager::cloneNode(CMayaNode* node, CNode* parent, bool keepChildren) {
    cloning = true;
    adaptor().beginUndo("clone");
    const MObject source = node->getPath().transform();
    MDagPath above;
    MFnDagNode(MFnDagNode(source).parent(0)).getPath(above);
    const std::vector<MDagPath> siblings = transforms(above, 1, 1);
    // The duplicate joins the bracket only once its copy is found, so that a failed clone leaves the
    // bracket empty and an enclosing bracket, such as a take's, keeps its own steps. A path that names
    // nothing is not duplicated: the command would copy the selection.
    auto duplication = std::make_unique<MDGModifier>();
    MDagPath copy;
    if (node->getPath().isValid()) {
        duplication->commandToExecute("duplicate -un -st " + node->getPath().fullPathName());
        duplication->doIt();
        for (const MDagPath& candidate : transforms(above, 1, 1)) {
            if (std::find(siblings.begin(), siblings.end(), candidate) == siblings.end()) {
                copy = candidate;
                break;
            }
        }
    }
    if (!copy.isValid()) {
        duplication->undoIt();
        adaptor().acceptUndo();
        cloning = false;
        return nullptr;
    }
    adaptor().addUndo(new CDGModifierRestoreObj(duplication.release()));
    MDagPath bound = copy;
    bound.extendToShapeDirectlyBelow(0);
    auto* clone = new CMayaNode(node->getOwner(), node->getNodeName() + "_clone", parent, bound);
    if (!keepChildren) {
        for (const MDagPath& child : transforms(copy, 1, std::numeric_limits<unsigned int>::max())) {
            if (child.fullPathName().length() > 0) {
                runKept("delete " + child.fullPathName());
            }
        }
    }
    auto* move = new MDagModifier;
    move->reparentNode(copy.node(),
                       parent ? static_cast<CMayaNode*>(parent)->getPath().transform() : MObject::kNullObj);
    move->doIt();
    adaptor().addUndo(new CDagModifierRestoreObj(move, 0));
    adaptor().acceptUndo();
    adaptor().updateFrame();
    cloning = false;
    return clone;
}

} // namespace kiv::mrl::adaptor::maya
