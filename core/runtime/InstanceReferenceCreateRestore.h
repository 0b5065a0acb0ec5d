#pragma once

#include "runtime/InstanceReferenceRestore.h"

namespace kiv::mrl::core {

// The creation of a tree node, made by the node itself while an undo bracket is open: undoing it
// takes the node out of the tree and marks it not alive, redoing puts it back. While the creation
// is undone the record owns the node and destroys it, and with it the instance, when it is
// discarded.
class InstanceReferenceCreateRestore : public InstanceReferenceRestore {
public:
    explicit InstanceReferenceCreateRestore(InstanceReference* reference);

    // With first false the stored place stays, so a following redo has nowhere to put the node.
    void undo(bool first) override;
    void redo() override;

protected:
    ~InstanceReferenceCreateRestore() override;
};

} // namespace kiv::mrl::core
