/*
 * Advances the crawler's motion in sub-steps of length h. What stays the same through a frame is
 * gathered once; each sub-step then turns the heading, moves the vehicle, sums the spring forces,
 * integrates heave, pitch and roll, and finally places body and wheels. That placement leaves the
 * suspension travel from which the next sub-step takes its wheel forces, so the order matters. The
 * frame also carries turns and counters from one sub-step to the next.
 */
#include "crawler/CCrawler.h"

#include "common/GripFilter.h"
#include "common/VehicleMath.h"

#include "kiv/util/CFilter.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

using util::CFilter;

namespace {

using Vector3 = util::Vector3<double>;
using Quat = util::Quat<double>;

} // namespace

// Runs a frame of a single sub-step; the first argument is not used.
void CCrawler::fnMoveCrawlerOneStep(double, double h) {
    SubStepFrame frame = subStepFrameOf(h, tractionOf(h));
    moveOneSubStep(frame);
}

CCrawler::SubStepFrame CCrawler::subStepFrameOf(double h, double traction) const {
    const double length = heldLength();
    const double m = mass();
    double meanRadius = 0;
    for (const CWheelSetup& setup : cWheelSetup) {
        meanRadius += setup.dRadius / WHEEL_COUNT;
    }
    const double externalForce = pcInput[EXTERNAL_FORCE].dFilteredValue;
    const Vector3 externalTorque = vExternalForcePos.cross(vExternalForceDir);
    // The squared step is a divisor below, so it is built from a value held away from 0 and a step
    // of 0 does not divide by zero.
    const double held = heldAwayFromZero(h);
    // The values are matched by position and most are doubles, so two swapped entries would still
    // compile. The heave limit goes through fabs because std::clamp needs its lower bound not
    // above the upper one. The last two entries, the yaw angle and its turn, must belong together,
    // or yawTurnOf would return a turn for another angle.
    return {h,
            1 / (held * held),
            traction,
            length / 6,
            meanRadius,
            m,
            m * length * length / 6,
            fGravity * length / 300,
            std::fabs(fRelMaxBumperLen * cWheelSetup[0].dRadius * 0.9),
            dCrawlerLength * externalForce * vExternalForceDir.y,
            length * length * externalForce * externalTorque.x,
            length * length * externalForce * externalTorque.z,
            -dStiffness,
            dDamping,
            held,
            static_cast<double>(usedSideRays() + 1),
            wheelHeightsOf(),
            CFilter::LowPass(traction, h),
            InnerStepGripFilter({dSkiddingReleaseRespFact, pcInput[SKIDDING].dValue != 0, false}, h),
            TurnEntries(qTransCrawlerAbs.rotation),
            TurnEntries(qCrawlerBody),
            fCrawlerLocalYawIncr,
            turnY(fCrawlerLocalYawIncr)};
}

std::array<CCrawler::SubStepFrame::WheelHeights, CCrawler::WHEEL_COUNT> CCrawler::wheelHeightsOf() const {
    std::array<SubStepFrame::WheelHeights, WHEEL_COUNT> heights;
    for (int index = 0; index < WHEEL_COUNT; ++index) {
        const CWheel& wheel = pcWheel[index];
        // The second value is the height of the body centre above the wheel centre at rest: a
        // centre height of 1.0 and a radius of 0.4 give 0.6.
        heights[index] = {wheel.dGravelValue + wheel.fWheelGroundNormalDiff,
                          dBodyCentreHeight - cWheelSetup[index].dRadius};
    }
    return heights;
}

// Without skidding the yaw increment is the same through a frame, and so is its turn.
inline const CCrawler::Quat& CCrawler::SubStepFrame::yawTurnOf(double angle) {
    // The returned reference leads into the frame, and a call with another angle overwrites what
    // it refers to.
    if (!sameBits(angle, yawAngle)) {
        yawAngle = angle;
        yawTurn = turnY(angle);
    }
    return yawTurn;
}

