#include "vodoreveduze/CVodoRevedUzeObject.h"

#include "common/PanelEventReplay.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

// An undo replays the event with the check box unchanged, so it applies the opposite of the box;
// a redo applies what the box says. The other elements act at the next frame.
void CVodoRevedUzeObject::onEvent(const std::string& text) {
    const PanelEvent event = readPanelEvent(text);
    bool hidden;
    if (event.label == "Hide Helpers") {
        hidden = bHideHelpers;
    } else if (event.label == "Hide Camera") {
        hidden = bHideCamera;
    } else {
        return;
    }
    if (event.kind == PanelEvent::Kind::Edit) {
        host->addUndo(makeReplayUndo(this, event.label));
    }
    applyVisibility(event.label, event.kind == PanelEvent::Kind::Undo ? !hidden : hidden);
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
