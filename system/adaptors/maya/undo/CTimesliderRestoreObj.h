#pragma once

#include "adaptors/maya/undo/UndoManagement.h"

#include <maya/MTime.h>

#include <string>

namespace kiv::mrl::adaptor::maya {

// The host's current time at one moment. Undo and redo both go back to it, so a take's bracket,
// holding one made at its start and one at its end, is undone to where the take began and redone to
// where it stopped.
class CTimesliderRestoreObj : public UndoManagement::UndoUnit {
public:
    explicit CTimesliderRestoreObj(const MTime& time) : time(time) {}

    void undo(bool first) override;
    void redo() override;
    std::string Name() const override { return "CTimesliderRestoreObj"; }

protected:
    ~CTimesliderRestoreObj() override = default;

private:
    MTime time;
};

} // namespace kiv::mrl::adaptor::maya
