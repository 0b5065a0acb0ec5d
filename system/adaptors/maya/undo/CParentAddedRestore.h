#pragma once

#include "sdk/CUndo.h"

namespace kiv::mrl::adaptor::maya {

class CMayaNode;

// Marks in the undo stack that a node moved to the top of the scene, and under which registered node
// it then stood (normally none). Stepping it changes nothing: the move's own modifier record carries
// the change, so neither node is kept.
class CParentAddedRestore : public CUndo {
public:
    CParentAddedRestore(CMayaNode* /*node*/, CMayaNode* /*parent*/) {}

    void undo(bool) override {}
    void redo() override { undo(true); }

protected:
    ~CParentAddedRestore() override = default;
};

} // namespace kiv::mrl::adaptor::maya
