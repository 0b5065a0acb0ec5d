#include "vodoreveduze/CVodoRevedUzeObject.h"

#include "common/UndoableCheckbox.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

// The two visibility boxes are undoable steps; the other elements act at the next frame.
void CVodoRevedUzeObject::onEvent(const std::string& text) {
    const PanelEvent event = readPanelEvent(text);
    if (event.label == "Hide Helpers") {
        applyVisibility(event.label, undoableCheckboxState(event, bHideHelpers, *host, this));
    } else if (event.label == "Hide Camera") {
        applyVisibility(event.label, undoableCheckboxState(event, bHideCamera, *host, this));
    }
}

void CVodoRevedUzeObject::applyVisibility(const std::string& label, bool hidden) {
    if (label == "Hide Helpers") {
        hidden ? hideAllHelpers() : showAllHelpers();
    } else if (CNode* camera = cCameraNode.node) {
        hidden ? camera->hide() : camera->show();
    }
    host->updateFrame();
}

} // namespace kiv::mrl::addon
