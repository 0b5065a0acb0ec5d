#pragma once

#include "sdk/CUndo.h"

#include <maya/MDagModifier.h>

#include <memory>

namespace kiv::mrl::adaptor::maya {

class CMayaNode;

// The deletion of a tool's node. The node leaves the registry, carries the deleted mark and tells its
// tool; its transform, with everything below it, is deleted at once by a modifier of the record, left
// to the host when the host is deleting it with the selection, or queued until the host's delete
// command has run while the host deletes other tool objects. Undo lists the node again and brings back
// what the modifier deleted; redo deletes again. The node object lives on while the deletion can be
// undone: the record owns it while the deletion stands and destroys it when the record goes.
class CMayaNodeDeleteRestore : public CUndo {
public:
    CMayaNodeDeleteRestore(bool deleteHostObject, CMayaNode* node)
        : deleteHostObject(deleteHostObject), node(node) {}
    CMayaNodeDeleteRestore(const CMayaNodeDeleteRestore&) = delete;
    CMayaNodeDeleteRestore& operator=(const CMayaNodeDeleteRestore&) = delete;

    // Makes the deletion; called once, when the node is deleted.
    void doIt();
    void undo(bool first) override;
    void redo() override;

protected:
    ~CMayaNodeDeleteRestore() override;

private:
    // Every node of the tool is being taken away by the plug-in, not by the user.
    void expectRemovalOfTheToolsNodes() const;

    bool deleteHostObject;
    CMayaNode* node;
    std::unique_ptr<MDagModifier> modifier;
    bool deletionStands = false;
};

} // namespace kiv::mrl::adaptor::maya
