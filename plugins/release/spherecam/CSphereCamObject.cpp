/*
 * Connects the orbiting-camera model to the host. In each frame of a take it feeds the target's
 * pose and the input values to the model, writes the resulting pose to the camera node and keys
 * the model's state into tracks. Those tracks are the memory between takes: onStart resumes from
 * them where they cover the start time and otherwise derives the state from the scene. The panel
 * edits the model's settings directly, while the gyro switch is copied into the model at each
 * frame.
 */
#include "spherecam/CSphereCamObject.h"

#include "common/FollowCamPair.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"
#include "sdk/CVariableModUndo.h"

#include "kiv/unidevice/Control.h"

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using QTransform = util::QTransform<double>;
using unidevice::Control;

constexpr int axisTypes = Control::TYPE_FINITE | Control::TYPE_TRINARY | Control::TYPE_INFINITE;

// The model's smoothing settings on the panel: label, help text, field, upper bound.
struct ResponseSetting {
    const char* label;
    const char* help;
    // A pointer to member lets one constant table serve every instance; declareSettings applies it
    // to its own model to get the field's address.
    double CSphereCam::*field;
    double maximum;
};

// The upper bounds are the constants the model clamps to when it steps, so the panel offers no
// value the model would cut.
const ResponseSetting responseSettings[] = {
    {"Follow Sphere Pos Resp Fact", "Following sphere's positional response factor for initial smoothness",
     &CSphereCam::followPosResponse, CSphereCam::mostFollowResponse},
    {"Follow Sphere Orient Resp Fact",
     "Following sphere's orientational response factor for initial smoothness",
     &CSphereCam::followOrientResponse, CSphereCam::mostFollowResponse},
    {"Camera Pos Resp Fact", "Camera's positional response factor for initial smoothness",
     &CSphereCam::camPosResponse, CSphereCam::mostCameraResponse},
    {"Camera Orient Resp Fact", "The camera's orientational response factor for initial smoothness",
     &CSphereCam::camOrientResponse, CSphereCam::mostCameraResponse},
    {"Anti-Roll System Resp Fact", "Initial smoothness for the camera's Anti-Roll system",
     &CSphereCam::antiRollResponse, CSphereCam::mostCameraResponse},
};

// The camera never comes closer to the target than this share of the target's Y axis length.
constexpr double minDistancePerYScale = 1.0 / 50;

// A filter stage's value at t, or 0, its rest value, when the track holds no memory of that time.
template <typename Track> double stageAt(const Track& track, double t, double step) {
    return followcams::remembersAt(track, t, step) ? track(t) : 0.0;
}

} // namespace

CSphereCamObject::CSphereCamObject(CreateParam* param)
    : CTargetCameraObject(param, HelperColour{224, 86, 86}) {}

int CSphereCamObject::CSphereCamNode::createNode() {
    CInterface& host = *owner->host;
    // The target node is passed in here, so it must have been created already.
    node = host.createCamera(name, owner->cTargetNode.node, nullptr);
    const double now = host.getTime();
    Matrix placement;
    // Ten units along +Z without a turn fits the model's layout, in which the camera sits on its
    // own +Z axis seen from the centre.
    placement.setTranslation(util::Vector3<double>(0, 0, 10));
    host.setTransform(node, now, placement);
    // Measured only after the placement is set, so that the distance can reflect it.
    targetDistance = owner->targetDistanceAt(now);
    owner->setTargetDistance(now, targetDistance);
    return 1;
}

// Writes the model's smoothed world pose. Without a snapshot nothing is written and the result is
// 1; an acquired snapshot has to be released on the way out.
int CSphereCamObject::CSphereCamNode::updateSceneTransform(double t) {
    CSnapshot* snapshot = owner->host->acquire(node, t);
    if (!snapshot) {
        return 1;
    }
    snapshot->setWorldTransform(tool->cSphereCam.qTransCamW.getTransform());
    owner->host->release(snapshot);
    return 0;
}

int CSphereCamObject::init() {
    for (std::size_t index = 0; index < CSphereCam::inputCount; ++index) {
        cProperties[index] = host->registerProperty(cSphereCam.cInput[index].name, axisTypes);
        // Registration may yield no property, so onFrame makes the same test before reading one.
        if (cProperties[index]) {
            cProperties[index]->exponent = 1.0;
        }
    }
    host->beginConfig();
    declareVisibilityBoxes();
    declareSettings();
    host->endConfig();
    return 0;
}

