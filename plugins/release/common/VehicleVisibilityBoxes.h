#pragma once

#include "common/PanelEventReplay.h"
#include "common/UndoableCheckbox.h"

#include <string>
#include <utility>

namespace kiv::mrl::addon {

// What the vehicles' boxes "Hide Helpers", "Hide Driver Camera", "Hide TopView Camera" and "Hide
// Follow Camera" do, each an undoable step that leaves the box alone: the helpers or that camera
// hidden or shown, then the frame redrawn. Whether the event was one of theirs.
template <typename Vehicle> bool applyVisibilityBox(Vehicle& vehicle, const PanelEvent& event) {
    using Node = typename Vehicle::SceneNode;
    const std::string& label = event.label;
    const bool* box = label == "Hide Helpers"          ? &vehicle.bHideHelpers
                      : label == "Hide Driver Camera"  ? &vehicle.bHideDriverCam
                      : label == "Hide TopView Camera" ? &vehicle.bHideTopViewCam
                      : label == "Hide Follow Camera"  ? &vehicle.bHideFollowCam
                                                       : nullptr;
    if (!box) {
        return false;
    }
    const bool hidden = undoableCheckboxState(event, *box, *vehicle.host, &vehicle);
    Node* camera = label == "Hide Driver Camera"    ? static_cast<Node*>(&vehicle.cDriverCamNode)
                   : label == "Hide TopView Camera" ? static_cast<Node*>(&vehicle.cTopViewCamNode)
                   : label == "Hide Follow Camera"  ? static_cast<Node*>(&vehicle.cFollowCamNode)
                                                    : nullptr;
    if (camera && hidden) {
        camera->hide();
    } else if (camera) {
        camera->show();
    } else if (hidden) {
        vehicle.hideAllHelpers();
    } else {
        vehicle.showAllHelpers();
    }
    vehicle.host->updateFrame();
    return true;
}

// A new rig's cameras hidden as their boxes are ticked.
template <typename Vehicle> void hideCamerasAsTheirBoxesSay(Vehicle& vehicle) {
    using Node = typename Vehicle::SceneNode;
    for (const auto& [hidden, camera] :
         {std::pair<bool, Node*>{vehicle.bHideDriverCam, &vehicle.cDriverCamNode},
          {vehicle.bHideTopViewCam, &vehicle.cTopViewCamNode},
          {vehicle.bHideFollowCam, &vehicle.cFollowCamNode}}) {
        if (hidden) {
            camera->hide();
        }
    }
}

} // namespace kiv::mrl::addon
