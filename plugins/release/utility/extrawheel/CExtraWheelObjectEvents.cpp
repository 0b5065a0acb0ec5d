// The extra wheel's events: "Hide Helpers" with its undo and redo, and the re-initialise request.
#include "utility/extrawheel/CExtraWheelObject.h"

#include "common/PanelEventReplay.h"
#include "common/UndoableCheckbox.h"

namespace kiv::mrl::addon {

// The spinners' labels arrive here too and change nothing: their values are read when used.
void CExtraWheelObject::onEvent(const std::string& label) {
    const PanelEvent event = readPanelEvent(label);
    if (event.label == "Hide Helpers") {
        applyHideHelpers(undoableCheckboxState(event, bHideHelpers, *host, this));
    } else if (event.kind == PanelEvent::Kind::Edit && event.label == "Re-Initialize ExtraWheel") {
        bFirstTime = true;
    }
}

void CExtraWheelObject::applyHideHelpers(bool hidden) {
    if (hidden) {
        hideAllHelpers();
    } else {
        showAllHelpers();
    }
    host->updateFrame();
}

} // namespace kiv::mrl::addon