void CCrawler::moveOneSubStep(SubStepFrame& frame) {
    const double h = frame.h;
    // Holding the gas away from 0 gives a held value back, and no sub-step changes the gas: the
    // frame's first sub-step holds it and sets the speed for all.
    if (frame.subStepsDone == 0) {
        CInput& gas = pcInput[GAS_PEDAL];
        gas.dFilteredValue = heldAwayFromZero(gas.dFilteredValue);
        // The gas value counts in vehicle lengths: 0.5 with a length of 4 gives a speed of 2.
        dCrawlerVelocity = gas.dFilteredValue * dCrawlerLength;
    }
    if (frame.lastSubStep()) {
        // Saved before the move of the last sub-step, so the previous and current transforms end
        // up one sub-step apart, not one frame.
        qTransCrawlerAbsPrev = qTransCrawlerAbs;
    }

    // Taken before stepHeave changes fRelYPos, so pitch and roll use the height at the start of
    // the sub-step. With 0.05 + 1.0, a length of 4.2 and a mean radius of 0.4 it is 1.05 + 0.7 -
    // 0.4 = 1.35.
    const double leverHeight =
        (cCrawlerBody.fRelYPos + dBodyCentreHeight + frame.sixthOfLength) - frame.meanRadius;

    const double yawRate = pcInput[STEERING_WHEEL].dFilteredValue;
    frame.yawFilter.apply(fCrawlerLocalYawIncr, -yawRate * h);
    const Quat yawIncrement = frame.yawTurnOf(fCrawlerLocalYawIncr);

    Quat& heading = qTransCrawlerAbs.rotation;
    const bool headingHolds = frame.headingHoldsWithoutYaw && fCrawlerLocalYawIncr == 0;
    const bool steady =
        headingHolds && frame.gripFilter.followsAtFullGain(dWantedSkiddingValue, frame.traction);
    // Counts an unbroken run: a single sub-step that is not steady starts it again from 0.
    frame.steadySubSteps = steady ? frame.steadySubSteps + 1 : 0;
    const bool incrementHolds = frame.incrementHolds();
    // At full grip the yaw filter takes its target at once, the same every sub-step of the frame, so
    // a held increment keeps its yaw turn, and the increment before it is the held one too.
    if (!incrementHolds) {
        // The old increment must be kept before the new one replaces it, since the acceleration
        // below is worked out from both. The wanted increment still uses the heading from before
        // this sub-step's yaw. Its sign is negative: a speed of 2 and h = 0.01 give -0.02 along
        // the forward axis.
        qTransCrawlerAbsIncrPrev = qTransCrawlerAbsIncr;
        qTransCrawlerAbsIncr.rotation = yawIncrement;
        vWantedAbsIncr = frame.heading.timesForward(-dCrawlerVelocity * h);
        frame.gripFilter.apply(qTransCrawlerAbsIncr.translation, vWantedAbsIncr, dWantedSkiddingValue,
                               frame.traction);
    }
    if (!headingHolds) {
        heading = yawIncrement * heading;
        frame.heading = TurnEntries(heading);
        // Multiplying by a zero yaw turn may be skipped only if it would change nothing. Zero
        // components are ruled out because adding +0 to -0 gives +0, so a heading such as (0, 0.6,
        // 0, 0.8) is multiplied every time.
        frame.headingHoldsWithoutYaw = std::isnormal(heading.x) && std::isnormal(heading.y) &&
                                       std::isnormal(heading.z) && std::isnormal(heading.w);
    }

    if (!incrementHolds) {
        // Two successive displacements divided by the squared step: increments of 0.020 and 0.021
        // with h = 0.01 give 0.001 * 10000 = 10. While the increment holds, the last accelerations
        // stay in place.
        vAbsAcceleration =
            (qTransCrawlerAbsIncr.translation - qTransCrawlerAbsIncrPrev.translation) * frame.perSquaredStep;
        vLocalAcceleration = frame.heading.inverseTimes(vAbsAcceleration);
    }
    qTransCrawlerAbs.translation = qTransCrawlerAbs.translation + qTransCrawlerAbsIncr.translation;

    // The forces come from the suspension travel of the placement before, so they must be summed
    // before heave and tilt move the body.
    const SpringSums springs = stepSpringForces(frame);
    stepHeave(frame, springs.force);
    stepPitchAndRoll(frame, leverHeight, springs);

    placeBodyAndWheels(frame);
    // Counted last, so that every question put to the frame during a sub-step sees the same
    // number.
    ++frame.subStepsDone;
}

