#pragma once

#include "adaptors/maya/undo/CDGModifierRestoreObj.h"

#include <maya/MDagModifier.h>

#include <string>

namespace kiv::mrl::adaptor::maya {

// A change to the DAG made through a modifier its creator already ran; the tag is the creator's own
// mark and changes nothing.
class CDagModifierRestoreObj : public CDGModifierRestoreObj {
public:
    CDagModifierRestoreObj(MDagModifier* modifier, int tag) : CDGModifierRestoreObj(modifier), tag(tag) {}

    std::string Name() const override { return "CDagModifierRestoreObj"; }

protected:
    ~CDagModifierRestoreObj() override = default;

private:
    // Kept for whoever reads the stack; nothing depends on it.
    int tag;
};

} // namespace kiv::mrl::adaptor::maya
