#pragma once

#include "adaptors/maya/undo/UndoManagement.h"

#include <string>

namespace kiv::mrl::adaptor::maya {

// Carries any record handed to the adaptor's addUndo (the core's or the adaptor's own) on the undo
// stack; owns it and ends it through its destroyMe.
class CUndoWrapper : public UndoManagement::UndoUnit {
public:
    // label: the innermost open bracket's name.
    CUndoWrapper(CUndo* record, std::string label);
    CUndoWrapper(const CUndoWrapper&) = delete;
    CUndoWrapper& operator=(const CUndoWrapper&) = delete;

    void undo(bool first) override;
    void redo() override;
    std::string Name() const override { return label; }

protected:
    ~CUndoWrapper() override;

private:
    CUndo* record;
    std::string label;
};

} // namespace kiv::mrl::adaptor::maya
