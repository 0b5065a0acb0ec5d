#pragma once

#include "adaptors/maya/undo/UndoManagement.h"

class MAnimCurveChange;

namespace kiv::mrl::adaptor::maya {

// The key edits made while it lives form one key-modification bracket of the undo stack, so they
// are undone together. Brackets nest; the outermost one becomes the undo unit.
class KeyModification {
public:
    KeyModification() { UndoManagement::instance()->beginKeyModification(); }
    ~KeyModification() { UndoManagement::instance()->endKeyModification(); }
    KeyModification(const KeyModification&) = delete;
    KeyModification& operator=(const KeyModification&) = delete;

    // Where the next key edit goes. An undo record put meanwhile starts a new one, so it is asked
    // for each edit.
    MAnimCurveChange* change() const { return UndoManagement::instance()->getKeyChange(); }
};

} // namespace kiv::mrl::adaptor::maya