double CCrawler::tractionOf(double h) const {
    return gripOf(pcInput[SKIDDING].dFilteredValue, h);
}

inline CCrawler::SpringSums CCrawler::stepSpringForces(const SubStepFrame& frame) {
    SpringSums sums;
    for (int index = 0; index < WHEEL_COUNT; ++index) {
        CWheel& wheel = pcWheel[index];
        // A wheel without ground contact gives no force, whatever its travel says.
        wheel.dSuspForce =
            wheel.bNoGroundContact ? 0 : frame.springForce(wheel.fSuspZeroDiff, wheel.fSuspZeroDiff_prev);
        sums.add(wheel.dSuspForce, cWheelSetup[index].dZ, cWheelSetup[index].dX);
    }
    if (frame.sideRaysHold()) {
        addTheHeldSideRays(sums);
    } else {
        addTheSideRays(sums, frame);
    }
    return sums;
}

void CCrawler::addTheSideRays(SpringSums& sums, const SubStepFrame& frame) {
    for (int ray = 0; ray < 2 * usedSideRays(); ++ray) {
        CSideRay& sideRay = pcSideRay[ray];
        sideRay.dSuspForce = frame.springForce(sideRay.fSuspZeroDiff, sideRay.fSuspZeroDiff_prev);
        // Nothing in a sub-step changes a ray's travel, so from the second pass on both values are
        // equal and the force repeats. That is what allows addTheHeldSideRays to reuse the stored
        // forces and torques.
        sideRay.fSuspZeroDiff_prev = sideRay.fSuspZeroDiff;
        sideRay.dPitchTorque = sideRay.vLocalPos.z * sideRay.dSuspForce;
        sideRay.dRollTorque = sideRay.vLocalPos.x * sideRay.dSuspForce;
        sums.force += sideRay.dSuspForce;
        sums.pitchTorque += sideRay.dPitchTorque;
        sums.rollTorque += sideRay.dRollTorque;
    }
}

// The same sums in the same order as the sub-step before, without working a force out again.
void CCrawler::addTheHeldSideRays(SpringSums& sums) const {
    std::for_each(pcSideRay, pcSideRay + 2 * usedSideRays(), [&sums](const CSideRay& sideRay) {
        sums.force += sideRay.dSuspForce;
        sums.pitchTorque += sideRay.dPitchTorque;
        sums.rollTorque += sideRay.dRollTorque;
    });
}

inline void CCrawler::stepPitchAndRoll(const SubStepFrame& frame, double leverHeight,
                                       const SpringSums& springs) {
    const double h = frame.h;
    const double m = frame.mass;
    // frame.body is still the turn from the placement before. If gravity runs along the body's own
    // vertical axis, x and z are 0 and gravity adds no torque.
    const Vector3 bodyGravity = frame.body.inverseTimes(vGravityDir);
    const double pitchAcceleration =
        (m * leverHeight * (frame.gravity * bodyGravity.z - vLocalAcceleration.z) - springs.pitchTorque +
         frame.externalPitchTorque) /
        frame.inertia;
    // vAcceleration is not a direction in space: x keeps the last pitch acceleration, y the heave
    // and z the roll, each for its next sub-step.
    stepTilt(h, pitchAcceleration, dMaximumForwardTiltAngle, cCrawlerBody.fRelXAng, cCrawlerBody.fRelXAngVel,
             vAcceleration.x);
    const double rollAcceleration =
        (m * leverHeight * (vLocalAcceleration.x - frame.gravity * bodyGravity.x) + springs.rollTorque +
         frame.externalRollTorque) /
        frame.inertia;
    stepTilt(h, rollAcceleration, dMaximumSideTiltAngle, cCrawlerBody.fRelZAng, cCrawlerBody.fRelZAngVel,
             vAcceleration.z);
}

