/*
 * Takes a created node out of the tree and back, with applied deciding whether the destructor
 * destroys it.
 */
#include "runtime/InstanceReferenceCreateRestore.h"

#include "runtime/InstanceReference.h"

namespace kiv::mrl::core {

InstanceReferenceCreateRestore::InstanceReferenceCreateRestore(InstanceReference* reference)
    : InstanceReferenceRestore(reference) {}

InstanceReferenceCreateRestore::~InstanceReferenceCreateRestore() {
    if (!applied) {
        destroyReference();
    }
}

void InstanceReferenceCreateRestore::undo(bool first) {
    // No parent is stored at this point, so move only detaches the node.
    move(first);
    reference->setAliveFlag(false);
    applied = false;
}

void InstanceReferenceCreateRestore::redo() {
    move(true);
    reference->setAliveFlag(true);
    applied = true;
}

} // namespace kiv::mrl::core
