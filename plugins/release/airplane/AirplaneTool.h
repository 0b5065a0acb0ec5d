#pragma once

#include "airplane/AirplaneFlight.h"
#include "common/PanelEventReplay.h"
#include "common/ToolSceneNode.h"
#include "common/UndoableCheckbox.h"

#include "sdk/CInterface.h"
#include "sdk/CNode.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// The channel's value at a take's start t from its keys at or before t alone: later keys belong to
// the take being replaced or to an earlier run of this one, and a repeated take must not read them.
// Frame times reached by different sums differ in their last bits, so a key within half a step of t
// counts as at t. Without such a key, the channel's default.
template <typename Channel> auto recordedAt(const Channel& channel, double t, double halfStep) {
    const auto& keys = channel.getKeys();
    auto after = std::upper_bound(keys.begin(), keys.end(), t + halfStep,
                                  [](double time, const auto& key) { return time < key.time; });
    return after == keys.begin() ? channel.getDefaultValue() : std::prev(after)->value;
}

// Registers the input's property, also for buttons where the input takes them, with the exponent
// 1.3 the airplanes' sticks respond with; the property, or null when the host gives none.
unidevice::Property* registerAirplaneInput(CInterface& host, const AirplaneInput& input);

// The end of a new airplane's creation, alike in both: the cameras hidden as their boxes say, the
// body selected and the panel shown afresh.
template <typename AirplaneObject> void finishAirplaneCreation(AirplaneObject& tool) {
    if (tool.bHideFollowCamera) {
        tool.cFollowCamNode.hide();
    }
    if (tool.bHideCockpitCamera) {
        tool.cCockpitCamNode.hide();
    }
    if (CNode* body = tool.cPlaneBodyNode.node) {
        body->select();
    }
    tool.host->updateConfigDlg();
}

// Shows or hides the tool's helpers, which the tool object lists in helperNodes(); the cameras are
// none of them.
template <typename AirplaneObject> void showAirplaneHelpers(AirplaneObject& tool, bool shown) {
    for (ToolSceneNode<AirplaneObject>* helper : tool.helperNodes()) {
        if (shown) {
            helper->show();
        } else {
            helper->hide();
        }
    }
}

template <typename AirplaneObject> void setAirplaneHelpersWireframe(AirplaneObject& tool, bool on) {
    for (ToolSceneNode<AirplaneObject>* helper : tool.helperNodes()) {
        helper->setWireframeMode(on);
    }
}

// The boxes whose effect on the scene is one undo step: hiding the helpers or a camera, and the
// helpers' wireframe mode. False for any other label.
template <typename AirplaneObject> bool applyAirplaneSceneBox(AirplaneObject& tool, const PanelEvent& event) {
    const bool* box = event.label == "Hide Helpers"          ? &tool.bHideHelpers
                      : event.label == "Hide Cockpit Camera" ? &tool.bHideCockpitCamera
                      : event.label == "Hide Follow Camera"  ? &tool.bHideFollowCamera
                      : event.label == "Wireframe Mode"      ? &tool.bWireframeMode
                                                             : nullptr;
    if (!box) {
        return false;
    }
    const bool on = undoableCheckboxState(event, *box, *tool.host, &tool);
    if (event.label == "Wireframe Mode") {
        tool.setWireframeMode(on);
    } else if (event.label == "Hide Helpers") {
        if (on) {
            tool.hideAllHelpers();
        } else {
            tool.showAllHelpers();
        }
    } else {
        ToolSceneNode<AirplaneObject>& camera =
            event.label == "Hide Cockpit Camera"
                ? static_cast<ToolSceneNode<AirplaneObject>&>(tool.cCockpitCamNode)
                : tool.cFollowCamNode;
        if (on) {
            camera.hide();
        } else {
            camera.show();
        }
    }
    tool.host->updateFrame();
    return true;
}

// The panel events both airplanes answer alike. AirplaneObject is the tool object: its model
// cAeroCam and its flags bRollWithTarget, bStartWithNonzeroInitialVelocity and bFirstTime, and the
// scene boxes above. Only the user's own changes count for the flags; the replays of undo records
// change none of them.
template <typename AirplaneObject> void onAirplanePanelEvent(AirplaneObject& tool, const std::string& text) {
    const PanelEvent event = readPanelEvent(text);
    if (applyAirplaneSceneBox(tool, event) || event.kind != PanelEvent::Kind::Edit) {
        return;
    }
    if (event.label == "Initialize") {
        // The next start is a first start, from the scene and the stick.
        tool.bStartWithNonzeroInitialVelocity = true;
        tool.bFirstTime = true;
    } else if ((event.label == AirplaneFlight::realisticControlLabel ||
                event.label == "Roll with the Target") &&
               tool.bRollWithTarget) {
        // Rolling with the target needs the realistic control.
        tool.cAeroCam.bRealisticControl = true;
    }
}

} // namespace kiv::mrl::addon
