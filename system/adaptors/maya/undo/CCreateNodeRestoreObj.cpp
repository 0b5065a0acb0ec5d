/*
 * Moves a node in and out of the adaptor's registry, and its ownership the opposite way: undo
 * takes the node object over, redo gives it up. In both directions the registry changes first, so
 * the tool's callback already sees the new state.
 */
#include "adaptors/maya/undo/CCreateNodeRestoreObj.h"

#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"
#include "adaptors/maya/nodes/CMayaNode.h"

namespace kiv::mrl::adaptor::maya {

CCreateNodeRestoreObj::~CCreateNodeRestoreObj() {
    if (owned) {
        node->destroyMe();
    }
}

void CCreateNodeRestoreObj::undo(bool) {
    MayaAdaptorInterface::instance()->unregisterNode(node);
    if (CInterface::Callback* callback = node->getCallback()) {
        callback->onNodeDelete(node);
    }
    owned = true;
}

void CCreateNodeRestoreObj::redo() {
    MayaAdaptorInterface::instance()->registerNode(node);
    if (CInterface::Callback* callback = node->getCallback()) {
        callback->onNodeCreate(node);
    }
    owned = false;
}

} // namespace kiv::mrl::adaptor::maya
