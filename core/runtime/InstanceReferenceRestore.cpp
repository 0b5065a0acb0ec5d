/*
 * Moves and destroys nodes for both kinds of record, with move exchanging the present place for
 * the stored one.
 */
#include "runtime/InstanceReferenceRestore.h"

#include "runtime/InstanceReference.h"

namespace kiv::mrl::core {

void InstanceReferenceRestore::destroyReference() {
    InstanceReference* owned = reference;
    reference = nullptr;
    owned->destroyMe();
}

void InstanceReferenceRestore::move(bool remember) {
    // Read before detaching loses them, and stored last because the insertion still needs the old
    // place.
    InstanceReference* parent = reference->getParent();
    const int index = reference->getMyIndex();
    if (parent) {
        *parent >> reference;
    }
    if (storedParent) {
        storedParent->insertAt(reference, storedIndex);
    }
    if (remember) {
        storedParent = parent;
        storedIndex = index;
    }
}

} // namespace kiv::mrl::core
