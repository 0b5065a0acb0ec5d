#pragma once

#include "adaptors/maya/undo/UndoManagement.h"

#include <string>

class MDagModifier;

namespace kiv::mrl::adaptor::maya {

// A change whose modifier stands undone when the record is made: undo runs the modifier, redo takes
// it back. Owns the modifier; the tag is the creator's own mark, which changes nothing and is not kept.
class CDagModifierReverseRestoreObj : public UndoManagement::UndoUnit {
public:
    CDagModifierReverseRestoreObj(MDagModifier* modifier, int /*tag*/) : modifier(modifier) {}
    CDagModifierReverseRestoreObj(const CDagModifierReverseRestoreObj&) = delete;
    CDagModifierReverseRestoreObj& operator=(const CDagModifierReverseRestoreObj&) = delete;

    void undo(bool first) override;
    void redo() override;
    std::string Name() const override { return "CDagModifierReverseRestoreObj"; }

protected:
    ~CDagModifierReverseRestoreObj() override;

private:
    MDagModifier* modifier;
};

} // namespace kiv::mrl::adaptor::maya
