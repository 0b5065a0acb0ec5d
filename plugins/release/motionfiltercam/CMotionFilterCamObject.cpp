#include "motionfiltercam/CMotionFilterCamObject.h"

#include "common/FilteredInput.h"
#include "common/FollowCamPair.h"
#include "common/PanelEventReplay.h"
#include "common/SavedValues.h"

#include "sdk/CNode.h"
#include "sdk/CVariableModUndo.h"

#include "kiv/util/CFilter.h"
#include "kiv/util/RotationVector.h"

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

// The filter steps its angular spring in this many explicit sub-steps per frame.
constexpr int rotationSubSteps = 10;

struct Spring {
    double stiffness;
    double damping;
    double maxVelocity;
};

// The explicit spring-damper step of length h is stable while k h² + 2 c h < 4.
bool explicitStepStable(const Spring& spring, double h) {
    return spring.stiffness * h * h + 2 * spring.damping * h < 4;
}

// The velocity after one backward-Euler step toward an error away: stable for every stiffness and
// damping, and limited to the largest velocity as the explicit step limits it.
Vector3 implicitVelocity(const Vector3& velocity, const Vector3& error, const Spring& spring, double h) {
    Vector3 next = (velocity + error * (spring.stiffness * h)) /
                   (1 + spring.damping * h + spring.stiffness * h * h);
    const double speed = next.getLength();
    if (spring.maxVelocity != 0 && speed > spring.maxVelocity) {
        next = next / speed * spring.maxVelocity;
    }
    return next;
}

// Where the explicit step is stable it is taken as always; a stiffer spring, which it would throw
// off without bound, is stepped implicitly.
void springTranslation(Vector3& position, Vector3& velocity, const Vector3& target, const Spring& spring,
                       double dt) {
    if (spring.stiffness == 0 || explicitStepStable(spring, dt)) {
        CFilter::fnBounceFilterMaxVel(position, velocity, target, spring.stiffness, spring.damping,
                                      spring.maxVelocity, dt);
        return;
    }
    velocity = implicitVelocity(velocity, target - position, spring, dt);
    position += velocity * dt;
}

void springRotation(util::Quat<double>& orientation, Vector3& angularVelocity, const util::Quat<double>& target,
                    const Spring& spring, double dt) {
    if (spring.stiffness == 0 || explicitStepStable(spring, dt / rotationSubSteps)) {
        CFilter::fnBounceFilterMaxVel(orientation, angularVelocity, target, spring.stiffness, spring.damping,
                                      spring.maxVelocity, dt);
        return;
    }
    const Vector3 error = util::toRotationVector(target * orientation.conjugate());
    angularVelocity = implicitVelocity(angularVelocity, error, spring, dt);
    orientation = (util::fromRotationVector(angularVelocity * dt) * orientation).normalized();
}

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
        springTranslation(pose.translation, velocities.translation, goal.translation,
                          Spring{held(translationalResponseFactor), held(translationalSmoothingFactor),
                                 held(translationalMaxVel)},
                          host.getStepLength());
    }
    if (bFixateRotations) {
        pose.rotation = goal.rotation;
    } else {
        Vector3 angular(velocities.rotation.x, velocities.rotation.y, velocities.rotation.z);
        springRotation(pose.rotation, angular, goal.rotation,
                       Spring{held(rotationalResponseFactor), held(rotationalSmoothingFactor),
                              held(rotationalMaxVel)},
                       host.getStepLength());
        velocities.rotation.x = angular.x;
        velocities.rotation.y = angular.y;
        velocities.rotation.z = angular.z;
    }
    // Should a state still stop being finite (a scene at the edge of the numbers), the camera stays
    // where it stood and starts again from rest.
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
