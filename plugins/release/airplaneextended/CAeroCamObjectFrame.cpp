// One frame of a take, its end, and the read-outs outside a take.
#include "airplaneextended/CAeroCamObject.h"

#include "airplane/AirplaneTake.h"

#include "kiv/util/CFilter.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using util::CFilter;

// The rotation of the world transform without its scale, translation zero; an axis of length 0
// stays 0, which makes the rotation singular.
Matrix unscaledRotation(const Matrix& world) {
    Matrix rotation = world;
    for (int axis = 0; axis < 3; ++axis) {
        const double length = world.getAxis(axis).getLength();
        if (length != 0) {
            rotation.setAxis(axis, world.getAxis(axis) / length);
        }
    }
    rotation.setTranslation(Vector3());
    return rotation;
}

// An inverse without translation; all zero for a singular rotation.
Matrix inverseRotation(const Matrix& rotation) {
    Matrix inverse = rotation.inverse();
    inverse.setTranslation(Vector3());
    return inverse;
}

// The roll error toward the target's up axis seen from the body: 0 to pi, negative to the left.
double rollError(const Vector3& targetUpInBody) {
    Vector3 up = targetUpInBody;
    up.z = 0;
    const double length = up.getLength();
    if (length == 0) {
        return 0;
    }
    const double error = std::acos(std::clamp(up.y / length, -1.0, 1.0));
    return up.x < 0 ? -error : error;
}

} // namespace

std::array<CAeroCamObject::SceneNode*, 12> CAeroCamObject::frameNodes() {
    return {&cPlaneBodyNode, &cPropellerNode,    &cPropellerNode2,    &cRudderNode,
            &cElevatorNode,  &cAileronLeftNode,  &cAileronRightNode,  &cRudderNode2,
            &cElevatorNode2, &cAileronLeftNode2, &cAileronRightNode2, &cFollowCamNode};
}

void CAeroCamObject::onFrame(double t) {
    flyAirplaneTakeFrame(*this, t, [this, t](double step) { steerTowardTarget(t, step); });
}

void CAeroCamObject::onEnd(double) {
    endAirplaneTake(*this);
}

void CAeroCamObject::onTimeChange(double t) {
    showAirplaneTimeChange(*this, t);
}

// The target is read once a frame; all sub-steps of the frame steer by the same commands.
void CAeroCamObject::steerTowardTarget(double t, double step) {
    CAeroCam& model = cAeroCam;
    const double scale = model.pcParam[AirplaneFlight::RelativeScale].clamped();
    const Matrix world = cPlaneBodyNode.getWorldTransform(t);
    const Matrix rotation = unscaledRotation(world);
    const Matrix inverse = inverseRotation(rotation);
    // Seen from two scale units ahead of the nose, in body axes.
    const Vector3 ahead = rotation * Vector3(0, 0, -2 * scale) + world.getTranslation();
    const Vector3 d = inverse * (cTargetNode.getWorldTransform(t).getTranslation() - ahead);
    const double horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    followTarget(horizontal, scale, step);
    steerYaw(horizontal == 0 ? 0 : d.x / horizontal, horizontal == 0 ? 0 : d.z / horizontal, step);
    AirplaneInput& roll = model.pcInput[CAeroCam::Aileron];
    if (bRollWithTarget) {
        const Vector3 targetUp = cTargetNode.getWorldTransform(t).getAxis(1);
        CFilter::fnApplyLPFilter(dRollDiffMem, roll.dMaximum * rollError(inverse * targetUp),
                                 dAutoSteeringValueRespFact, 0, step);
        roll.dValue = dRollMultiplier * dRollDiffMem;
    } else {
        roll.dValue = dRollMultiplier * dAutoSteeringValueMem;
    }
    AirplaneInput& pitch = model.pcInput[CAeroCam::Elevator];
    const double distance = d.getLength();
    const double climb = distance == 0 ? 1 : d.y / distance;
    CFilter::fnApplyLPFilter(dElevatorVectMem, pitch.dMaximum * climb, dAutoSteeringValueRespFact, 0, step);
    pitch.dValue = dPitchMultiplier * dElevatorVectMem;
}

// Outside the ignored sphere the airplane speeds up with the horizontal distance, up to the
// forward Maximum.
void CAeroCamObject::followTarget(double horizontal, double scale, double step) {
    AirplaneInput& forward = cAeroCam.pcInput[CAeroCam::ForwardSpeed];
    const double ignored = dIgnoreSphereRadius * scale;
    const double wanted =
        ((horizontal >= ignored ? horizontal : 0) * dFollowAccelerationMult - ignored) / scale;
    const double target = wanted < 0 ? std::min(0.0, forward.dMaximum) : std::min(wanted, forward.dMaximum);
    CFilter::fnApplyLPFilter(dFollowAccMem, target, dFollowAccRespFact, 0, step);
    forward.dValue = dFollowAccMem;
}

// (ux, uz): the horizontal direction to the target; behind the airplane it turns as hard as it can
// toward the target's side.
void CAeroCamObject::steerYaw(double ux, double uz, double step) {
    AirplaneInput& yaw = cAeroCam.pcInput[CAeroCam::Rudder];
    double steering = ux * yaw.dMaximum;
    if (uz > 0) {
        steering = steering < 0 ? -std::abs(yaw.dMaximum) : std::abs(yaw.dMaximum);
    }
    CFilter::fnApplyLPFilter(dAutoSteeringValueMem, steering, dAutoSteeringValueRespFact, 0, step);
    if (!cAeroCam.bRealisticControl) {
        yaw.dValue = dYawMultiplier * dAutoSteeringValueMem;
    }
}

} // namespace kiv::mrl::addon
