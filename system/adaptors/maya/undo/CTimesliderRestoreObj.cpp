/*
 * Sets the same stored time in both directions, so in a bracket with several such records the last
 * one stepped decides.
 */
#include "adaptors/maya/undo/CTimesliderRestoreObj.h"

#include <maya/MAnimControl.h>

namespace kiv::mrl::adaptor::maya {

void CTimesliderRestoreObj::undo(bool) {
    MAnimControl::setCurrentTime(time);
}

void CTimesliderRestoreObj::redo() {
    MAnimControl::setCurrentTime(time);
}

} // namespace kiv::mrl::adaptor::maya
