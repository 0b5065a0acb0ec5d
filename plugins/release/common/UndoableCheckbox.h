#pragma once

#include "common/PanelEventReplay.h"

#include "sdk/CInterface.h"

namespace kiv::mrl::addon {

// A check box whose effect on the scene the user can undo, while undo and redo leave the box as it
// is. For the event of such a box, with the box's current value: on the user's change, hands the
// host the record that replays it; answers the state the effect is to take now: the box's value for
// a change, and for an undo or redo the state before or after the change the record replays (the
// box may have changed again since).
bool undoableCheckboxState(const PanelEvent& event, bool box, CInterface& host, CInterface::Callback* tool);
// The same for an effect that need not match its box before the user's change (a camera shown at
// creation although its box is ticked): `before` is the effect's state then, which undo restores.
bool undoableCheckboxState(const PanelEvent& event, bool box, bool before, CInterface& host,
                           CInterface::Callback* tool);

} // namespace kiv::mrl::addon
