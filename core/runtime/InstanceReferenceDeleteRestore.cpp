/*
 * Moves a deleted node back into the tree and out again; applied starts true, so discarding a
 * record that was never undone destroys the node.
 */
#include "runtime/InstanceReferenceDeleteRestore.h"

#include "runtime/InstanceReference.h"

namespace kiv::mrl::core {

InstanceReferenceDeleteRestore::InstanceReferenceDeleteRestore(InstanceReference* reference,
                                                               InstanceReference* parent, int index)
    : InstanceReferenceRestore(reference) {
    storedParent = parent;
    storedIndex = index;
}

InstanceReferenceDeleteRestore::~InstanceReferenceDeleteRestore() {
    if (applied) {
        destroyReference();
    }
}

void InstanceReferenceDeleteRestore::undo(bool first) {
    reference->setAliveFlag(true);
    // The node has no parent here, so with first set the stored parent becomes null and redo only
    // detaches.
    move(first);
    applied = false;
}

void InstanceReferenceDeleteRestore::redo() {
    move(true);
    reference->setAliveFlag(false);
    applied = true;
}

} // namespace kiv::mrl::core
