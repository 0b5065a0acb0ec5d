#pragma once

#include "adaptors/maya/undo/UndoManagement.h"

#include <string>

class MAnimCurveChange;

namespace kiv::mrl::adaptor::maya {

// The key edits of one key-modification bracket, undone and redone together; owns the change.
class CAnimCurveRestoreObj : public UndoManagement::UndoUnit {
public:
    explicit CAnimCurveRestoreObj(MAnimCurveChange* change) : change(change) {}
    CAnimCurveRestoreObj(const CAnimCurveRestoreObj&) = delete;
    CAnimCurveRestoreObj& operator=(const CAnimCurveRestoreObj&) = delete;

    void undo(bool first) override;
    void redo() override;
    std::string Name() const override { return "CAnimCurveRestoreObj"; }

protected:
    ~CAnimCurveRestoreObj() override;

private:
    MAnimCurveChange* change;
};

} // namespace kiv::mrl::adaptor::maya
