/*
 * Moves a transform toward a target through two chained low-pass stages and a speed limit, and a
 * camera's lens values through one stage each. In a step the first stage chases the target, the
 * second chases the freshly updated first, and the limit then holds the second against the
 * transform written last. initialize() has to run before the first step, since it seeds the second
 * stage, the last written transform and the scale. Settings are used as passed in, so the caller
 * applies held() beforehand.
 */
#include "statetools/CStateFollower.h"

#include "kiv/util/CFilter.h"
#include "kiv/util/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;

void toUpperHemisphere(Quat& q) {
    // A w of exactly 0 stays as it is, so both signs of a half turn can still occur.
    if (q.w < 0) {
        q = -q;
    }
}

// q, or -q when that lies nearer to the reference: both stand for one rotation.
Quat nearerSignTo(const Quat& reference, const Quat& q) {
    // Two rotations near a half turn can both have w >= 0 and yet lie far apart: for w 0.1, x
    // 0.995 against w 0.1, x -0.995 the squared distances are about 3.96 and 0.04, so -q is
    // returned.
    return (reference - q).getSquaredLength() > (reference + q).getSquaredLength() ? -q : q;
}

// The rotation vector of a unit quaternion with w >= 0: its axis scaled by its angle.
Vector3 rotationVectorOf(const Quat& q) {
    // Rounding can push w slightly above 1, where acos gives no number.
    if (q.w > 1) {
        return Vector3(0, 0, 0);
    }
    const double angle = 2 * std::acos(q.w);
    // Without a turn the scaling below would divide 0 by 0.
    if (angle == 0) {
        return Vector3(0, 0, 0);
    }
    // The vector part has length sin(angle / 2), which the division takes out. For w = 0.5 the
    // angle is 2.094 and the vector part 0.866 long, so the result is 2.094 long.
    return Vector3(q.x, q.y, q.z) * (angle / std::sin(angle / 2));
}

} // namespace

FollowSettings FollowRanges::held(const FollowSettings& settings) const {
    // The values are matched by position, so their order must follow the fields of FollowSettings.
    return {std::clamp(settings.maxVel, 0.0, maxSpeed), std::clamp(settings.maxAngVel, 0.0, maxSpeed),
            std::clamp(settings.translationFactor, minFactor, maxFactor),
            std::clamp(settings.rotationFactor, minFactor, maxFactor)};
}

LensFollowSettings LensFollowRanges::held(const LensFollowSettings& settings) const {
    return {std::clamp(settings.maxFov, 0.0, maxFovRate),
            std::clamp(settings.maxTargetDistance, 0.0, maxTargetDistanceRate),
            std::clamp(settings.fovFactor, 0.0, maxFactor), std::clamp(settings.targetDistanceFactor, 0.0, maxFactor)};
}

LensValues followLens(const LensValues& lens, const LensValues& target, const LensFollowSettings& settings,
                      double dt) {
    LensValues followed = lens;
    util::CFilter::fnApplyLPFilterNewMaxRateOfChange(followed.fov, target.fov, settings.fovFactor, settings.maxFov,
                                                     dt);
    util::CFilter::fnApplyLPFilterNewMaxRateOfChange(followed.targetDistance, target.targetDistance,
                                                     settings.targetDistanceFactor, settings.maxTargetDistance, dt);
    return followed;
}

void StateFollower::initialize(const util::Matrix<double>& local) {
    mCurrentTransform = local;
    vScale = local.getScaleVector();
    qTransFilter2 = util::QTransform<double>(local);
}

const util::Matrix<double>& StateFollower::step(const util::QTransform<double>& firstStage,
                                                const util::Matrix<double>& target, const FollowSettings& settings,
                                                double dt) {
    qTransWanted = util::QTransform<double>(target);
    qTransFilter1 = firstStage;
    filterTranslation(settings.translationFactor, dt);
    filterRotation(settings.rotationFactor, dt);
    // Must run before mCurrentTransform is overwritten, because it measures the step from there.
    limitSpeed(settings.maxVel, settings.maxAngVel, dt);
    mCurrentTransform = qTransFilter2.getTransform();
    mCurrentTransform.setScale(vScale);
    return mCurrentTransform;
}

void StateFollower::filterTranslation(double factor, double dt) {
    util::CFilter::fnApplyLPFilterNew(qTransFilter1.translation, qTransWanted.translation, factor, 0.0, dt);
    util::CFilter::fnApplyLPFilterNew(qTransFilter2.translation, qTransFilter1.translation, factor, 0.0, dt);
}

// Both stages stay on the hemisphere w >= 0 and each filters toward the sign of its target
// nearer to it, so that q and -q of one rotation never make the state turn the long way round.
void StateFollower::filterRotation(double factor, double dt) {
    toUpperHemisphere(qTransWanted.rotation);
    toUpperHemisphere(qTransFilter1.rotation);
    toUpperHemisphere(qTransFilter2.rotation);
    Quat first = nearerSignTo(qTransWanted.rotation, qTransFilter1.rotation);
    util::CFilter::fnApplyLPFilterNew(first, qTransWanted.rotation, factor, 0.0, dt);
    // The sign chosen above may have w below 0, and the filtered result with it.
    toUpperHemisphere(first);
    qTransFilter1.rotation = first;
    // Here the target changes sign and not the state, the reverse of the first stage.
    Quat second = nearerSignTo(qTransFilter2.rotation, first);
    util::CFilter::fnApplyLPFilterNew(qTransFilter2.rotation, second, factor, 0.0, dt);
    toUpperHemisphere(qTransFilter2.rotation);
    toUpperHemisphere(qTransFilter1.rotation);
}

void StateFollower::limitSpeed(double maxVel, double maxAngVel, double dt) {
    const Vector3 lastPosition = mCurrentTransform.getTranslation();
    const Quat lastRotation(mCurrentTransform);
    if (maxVel != 0) {
        const Vector3 move = qTransFilter2.translation - lastPosition;
        const double length = move.getLength();
        const double reach = maxVel * dt;
        if (length > reach) {
            // The limited position goes back into the second stage, so the next step filters from
            // where the state really is. With maxVel 100 and dt 0.02 the reach is 2, and a move of
            // 5 is scaled by 0.4.
            qTransFilter2.translation = lastPosition + move * (reach / length);
        }
    }
    if (maxAngVel == 0) {
        return;
    }
    // The step's turn relative to the last written orientation, in the frame of that orientation.
    Quat turn = qTransFilter2.rotation * lastRotation.conjugate();
    // Keeps the turn at 180 degrees or less, so the limit acts along the short way round.
    toUpperHemisphere(turn);
    const Vector3 rotation = rotationVectorOf(turn);
    const double angle = rotation.getLength();
    const double reach = maxAngVel * util::pi / 180 * dt;
    if (angle > reach) {
        const Quat limited = Quat::fromAxisAngle(rotation / angle, reach);
        // The turn was formed on the left of lastRotation, so the shortened one is applied on the
        // same side.
        qTransFilter2.rotation = limited * lastRotation;
        toUpperHemisphere(qTransFilter2.rotation);
    }
}

} // namespace kiv::mrl::addon
