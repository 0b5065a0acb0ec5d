/*
 * Forwards both steps, the first flag included, to the wrapped record, which must not be null as
 * it is used unchecked.
 */
#include "adaptors/maya/undo/CUndoWrapper.h"

#include <utility>

namespace kiv::mrl::adaptor::maya {

CUndoWrapper::CUndoWrapper(CUndo* record, std::string label) : record(record), label(std::move(label)) {}

CUndoWrapper::~CUndoWrapper() {
    record->destroyMe();
}

void CUndoWrapper::undo(bool first) {
    record->undo(first);
}

void CUndoWrapper::redo() {
    record->redo();
}

} // namespace kiv::mrl::adaptor::maya
