/*
 * Swaps the modifier's two directions, so the first step here, an undo, is the modifier's doIt.
 */
#include "adaptors/maya/undo/CDagModifierReverseRestoreObj.h"

#include <maya/MDagModifier.h>

namespace kiv::mrl::adaptor::maya {

CDagModifierReverseRestoreObj::~CDagModifierReverseRestoreObj() {
    delete modifier;
}

void CDagModifierReverseRestoreObj::undo(bool) {
    modifier->doIt();
}

void CDagModifierReverseRestoreObj::redo() {
    modifier->undoIt();
}

} // namespace kiv::mrl::adaptor::maya
