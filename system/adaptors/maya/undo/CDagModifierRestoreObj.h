#pragma once

#include "adaptors/maya/undo/CDGModifierRestoreObj.h"

#include <maya/MDagModifier.h>

#include <string>

namespace kiv::mrl::adaptor::maya {

// A change to the DAG made through a modifier its creator already ran; the tag is the creator's own
// mark, which changes nothing and is not kept.
class CDagModifierRestoreObj : public CDGModifierRestoreObj {
public:
    CDagModifierRestoreObj(MDagModifier* modifier, int /*tag*/) : CDGModifierRestoreObj(modifier) {}

    std::string Name() const override { return "CDagModifierRestoreObj"; }

protected:
    ~CDagModifierRestoreObj() override = default;
};

} // namespace kiv::mrl::adaptor::maya
