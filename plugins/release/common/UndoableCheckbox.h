#pragma once

#include "common/PanelEventReplay.h"

#include "sdk/CInterface.h"

namespace kiv::mrl::addon {

// A check box whose effect on the scene the user can undo, while undo and redo leave the box as it
// is. For the event of such a box, with the box's current value: on the user's change, hands the
// host the record that replays it; answers the state the effect is to take now, which is the box's
// value for a change or a redo and the opposite for an undo.
bool undoableCheckboxState(const PanelEvent& event, bool box, CInterface& host, CInterface::Callback* tool);

} // namespace kiv::mrl::addon