void CSphereCamObject::declareSettings() {
    CInterface& panel = *host;
    panel.beginGroup("User Parameters", "");
    panel.addCheckbox("Enable Follow Sphere Gyro", "Uses World Coordinates for the Follow Sphere Orientation",
                      &bFollowSphereGyro, nullptr);
    for (const ResponseSetting& setting : responseSettings) {
        // The spinner gets the address of the field inside this object's model, so an edit reaches
        // the next step without any copying.
        panel.addSpinner(setting.label, setting.help, &(cSphereCam.*setting.field), CSphereCam::leastResponse,
                         setting.maximum, 0.0001, 10, false, nullptr, nullptr);
    }
    panel.endGroup();
    panel.beginGroup("Input Property Parameters", "");
    // The loop has to bind by reference: the spinners keep to the addresses of these elements, and
    // a copy would be gone after each pass.
    for (SphereCamInput& input : cSphereCam.cInput) {
        const std::string responseFactor = input.name + " Response Factor";
        const std::string maximum = input.name + " Maximum";
        // The lower bound is practically open, but the filter uses the factor held between 0 and
        // 1: a setting of -5 acts as 0, no smoothing.
        panel.addSpinner(responseFactor, responseFactor, &input.dResponseFactor, -1e16, 1.0, 0.001, 1, true,
                         nullptr, nullptr);
        panel.addSpinner(maximum, maximum, &input.dMaximum, -input.dMaximumBound, input.dMaximumBound, 0.001,
                         1, true, nullptr, nullptr);
    }
    panel.endGroup();
}

int CSphereCamObject::onCreate() {
    // Target before camera, because the camera's creation uses the target node.
    cTargetNode.createNode();
    cSphereCamNode.createNode();
    if (cTargetNode.node) {
        cTargetNode.node->select();
    }
    host->updateConfigDlg();
    return 0;
}

// Has to run before onStart cuts the tracks and onFrame keys them, so that the undo records are
// made from the tracks as they were before the take.
void CSphereCamObject::pushTrackUndo() {
    for (PoseTrack* track : poseTracks()) {
        host->addUndo(new CVariableModUndo<PoseTrack>(*track));
    }
    for (std::size_t index = 0; index < CSphereCam::inputCount; ++index) {
        host->addUndo(new CVariableModUndo<StageTrack>(cInputFilteredValues[index]));
        host->addUndo(new CVariableModUndo<StageTrack>(cInputFilterMems[index]));
    }
}

// The radius is the camera's distance from the follow sphere's centre: that is the target at a
// first start, and where the sphere trailed a moving target the one the resumed take flew at.
void CSphereCamObject::onStart(double t) {
    pushTrackUndo();
    const double step = host->getStepLength();
    // Must precede the test of bFirstTime, which it sets when the tracks don't remember t.
    resumeFromTracks(t, step);
    if (bFirstTime) {
        bFirstTime = false;
        startFromScene(t);
    }
    const Matrix target = host->getWorldTransform(cTargetNode.node, t);
    // A target whose Y axis has length 1 gives a least radius of 0.02, one of length 2 gives 0.04.
    cSphereCam.minDistance = target.getAxis(1).getLength() * minDistancePerYScale;
    // Needs the sphere that the resume or the scene start has just set. Measuring the radius here,
    // instead of keying it, takes in a camera that was moved between takes.
    cSphereCam.distance =
        (positionAt(cSphereCamNode.node, t) - cSphereCam.qTransSphere.translation).getLength();
    for (PoseTrack* track : poseTracks()) {
        // The cut lies one frame past the start and comes after the resume, which still needs the
        // old keys. For a start at 2 with a step of 0.04 it is at 2.04.
        track->truncate(t + step);
    }
    for (std::size_t index = 0; index < CSphereCam::inputCount; ++index) {
        cInputFilteredValues[index].truncate(t + step);
        cInputFilterMems[index].truncate(t + step);
    }
    hideHelpersForTake();
}

