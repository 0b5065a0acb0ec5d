/*
 * Keeps a list of named levels and maps it onto a single bracket of the undo stack. The first
 * beginUndo begins that bracket unless one is already recording, and only the acceptUndo that
 * empties the list accepts or cancels it, so records added at different depths share one bracket.
 */
#include "adaptors/maya/undo/UndoBrackets.h"

#include "adaptors/maya/undo/CUndoWrapper.h"
#include "adaptors/maya/undo/UndoManagement.h"

namespace kiv::mrl::adaptor::maya {

namespace {

UndoManagement& stack() {
    return *UndoManagement::instance();
}

} // namespace

int UndoBrackets::beginUndo(const std::string& name) {
    if (undoBrackets.empty()) {
        ownsUndoBracket = !stack().Recording();
        if (ownsUndoBracket) {
            stack().Begin(name);
        }
    }
    undoBrackets.push_back(name);
    return 0;
}

int UndoBrackets::addUndo(CUndo* record) {
    if (!isAcceptingUndo()) {
        record->destroyMe();
        return 1;
    }
    stack().Put(new CUndoWrapper(record, undoBrackets.back()));
    return 0;
}

int UndoBrackets::acceptUndo() {
    if (undoBrackets.empty()) {
        return 1;
    }
    const std::string name = undoBrackets.back();
    undoBrackets.pop_back();
    if (!undoBrackets.empty()) {
        return 1;
    }
    // A bracket that was already recording when the first level opened is left open for whoever
    // began it.
    if (ownsUndoBracket) {
        if (cancelRequested) {
            stack().Cancel();
        } else {
            stack().Accept(name);
        }
    }
    // A cancellation belongs to the bracket that just closed, whoever began it.
    cancelRequested = false;
    ownsUndoBracket = false;
    return 1;
}

int UndoBrackets::cancelUndo() {
    // With no level open the flag is cleared, so no request lingers for the next bracket.
    cancelRequested = !undoBrackets.empty();
    return acceptUndo();
}

bool UndoBrackets::isAcceptingUndo() const {
    return !undoBrackets.empty() && stack().Recording();
}

} // namespace kiv::mrl::adaptor::maya
