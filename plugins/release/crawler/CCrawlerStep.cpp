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

void CCrawler::fnMoveCrawlerOneStep(double, double h) {
    moveOneSubStep(h, tractionOf(h));
}

void CCrawler::moveOneSubStep(double h, double traction) {
    CInput& gas = pcInput[GAS_PEDAL];
    gas.dFilteredValue = heldAwayFromZero(gas.dFilteredValue);
    qTransCrawlerAbsPrev = qTransCrawlerAbs;

    double meanRadius = 0;
    for (const CWheelSetup& setup : cWheelSetup) {
        meanRadius += setup.dRadius / WHEEL_COUNT;
    }
    const double length = heldLength();
    const double leverHeight = (cCrawlerBody.fRelYPos + dBodyCentreHeight + length / 6) - meanRadius;
    dCrawlerVelocity = gas.dFilteredValue * dCrawlerLength;

    const double yawRate = pcInput[STEERING_WHEEL].dFilteredValue;
    CFilter::fnApplyLPFilter(fCrawlerLocalYawIncr, -yawRate * h, traction, 1.0, h);
    qTransCrawlerAbsIncrPrev = qTransCrawlerAbsIncr;
    const Quat yawIncrement = turnY(fCrawlerLocalYawIncr);
    qTransCrawlerAbsIncr.rotation = yawIncrement;

    Quat& heading = qTransCrawlerAbs.rotation;
    vWantedAbsIncr = heading * Vector3(0, 0, -dCrawlerVelocity * h);
    GripFilter{dSkiddingReleaseRespFact, pcInput[SKIDDING].dValue != 0, false}.apply(
        qTransCrawlerAbsIncr.translation, vWantedAbsIncr, dWantedSkiddingValue, traction, h);
    heading = yawIncrement * heading;

    const double held = heldAwayFromZero(h);
    vAbsAcceleration =
        (qTransCrawlerAbsIncr.translation - qTransCrawlerAbsIncrPrev.translation) * (1 / (held * held));
    vLocalAcceleration = heading.conjugate() * vAbsAcceleration;
    qTransCrawlerAbs.translation = qTransCrawlerAbs.translation + qTransCrawlerAbsIncr.translation;

    const SpringSums springs = stepSpringForces(h);
    stepHeave(h, springs.force);
    stepPitchAndRoll(h, leverHeight, springs);

    placeBodyAndWheels();
}

double CCrawler::tractionOf(double h) const {
    return gripOf(pcInput[SKIDDING].dFilteredValue, h);
}

CCrawler::SpringSums CCrawler::stepSpringForces(double h) {
    const int sideRays = usedSideRays();
    // Without side rays the wheels carry the body alone; with them each shares it with its rays.
    const double share = sideRays + 1;
    SpringSums sums;
    for (int index = 0; index < WHEEL_COUNT; ++index) {
        CWheel& wheel = pcWheel[index];
        wheel.dSuspForce = wheel.bNoGroundContact ? 0
                                                  : fnCalcSuspForce(dStiffness, dDamping, wheel.fSuspZeroDiff,
                                                                    wheel.fSuspZeroDiff_prev, h, 1) /
                                                        share;
        sums.add(wheel.dSuspForce, cWheelSetup[index].dZ, cWheelSetup[index].dX);
    }
    const SideRaySprings springs{dStiffness, dDamping, h, share};
    const bool sameSprings = springs.sameAs(heldSideRaySprings);
    heldSideRaySprings = springs;
    for (int ray = 0; ray < 2 * sideRays; ++ray) {
        CSideRay& sideRay = pcSideRay[ray];
        if (!sameSprings || !holdsItsForce(sideRay)) {
            workOutTheForce(sideRay, springs);
        }
        sideRay.fSuspZeroDiff_prev = sideRay.fSuspZeroDiff;
        sums.add(sideRay.dSuspForce, sideRay.vLocalPos.z, sideRay.vLocalPos.x);
    }
    return sums;
}

bool CCrawler::SideRaySprings::sameAs(const SideRaySprings& other) const {
    return sameBits(stiffness, other.stiffness) && sameBits(damping, other.damping) && sameBits(h, other.h) &&
           sameBits(share, other.share);
}

void CCrawler::workOutTheForce(CSideRay& ray, const SideRaySprings& springs) const {
    const double x = ray.fSuspZeroDiff;
    const double xPrev = ray.fSuspZeroDiff_prev;
    ray.dSuspForce =
        fnCalcSuspForce(springs.stiffness, springs.damping, x, xPrev, springs.h, 1) / springs.share;
    ray.dForceZeroDiff = x;
    ray.dForceZeroDiffPrev = xPrev;
}

