/*
 * Advances the vehicle by a time h, carrying its state from step to step in members. The ground
 * turn or, in the air, the increment already held moves the base; the change in that increment
 * gives the acceleration that loads the heave and pitch springs. Spring forces come from the
 * deflections the previous step left behind, so body and wheels are placed last, once heave and
 * pitch are known. Burnout lean and force pass back through reference arguments and stay zero in
 * the air.
 */
#include "2wheelerext/CMotorcycleCam.h"

#include "common/GripFilter.h"
#include "common/StableSprings.h"
#include "common/VehicleMath.h"

#include "kiv/util/CFilter.h"

#include <algorithm>
#include <cmath>

// One inner step of the two-wheeler: the base turns along its steering circle and follows the
// wanted translation through the grip filter, the burnout pushes and spins, the wheels steer, the
// body leans, heaves and pitches on its two springs, and the poses are rebuilt for the next step.
namespace kiv::mrl::addon {

namespace {

using util::CFilter;

// The value limited to ±limit; whether the limit was reached.
bool clampTo(double& value, double limit) {
    // A value exactly on the limit counts as not reached, so the callers keep its velocity.
    if (std::fabs(value) <= limit) {
        return false;
    }
    value = signOf(value) * limit;
    return true;
}

// A lean of a right angle lays the vehicle on its side, where its heading turns over; a pitch of one
// stands the body on end, where the wheels' rays run along the ground and meet it nowhere near.
constexpr double mostTiltDegrees = 89;

} // namespace

// The step h is a divisor and must not be zero; dt serves only to give each step its h/dt share of
// the burnout's wheel spin. Pitch needs the height the body had before stepHeave changes it, hence
// the copy in startHeight.
void CMotorcycleCam::fnMoveMotorcycleOneStep(double dt, double h) {
    double& gas = pcInput[GAS_PEDAL].dFiltered;
    // The reference writes the held value back into the input itself, so the velocity derived from
    // it below is held off zero too, unless the scale is zero.
    gas = heldAwayFromZero(gas);
    const double startHeight = cMotorcycleBody.fRelYPos;
    qTransMotorcycleBasePrev = qTransMotorcycleBase;
    dTurnRefZ = 0.6 * pdWheelGeom[FRONT].dZPos;
    const Steering steering = limitedSteering();
    dSteeringAngle = steering.angle;
    dVelocity = gas * dVehicleScale;
    const double radius = turnRadius(steering.tangent);
    const double turnSign = radius < 0 ? -1 : 1;

    double burnoutLean = 0;
    double burnoutForce = 0;
    Quat& baseRotation = qTransMotorcycleBase.rotation;
    if (bInAir) {
        // Nothing in this step renews the increment in the air, so the base goes on turning and
        // moving by the one it holds.
        baseRotation = qTransMotorcycleBaseAbsIncr.rotation * baseRotation;
    } else {
        const double reference = dTurnRefZ * (1 - dTurnCenterShift);
        // Distance from the turning centre to the reference point: a reference of 3 and a radius
        // of 4 give 5. The sign of the radius is put back in the call, because the root loses it.
        const double distance = std::sqrt(reference * reference + radius * radius);
        stepTurnOnGround(dt, h, distance * turnSign, burnoutLean, burnoutForce);
    }

    const Vector3& increment = qTransMotorcycleBaseAbsIncr.translation;
    // Increments are distances per step, so their difference is divided by h twice: 0.02 after
    // 0.01 with h = 0.01 gives 100. The body rotation used next is still the previous step's,
    // since the poses are rebuilt at the end.
    vBaseAcceleration = (increment - qTransPrevAbsIncr.translation) / h / h;
    vLocalAcceleration = qTransBodyAbs.rotation.conjugate() * vBaseAcceleration;
    qTransMotorcycleBase.translation += increment;

    const double wheelRadius = steerWheels(h, radius, turnSign);
    // The lean follows the centripetal angle of the wheels' turn, no further than the maximum tilt
    // and short of lying on the ground.
    const double lean =
        std::atan(dVelocity * dVelocity / wheelRadius / heldAwayFromZero(fTiltGravity) / heldScale() / 10) +
        burnoutLean;
    // dMaxTiltAngle is in degrees: 45 allows about 0.785 radians, while 120 is cut to 89 degrees.
    // The burnout lean is already in the sum, so it is bounded as well.
    const double mostLean = std::min(heldAwayFromZero(dMaxTiltAngle), mostTiltDegrees) * pi / 180;
    fTiltAngle = std::clamp(lean, -mostLean, mostLean);
    qTilt = turnZ(fTiltAngle);
    // This has to follow the acceleration above, which would otherwise come out as zero.
    qTransPrevAbsIncr = qTransMotorcycleBaseAbsIncr;

    const double m = mass();
    for (int index = 0; index < WHEEL_COUNT; ++index) {
        CWheel& wheel = pcWheel[index];
        const bool front = index == FRONT;
        const SpringDamper spring = heldSpring(front ? dFrontStiffnessEff : dRearStiffnessEff,
                                               front ? dFrontDampingEff : dRearDampingEff, h);
        wheel.dSuspForce = fnCalcSuspForce(m, h, wheel.fSuspZeroDiff, wheel.fSuspZeroDiffPrev,
                                           dSuspLimitA * dBodyInitHeight, dSuspLimitB, spring.stiffness,
                                           spring.damping, dSuspLimitC, wheel.dSuspIntegral, 10 * m, 1);
    }
    // Both calls stand outside the ground check because they also clear the stored force of a
    // wheel that is off the ground.
    const double frontForce = wheelForce(FRONT);
    const double rearForce = wheelForce(REAR);
    if (!bInAir) {
        stepHeave(h, frontForce, rearForce);
        if (!bFullyAirborne) {
            stepPitch(h, frontForce, rearForce, startHeight, burnoutForce);
        }
    }
    dampInAir(h);
    placeBodyAndWheels();
}

// A wheel's spring heaves the body and pitches it about its middle; each spring is held as if both
// were as stiff as it, on the wheel that moves the body most.
SpringDamper CMotorcycleCam::heldSpring(double stiffness, double damping, double h) const {
    const double m = mass();
    const double inertia = pitchInertia();
    double response = 0;
    for (const CWheelGeom& geometry : pdWheelGeom) {
        const double arm = geometry.dZPos - vBodyOffset_init.z;
        response = std::max(response, 1 / m + arm * arm / inertia);
    }
    return stableSpringDamper(stiffness, damping, WHEEL_COUNT * response, h);
}

// Moment of a solid box about its crosswise axis: height 1, scale 2 and mass 240 give 5 * 20 =
// 100. It is held off zero because heldSpring and stepPitch divide by it.
double CMotorcycleCam::pitchInertia() const {
    const double scale = dVehicleScale;
    return heldAwayFromZero((dBodyHeight * dBodyHeight + scale * scale) * (mass() / 12));
}

void CMotorcycleCam::stepTurnOnGround(double dt, double h, double signedDistance, double& burnoutLean,
                                      double& burnoutForce) {
    const double steeringRadians = pcInput[STEERING_WHEEL].dFiltered * pi / 180;
    const double burnoutYaw = -pcInput[BURNOUT].dFiltered * steeringRadians * h;
    // Arc length over signed distance gives the angle: 0.1 travelled at a distance of 5 turns the
    // base by 0.02 radians. The burnout yaw uses the input as it was before stepBurnout fades it.
    const double wantedYaw = dVelocity * h / signedDistance + burnoutYaw;
    const double grip = gripOf(pcInput[SKIDDING].dFiltered, h);
    // While skidding the heading follows the steering sluggishly.
    CFilter::fnApplyLPFilter(fMotorcycleLocalYawIncr, wantedYaw, grip, 1.0, h);
    stepBurnout(dt, h, burnoutLean, burnoutForce);

    qTransPrevAbsIncr = qTransMotorcycleBaseAbsIncr;
    qTransMotorcycleBaseAbsIncr.rotation = turnY(fMotorcycleLocalYawIncr);
    // This is a reference, so the wanted translation below is laid along the heading before the
    // turn. Turning the base any earlier than the last line would change it.
    const Quat& baseRotation = qTransMotorcycleBase.rotation;
    vWantedTransIncr =
        baseRotation *
        Vector3(-std::tan(fMotorcycleLocalYawIncr) * dTurnCenterShift * dTurnRefZ, 0, -dVelocity * h);
    // A burnout turns the vehicle about its front wheel.
    const Vector3 pivot = turnY(burnoutYaw) * Vector3(0, 0, -1);
    const double frontZ = pdWheelGeom[FRONT].dZPos;
    // Turning the base about its origin would swing the front wheel away; this shift moves the
    // origin back by as much. Without burnout yaw the pivot stays (0, 0, -1) and the shift is
    // zero.
    vWantedTransIncr += baseRotation * Vector3(frontZ * pivot.x, frontZ * pivot.y, frontZ * (pivot.z + 1));
    // Only the rotation of the increment has been replaced so far, so the filter starts from the
    // translation of the last step.
    GripFilter{dSkidReleaseRespFact, pcInput[SKIDDING].dValue != 0, bJustLanded}.apply(
        qTransMotorcycleBaseAbsIncr.translation, vWantedTransIncr, dWantedSkiddingValue, grip, h);
    qTransMotorcycleBase.rotation = qTransMotorcycleBaseAbsIncr.rotation * qTransMotorcycleBase.rotation;
}

// A held burnout leans the vehicle, spins the rear wheel and yields a pitching force. After
// release the lean and spin fade with the filtered input, without that force, until it is within
// 0.001 of zero; from then on the caller's zeros stand.
void CMotorcycleCam::stepBurnout(double dt, double h, double& burnoutLean, double& burnoutForce) {
    CInput& burnout = pcInput[BURNOUT];
    const double steeringRadians = pcInput[STEERING_WHEEL].dFiltered * pi / 180;
    CWheel& rear = pcWheel[REAR];
    if (burnout.dValue == 0) {
        bBurnoutReleased = true;
        if (std::fabs(burnout.dFiltered) <= 0.001) {
            return;
        }
        burnoutLean = -dBurnoutTiltAngle * burnout.dFiltered * steeringRadians;
        burnout.dFiltered *= dBurnoutFadeoutFactor * innerStepLength / h;
        rear.dPitchIncr += -burnout.dFiltered * pi * 0.49 * h / dt;
        return;
    }
    burnoutLean = -dBurnoutTiltAngle * burnout.dFiltered * steeringRadians;
    bBurnoutReleased = false;
    // The factor h/dt spreads the spin over the inner steps: with dt = 0.04 and h = 0.01 each adds
    // a quarter.
    rear.pfTotalPitch += -burnout.dFiltered * pi * 0.49 * h / dt;
    const double shake = nextUniform() * 20;
    const double scale = dVehicleScale;
    // The fifth power makes large draws dominate: 10 gives 100,000 and 20 gives 3,200,000. The
    // added 1 leaves a steady push even when dBurnoutShake is zero.
    burnoutForce = -(dBurnoutShake * std::pow(shake, 5) + 1) * (dBurnoutTiltForce * scale * scale / 46875);
}

double CMotorcycleCam::steerWheels(double h, double radius, double turnSign) {
    const double distance = std::sqrt(dTurnRefZ * dTurnRefZ + radius * radius);
    const double arc = h * dVelocity / (distance * turnSign);
    // Distance from the turning centre to the middle of the chord: a travel of 1 at distance 10
    // gives an arc of 0.1 and a radius of about 9.99. A zero arc would divide by zero, so a huge
    // radius stands for driving straight.
    const double wheelRadius = arc == 0 ? 1e16 : h * dVelocity * 0.5 / std::tan(arc / 2);
    const double side = wheelRadius < 0 ? -1 : 1;
    for (int index = 0; index < WHEEL_COUNT; ++index) {
        const CWheelGeom& geometry = pdWheelGeom[index];
        if (geometry.dZPos != 0) {
            CWheel& wheel = pcWheel[index];
            wheel.dSteerPrev = wheel.dSteer;
            // Multiplying both arguments by the side keeps the second positive while the radius
            // exceeds the wheel's sideways offset, so the angle stays within a quarter turn. For
            // dZPos = -1 and no offset, radii of 10 and -10 give about 0.1 and -0.1.
            wheel.dSteer = std::atan2(-geometry.dZPos * side, (wheelRadius + geometry.dXPos) * side);
        }
    }
    return wheelRadius;
}

double CMotorcycleCam::wheelForce(Wheel index) {
    CWheel& wheel = pcWheel[index];
    if (wheel.bWheelInAir || bJustLanded) {
        wheel.dSuspForce = 0;
    }
    return wheel.dSuspForce;
}

void CMotorcycleCam::stepHeave(double h, double frontForce, double rearForce) {
    CMotorcycleBody& body = cMotorcycleBody;
    const double m = mass();
    const double previous = vAcceleration.y;
    // Position moves with the old acceleration and velocity with the mean of old and new, so the
    // old one is read before it is overwritten. With h = 0.01, velocity 1 and accelerations 10
    // then 20, the height grows by 0.0105 and the velocity becomes 1.15.
    double height = body.fRelYPos + h * body.fRelYVel + h * (0.5 * previous * h);
    const bool limited = clampTo(height, fRelMaxBumperLen * pdWheelGeom[FRONT].dRadius * 0.9);
    body.fRelYPos = height;
    // No gravity term: the deflections are measured from the rest position.
    vAcceleration.y =
        (frontForce + rearForce + dVehicleScale * pcInput[EXTERNAL_FORCE].dFiltered * vExternalForceDir.y -
         m * vLocalAcceleration.y) /
        m;
    // At the stop the velocity is dropped, so the body does not keep pressing against it.
    body.fRelYVel = limited ? 0 : body.fRelYVel + 0.5 * previous * h + 0.5 * vAcceleration.y * h;
}

void CMotorcycleCam::stepPitch(double h, double frontForce, double rearForce, double startHeight,
                               double burnoutForce) {
    CMotorcycleBody& body = cMotorcycleBody;
    const double m = mass();
    const double scale = dVehicleScale;
    const double lever = (startHeight + dBodyInitHeight + 0.5 * scale) -
                         0.5 * (pdWheelGeom[FRONT].dRadius + pdWheelGeom[REAR].dRadius);
    const Vector3 localGravity = qTransBodyAbs.rotation.conjugate() * vGravityDir;
    const double external = pcInput[EXTERNAL_FORCE].dFiltered;
    // Each wheel force acts through its arm from the body's middle: an arm of -0.8 and a force of
    // 100 add 80. The burnout force is added without a lever, as a torque.
    const double torque =
        scale * scale * external *
            (vExternalForcePos.y * vExternalForceDir.z - vExternalForcePos.z * vExternalForceDir.y) +
        burnoutForce - (pdWheelGeom[FRONT].dZPos - vBodyOffset_init.z) * frontForce -
        (pdWheelGeom[REAR].dZPos - vBodyOffset_init.z) * rearForce +
        (scale * 9.81 / 2.5) * m * lever * localGravity.z - lever * m * vLocalAcceleration.z;
    const double previous = vAcceleration.x;
    double angle = body.fRelXAng + h * body.fRelXAngVel + h * (0.5 * previous * h);
    // This limit is in radians, unlike dMaxTiltAngle, and holds in both directions.
    const bool limited = clampTo(angle, std::min(dMaximumForwardTiltAngle, mostTiltDegrees * pi / 180));
    body.fRelXAng = angle;
    vAcceleration.x = torque / pitchInertia();
    body.fRelXAngVel = limited ? 0 : body.fRelXAngVel + 0.5 * previous * h + 0.5 * vAcceleration.x * h;
}

// Heave settles only under bInAir, pitch under either flag. At h equal to innerStepLength both
// velocities halve per step.
void CMotorcycleCam::dampInAir(double h) {
    CMotorcycleBody& body = cMotorcycleBody;
    if (bInAir) {
        body.fRelYPos *= dLandingNeutralizer * h / innerStepLength;
        body.fRelYVel *= 0.5 * h / innerStepLength;
    }
    if (bInAir || bFullyAirborne) {
        body.fRelXAng *= dLandingNeutralizer * h / innerStepLength;
        body.fRelXAngVel *= 0.5 * h / innerStepLength;
    }
}

void CMotorcycleCam::placeBodyAndWheels() {
    CMotorcycleBody& body = cMotorcycleBody;
    const Quat& baseRotation = qTransMotorcycleBase.rotation;
    qTransBodyRel.rotation = turnX(body.fRelXAng);
    qTransBodyAbs.rotation = qTransBodyRel.rotation * baseRotation;
    double height = body.fRelYPos;
    // The rotations above have already used the pitch, so its reset shows from the next step,
    // while the height reset counts at once.
    if (bJustLanded) {
        body.fRelYPos = 0;
        body.fRelXAng = 0;
        body.fRelXAngVel = 0;
        height = 0;
    }
    qTransBodyRel.translation = vBodyOffset_init + Vector3(0, height, 0);
    qTransBodyAbs.translation = qTransMotorcycleBase.translation + baseRotation * vBodyOffset_init +
                                baseRotation * Vector3(0, height, 0);
    const Quat bodyOnBase = baseRotation.conjugate() * qTransBodyAbs.rotation;
    for (int index = 0; index < WHEEL_COUNT; ++index) {
        const CWheelGeom& geometry = pdWheelGeom[index];
        CWheel& wheel = pcWheel[index];
        // Fore-and-aft shift of a wheel radius tilted with the body; it is zero while the body is
        // level on its base.
        const double lowered = (bodyOnBase * Vector3(0, geometry.dRadius, 0)).z;
        wheel.qTransRel.translation =
            Vector3(geometry.dXPos, wheel.dGravelMem + wheel.dBumpOffset, geometry.dZPos + lowered);
    }
    const Vector3& increment = qTransMotorcycleBaseAbsIncr.translation;
    for (int index = 0; index < WHEEL_COUNT; ++index) {
        CWheel& wheel = pcWheel[index];
        wheel.qTrans.translation += increment;
        wheel.vContactPrev = wheel.vContact;
        wheel.vContact =
            wheel.qTrans.translation - qTransBodyAbs.rotation * Vector3(0, pdWheelGeom[index].dRadius, 0);
    }
    const Quat bodyInverse = qTransBodyAbs.rotation.conjugate();
    for (int index = 0; index < WHEEL_COUNT; ++index) {
        const CWheelGeom& geometry = pdWheelGeom[index];
        CWheel& wheel = pcWheel[index];
        wheel.fSuspZeroDiffPrev = wheel.fSuspZeroDiff;
        const Vector3 overWheel = qTransBodyAbs.rotation * Vector3(0, 0, geometry.dZPos - vBodyOffset_init.z);
        const Vector3 spring =
            bodyInverse * ((qTransBodyAbs.translation + overWheel) - wheel.qTrans.translation);
        // Spring length in the body's frame less its length at rest, positive when the body stands
        // higher. With an initial height of 0.5 and a radius of 0.3 the rest length is 0.2, so
        // 0.25 gives 0.05. The next step's suspension force reads this and the previous value.
        const double deflection = spring.y - (dBodyInitHeight - geometry.dRadius);
        wheel.fSuspZeroDiff = index == FRONT ? deflection * std::cos(dSteeringRakeAngle) : deflection;
    }
}

} // namespace kiv::mrl::addon
