/*
 * Writes a complete transformation in either direction, so nothing depends on the values the node
 * holds in between.
 */
#include "adaptors/maya/undo/CTransformRestoreObj.h"

#include <maya/MFnTransform.h>

namespace kiv::mrl::adaptor::maya {

void CTransformRestoreObj::undo(bool) {
    MFnTransform(transform).set(oldValues);
}

void CTransformRestoreObj::redo() {
    MFnTransform(transform).set(newValues);
}

} // namespace kiv::mrl::adaptor::maya
