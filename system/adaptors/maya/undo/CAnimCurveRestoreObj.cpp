/*
 * Steps the recorded key edits through the change object itself, which is deleted together with
 * the record.
 */
#include "adaptors/maya/undo/CAnimCurveRestoreObj.h"

#include <maya/MAnimCurveChange.h>

namespace kiv::mrl::adaptor::maya {

CAnimCurveRestoreObj::~CAnimCurveRestoreObj() {
    delete change;
}

void CAnimCurveRestoreObj::undo(bool) {
    change->undoIt();
}

void CAnimCurveRestoreObj::redo() {
    change->redoIt();
}

} // namespace kiv::mrl::adaptor::maya
