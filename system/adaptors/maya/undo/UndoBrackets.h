#pragma once

#include "sdk/CUndo.h"

#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya {

// The adaptor's side of undo: the named bracket levels the core and the adaptor open and close.
// Only the outermost level begins a bracket of the undo stack, and only when none is open there;
// a cancellation at any level cancels the whole bracket when its outermost level closes.
class UndoBrackets {
public:
    // Always 0.
    int beginUndo(const std::string& name);
    // Takes the record in both outcomes: 0 when the open bracket kept it (wrapped under the
    // innermost level's name), 1 when none accepts undo and it was destroyed.
    int addUndo(CUndo* record);
    // Closes the innermost level. Always 1.
    int acceptUndo();
    int cancelUndo();
    bool isAcceptingUndo() const;

private:
    // The outermost level began the stack's bracket.
    bool ownsUndoBracket = false;
    bool cancelRequested = false;
    // The names of the open levels, innermost last.
    std::vector<std::string> undoBrackets;
};

} // namespace kiv::mrl::adaptor::maya
