/*
 * Turns panel events into a request to re-initialize or a change of visibility. onEvent compares
 * the event's label with the texts declarePanel gives its controls; for a hide box it passes the
 * resulting state to applyVisibility, then has the host update the frame. Other labels have no
 * effect.
 */
#include "2wheelerext/CMotorcycleCamObject.h"

#include "common/UndoableCheckbox.h"

namespace kiv::mrl::addon {

void CMotorcycleCamObject::onEvent(const std::string& text) {
    const PanelEvent event = readPanelEvent(text);
    if (event.kind == PanelEvent::Kind::Edit && event.label == "Re-Init vehicle Attribs") {
        // Stays set until onFrame completes a frame and clears it.
        bFirstTime = true;
        return;
    }
    const bool* box = event.label == "Hide Helpers"          ? &bHideHelpers
                      : event.label == "Hide Driver Camera"  ? &bHideDriverCam
                      : event.label == "Hide TopView Camera" ? &bHideTopViewCam
                      : event.label == "Hide Follow Camera"  ? &bHideFollowCam
                                                             : nullptr;
    if (!box) {
        return;
    }
    applyVisibility(event.label, undoableCheckboxState(event, *box, *host, this));
    host->updateFrame();
}

void CMotorcycleCamObject::applyVisibility(const std::string& label, bool hidden) {
    if (label == "Hide Helpers") {
        if (hidden) {
            hideAllHelpers();
        } else {
            showAllHelpers();
        }
        return;
    }
    // A label not matched here selects the follow camera, so callers must pass one of the four
    // hide labels.
    SceneNode* camera = label == "Hide Driver Camera"    ? static_cast<SceneNode*>(&cDriverCamNode)
                        : label == "Hide TopView Camera" ? static_cast<SceneNode*>(&cTopViewCamNode)
                                                         : &cFollowCamNode;
    if (hidden) {
        camera->hide();
    } else {
        camera->show();
    }
}

} // namespace kiv::mrl::addon
