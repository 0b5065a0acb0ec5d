#include "airplane/AirplaneTake.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Quat = util::Quat<double>;

// A device value at or below this counts as a stick at rest.
constexpr double stickAtRest = 0.01;
// A keyed speed at or below this counts as no motion.
constexpr double bodyAtRest = 0.01;
// The read-outs show 0 below these.
constexpr double slowestShownSpeed = 0.0001;
constexpr double smallestShownPercent = 0.01;

double quatDistance(const Quat& a, const Quat& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) + std::abs(a.w - b.w);
}

// No start is faster than the panel lets a user ask for: 1000 % of the largest forward maximum.
// A faster one overflows the first step's speed, whose square no longer fits a number.
constexpr double fastestStart = 10 * 1e16;

double unheldInitialVelocity(const AirplaneFlight& model, double initialVelocityPercent,
                             double forwardTravel, double travelTime) {
    const AirplaneInput& forward = model.pcInput[static_cast<std::size_t>(model.inputRoles().forward)];
    if (model.bRelativeVelocityMode) {
        return 0;
    }
    const double percentage = initialVelocityPercent / 100 * forward.dMaximum;
    if (std::abs(forward.dRawValue) > stickAtRest) {
        return forward.dRawValue * forward.dMaximum;
    }
    if (initialVelocityPercent > 0) {
        return percentage;
    }
    const double scale = model.pcParam[AirplaneFlight::RelativeScale].clamped();
    const double keyed = forwardTravel / travelTime / scale;
    return std::abs(keyed) > bodyAtRest ? keyed : percentage;
}

} // namespace

Quat alignedWith(const Quat& rotation, const Quat& reference) {
    return quatDistance(rotation, reference) > 1.0 ? -rotation : rotation;
}

Quat headingOf(const Quat& rotation) {
    const double n = std::max(1e-12, std::sqrt(rotation.y * rotation.y + rotation.w * rotation.w));
    return Quat(0, rotation.y / n, 0, rotation.w / n);
}

std::uint32_t innerStepsBefore(double t, double step, double innerStep) {
    const double frames = std::round(t / step);
    if (!(frames > 0)) {
        return 0;
    }
    const double steps = frames * innerStepsOf(step, innerStep).count;
    return steps < 4294967295.0 ? static_cast<std::uint32_t>(steps) : 4294967295u;
}

double initialAirplaneVelocity(const AirplaneFlight& model, double initialVelocityPercent,
                               double forwardTravel, double travelTime) {
    const double velocity = unheldInitialVelocity(model, initialVelocityPercent, forwardTravel, travelTime);
    return std::clamp(velocity, -fastestStart, fastestStart);
}

AirplaneReadOuts airplaneReadOuts(const AirplaneFlight& model, double forwardSpeed, double conversion) {
    const double scale = model.pcParam[AirplaneFlight::RelativeScale].clamped();
    const double velocity = forwardSpeed * scale * conversion;
    const double maximum = model.pcInput[static_cast<std::size_t>(model.inputRoles().forward)].dMaximum;
    const double percent = maximum == 0 ? 0 : forwardSpeed * 100 / maximum;
    return {std::abs(velocity) / scale < slowestShownSpeed ? 0 : velocity,
            std::abs(percent) < smallestShownPercent ? 0 : percent};
}

} // namespace kiv::mrl::addon
