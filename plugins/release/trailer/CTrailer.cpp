#include "trailer/CTrailer.h"

#include "common/InnerSteps.h"
#include "common/StableSprings.h"
#include "common/VehicleMath.h"

#include "kiv/util/CFilter.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

// Below this the gravel amplitude counts as none, and no random number is drawn.
constexpr double leastGravelAmplitude = 0.00001;
constexpr double bodyMassUnit = 25.0;
// Relaxing travel and tilt shrink by at least this much per sub-step, whatever the sub-step's
// length, so that a body without springs settles at every frame rate.
constexpr double mostRelaxingFactor = 0.99;

double heldToUnit(double value) {
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

double CTrailer::responseFactor() const {
    return heldToUnit(cInput.dResponseFactor);
}

double CTrailer::gravelRoughness() const {
    return heldToUnit(dGravelRoughness);
}

void CTrailer::fnMoveOneStep(double dt) {
    fnTrailerInAir(dt);
    fnApplySkidBreak(dt);
    fnApplySkidding(dt);
    fnFilterInputValues(dt);
    fnApplyBooster(dt);
    fnApplyABSBreak(dt);
    fnAddGravelVibrations(dt, 0, 0, 1);
    const InnerSteps steps = innerStepsOf(dt, SUB_STEP);
    for (int step = 0; step < steps.count; ++step) {
        fnMoveTrailerOneStep(dt, steps.length);
    }
}

void CTrailer::fnTrailerInAir(double) {
    bTrailerInAir = pcWheel[0].bInAir || pcWheel[1].bInAir;
}

// The recording cycle writes a fresh raw value before every frame, so the offset is added once.
void CTrailer::fnFilterInputValues(double dt) {
    cInput.dValue += dGravelShakeOffset;
    util::CFilter::fnApplyLPFilter(cInput.dFilteredValue, cInput.dMaximum * cInput.dValue, responseFactor(),
                                   cInput.dResponseFactor2, dt);
}

void CTrailer::fnResetFilteredInputValues() {
    cInput.dFilteredValue = 0;
}

// The faster the base moves, the harder the gravel shakes: one random target per wheel and frame.
void CTrailer::fnAddGravelVibrations(double dt, double, double, unsigned int exponentCount) {
    const double amplitude = std::fabs(cInput.dFilteredValue);
    if (amplitude > leastGravelAmplitude) {
        const double moved = (qTransTrailer.translation - qTransTrailerPrev.translation).getLength();
        const double speed = std::sqrt(std::fabs(moved / dt));
        for (std::size_t k = 0; k < WHEEL_COUNT; ++k) {
            CWheel& wheel = pcWheel[k];
            const double drawn = static_cast<double>(cRandomSource.next());
            const double shake =
                (drawn - 1073741823.5) * speed / static_cast<double>(RandomSource::maximum) * amplitude / 5;
            double size = std::fabs(shake);
            for (unsigned int n = 0; n < exponentCount; ++n) {
                size *= size;
            }
            // A trailer standing still draws a shake of 0, which keeps the target +0 whatever was drawn.
            wheel.fGravelOffsetTarget =
                withinSuspensionTravel(shake < 0 ? -size : size, fRelMaxBumperLen, sWheel[k].fRadius);
        }
    } else {
        for (CWheel& wheel : pcWheel) {
            wheel.fGravelOffsetTarget = 0;
        }
    }
    for (CWheel& wheel : pcWheel) {
        util::CFilter::fnApplyLPFilter(wheel.fGravelOffset, wheel.fGravelOffsetTarget, gravelRoughness(), 1.0,
                                       dt);
    }
}

double CTrailer::fnCalcSuspForce(double, double h, double x, double xPrev, double, double, double k, double c,
                                 double, double&, double, int n) {
    if (n < 1) {
        return 0;
    }
    return -k * x - n * c * (x - xPrev) / h;
}

void CTrailer::fnMoveTrailerOneStep(double, double h) {
    const Vector3& p = qTransTrailer.translation;
    const Quat& base = qTransTrailer.rotation;
    fCurrBodyHeight = cTrailerBody.fRelYPos + fBodyHeight;
    qTransTrailerAbsIncr.translation = p - qTransTrailerPrev.translation;
    const double meanRadius = (sWheel[0].fRadius + sWheel[1].fRadius) * 0.5;
    const Vector3 worldAcceleration =
        ((qTransTrailerAbsIncr.translation - qTransTrailerAbsIncrPrev.translation) / h) / h;
    const Vector3 a = base.conjugate() * worldAcceleration;
    const double mass = bodyMassUnit * dMassMultiplier;
    const double inertia = 2 * fBodyScale * fBodyScale * mass / 12;
    const bool massless = mass == 0;
    const bool rigid = inertia == 0;
    const SpringDamper spring = heldSpring(mass, inertia, h);
    double ignored = 0;
    for (CWheel& wheel : pcWheel) {
        wheel.fSuspForce = fnCalcSuspForce(0, h, wheel.fSuspZeroDiff, wheel.fSuspZeroDiff_prev, 0, 0,
                                           spring.stiffness, spring.damping, 0, ignored, 0, 1);
    }
    const double force0 = pcWheel[0].fSuspForce;
    const double force1 = pcWheel[1].fSuspForce;
    const double lift = massless ? 0 : (mass * a.y + force0 + force1) / mass;
    integrate({cTrailerBody.fRelYPos, cTrailerBody.fRelYVel, vAcceleration.y, massless}, lift,
              0.9 * fRelMaxBumperLen * sWheel[0].fRadius, h);
    const double torque = mass * a.x * (fCurrBodyHeight - meanRadius) + force0 * sWheel[0].fRelXPos +
                          force1 * sWheel[1].fRelXPos;
    integrate({cTrailerBody.fRelZAng, cTrailerBody.fRelZAngVel, vAcceleration.z, rigid},
              rigid ? 0 : torque / inertia, dMaximumSideTiltAngle, h);
    fnCalculateNewBodyOrientation(h);
    placeTheWheels();
    measureTheSprings();
    qTransTrailerAbsIncrPrev = qTransTrailerAbsIncr;
}

// Both wheels' springs heave the body and tilt it about its length.
SpringDamper CTrailer::heldSpring(double mass, double inertia, double h) const {
    const double heave = mass == 0 ? 0 : WHEEL_COUNT / mass;
    const double arms = sWheel[0].fRelXPos * sWheel[0].fRelXPos + sWheel[1].fRelXPos * sWheel[1].fRelXPos;
    const double tilt = inertia == 0 ? 0 : arms / inertia;
    return stableSpringDamper(dSpringStiffness, dDamping, heave + tilt, h);
}

// Velocity Verlet, the position held to ±limit where it also stops; the stored acceleration of the
// previous sub-step is used before it is replaced.
void CTrailer::integrate(const Motion& motion, double acceleration, double limit, double h) const {
    if (motion.bAtRest) {
        motion.position = 0;
        motion.velocity = 0;
        motion.storedAcceleration = 0;
        return;
    }
    if (bDampersOn && !bTrailerInAir) {
        double position = motion.position + motion.velocity * h + 0.5 * motion.storedAcceleration * h * h;
        if (std::fabs(position) > limit) {
            position = std::copysign(limit, position);
        }
        motion.velocity = std::fabs(position) == limit
                              ? 0
                              : motion.velocity + 0.5 * (motion.storedAcceleration + acceleration) * h;
        motion.position = position;
        motion.storedAcceleration = acceleration;
        return;
    }
    motion.storedAcceleration = acceleration;
    motion.position *= std::min(0.95 * h / SUB_STEP, mostRelaxingFactor);
    motion.velocity *= 0.5 * h / SUB_STEP;
}

// The tilt spreads the wheels sideways by up to a sixth of their arm; the centres follow the base,
// not the tilted body.
void CTrailer::placeTheWheels() {
    const Quat& base = qTransTrailer.rotation;
    const double spread = 1 + std::fabs(std::sin(cTrailerBody.fRelZAng)) / 6;
    for (std::size_t k = 0; k < WHEEL_COUNT; ++k) {
        CWheel& wheel = pcWheel[k];
        const CWheelGeometry& geometry = sWheel[k];
        const Vector3 attachment(geometry.fRelXPos * spread, wheel.fGravelOffset + wheel.fRelGroundHeight,
                                 geometry.fRelZPos);
        wheel.qTrans.translation = qTransTrailer.translation + base * attachment;
        wheel.vContactPoint = wheel.qTrans.translation - base * Vector3(0, geometry.fRadius, 0);
    }
}

// The compression is measured from the rest distance, so the springs hold the body at its height
// without a gravity term.
void CTrailer::measureTheSprings() {
    const Quat& body = qTransTrailerBody.rotation;
    for (std::size_t k = 0; k < WHEEL_COUNT; ++k) {
        CWheel& wheel = pcWheel[k];
        const CWheelGeometry& geometry = sWheel[k];
        wheel.fSuspZeroDiff_prev = wheel.fSuspZeroDiff;
        const Vector3 mount =
            qTransTrailerBody.translation + body * Vector3(geometry.fRelXPos, 0, geometry.fRelZPos);
        const Vector3 gap = body.conjugate() * (mount - wheel.qTrans.translation);
        wheel.fSuspZeroDiff = gap.y - (fBodyHeight - geometry.fRadius);
    }
}

void CTrailer::fnCalculateNewBodyOrientation(double) {
    qSideTilt = turnZ(cTrailerBody.fRelZAng);
    qTransTrailerBody.rotation = qSideTilt * qTransTrailer.rotation;
    qTransTrailerBody.translation =
        qTransTrailer.translation + qTransTrailerBody.rotation * Vector3(0, fCurrBodyHeight, 0);
}

void CTrailer::fnMoveTheWheels(double dt) {
    const Vector3 backward = qTransTrailer.rotation * Vector3(0, 0, 1);
    for (std::size_t k = 0; k < WHEEL_COUNT; ++k) {
        CWheel& wheel = pcWheel[k];
        const Vector3 moved = wheel.qTrans.translation - wheel.qTransPrev.translation;
        wheel.qTransPrev.translation = wheel.qTrans.translation;
        const double radius = sWheel[k].fRadius;
        const double roll = radius == 0 ? 0 : wheel.fGroundTravel / radius;
        wheel.fPitchIncrement = moved.dot(backward) < 0 ? -roll : roll;
        wheel.pfTotalPitch = std::fmod(wheel.pfTotalPitch + wheel.fPitchIncrement, 2 * pi);
    }
    fnInitialize(dt);
}

void CTrailer::fnInitialize(double) {
    for (CWheel& wheel : pcWheel) {
        wheel.qTrans.rotation = turnX(wheel.pfTotalPitch) * qSideTilt * qTransTrailer.rotation;
    }
}

} // namespace kiv::mrl::addon
