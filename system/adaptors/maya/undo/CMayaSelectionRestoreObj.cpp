/*
 * Replaces the whole selection on undo, while redo applies the path with the stored adjustment to
 * whatever is selected then.
 */
#include "adaptors/maya/undo/CMayaSelectionRestoreObj.h"

namespace kiv::mrl::adaptor::maya {

void CMayaSelectionRestoreObj::undo(bool) {
    MGlobal::setActiveSelectionList(saved, MGlobal::kReplaceList);
}

void CMayaSelectionRestoreObj::redo() {
    MGlobal::select(path, MObject::kNullObj, adjustment);
}

} // namespace kiv::mrl::adaptor::maya
