/*
 * Smooths a camera's motion frame by frame: onStart picks the first stage's starting pose, then
 * each onFrame filters that stage toward the attached camera and the second stage toward the
 * first. qTransMem carries the first stage between frames, with a copy keyed for later takes,
 * while the second is read back from the scene one step earlier. So onStart has to come before a
 * take's frames, and these have to follow one another in time order. Panel events change
 * visibility and the flag that onStart consults.
 */
#include "steadycam/CSteadyCamObject.h"

#include "common/FilteredInput.h"
#include "common/FollowCamPair.h"
#include "common/PanelEventReplay.h"
#include "common/UndoableCheckbox.h"

#include "sdk/CNode.h"
#include "sdk/CVariableModUndo.h"

#include "kiv/util/CFilter.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Quat = util::Quat<double>;
using QTransform = util::QTransform<double>;
using util::CFilter;

const std::string hideAttachedCam = "Hide AttachedCam";
const std::string hideFollowCam = "Hide FollowCam";

// The factors' panel range; an input-driven spinner moves them beyond it.
constexpr double lowestFactor = 0.00000001;
constexpr double highestFactor = 100.0;

// Clamps at the point of use and leaves the member as it was set: a factor of 250 filters as 100,
// and 0 as 0.00000001.
double heldFactor(double factor) {
    return RangeSetting{"", factor, lowestFactor, highestFactor}.clamped();
}

double distanceL1(const Quat& a, const Quat& b) {
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) + std::fabs(a.w - b.w);
}

void negate(Quat& q) {
    q = Quat(-q.x, -q.y, -q.z, -q.w);
}

void setVisible(CNode* node, bool visible) {
    if (!node) {
        return;
    }
    visible ? node->show() : node->hide();
}

} // namespace

int CSteadyCamObject::CSteadyCamNode::createNode() {
    node = owner->host->createCamera(name, owner->cAttachedCamNode.node, nullptr);
    return 1;
}

int CSteadyCamObject::CSteadyCamNode::updateSceneTransform(double t) {
    CInterface& host = *owner->host;
    const Matrix previousMatrix = host.getWorldTransform(node, t - host.getStepLength());
    QTransform previous(previousMatrix);
    QTransform goal(host.getWorldTransform(owner->cAttachedCamNode.node, t));
    // A quaternion and its negative are the same rotation but filter differently, so signs are
    // settled down the chain: goal first, memory against goal, then previous against memory. With
    // the goal at (0, 0, 0, 1) and the memory at (0, 0, 0, -1) the distance is 2, so the memory
    // flips and there is no turn left to filter.
    if (goal.rotation.w < 0) {
        negate(goal.rotation);
    }
    if (distanceL1(goal.rotation, qTransMem.rotation) >= 2.0) {
        negate(qTransMem.rotation);
    }
    if (distanceL1(qTransMem.rotation, previous.rotation) >= 2.0) {
        negate(previous.rotation);
    }
    const double translationFactor = heldFactor(translationalResponseFactor);
    const double rotationFactor = heldFactor(rotationalResponseFactor);
    CFilter::fnApplyLPFilterNew(qTransMem.translation, goal.translation, translationFactor, 1.0,
                                host.getStepLength());
    // Comes after the first stage has moved, so the second stage follows this frame's qTransMem,
    // not the last one's.
    CFilter::fnApplyLPFilterNew(previous.translation, qTransMem.translation, translationFactor, 1.0,
                                host.getStepLength());
    CFilter::fnApplyLPFilterNew(qTransMem.rotation, goal.rotation, rotationFactor, 1.0, host.getStepLength());
    CFilter::fnApplyLPFilterNew(previous.rotation, qTransMem.rotation, rotationFactor, 1.0,
                                host.getStepLength());
    owner->ancSteadyCamNodeqTransMem.set(t, qTransMem);
    return followcams::writeFollowPose(host, node, t, previous, previousMatrix);
}

int CSteadyCamObject::init() {
    CInterface& panel = *host;
    panel.beginConfig();
    panel.beginGroup("General Modes", "");
    // The button and boxes name this object so that onEvent hears of them; the spinners name none,
    // as updateSceneTransform reads both factors afresh at every frame.
    panel.addButton("Re-Initialize", "Re-initializes the camera position and orientation.", this);
    panel.addCheckbox(hideAttachedCam, hideAttachedCam, &bHideAttachedCam, this);
    panel.addCheckbox(hideFollowCam, hideFollowCam, &bHideFollowCam, this);
    panel.endGroup();
    panel.beginGroup("Camera Parameters", "");
    panel.addSpinner("Translation Response Factor",
                     "This factor determines how fast the camera should react to changes in position",
                     &cSteadyCamNode.translationalResponseFactor, lowestFactor, highestFactor, 0.001, 1, true,
                     nullptr, nullptr);
    panel.addSpinner("Rotation Response Factor",
                     "This factor determines how fast the camera should react to changes in rotation",
                     &cSteadyCamNode.rotationalResponseFactor, lowestFactor, highestFactor, 0.001, 1, true,
                     nullptr, nullptr);
    panel.endGroup();
    panel.endConfig();
    return 0;
}

int CSteadyCamObject::onCreate() {
    // Has to come first: the FollowCam's createNode passes this node as its parent.
    cAttachedCamNode.createNode();
    cSteadyCamNode.createNode();
    if (cAttachedCamNode.node) {
        cAttachedCamNode.node->select();
    }
    host->updateConfigDlg();
    return 0;
}

QTransform CSteadyCamObject::startingStage(double t) {
    if (bFirstTime || !followcams::remembersAt(ancSteadyCamNodeqTransMem, t, host->getStepLength())) {
        return QTransform(cSteadyCamNode.getWorldTransform(t));
    }
    return ancSteadyCamNodeqTransMem(t);
}

void CSteadyCamObject::onStart(double t) {
    // The undo record and the starting stage both need the keys still uncut, so they precede
    // truncate. The cut begins one step after t, which leaves a key at t in place.
    host->addUndo(new CVariableModUndo<util::AVar_Nearest<QTransform>>(ancSteadyCamNodeqTransMem));
    cSteadyCamNode.qTransMem = startingStage(t);
    ancSteadyCamNodeqTransMem.truncate(t + host->getStepLength());
    bFirstTime = false;
}

void CSteadyCamObject::onFrame(double t) {
    cSteadyCamNode.updateSceneTransform(t);
}

void CSteadyCamObject::onTimeChange(double) {
    host->updateConfigDlg();
}

void CSteadyCamObject::onEvent(const std::string& label) {
    const PanelEvent event = readPanelEvent(label);
    if (event.label == hideAttachedCam) {
        setVisible(cAttachedCamNode.node, !undoableCheckboxState(event, bHideAttachedCam, *host, this));
        host->updateFrame();
    } else if (event.label == hideFollowCam) {
        setVisible(cSteadyCamNode.node, !undoableCheckboxState(event, bHideFollowCam, *host, this));
        host->updateFrame();
    } else if (event.kind == PanelEvent::Kind::Edit && label == "Re-Initialize") {
        // Removes no key: startingStage passes over the memory at the next onStart, which then
        // clears the flag.
        bFirstTime = true;
    }
}

} // namespace kiv::mrl::addon
