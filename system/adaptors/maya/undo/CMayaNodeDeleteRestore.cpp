/*
 * Carries out a node's deletion and steps it both ways, keeping the registry, the tool's callback,
 * the host objects and the ownership flag in line. The tool hears of a deletion while the node is
 * still registered and its host objects have not yet been removed here, and of a return once both
 * are back.
 */
#include "adaptors/maya/undo/CMayaNodeDeleteRestore.h"

#include "adaptors/maya/UtilityManager.h"
#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/nodes/CMayaNode.h"

#include <maya/MFnDagNode.h>

namespace kiv::mrl::adaptor::maya {

namespace {

MayaAdaptorInterface& adaptor() {
    return *MayaAdaptorInterface::instance();
}

} // namespace

CMayaNodeDeleteRestore::~CMayaNodeDeleteRestore() {
    if (deletionStands) {
        node->destroyMe();
    }
}

void CMayaNodeDeleteRestore::expectRemovalOfTheToolsNodes() const {
    // Announced before anything is removed, so that the removal finds the marks already set.
    adaptor().expectRemovalOfNodesOf(node->getOwner());
    node->removalExpected = true;
}

void CMayaNodeDeleteRestore::doIt() {
    expectRemovalOfTheToolsNodes();
    MDagPath transform;
    // The path is fetched while the node's host object is still there to ask.
    MFnDagNode(node->getPath().transform()).getPath(transform);
    if (CInterface::Callback* callback = node->getCallback()) {
        callback->onNodeDelete(node);
    }
    modifier = UtilityManager::instance()->removeNodeObject(node, transform, deleteHostObject);
    adaptor().unregisterNode(node);
    deletionStands = true;
}

void CMayaNodeDeleteRestore::undo(bool) {
    node->setDeletedMark(false);
    node->removalExpected = false;
    adaptor().registerNode(node);
    // The modifier is null when removeNodeObject returned none; the step then covers the registry,
    // the marks and the tool alone.
    if (modifier) {
        modifier->undoIt();
    }
    if (CInterface::Callback* callback = node->getCallback()) {
        callback->onNodeCreate(node);
    }
    // From here the registry holds the node again, and the destructor must leave it alone.
    deletionStands = false;
}

void CMayaNodeDeleteRestore::redo() {
    node->setDeletedMark(true);
    expectRemovalOfTheToolsNodes();
    if (CInterface::Callback* callback = node->getCallback()) {
        callback->onNodeDelete(node);
    }
    if (modifier) {
        modifier->doIt();
    }
    adaptor().unregisterNode(node);
    deletionStands = true;
}

} // namespace kiv::mrl::adaptor::maya
