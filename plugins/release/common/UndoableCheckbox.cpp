#include "common/UndoableCheckbox.h"

namespace kiv::mrl::addon {

bool undoableCheckboxState(const PanelEvent& event, bool box, CInterface& host, CInterface::Callback* tool) {
    switch (event.kind) {
    case PanelEvent::Kind::Edit:
        host.addUndo(makeReplayUndo(tool, event.label));
        return box;
    case PanelEvent::Kind::Undo:
        return !box;
    case PanelEvent::Kind::Redo:
        return box;
    }
    return box;
}

} // namespace kiv::mrl::addon
