/*
 * Writes the plug "v", the short name of visibility. The old value is derived as the negation of
 * the new one, so a record fits only a step that really switched it.
 */
#include "adaptors/maya/undo/CVisibilityRestoreObj.h"

#include <maya/MFnDagNode.h>

namespace kiv::mrl::adaptor::maya {

void CVisibilityRestoreObj::apply(bool shown) const {
    MFnDagNode(node).findPlug("v").setValue(shown);
}

void CVisibilityRestoreObj::undo(bool) {
    apply(!visible);
}

void CVisibilityRestoreObj::redo() {
    apply(visible);
}

} // namespace kiv::mrl::adaptor::maya
