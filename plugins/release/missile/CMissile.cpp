/*
 * Advances a missile step by step. fnInitializeDynamics derives velocity and spin from two launch
 * poses; fnMoveOneStep then decays both, coasts until ignition, and after it adds propulsion,
 * guidance, sinking and inertia, limits the step and tests for a hit. The previous position and
 * orientation are kept as the pose to return to on a hit. The caller sets the target matrix before
 * the launch and keeps it current for the steps. Turbulence is a separate call that turns the same
 * heading.
 */
#include "missile/CMissile.h"

#include "kiv/util/CFilter.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Vector3 = CMissile::Vector3;
using Quat = CMissile::Quat;

// The frame period the per-frame laws are stated for.
constexpr double referencePeriod = 0.04;
// The initial upward and forward velocities are percentages of the maximum speed.
constexpr double percent = 100;
// A launch whose turn between the last two frames has a quaternion w this near 1 gives no spin.
constexpr double stillTurnW = 0.99999999;
// A spin rate below this is none; the spin is applied only above spinAppliedAbove.
constexpr double leastSpinRate = 1e-8;
constexpr double spinAppliedAbove = 1e-6;
// The target's local z at a launch, as a fresh missile has it: far ahead.
constexpr double farAhead = 1e6;
// The propulsion's push on the inertia, per unit of the virtual mass: the two factors in the order
// they have always been multiplied.
constexpr double inertiaShare = 0.05;
constexpr double inertiaBoost = 1.1;
// The lead on a moving target is at most this many units of the z scale.
constexpr double mostLead = 30;
// Where between the last two target-local places a hit is also looked for.
constexpr double hitSamples[] = {0.5, 0.25, 0.75};
// The turbulence noise is centred on the middle of the random range.
constexpr double noiseCentre = 0.5;
const Vector3 yAxis{0, 1, 0};
const Vector3 zAxis{0, 0, 1};

// Rounding can push the dot product of unit vectors past ±1, where the arc cosine is undefined.
double angleOf(double cosine) {
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

Vector3 toLocal(const Quat& q, const Vector3& v) {
    return q.conjugate() * v;
}

Quat normalizedRotation(Quat q) {
    q.normalize();
    return q;
}

} // namespace

// The turn is the right-hand factor, matching fnInitializeDynamics, which obtains the spin as
// previous.conjugate() * launch, the factor that takes previous to launch when multiplied on the
// right.
void CMissile::rotate(const Vector3& unitAxis, double angle) {
    qOrientation = qOrientation * Quat::fromAxisAngle(unitAxis, angle);
}

double CMissile::zScale() const {
    return std::abs(vScale.z);
}

// Speed approaches the ceiling exponentially. With the default settings, no added speed, a z scale
// of 1 and dt 0.04, ignition falls at step 5; at step 35 the exponent is -30/30 = -1, giving 25 *
// (1 - 0.1) = 22.5.
double CMissile::propulsion(int n, double dt) const {
    const double ceiling = zScale() * (maxSpeed + dAddedMaxSpeed);
    const double exponent = -(dt / referencePeriod) * (n - timeToIgnite / dt) / dAccelerationFrames;
    const double speed = ceiling * (1 - std::pow(acc, exponent));
    return std::isfinite(speed) ? std::clamp(speed, 0.0, ceiling) : 0.0;
}

void CMissile::fnInitializeDynamics(QTransform launch, QTransform previous, const Vector3& inertia,
                                    double dt) {
    launch.rotation = normalizedRotation(launch.rotation);
    previous.rotation = normalizedRotation(previous.rotation);
    vPosition = vPrevPosition = launch.translation;
    qOrientation = qPrevOrientation = launch.rotation;
    vAccelerationMem = inertia;
    bTargetMissed = bTargetHit = false;
    dDecay = 0;
    vInitialVelocity = (launch.translation - previous.translation) / dt;
    // Read before the upward and forward shares are added below, so only the launcher's own
    // velocity raises the maximum.
    dAddedMaxSpeed = bAddInitVelToMaxSpeed ? vInitialVelocity.getLength() : 0;
    const double k = zScale() * maxSpeed / percent;
    vInitialVelocity += k * (dInitialUpwardsVelocity * (launch.rotation * yAxis) -
                             dInitialForwardVelocity * (launch.rotation * zAxis));
    const Quat turn = normalizedRotation(previous.rotation.conjugate() * launch.rotation);
    dSpinRate = 0;
    if (std::abs(turn.w) < stillTurnW) {
        dSpinRate = 2 * angleOf(turn.w) / dt;
        if (std::abs(dSpinRate) < leastSpinRate) {
            dSpinRate = 0;
        } else {
            vSpinAxis = Vector3(turn.x, turn.y, turn.z).normalized();
        }
    }
    iStepCounter = 0;
    dTargetLocalZ = farAhead;
    vTargetLocal = vPrevTargetLocal = mTargetWorld.inverse() * launch.translation;
}

