/*
 * Turns undo steps into panel events. The callback is a bare pointer, so the tool object must
 * outlive the record.
 */
#include "sdk/CREEventUndo.h"

namespace kiv::mrl {

CREEventUndo::CREEventUndo(CInterface::Callback* callback, const std::string& undoText,
                           const std::string& redoText)
    : callback(callback), undoText(undoText), redoText(redoText) {}

void CREEventUndo::undo(bool) {
    callback->onEvent(undoText);
}

void CREEventUndo::redo() {
    callback->onEvent(redoText);
}

} // namespace kiv::mrl
