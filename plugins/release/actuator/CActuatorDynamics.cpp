/*
 * Turns an actuator tool's filtered channel values into a pose and then into a matrix. The
 * constructor lays the channels out in the family member's order, and the step reads them back by
 * that index. Filtering has to come first, then the step, then the request for the matrix, since
 * each stage reads what the one before it stored.
 */
#include "actuator/CActuatorDynamics.h"

#include "kiv/util/Quat.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;

// The turn by the angle about one axis, through its rotation vector.
Quat turnAbout(const Vector3& axis, double angle) {
    if (angle == 0) {
        return Quat();
    }
    // The angle passed on is never negative: -0.5 about y becomes 0.5 about -y, the same rotation.
    return Quat::fromAxisAngle(axis * (angle < 0 ? -1.0 : 1.0), std::abs(angle));
}

} // namespace

CActuatorDynamics::CActuatorDynamics(const ActuatorFamilyMember& member) : member(member) {
    for (const ActuatorChannelDefault& channel : member.channels()) {
        CInputChannel& input = pcInput.emplace_back();
        input.sInputName = channel.name;
        input.fMaximum = channel.maximum;
        input.fMaximumBound = channel.largestMaximum;
    }
}

void CActuatorDynamics::fnFilterInputValues(double dt) {
    for (CInputChannel& input : pcInput) {
        input.fnFilter(dt, member.scales());
    }
}

void CActuatorDynamics::fnResetFilteredInputValues() {
    for (CInputChannel& input : pcInput) {
        input.fFilteredInpValue = 0;
    }
}

void CActuatorDynamics::fnMoveCamOneStep(double, double) {
    const auto value = [this](std::size_t channel) { return pcInput[channel].fFilteredInpValue; };
    switch (member.kind) {
    case ActuatorKind::Link:
        // Forward is -z, so a filtered value of 2 on channel 0 gives z = -2.
        vChannelTranslation = Vector3(value(1), value(2), -value(0));
        // Yaw and roll are negated, pitch is not: 0.5 on channel 3 turns by -0.5 about y.
        vChannelRotation = Vector3(value(4), -value(3), -value(5));
        break;
    case ActuatorKind::Positioner:
        vChannelTranslation = Vector3(0, 0, -value(0));
        vChannelRotation = Vector3();
        break;
    case ActuatorKind::Rotator:
        vChannelTranslation = Vector3();
        vChannelRotation = Vector3(0, 0, -value(0));
        break;
    case ActuatorKind::Scaler:
        // These are factors, not offsets; channel 0 keeps its sign here because a negated factor
        // would mirror the actuator.
        vChannelTranslation = Vector3(value(1), value(2), value(0));
        vChannelRotation = Vector3();
        break;
    }
    const Quat pitch = turnAbout(Vector3(1, 0, 0), vChannelRotation.x);
    const Quat yaw = turnAbout(Vector3(0, 1, 0), vChannelRotation.y);
    const Quat roll = turnAbout(Vector3(0, 0, 1), vChannelRotation.z);
    // The Hamilton product yaw·pitch·roll: the roll acts first, then the pitch, then the yaw.
    fnPushPose(util::QTransform<double>(vChannelTranslation, roll * pitch * yaw));
}

void CActuatorDynamics::fnPushPose(const util::QTransform<double>& pose) {
    // From the initial indices the first push fills slot 2, the next ones 0, 1 and 2 again, each
    // overwriting the oldest pose.
    aStateRing[pNextState] = pose;
    pCurrentState = pNextState;
    pNextState = (pNextState + 1) % aStateRing.size();
}

util::Matrix<double> CActuatorDynamics::actuatorTransform() const {
    const util::QTransform<double>& pose = currentPose();
    util::Matrix<double> transform;
    if (member.scales()) {
        // Elements 0, 5 and 10 are the diagonal of the 4x4 matrix; the pose's rotation is not
        // used.
        transform.m[0] = pose.translation.x;
        transform.m[5] = pose.translation.y;
        transform.m[10] = pose.translation.z;
        return transform;
    }
    transform = pose.rotation.getTransform();
    // Must follow the assignment above, which replaces the whole matrix.
    transform.setTranslation(pose.translation);
    return transform;
}

} // namespace kiv::mrl::addon
