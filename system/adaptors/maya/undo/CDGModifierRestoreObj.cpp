/*
 * Steps the modifier it owns; as the creator already ran it, the first step here must be an undo.
 */
#include "adaptors/maya/undo/CDGModifierRestoreObj.h"

#include <maya/MDGModifier.h>

namespace kiv::mrl::adaptor::maya {

CDGModifierRestoreObj::~CDGModifierRestoreObj() {
    delete modifier;
}

void CDGModifierRestoreObj::undo(bool) {
    modifier->undoIt();
}

void CDGModifierRestoreObj::redo() {
    modifier->doIt();
}

} // namespace kiv::mrl::adaptor::maya
