#pragma once

#include "adaptors/maya/undo/UndoManagement.h"

#include <string>

class MDGModifier;

namespace kiv::mrl::adaptor::maya {

// A change made through a modifier its creator already ran: undo takes the modifier's changes back,
// redo makes them again. Owns the modifier.
class CDGModifierRestoreObj : public UndoManagement::UndoUnit {
public:
    explicit CDGModifierRestoreObj(MDGModifier* modifier) : modifier(modifier) {}
    CDGModifierRestoreObj(const CDGModifierRestoreObj&) = delete;
    CDGModifierRestoreObj& operator=(const CDGModifierRestoreObj&) = delete;

    void undo(bool first) override;
    void redo() override;
    std::string Name() const override { return "CDGModifierRestoreObj"; }

protected:
    ~CDGModifierRestoreObj() override;

private:
    MDGModifier* modifier;
};

} // namespace kiv::mrl::adaptor::maya
