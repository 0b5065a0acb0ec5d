#pragma once

#include "observer/CZodorazoRiv.h"

#include "common/InnerSteps.h"

#include <cstring>

namespace kiv::mrl::addon::test {

using Matrix = util::Matrix<double>;
using Quat = util::Quat<double>;
using QTransform = util::QTransform<double>;
using Vector3 = util::Vector3<double>;

constexpr double frameLength = 0.04;

// Starts a take on a camera that stood still at pose, as the tool does.
inline void startAt(CZodorazoRiv& model, const QTransform& pose, double h = frameLength) {
    model.fnResetFilteredInputValues();
    model.fnInitializeCameraDynamics(pose, pose, pose, h);
}

// One inner step of the model as a frame makes it.
inline void innerStep(CZodorazoRiv& model, double dt) {
    model.fnFilterInputValues(dt);
    model.fnMoveCamOneStep(dt);
}

// Steps the model through whole frames as the tool's frames do, in inner steps of about 3 ms.
inline void fly(CZodorazoRiv& model, int frames, double h = frameLength) {
    const InnerSteps steps = innerStepsOf(h, 0.003);
    for (int frame = 0; frame < frames; ++frame) {
        for (int step = 0; step < steps.count; ++step) {
            innerStep(model, steps.length);
        }
    }
}

// The camera's view direction, -z of its orientation.
inline Vector3 viewOf(const QTransform& pose) {
    return -(pose.rotation * Vector3(0, 0, 1));
}

inline bool sameBits(const QTransform& a, const QTransform& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace kiv::mrl::addon::test
