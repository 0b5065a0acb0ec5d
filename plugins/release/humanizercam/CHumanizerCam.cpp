/*
 * Turns random draws into a small rotation for each step. The amplitude input has to be filtered
 * first, because the step reads the filtered value while building the shake rate's target. Two
 * low-pass stages carry the motion from step to step, so restoring both is enough to rebuild a
 * step's rotation without drawing again.
 */
#include "humanizercam/CHumanizerCam.h"

#include "kiv/util/CFilter.h"
#include "kiv/util/Matrix.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Vector3 = util::Vector3<double>;
using util::CFilter;

// The input's response factor and maximum within their spinners' ranges.
constexpr double lowestResponseFactor = 1e-8;
constexpr double highestMaximum = 1e16;

// A draw from -1.0 to 0.9998 in steps of 0.0002.
double signedDraw(RandomSource& random) {
    return (static_cast<double>(random.next() % 10000) - 5000) / 5000;
}

} // namespace

void CHumanizerCam::fnFilterInputValues(double dt) {
    AmplitudeInput& input = cShakerAmplitude;
    const double factor = std::clamp(input.dResponseFactor, lowestResponseFactor, 1.0);
    const double maximum = std::clamp(input.dMaximum, 0.0, highestMaximum);
    CFilter::fnApplyLPFilter(input.dFiltered, input.dValue * maximum, factor, 0, dt);
}

void CHumanizerCam::fnApplyFeatures(double dt, RandomSource& random) {
    const util::Matrix<double> turned = qtShakeState.rotation.getTransform();
    const double amplitude = 0.01 * setting(ShakeMultiplier) + 0.01 * cShakerAmplitude.dFiltered;
    const double threshold = setting(ShakerThreshold) / 100;
    const double irregularity = setting(Irregularity);
    Vector3 target(0, 0, 0);
    const std::array<std::pair<int, Setting>, 3> axes = {{{0, PitchShake}, {1, YawShake}, {2, RollShake}}};
    for (const auto& [axis, strength] : axes) {
        const double draw = signedDraw(random);
        const double shaped = std::pow(std::fabs(draw), irregularity);
        // The exponent makes strong shakes rare: at the default 20 a draw of 0.9 shapes to about
        // 0.12 and passes the default threshold of 0.1, while 0.8 gives about 0.01 and adds
        // nothing. The draw comes before this test, so a step uses three draws either way.
        if (shaped < threshold) {
            continue;
        }
        const double shake = draw < 0 ? -shaped * amplitude : shaped * amplitude;
        target += turned.getAxis(axis) * (shake * setting(strength));
    }
    const double damping = setting(DampingFactor);
    CFilter::fnApplyLPFilter(vRotShakeAdderMem, target, damping, 0, dt);
    // Follows the first stage as just moved above, so swapping the two calls would delay the
    // shake.
    CFilter::fnApplyLPFilter(vRotShakeAdder, vRotShakeAdderMem, damping, 0, dt);
}

void CHumanizerCam::fnMoveCamOneStep(double dt, RandomSource& random) {
    fnApplyFeatures(dt, random);
    turnByTheRate(dt);
}

void CHumanizerCam::resume(const Vector3& firstStage, const Vector3& secondStage, double dt) {
    vRotShakeAdderMem = firstStage;
    vRotShakeAdder = secondStage;
    turnByTheRate(dt);
}

void CHumanizerCam::turnByTheRate(double dt) {
    const Vector3 turn = vRotShakeAdder * dt;
    const double angle = turn.getLength();
    util::Quat<double> rotation;
    // A zero rate has no axis, and dividing by its length would give NaN.
    if (angle > 0) {
        rotation = util::Quat<double>::fromAxisAngle(turn / angle, angle);
        rotation.normalize();
    }
    qtShakeState.rotation = rotation;
}

} // namespace kiv::mrl::addon
