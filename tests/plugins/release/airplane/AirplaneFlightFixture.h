#pragma once

#include "airplane/AirplaneFlight.h"

#include "kiv/util/QTransform.h"
#include "kiv/util/Quat.h"

#include <array>
#include <cstdint>

namespace kiv::mrl::addon::test {

constexpr double framePal = 1.0 / 25;

// No wind and no offsets: nothing but the inputs moves the airplane.
inline void calm(AirplaneFlight& model) {
    model.dWindStrength = 0;
    model.dShakeOffset = 0;
    model.dTurbulenceOffset = 0;
}

// Starts a model resting in the pose with the forward input's value and memory at forward.
template <typename Model>
void startAt(Model& model, const util::QTransform<double>& pose, double forward = 0,
             std::uint32_t turbulenceStep = 0) {
    model.fnResetFilteredInputValues();
    model.fnInitializeCameraDynamics(pose, pose, pose, std::array<double, AirplaneFlight::filterMemCount>{},
                                     util::Vector3<double>(), forward, pose.rotation, turbulenceStep);
}

// Flies whole frames of length step.
template <typename Model> void flyFrames(Model& model, int frames, double step = framePal) {
    for (int i = 0; i < frames; ++i) {
        flyFrame(model, step);
    }
}

inline const util::QTransform<double>& stateOf(const AirplaneFlight& model) {
    return model.pcCurrentState->state;
}

} // namespace kiv::mrl::addon::test
