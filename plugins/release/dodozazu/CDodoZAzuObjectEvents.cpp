#include "dodozazu/CDodoZAzuObject.h"

#include "common/CameraMatrix.h"
#include "common/UndoableCheckbox.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

void CDodoZAzuObject::onEvent(const std::string& text) {
    const PanelEvent event = readPanelEvent(text);
    if (event.label == "Hide Helpers") {
        applyVisibility(event.label, undoableCheckboxState(event, bHideHelpers, *host, this));
    } else if (event.label == "Hide Camera") {
        applyVisibility(event.label, undoableCheckboxState(event, bHideCamera, *host, this));
    } else if (event.kind == PanelEvent::Kind::Edit && event.label == cDodoZAzu.cRelativeScale.name) {
        rescaleCamera(*host, cDodoZAzuNode.node, cDodoZAzu.relativeScale());
    }
}

void CDodoZAzuObject::applyVisibility(const std::string& label, bool hidden) {
    if (label == "Hide Helpers") {
        hidden ? hideAllHelpers() : showAllHelpers();
    } else if (CNode* camera = cDodoZAzuNode.node) {
        hidden ? camera->hide() : camera->show();
    }
    host->updateFrame();
}

} // namespace kiv::mrl::addon
