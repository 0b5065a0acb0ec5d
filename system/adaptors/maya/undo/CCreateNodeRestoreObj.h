#pragma once

#include "adaptors/maya/undo/UndoManagement.h"

#include <string>

namespace kiv::mrl::adaptor::maya {

class CMayaNode;

// The core's side of a node's creation; the host objects come and go with the modifier records of
// the same bracket. Undo takes the node out of the registry and tells its tool, redo puts it back and
// tells its tool. While the creation is undone the node object lives only here.
class CCreateNodeRestoreObj : public UndoManagement::UndoUnit {
public:
    explicit CCreateNodeRestoreObj(CMayaNode* node) : node(node) {}
    CCreateNodeRestoreObj(const CCreateNodeRestoreObj&) = delete;
    CCreateNodeRestoreObj& operator=(const CCreateNodeRestoreObj&) = delete;

    void undo(bool first) override;
    void redo() override;
    std::string Name() const override { return "CCreateNodeRestoreObj"; }

protected:
    // Destroys the node object when the creation stands undone.
    ~CCreateNodeRestoreObj() override;

private:
    CMayaNode* node;
    bool owned = false;
};

} // namespace kiv::mrl::adaptor::maya
