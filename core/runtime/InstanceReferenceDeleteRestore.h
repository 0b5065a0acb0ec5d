#pragma once

#include "runtime/InstanceReferenceRestore.h"

namespace kiv::mrl::core {

// The deletion of a tree node: undoing it puts the node back at the parent and position it had
// and marks it alive, redoing takes it out again. While the deletion is in effect the record owns
// the node and destroys it, and with it the instance, when it is discarded.
class InstanceReferenceDeleteRestore : public InstanceReferenceRestore {
public:
    // The node was at parent's index (-1 when the parent did not list it) when its deletion took
    // it out of the tree; the record owns it from now on.
    InstanceReferenceDeleteRestore(InstanceReference* reference, InstanceReference* parent, int index);

    // With first false the stored place stays as it was.
    void undo(bool first) override;
    void redo() override;

protected:
    ~InstanceReferenceDeleteRestore() override;
};

} // namespace kiv::mrl::core
