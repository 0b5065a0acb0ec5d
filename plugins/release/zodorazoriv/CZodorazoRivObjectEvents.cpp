/*
 * Turns panel events into changes of the scene: the two visibility boxes go through an undoable
 * step and then applyVisibility, while an edit of the relative scale rescales the camera node at
 * once. Other labels are ignored.
 */
#include "zodorazoriv/CZodorazoRivObject.h"

#include "common/CameraMatrix.h"
#include "common/UndoableCheckbox.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

void CZodorazoRivObject::onEvent(const std::string& text) {
    const PanelEvent event = readPanelEvent(text);
    if (event.label == "Hide Helpers") {
        applyVisibility(event.label, undoableCheckboxState(event, bHideHelpers, *host, this));
    } else if (event.label == "Hide Camera") {
        applyVisibility(event.label, undoableCheckboxState(event, bHideCamera, *host, this));
    } else if (event.kind == PanelEvent::Kind::Edit && event.label == cZodorazoRiv.cRelativeScale.name) {
        rescaleCamera(*host, cZodorazoRivNode.node, cZodorazoRiv.relativeScale());
    }
}

// Any label other than Hide Helpers is taken to mean the camera. Without a camera node nothing is
// hidden or shown, but the frame is still updated.
void CZodorazoRivObject::applyVisibility(const std::string& label, bool hidden) {
    if (label == "Hide Helpers") {
        hidden ? hideAllHelpers() : showAllHelpers();
    } else if (CNode* camera = cZodorazoRivNode.node) {
        hidden ? camera->hide() : camera->show();
    }
    host->updateFrame();
}

} // namespace kiv::mrl::addon
