#pragma once

#include "common/CameraMatrix.h"
#include "common/PanelEventReplay.h"
#include "common/UndoableCheckbox.h"

#include "sdk/CNode.h"

#include <string>

namespace kiv::mrl::addon {

// The panel events the cameras answer alike. CameraObject is the tool object: its host, its boxes
// bHideHelpers and bHideCamera, and hideAllHelpers and showAllHelpers.

// "Hide Helpers" and "Hide Camera", whose effect on the scene the user can undo (replays
// included); false for any other event.
template <typename CameraObject>
bool onVisibilityBoxEvent(CameraObject& tool, const PanelEvent& event, CNode* camera) {
    if (event.label == "Hide Helpers") {
        const bool hidden = undoableCheckboxState(event, tool.bHideHelpers, *tool.host, &tool);
        hidden ? tool.hideAllHelpers() : tool.showAllHelpers();
    } else if (event.label == "Hide Camera") {
        const bool hiddenBefore = camera ? !camera->isVisible() : !tool.bHideCamera;
        const bool hidden = undoableCheckboxState(event, tool.bHideCamera, hiddenBefore, *tool.host, &tool);
        if (camera) {
            hidden ? camera->hide() : camera->show();
        }
    } else {
        return false;
    }
    tool.host->updateFrame();
    return true;
}

// The flying cameras add an edit of the model's "Relative Scale" setting, which rescales the camera
// at once.
template <typename CameraObject>
void onFlyingCameraEvent(CameraObject& tool, const std::string& text, const std::string& relativeScaleLabel,
                         CNode* camera, double relativeScale) {
    const PanelEvent event = readPanelEvent(text);
    if (!onVisibilityBoxEvent(tool, event, camera) && event.kind == PanelEvent::Kind::Edit &&
        event.label == relativeScaleLabel) {
        rescaleCamera(*tool.host, camera, relativeScale);
    }
}

} // namespace kiv::mrl::addon
