#pragma once

#include "4zezevozozoended/CCarCam.h"

#include <cmath>

namespace kiv::mrl::addon::test {

using Quat = kiv::util::Quat<double>;
using QTransform = kiv::util::QTransform<double>;
using Vector3 = kiv::util::Vector3<double>;

inline Quat rotationX(double angle) {
    return Quat(std::sin(angle / 2), 0, 0, std::cos(angle / 2));
}
inline Quat rotationY(double angle) {
    return Quat(0, std::sin(angle / 2), 0, std::cos(angle / 2));
}

// The heading of a rotation about the up axis.
inline double headingOf(const Quat& q) {
    return 2 * std::atan2(q.y, q.w);
}

// A model whose inputs take their raw values at once and whose rate limits never bite, so a raw
// value held from frame to frame, as the tool object writes it, gives a fixed command.
inline void makeInputsImmediate(CCarCam& car) {
    for (CCarCam::CInput& input : car.pcInput) {
        input.dResponseFactor = 0;
    }
    car.dGasPedalMaxRateOfChange = 1e9;
    car.dVelRelMaxSteeringChangeVel = 1e9;
    car.dSpeedDependentTurnRadiusReductionFactor = 0;
    car.dGravelShakeOffset = 0;
}

// Writes the raw inputs as the tool object does before every frame, then steps the frame.
inline void driveFrame(CCarCam& car, double gas, double steering, double dt) {
    car.pcInput[CCarCam::GAS_PEDAL].dValue = gas;
    car.pcInput[CCarCam::STEERING_WHEEL].dValue = steering;
    car.fnMoveOneStep(dt);
    car.fnMoveTheWheels();
}

} // namespace kiv::mrl::addon::test
