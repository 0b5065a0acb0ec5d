#include "motionfiltercam/CMotionFilterCamObject.h"

#include "common/FilteredInput.h"
#include "common/FollowCamPair.h"
#include "common/PanelEventReplay.h"
#include "common/SavedValues.h"

#include "sdk/CNode.h"
#include "sdk/CVariableModUndo.h"

#include "kiv/util/CFilter.h"

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using QTransform = util::QTransform<double>;
using util::CFilter;

// Every spinner's panel range; an input-driven spinner moves a setting beyond it.
constexpr double highestSetting = 1e18;

double held(double setting) {
    return RangeSetting{"", setting, 0.0, highestSetting}.clamped();
}

// The spinners in panel order: label, help text, setting.
struct Spinner {
    const char* label;
    const char* help;
    double CMotionFilterCamObject::CMotionFilterCamNode::*setting;
};

using Node = CMotionFilterCamObject::CMotionFilterCamNode;

const Spinner translationSpinners[] = {
    {"Translation Response Factor",
     "This factor determines how fast the camera should react to changes in position",
     &Node::translationalResponseFactor},
    {"Translation Smoothing Factor",
     "This factor determines how much the camera will smooth out rebounces at a stop",
     &Node::translationalSmoothingFactor},
    {"Translation Max Velocity", "This factor determines the maximum translation velocity of the camera",
     &Node::translationalMaxVel},
};

const Spinner rotationSpinners[] = {
    {"Rotation Response Factor",
     "This factor determines how fast the camera should react to changes in rotation",
     &Node::rotationalResponseFactor},
    {"Rotation Smoothing Factor",
     "This factor determines how much the camera will smooth out rebounces at a stop",
     &Node::rotationalSmoothingFactor},
    {"Rotation Max Velocity", "This factor determines the maximum rotation velocity of the camera",
     &Node::rotationalMaxVel},
};

} // namespace

int CMotionFilterCamObject::CMotionFilterCamNode::createNode() {
    CInterface& host = *owner->host;
    node = host.createCamera(name, owner->cAttachedCamNode.node, nullptr);
    host.setWorldTransform(node, host.getTime(), Matrix());
    return 1;
}

int CMotionFilterCamObject::CMotionFilterCamNode::updateSceneTransform(double t) {
    CInterface& host = *owner->host;
    const Matrix previousMatrix = host.getWorldTransform(node, t - host.getStepLength());
    const QTransform goal(host.getWorldTransform(owner->cAttachedCamNode.node, t));
    QTransform pose(previousMatrix);
    QTransform velocities = qTransMem;
    if (bFixateTranslations) {
        pose.translation = goal.translation;
    } else {
        CFilter::fnBounceFilterMaxVel(pose.translation, velocities.translation, goal.translation,
                                      held(translationalResponseFactor), held(translationalSmoothingFactor),
                                      held(translationalMaxVel), host.getStepLength());
    }
    if (bFixateRotations) {
        pose.rotation = goal.rotation;
    } else {
        Vector3 angular(velocities.rotation.x, velocities.rotation.y, velocities.rotation.z);
        CFilter::fnBounceFilterMaxVel(pose.rotation, angular, goal.rotation, held(rotationalResponseFactor),
                                      held(rotationalSmoothingFactor), held(rotationalMaxVel),
                                      host.getStepLength());
        velocities.rotation.x = angular.x;
        velocities.rotation.y = angular.y;
        velocities.rotation.z = angular.z;
    }
    // A stiff spring stepped explicitly can run away; the camera then stays where it stood and
    // starts again from rest.
    if (!finiteValue(pose) || !finiteValue(velocities)) {
        pose = QTransform(previousMatrix);
        velocities = QTransform();
    }
    qTransMem = velocities;
    owner->ancMotionFilterCamNodeqTransMem.set(t, qTransMem);
    return followcams::writeFollowPose(host, node, t, pose, previousMatrix);
}

int CMotionFilterCamObject::init() {
    CInterface& panel = *host;
    panel.beginConfig();
    panel.beginGroup("Motion Filter Parameters", "");
    const auto addSpinners = [this, &panel](const Spinner(&spinners)[3]) {
        for (const Spinner& spinner : spinners) {
            panel.addSpinner(spinner.label, spinner.help, &(cMotionFilterCamNode.*spinner.setting), 0.0,
                             highestSetting, 0.01, 1, true, nullptr, nullptr);
        }
    };
    panel.addCheckbox("Fixate Translations", "Fixates the camera's translations, ie no filtering",
                      &cMotionFilterCamNode.bFixateTranslations, this);
    addSpinners(translationSpinners);
    panel.addCheckbox("Fixate Rotations", "Fixates the camera's rotations, ie no filtering",
                      &cMotionFilterCamNode.bFixateRotations, this);
    addSpinners(rotationSpinners);
    panel.endGroup();
    panel.endConfig();
    return 0;
}

int CMotionFilterCamObject::onCreate() {
    cAttachedCamNode.createNode();
    cMotionFilterCamNode.createNode();
    if (cAttachedCamNode.node) {
        cAttachedCamNode.node->select();
    }
    host->updateConfigDlg();
    return 0;
}

// A first take starts without linear velocity; the angular one is kept, as the request asks.
QTransform CMotionFilterCamObject::startingVelocities(double t) const {
    QTransform velocities = cMotionFilterCamNode.qTransMem;
    if (bFirstTime) {
        velocities.translation = Vector3(0, 0, 0);
        return velocities;
    }
    if (!followcams::remembersAt(ancMotionFilterCamNodeqTransMem, t, host->getStepLength())) {
        return QTransform();
    }
    return ancMotionFilterCamNodeqTransMem(t);
}

void CMotionFilterCamObject::onStart(double t) {
    host->addUndo(new CVariableModUndo<util::AVar_Nearest<QTransform>>(ancMotionFilterCamNodeqTransMem));
    cMotionFilterCamNode.qTransMem = startingVelocities(t);
    ancMotionFilterCamNodeqTransMem.truncate(t + host->getStepLength());
    bFirstTime = false;
}

void CMotionFilterCamObject::onFrame(double t) {
    cMotionFilterCamNode.updateSceneTransform(t);
}

void CMotionFilterCamObject::onTimeChange(double) {
    host->updateConfigDlg();
}

void CMotionFilterCamObject::onEvent(const std::string& label) {
    const PanelEvent event = readPanelEvent(label);
    if (event.kind == PanelEvent::Kind::Edit && event.label == "Re-Initialize") {
        bFirstTime = true;
    }
}

} // namespace kiv::mrl::addon
