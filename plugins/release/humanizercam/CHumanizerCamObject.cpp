/*
 * Ties the shake model to the host's panel, camera node and takes. Starting a take restores the
 * filter stages from their tracks, and the rest pose is read only when it has been asked for. Each
 * frame then filters the input, steps the shake, poses the camera and keys both stages, which is
 * what a later take started at that time resumes from.
 */
#include "humanizercam/CHumanizerCamObject.h"

#include "common/PanelEventReplay.h"
#include "common/UndoableCheckbox.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"
#include "sdk/CVariableModUndo.h"

#include "kiv/unidevice/Control.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using ShakeTrack = util::AVar_Nearest<Vector3>;
using unidevice::Control;

constexpr int axisTypes = Control::TYPE_FINITE | Control::TYPE_TRINARY | Control::TYPE_INFINITE;

// The spinners' steps, in the settings' order.
constexpr double settingSteps[CHumanizerCam::settingCount] = {0.01, 0.1, 0.1, 0.1, 0.0001, 0.01, 0.1};

// The track's value keyed at or before t, else zero: keys only after t belong to a run the take
// replaces.
Vector3 stageAt(const ShakeTrack& track, double t, double step) {
    const auto& keys = track.getKeys();
    // Half a step of tolerance absorbs rounding in key times: with a step of 0.04 and t = 1, a
    // first key at 1.01 still counts as keyed at t, while one at 1.04 gives zero.
    if (keys.empty() || keys.front().time > t + 0.5 * step) {
        return Vector3(0, 0, 0);
    }
    return track(t);
}

} // namespace

int CHumanizerCamObject::CHumanizerCamNode::createNode() {
    CInterface& host = *owner->host;
    node = host.createCamera(name, nullptr, nullptr);
    host.setTransform(node, host.getTime(), Matrix());
    return 1;
}

int CHumanizerCamObject::CHumanizerCamNode::updateSceneTransform(double t) {
    CInterface& host = *owner->host;
    // Built from the rest pose and not from the camera's current pose, so the shake of one frame
    // never adds to that of the next.
    const Matrix local = mInit * owner->cHumanizerCam.qtShakeState.rotation.getTransform();
    CSnapshot* snapshot = host.acquire(node, t);
    if (!snapshot) {
        return 1;
    }
    snapshot->setTransform(local);
    host.release(snapshot);
    return 0;
}

int CHumanizerCamObject::init() {
    CHumanizerCam::AmplitudeInput& input = cHumanizerCam.cShakerAmplitude;
    pShakerAmplitude =
        host->registerProperty(input.name, axisTypes | (input.bBinary ? Control::TYPE_BINARY : 0));
    // Registration may give no property; onFrame then uses 0 as the raw input.
    if (pShakerAmplitude) {
        pShakerAmplitude->exponent = 1.3;
    }
    CInterface& panel = *host;
    panel.beginConfig();
    panel.beginGroup("Camera Parameters", "");
    panel.addButton("Re-Initialize", "Re-initializes the camera position and orientation.", this);
    for (std::size_t index = 0; index < CHumanizerCam::settingCount; ++index) {
        RangeSetting& setting = cHumanizerCam.settings[index];
        panel.addSpinner(setting.name, setting.name, &setting.value, setting.minimum, setting.maximum,
                         settingSteps[index], 1, true, nullptr, this);
    }
    panel.endGroup();
    panel.beginGroup("Input Property Parameters", "");
    const std::string responseFactor = input.name + " Response Factor";
    const std::string maximum = input.name + " Maximum";
    // These two ranges match the clamps in fnFilterInputValues, so change them together.
    panel.addSpinner(responseFactor, responseFactor, &input.dResponseFactor, 1e-8, 1.0, 0.001, 1, true,
                     nullptr, this);
    panel.addSpinner(maximum, maximum, &input.dMaximum, 0.0, 1e16, 0.001, 1, true, nullptr, this);
    panel.endGroup();
    panel.endConfig();
    return 0;
}

int CHumanizerCamObject::onCreate() {
    cHumanizerCamNode.createNode();
    if (cHumanizerCamNode.node) {
        cHumanizerCamNode.node->select();
    }
    host->updateConfigDlg();
    return 0;
}

void CHumanizerCamObject::onStart(double t) {
    // Both tracks are handed to undo before the truncation below changes them.
    host->addUndo(new CVariableModUndo<ShakeTrack>(ancHumanizerCamvRotShakeAdderMem));
    host->addUndo(new CVariableModUndo<ShakeTrack>(ancHumanizerCamvRotShakeAdder));
    const double step = host->getStepLength();
    // Later takes keep the stored rest pose: by then the camera carries a shake, and reading it
    // again would build that shake into the pose.
    if (bFirstTime) {
        cHumanizerCamNode.mInit = cHumanizerCamNode.getTransform(t);
        bFirstTime = false;
    }
    // The filtered input is not keyed, so it climbs from zero in each take.
    cHumanizerCam.cShakerAmplitude.dFiltered = 0;
    cHumanizerCam.resume(stageAt(ancHumanizerCamvRotShakeAdderMem, t, step),
                         stageAt(ancHumanizerCamvRotShakeAdder, t, step), step);
    ancHumanizerCamvRotShakeAdderMem.truncate(t + step);
    ancHumanizerCamvRotShakeAdder.truncate(t + step);
    // The start time is passed as a whole step number: t = 2 with a step of 0.04 gives 50, and
    // rounding keeps an inexact quotient such as 49.9999 from landing on 49.
    cRandom.restart(uRandomSeed, static_cast<std::int64_t>(std::llround(t / step)));
}

void CHumanizerCamObject::onFrame(double t) {
    const double dt = host->getStepLength();
    cHumanizerCam.cShakerAmplitude.dValue = pShakerAmplitude ? pShakerAmplitude->get() : 0;
    cHumanizerCam.fnFilterInputValues(dt);
    cHumanizerCam.fnMoveCamOneStep(dt, cRandom);
    cHumanizerCamNode.updateSceneTransform(t);
    // Keyed after the step, so the value at t already includes this frame's draws and resume can
    // rebuild this frame's rotation from it.
    ancHumanizerCamvRotShakeAdderMem.set(t, cHumanizerCam.vRotShakeAdderMem);
    ancHumanizerCamvRotShakeAdder.set(t, cHumanizerCam.vRotShakeAdder);
}

void CHumanizerCamObject::onTimeChange(double) {
    host->updateConfigDlg();
}

void CHumanizerCamObject::onEvent(const std::string& label) {
    const PanelEvent event = readPanelEvent(label);
    if (event.label == "Hide Camera") {
        const bool hidden = undoableCheckboxState(event, bHideCamera, *host, this);
        if (cHumanizerCamNode.node) {
            hidden ? cHumanizerCamNode.node->hide() : cHumanizerCamNode.node->show();
        }
        host->updateFrame();
    } else if (event.label == "Hide Helpers") {
        undoableCheckboxState(event, bHideHelpers, *host, this);
        host->updateFrame();
    } else if (event.kind == PanelEvent::Kind::Edit && label == "Re-Initialize") {
        // Nothing moves yet: the next onStart reads the camera's pose at its own start time and
        // clears the flag.
        bFirstTime = true;
    }
}

} // namespace kiv::mrl::addon