// An input that no control drives reads 0 for the take, as the core records it. A track keyed only
// after t belongs to a run the take replaces and counts as empty.
void CSphereCamObject::resumeFromTracks(double t, double step) {
    cSphereCam.fnResetFilteredInputValues();
    for (std::size_t index = 0; index < CSphereCam::inputCount; ++index) {
        SphereCamInput& input = cSphereCam.cInput[index];
        input.dValue = 0;
        input.dFiltered = stageAt(cInputFilteredValues[index], t, step);
        input.dFirstStage = stageAt(cInputFilterMems[index], t, step);
    }
    const bool remembered = followcams::remembersAt(_qTransCamW, t, step);
    // The flag is only ever raised here; onStart lowers it once it has taken the state from the
    // scene.
    bFirstTime = bFirstTime || !remembered;
    if (remembered) {
        cSphereCam.qTransWRel = _qTransWRel(t);
        // The goal pose has no track of its own, so the keyed camera pose stands in until the
        // first step computes a new goal.
        cSphereCam.qTransCamTarget = _qTransCamW(t);
        cSphereCam.qTransSphere = _qTransSphere(t);
        cSphereCam.qTransSphereW = _qTransSphereW(t);
    }
    // Read from the scene even on a resume, so smoothing starts at the camera's actual place and
    // not at its keyed one.
    cSphereCam.qTransCamW = QTransform(host->getWorldTransform(cSphereCamNode.node, t));
    cSphereCam.qTransTarget = QTransform(host->getWorldTransform(cTargetNode.node, t));
}

void CSphereCamObject::startFromScene(double t) {
    // The model uses only the rotation of the relative pose computed from these two; the radius is
    // measured separately in onStart.
    const Matrix camera = host->getWorldTransform(cSphereCamNode.node, t);
    const Matrix target = host->getWorldTransform(cTargetNode.node, t);
    // The camera in the target's frame: the sphere's turn followed by this one gives the camera's.
    cSphereCam.qTransWRel = QTransform(target.inverse() * camera);
    // Smoothed poses and their goals start out equal, here and for the sphere below, so the
    // filters have no gap to close at the start.
    cSphereCam.qTransCamW = cSphereCam.qTransCamTarget = QTransform(camera);
    cSphereCam.qTransSphere = cSphereCam.qTransSphereW = cSphereCam.qTransTarget = QTransform(target);
}

void CSphereCamObject::onFrame(double t) {
    for (std::size_t index = 0; index < CSphereCam::inputCount; ++index) {
        // An input without a control keeps the 0 set at the start. One that loses its control
        // during the take holds its last value.
        if (cProperties[index] && cProperties[index]->getControl()) {
            cSphereCam.cInput[index].dValue = cProperties[index]->get();
        }
    }
    cSphereCam.useGyro = bFollowSphereGyro;
    const double dt = host->getStepLength();
    const Matrix target = host->getWorldTransform(cTargetNode.node, t);
    // Uses the camera pose the previous step left. At 10 units from the target the scale is 0.1 *
    // 10 = 1, so a filtered forward input of 0.5 asks for a radius shorter by 0.5, subject to the
    // model's limit per step.
    const double zoomScale = CSphereCam::radiusSharePerFrame *
                             (target.getTranslation() - cSphereCam.qTransCamW.translation).getLength();
    cSphereCam.fnMoveOneStep(QTransform(target), zoomScale, dt);
    cSphereCamNode.updateSceneTransform(t);
    keyState(t);
}

// Keys the same state that resumeFromTracks reads back, so the two must change together, along
// with the undo and the cut in onStart. The radius and its lower bound need no track, since
// onStart works them out anew.
void CSphereCamObject::keyState(double t) {
    _qTransSphereW.set(t, cSphereCam.qTransSphereW);
    _qTransSphere.set(t, cSphereCam.qTransSphere);
    _qTransCamW.set(t, cSphereCam.qTransCamW);
    _qTransWRel.set(t, cSphereCam.qTransWRel);
    for (std::size_t index = 0; index < CSphereCam::inputCount; ++index) {
        cInputFilteredValues[index].set(t, cSphereCam.cInput[index].dFiltered);
        // Both stages are keyed, because a resume with only the second would let the filtered
        // input drift toward a wrong first stage.
        cInputFilterMems[index].set(t, cSphereCam.cInput[index].dFirstStage);
    }
}

} // namespace kiv::mrl::addon
