#pragma once

#include "sdk/CInterface.h"

#include <string>

namespace kiv::mrl {
class CUndo;
}

namespace kiv::mrl::addon {

// A panel event as a tool's onEvent receives it: the user's change of a control, or the undo or
// redo of one replayed by the tool's own undo record, which puts "REALUNDO" or "REALREDO" in front
// of the control's label.
struct PanelEvent {
    enum class Kind { Edit, Undo, Redo };

    Kind kind;
    // Without the replay prefix.
    std::string label;
};

PanelEvent readPanelEvent(const std::string& text);

// The undo record of a user's change of the control with that label: undo and redo replay it
// through the tool's onEvent. The caller hands it to the host with addUndo.
CUndo* makeReplayUndo(CInterface::Callback* tool, const std::string& label);

} // namespace kiv::mrl::addon