void CCrawler::stepPitchAndRoll(double h, double leverHeight, const SpringSums& springs) {
    const double length = heldLength();
    const double m = mass();
    const double inertia = m * length * length / 6;
    const double externalForce = pcInput[EXTERNAL_FORCE].dFilteredValue;
    const Vector3 externalTorque = vExternalForcePos.cross(vExternalForceDir);
    const double gravity = fGravity * length / 300;
    const Vector3 bodyGravity = qCrawlerBody.conjugate() * vGravityDir;
    const double pitchAcceleration =
        (m * leverHeight * (gravity * bodyGravity.z - vLocalAcceleration.z) - springs.pitchTorque +
         length * length * externalForce * externalTorque.x) /
        inertia;
    stepTilt(h, pitchAcceleration, dMaximumForwardTiltAngle, cCrawlerBody.fRelXAng, cCrawlerBody.fRelXAngVel,
             vAcceleration.x);
    const double rollAcceleration =
        (m * leverHeight * (vLocalAcceleration.x - gravity * bodyGravity.x) + springs.rollTorque +
         length * length * externalForce * externalTorque.z) /
        inertia;
    stepTilt(h, rollAcceleration, dMaximumSideTiltAngle, cCrawlerBody.fRelZAng, cCrawlerBody.fRelZAngVel,
             vAcceleration.z);
}

void CCrawler::stepHeave(double h, double force) {
    const double m = mass();
    const double acceleration =
        (m * vLocalAcceleration.y + force +
         dCrawlerLength * pcInput[EXTERNAL_FORCE].dFilteredValue * vExternalForceDir.y) /
        m;
    const double limit = std::fabs(fRelMaxBumperLen * cWheelSetup[0].dRadius * 0.9);
    double& height = cCrawlerBody.fRelYPos;
    double& rate = cCrawlerBody.fRelYVel;
    height = std::clamp(height + h * rate + 0.5 * vAcceleration.y * h * h, -limit, limit);
    if (std::fabs(height) == limit) {
        rate = 0;
    } else {
        rate += 0.5 * h * (vAcceleration.y + acceleration);
    }
    vAcceleration.y = acceleration;
}

void CCrawler::stepTilt(double h, double acceleration, double limit, double& angle, double& rate,
                        double& previousAcceleration) {
    const double bound = std::fabs(limit);
    angle = std::clamp(angle + h * rate + 0.5 * previousAcceleration * h * h, -bound, bound);
    if (std::fabs(angle) == bound) {
        rate = 0;
    } else {
        rate += 0.5 * h * (previousAcceleration + acceleration);
    }
    previousAcceleration = acceleration;
}

void CCrawler::placeBodyAndWheels() {
    const Quat& heading = qTransCrawlerAbs.rotation;
    const Vector3& origin = qTransCrawlerAbs.translation;
    const double roll = cCrawlerBody.fRelZAng;
    qCrawlerTilt = turnZ(roll) * turnX(cCrawlerBody.fRelXAng);
    qCrawlerBody = qCrawlerTilt * heading;
    const TurnEntries body(qCrawlerBody);
    const TurnEntries turned(heading);
    vCrawlerBodyPos = origin + body * Vector3(0, cCrawlerBody.fRelYPos + dBodyCentreHeight, 0);
    vCrawlerBodyRelPos = heading.conjugate() * (vCrawlerBodyPos - origin);

    const TurnEntries bodyInHeading(heading.conjugate() * qCrawlerBody);
    const TurnEntries bodyInverse(qCrawlerBody.conjugate());
    const double spread = 1 + std::fabs(std::sin(roll)) / 6;
    for (int index = 0; index < WHEEL_COUNT; ++index) {
        CWheel& wheel = pcWheel[index];
        const CWheelSetup& setup = cWheelSetup[index];
        const Vector3 radiusUp(0, setup.dRadius, 0);
        wheel.vProbePos = Vector3(setup.dX * spread, wheel.dGravelValue + wheel.fWheelGroundNormalDiff,
                                  setup.dZ + (bodyInHeading * radiusUp).z);
        wheel.vPos = origin + turned * wheel.vProbePos;
        wheel.vPrevContactPos = wheel.vContactPos;
        wheel.vContactPos = wheel.vPos - body * radiusUp;
        wheel.fSuspZeroDiff_prev = wheel.fSuspZeroDiff;
        const Vector3 mount = vCrawlerBodyPos + body * Vector3(setup.dX, 0, setup.dZ);
        wheel.fSuspZeroDiff = (bodyInverse * (mount - wheel.vPos)).y - (dBodyCentreHeight - setup.dRadius);
    }
}

} // namespace kiv::mrl::addon
