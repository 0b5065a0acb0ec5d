#pragma once

#include "sdk/CUndo.h"

namespace kiv::mrl::core {

class InstanceReference;

// What the creation and the deletion records of the tool tree share: both move their node between
// its present place and a stored place, and own the node while their move keeps it out of the tree.
class InstanceReferenceRestore : public CUndo {
public:
    InstanceReference* getReference() const { return reference; }
    InstanceReference* getStoredParent() const { return storedParent; }
    int getStoredIndex() const { return storedIndex; }
    bool isApplied() const { return applied; }

protected:
    explicit InstanceReferenceRestore(InstanceReference* reference) : reference(reference) {}

    // Takes the node from its present parent and puts it under the stored parent at the stored
    // index (an index out of range appends; no stored parent leaves it out of the tree). The place
    // it left becomes the stored place when remember is set.
    void move(bool remember);
    // Destroys the node; for the records' destructors while they own it.
    void destroyReference();

    InstanceReference* reference;
    InstanceReference* storedParent = nullptr;
    int storedIndex = 0;
    bool applied = true;
};

} // namespace kiv::mrl::core