void CMissile::resetFlightState() {
    // The defaults come from a new object, so they are written only in the class. A flight member
    // added later needs its own line here; vScale and mTargetWorld are left as they are.
    const CMissile fresh;
    vPosition = fresh.vPosition;
    qOrientation = fresh.qOrientation;
    dDistanceToTarget = fresh.dDistanceToTarget;
    dTargetLocalZ = fresh.dTargetLocalZ;
    dPrevTargetLocalZ = fresh.dPrevTargetLocalZ;
    bTargetMissed = fresh.bTargetMissed;
    bTargetHit = fresh.bTargetHit;
    iStepCounter = fresh.iStepCounter;
    dAddedMaxSpeed = fresh.dAddedMaxSpeed;
    vAccelerationMem = fresh.vAccelerationMem;
    vTurbulenceOutput = fresh.vTurbulenceOutput;
    vTurbulenceMem = fresh.vTurbulenceMem;
    vInitialVelocity = fresh.vInitialVelocity;
    dSpinRate = fresh.dSpinRate;
    vSpinAxis = fresh.vSpinAxis;
    dDecay = fresh.dDecay;
    dPropulsion = fresh.dPropulsion;
    vPrevTarget = fresh.vPrevTarget;
    vTargetLocal = fresh.vTargetLocal;
    vPrevTargetLocal = fresh.vPrevTargetLocal;
    vPrevPosition = fresh.vPrevPosition;
    qPrevOrientation = fresh.qPrevOrientation;
    input.dValue = fresh.input.dValue;
    input.dFilteredValue = fresh.input.dFilteredValue;
    input.dFilterMemory = fresh.input.dFilterMemory;
}

void CMissile::fnMoveOneStep(double dt) {
    fnFilterInputValues(dt);
    const Vector3 forward = -(qOrientation * zAxis);
    const double sz = zScale();
    const double vmax = maxSpeed + dAddedMaxSpeed;
    const double ceiling = sz * vmax;
    // Without a maximum speed or a z scale nothing lifts the missile: it sinks at the full rate.
    const auto sink = [&](double lift) { return ceiling > 0 ? std::max(0.0, lift / ceiling) : 1.0; };
    // With redFact 0.5 the inherited motion is whole at step 0, half after 0.5 s and a quarter
    // after 1.5 s. Zero is handled apart because step 0 would divide 0 by 0.
    dDecay = redFact != 0 ? redFact / (iStepCounter * dt + redFact) : 0;
    Vector3 d = vInitialVelocity * dDecay * dt;
    if (std::abs(dSpinRate) > spinAppliedAbove) {
        rotate(vSpinAxis, dDecay * dSpinRate * dt);
    }
    const Vector3 target = mTargetWorld.getTranslation();
    // A coasting step returns early, with no hit or miss test, but must still count itself, or
    // ignition would never come, and store the target's place for the later velocity estimate.
    if (iStepCounter < timeToIgnite / dt) {
        vPrevTarget = target;
        const Vector3 local = toLocal(qOrientation, vInitialVelocity);
        // Negative local z is forward motion, and it reduces the sinking: at an undecayed -10
        // against a ceiling of 25 the rate is 15/25 = 0.6 of the full one.
        d.y -= dt * sz * sink(dDecay * local.z + ceiling) * g;
        vPosition += d;
        ++iStepCounter;
        return;
    }
    dPropulsion = propulsion(iStepCounter, dt);
    if (!bTargetMissed && bGuidedMissileMode && iStepCounter >= dTimeToStartFollowingAfterIgnition / dt) {
        guide(forward, dt);
    }
    const Vector3 local = toLocal(qOrientation, vInitialVelocity + dt * vAccelerationMem);
    d += dPropulsion * dt * forward;
    d.y -= sz * sink(dDecay * local.z + ceiling - dPropulsion) * dt * g;
    vAccelerationMem += (dVirtualMass * inertiaShare * inertiaBoost * dPropulsion) * forward;
    vAccelerationMem *= 1 - (1 - dInertialRespFact) * dt;
    if (dInertialRespFact != 0) {
        d += vAccelerationMem * dt;
    }
    const double stepLimit = dt * ceiling;
    if (d.getLength() > stepLimit) {
        d *= stepLimit / d.getLength();
    }
    dDistanceToTarget = (target - vPosition).getLength();
    dTargetLocalZ = toLocal(qOrientation, target - vPosition).z;
    vTargetLocal = mTargetWorld.inverse() * vPosition;
    Vector3 base = vPosition;
    // The test uses the place reached by the last step, before d is added. On a hit the missile
    // goes back to the stored previous pose, and d is added from there.
    if (entersTarget()) {
        bTargetHit = true;
        qOrientation = qPrevOrientation;
        base = vPrevPosition;
    } else {
        // Local z going from zero or below to above zero means that the target was ahead and is
        // now behind.
        if (bQuitWhenTargetMissed && dPrevTargetLocalZ <= 0 && dTargetLocalZ > 0) {
            bTargetMissed = true;
        }
        vPrevPosition = vPosition;
        qPrevOrientation = qOrientation;
    }
    vPrevTargetLocal = vTargetLocal;
    dPrevTargetLocalZ = dTargetLocalZ;
    vPrevTarget = target;
    vPosition = base + d;
    ++iStepCounter;
}