inline void CCrawler::stepHeave(const SubStepFrame& frame, double force) {
    const double h = frame.h;
    const double m = frame.mass;
    const double acceleration = (m * vLocalAcceleration.y + force + frame.externalHeaveForce) / m;
    const double limit = frame.heaveLimit;
    double& height = cCrawlerBody.fRelYPos;
    double& rate = cCrawlerBody.fRelYVel;
    // The height moves with the old acceleration and the rate with the mean of old and new. From
    // height 0, rate 1, h = 0.01 and accelerations 2 and 4, the height becomes 0.0101 and the rate
    // 1.03.
    height = std::clamp(height + h * rate + 0.5 * vAcceleration.y * h * h, -limit, limit);
    // std::clamp returns the bound itself, so the exact comparison finds every stop, and the rate
    // is cleared there.
    if (std::fabs(height) == limit) {
        rate = 0;
    } else {
        rate += 0.5 * h * (vAcceleration.y + acceleration);
    }
    vAcceleration.y = acceleration;
}

inline void CCrawler::stepTilt(double h, double acceleration, double limit, double& angle, double& rate,
                               double& previousAcceleration) {
    const double bound = std::fabs(limit);
    angle = std::clamp(angle + h * rate + 0.5 * previousAcceleration * h * h, -bound, bound);
    if (std::fabs(angle) == bound) {
        rate = 0;
    } else {
        rate += 0.5 * h * (previousAcceleration + acceleration);
    }
    // Stored last, because the rate above still needs the old value.
    previousAcceleration = acceleration;
}

void CCrawler::placeBodyAndWheels(SubStepFrame& frame) {
    const Quat& heading = qTransCrawlerAbs.rotation;
    const Vector3& origin = qTransCrawlerAbs.translation;
    const double roll = cCrawlerBody.fRelZAng;
    qCrawlerTilt = tiltOf(roll, cCrawlerBody.fRelXAng);
    qCrawlerBody = qCrawlerTilt * heading;
    frame.body = TurnEntries(qCrawlerBody);
    const TurnEntries& body = frame.body;
    const TurnEntries& turned = frame.heading;
    vCrawlerBodyPos = origin + body.timesUp(cCrawlerBody.fRelYPos + dBodyCentreHeight);
    const bool placesTheContacts = frame.placesTheContacts();
    if (placesTheContacts) {
        vCrawlerBodyRelPos = turned.inverseTimes(vCrawlerBodyPos - origin);
    }

    // The conjugate takes the heading out of the body's turn, which leaves the tilt alone.
    const TurnEntries bodyInHeading(heading.conjugate() * qCrawlerBody);
    // Roll widens the track by a sixth at most: at 30 degrees the factor is 1 + 0.5 / 6, about
    // 1.083.
    const double spread = 1 + std::fabs(std::sin(roll)) / 6;
    for (int index = 0; index < WHEEL_COUNT; ++index) {
        CWheel& wheel = pcWheel[index];
        const CWheelSetup& setup = cWheelSetup[index];
        const SubStepFrame::WheelHeights& heights = frame.wheelHeights[index];
        wheel.vProbePos =
            Vector3(setup.dX * spread, heights.probe, setup.dZ + bodyInHeading.timesUp(setup.dRadius).z);
        wheel.vPos = origin + turned * wheel.vProbePos;
        if (placesTheContacts) {
            // The old contact must be saved first. In sub-steps that place no contacts both
            // positions stay as they were.
            wheel.vPrevContactPos = wheel.vContactPos;
            wheel.vContactPos = wheel.vPos - body.timesUp(setup.dRadius);
        }
        wheel.fSuspZeroDiff_prev = wheel.fSuspZeroDiff;
        const Vector3 mount = vCrawlerBodyPos + body.timesLevel(setup.dX, setup.dZ);
        // On a level body with fRelYPos 0.05, centre height 1.0, probe height 0.4 and rest height
        // 0.6 the travel is 1.05 - 0.4 - 0.6 = 0.05. The value before was saved above, so the next
        // spring force sees the change over one sub-step.
        wheel.fSuspZeroDiff = body.inverseTimes(mount - wheel.vPos).y - heights.rest;
    }
}

} // namespace kiv::mrl::addon