bool CMissile::entersTarget() const {
    if (vTargetLocal.getSquaredLength() < 1) {
        return true;
    }
    // A fast missile can cross the sphere between two steps: from z -1.2 to 4.4 along the axis the
    // midpoint 1.6 is outside, but the quarter point 0.2 is inside.
    for (const double k : hitSamples) {
        if ((vPrevTargetLocal + k * (vTargetLocal - vPrevTargetLocal)).getSquaredLength() < 1) {
            return true;
        }
    }
    return false;
}

void CMissile::guide(const Vector3& forward, double dt) {
    const double sz = zScale();
    const Vector3 target = mTargetWorld.getTranslation();
    const Vector3 toTarget = target - vPosition;
    const Vector3 line = toTarget.normalized();
    const Quat aim =
        qOrientation * Quat::fromAxisAngle(forward.cross(line).normalized(), angleOf(forward.dot(line)));
    Vector3 across = toLocal(aim, vAccelerationMem);
    across.z = 0;
    const Vector3 inertia = aim * across;
    Vector3 lead = toLocal(aim, (target - vPrevTarget) * dTargetVelCompensation / dt);
    lead.z = 0;
    Vector3 sideways = aim * lead;
    if (sideways.getLength() > mostLead * sz) {
        sideways *= mostLead * sz / sideways.getLength();
    }
    const Vector3 inertiaShift = sz > 0 ? inertia * dt / sz : Vector3(0, 0, 0);
    // The shift is scaled by the distance, so it acts as an angle: 0.1 sideways moves the aim by
    // about 5.7 degrees whether the target is near or far.
    const Vector3 aimPoint = (toTarget + toTarget.getLength() * (sideways - inertiaShift)).normalized();
    const double limit = dCorrectionLimiter * dt;
    // With the defaults and dt 0.04, an error of 0.4 radians asks for 0.15 * 0.4 = 0.06, which the
    // limit of 1.0 * 0.04 cuts to 0.04.
    double turn = correction * angleOf(forward.dot(aimPoint)) * (dt / referencePeriod);
    if (std::abs(turn) > limit) {
        turn = std::copysign(limit, turn);
    }
    rotate(forward.cross(aimPoint).normalized(), turn);
}

void CMissile::fnApplyTurbulence(double dt, RandomSource& random) {
    // Separate statements fix the order of the draws; as arguments of one call their order would
    // be unspecified, and a seed could yield a different shake.
    const double r1 = random.next();
    const double r2 = random.next();
    const double r3 = random.next();
    const double strength = dTurbulenceStrength;
    const double most = RandomSource::maximum;
    const Vector3 noise((noiseCentre - r3 / most) * strength, (noiseCentre - r2 / most) * strength,
                        (noiseCentre - r1 / most) * strength);
    util::CFilter::fnApplyLPFilter(vTurbulenceMem, noise, dTurbulenceRoughness, 1.0, dt);
    util::CFilter::fnApplyLPFilter(vTurbulenceOutput, vTurbulenceMem, dTurbulenceRoughness, 1.0, dt);
    applyTurbulenceOutput(vTurbulenceOutput);
}

void CMissile::applyTurbulenceOutput(const Vector3& output) {
    // The vector's length is the angle and its direction the axis: (0, 0.03, 0.04) turns by 0.05
    // radians about (0, 0.6, 0.8). A zero vector has no direction and is passed over.
    const double angle = output.getLength();
    if (angle > 0) {
        rotate(output / angle, angle);
    }
}

void CMissile::fnFilterInputValues(double dt) {
    util::CFilter::fnApplyLPFilter(input.dFilterMemory, input.dValue * input.dMaximum, input.dResponseFactor,
                                   input.dResponseFactor2, dt);
    util::CFilter::fnApplyLPFilter(input.dFilteredValue, input.dFilterMemory, input.dResponseFactor,
                                   input.dResponseFactor2, dt);
}

} // namespace kiv::mrl::addon
