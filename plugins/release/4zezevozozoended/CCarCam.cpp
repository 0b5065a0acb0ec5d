/*
 * Advances a four-wheeled car one frame at a time: fnMoveOneStep moves car, body and wheel
 * positions, then fnMoveTheWheels rolls the wheels over the distance covered. The frame step first
 * settles whether the car is airborne, lets the driver aids rewrite the filtered commands, then
 * splits the frame into short inner steps. Each inner step turns the commands into a displacement
 * and a yaw, tilts the sprung body and places the wheels. The increments kept in qTransCarAbsIncr
 * are per inner step, not per frame. Spring compression measured at the end of one inner step
 * drives the body in the next, so the order of calls matters.
 */
#include "4zezevozozoended/CCarCam.h"

#include "common/GripFilter.h"
#include "common/RigMath.h"
#include "common/VehicleMath.h"
#include "common/WheelModel.h"
#include "common/noise01.h"

#include "kiv/util/CFilter.h"
#include "kiv/util/MathConstants.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace kiv::mrl::addon {

using kiv::util::CFilter;
using Quat = kiv::util::Quat<double>;
using QTransform = kiv::util::QTransform<double>;
using Vector3 = kiv::util::Vector3<double>;

namespace {

using kiv::util::pi;
// Inner integration steps are at most this long.
constexpr double innerStepLimit = 0.003;

// Whole steps of 0.003 s in dt, held within int so no frame length makes the conversion undefined.
int wholeInnerSteps(double dt) {
    // The quotient is truncated, so once a whole step fits, the resulting step is 0.003 s or
    // slightly longer: 0.04 / 0.003 = 13.3 gives 13 steps of about 0.00308 s.
    const double steps = std::trunc(dt / innerStepLimit);
    // std::clamp would pass a NaN through, and converting that to int is undefined, so it is
    // caught first.
    if (std::isnan(steps)) {
        return 0;
    }
    return static_cast<int>(std::clamp(steps, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// One step of a body coordinate held within ±limit: position from the previous acceleration, rate
// from the mean of the previous and the new one; a coordinate that reaches its limit stops there.
void stepWithinLimit(double& position, double& rate, double& acceleration, double newAcceleration,
                     double limit, double h) {
    // With limit 0.1, position 0.09, rate 5, no acceleration and h 0.003, next is 0.105; it is cut
    // to 0.1 and the rate becomes 0.
    double next = position + h * rate + h * (0.5 * acceleration * h);
    if (next > limit) {
        next = limit;
    } else if (next < -limit) {
        next = -limit;
    }
    position = next;
    // The exact comparison works because a clamped next was assigned from limit itself. The new
    // acceleration is stored even at the stop, so the coordinate leaves the limit as soon as the
    // acceleration points inward.
    rate = std::abs(next) == limit ? 0 : rate + 0.5 * h * (acceleration + newAcceleration);
    acceleration = newAcceleration;
}

} // namespace

CCarCam::CInput::CInput(bool button, std::string inputName, std::string inputDescription,
                        double responseFactor, double maximum)
    : bButton(button), name(std::move(inputName)), description(std::move(inputDescription)),
      dResponseFactor(responseFactor), dMaximum(maximum) {}

// The entries must stay in the order of InputIndex, because pcInput is indexed by it; two swapped
// entries would still compile. The last two numbers of an entry are its response factor and its
// maximum.
CCarCam::CCarCam()
    : pcInput{{
          {false, "Gas Pedal (Forw/Backw)",
           "How strong and fast the engine is. 0.0 gives an instant velocity.", 0.01, 3.0},
          {false, "Steering Wheel (Right/Left)", "How much and how smoothly the wheels turn", 0.1, 0.7},
          {true, "Booster", "How much and how fast the velocity will multiply", 0.02, 6.0},
          {true, "ABS Brake", "Brakes as strong as possible until a full stop", 1.0, 0.03},
          {true, "Skidding", "How much skidding and how fast it applies", 0.1, 0.9},
          {true, "Skid Brake", "Locks the wheels", 0.1, 1.0},
          {true, "Gravel Shake Amplitude", "Gravel Shake Amplitude", 1.0, 0.05},
          {true, "Burnout", "Creates a burnout where the back wheel(s) spin", 0.03, 3.0},
          {true, "External Force",
           "This input will apply a force in the direction of the 'ExternalForceMesh' direction", 1.0, 100.0},
      }} {}

void CCarCam::fnResetMotionState() {
    // Assigning through the base reference replaces just the motion-state part, so members
    // inherited from CCarCamSettings are untouched. pcInput belongs to neither base and needs the
    // loop below.
    static_cast<CCarCamMotionState&>(*this) = CCarCamMotionState();
    for (CInput& input : pcInput) {
        input.dValue = 0;
        input.dFiltered = 0;
    }
}

double CCarCam::wheelRadius(int wheel) const {
    return vWheelGeom[wheel].radius * dWheelRadiusMult;
}

// Dimensionless; with dRelTurnBase 0 the turning centre lies on the back axle.
double CCarCam::turnBase() const {
    return dRelTurnBase - vWheelGeom[2].z / (dBodyLength * 0.5);
}

// Longitudinal position of the turning centre in car axes. With the factor fnInitialize sets, a
// body length of 4, back wheels at z 1.5 and dRelTurnBase 0, turnBase is -0.75 and the factor -2,
// giving 1.5, the back axle.
double CCarCam::turnCenter() const {
    return turnBase() * dTurnCenterFactor;
}

int CCarCam::fnCalcInnerStepLen(double dt) {
    const int steps = wholeInnerSteps(dt);
    dInnerStepLen = steps != 0 ? dt / steps : dt;
    return steps;
}

void CCarCam::fnMoveOneStep(double dt) {
    for (CWheel& wheel : pcWheel) {
        wheel.dPitchIncr = 0;
    }
    // Runs first because the skid brake and skidding aids read the airborne flags it sets. Like
    // fnReleaseSkidBrake, it still works with the dInnerStepLen of the previous frame, which is
    // the step length the stored increment was made with.
    fnCarInAir(dt);
    fnApplySkidBreak(dt);
    fnApplySkidding();
    fnFilterInputValues(dt);
    // The booster and then the ABS brake overwrite the filtered gas, so they have to follow the
    // filters; the brake comes last and therefore wins over the booster.
    fnApplyBooster(dt);
    fnApplyABSBreak(dt);
    fnAddGravelVibrations(dt, 1);
    // The ballistic branch of the inner step leaves the increment alone, so this copy makes its
    // acceleration zero. On the ground fnCalcTargetPosIncr refreshes the copy in each inner step.
    qTransCarAbsIncrPrev = qTransCarAbsIncr;

    // The count comes from the division that made the step length: dividing dt by that length
    // again can fall just short of a whole number and lose a step.
    const int steps = fnCalcInnerStepLen(dt);
    // The filters and aids have already run at this point. A zero dt has to stop here, because the
    // inner step divides by its length.
    if (dt == 0 || steps < 0) {
        return;
    }
    const int count = steps == 0 ? 1 : steps;
    for (int i = 0; i < count; ++i) {
        fnMoveCarOneStep(dt, dInnerStepLen);
    }
}

CCarCam::TurningRadius CCarCam::fnCalcTurningRadius() {
    // Works on a copy, so the filtered command itself is not changed; dSteeringAngle takes the
    // copy as it stands after the call.
    double steering = pcInput[STEERING_WHEEL].dFiltered;
    const TurningRadius radius = calcTurningRadius(steering, turnBase(), dTurnCenterFactor, dBodyLength);
    dSteeringAngle = steering;
    return radius;
}

// Yaw of one inner step along the turning circle.
double CCarCam::yawIncrement(double h, const TurningRadius& radius) const {
    return turningArc(h * dVelocity, radius);
}

// All four wheels are given the same turning centre and arc, so they steer around one common
// point. The old yaw is saved before it is replaced.
void CCarCam::fnCalcWheelYaws(double h, const TurningRadius& radius) {
    const double center = turnCenter();
    const double arc = yawIncrement(h, radius);
    for (int i = 0; i < WHEEL_COUNT; ++i) {
        CWheel& wheel = pcWheel[i];
        const CWheelGeometry& geometry = vWheelGeom[i];
        wheel.dYawPrev = wheel.dYaw;
        wheel.dYaw = calcWheelYaw(wheel.dYaw, geometry.x, geometry.z, center, arc, h * dVelocity);
    }
}

void CCarCam::keepGasAwayFromZero() {
    double& gas = pcInput[GAS_PEDAL].dFiltered;
    gas = heldAwayFromZero(gas);
}

QTransform CCarCam::getTransCarAbs() const {
    return QTransform(cCarBody.vBodyPos, cCarBody.qBody);
}

// Roll after pitch, from the body's current angles.
Quat CCarCam::bodyRotationInCar() const {
    return aboutZ(cCarBody.fRelZAng) * aboutX(cCarBody.fRelXAng);
}

// Inverse of fnUpdateBodyPose: it takes the body's height offset back out of the position and
// cancels the body's tilt from the rotation. Both functions must use the same offset and the same
// multiplication order, or setTransCarAbs would no longer give back the pose it was handed.
QTransform CCarCam::carReferenceOf(const QTransform& bodyPose) const {
    return QTransform(bodyPose.translation -
                          bodyPose.rotation * Vector3(0, cCarBody.fRelYPos + dBodyOffset, 0),
                      bodyRotationInCar().conjugate() * bodyPose.rotation);
}

void CCarCam::setTransCarAbs(const QTransform& bodyPose) {
    const QTransform car = carReferenceOf(bodyPose);
    vPosition = car.translation;
    qOrientation = car.rotation;
    fnUpdateBodyPose();
}

void CCarCam::fnInitialize(const QTransform& start, const QTransform& previous, double stepLength) {
    // Needed before the first frame, because fnCarInAir reads dInnerStepLen before fnMoveOneStep
    // computes it.
    fnCalcInnerStepLen(stepLength);
    setTransCarAbs(start);
    // Both poses are converted with the same current body height and tilt, so their difference is
    // the motion of the car alone.
    qTransCarAbsPrev = carReferenceOf(previous);

    const TurningRadius radius = fnCalcTurningRadius();
    keepGasAwayFromZero();
    dTurnCenterFactor = -dBodyLength * 0.5;
    dVelocity = pcInput[GAS_PEDAL].dFiltered * dBodyLength;

    fnCalcWheelYaws(stepLength, radius);
    // The half turn mirrors the right-hand wheel meshes once; later frames rebuild the rotations
    // without it.
    for (int i = 0; i < WHEEL_COUNT; ++i) {
        CWheel& wheel = pcWheel[i];
        // fnCalcWheelYaws has just stored the older yaw here; overwriting it starts the take
        // without a change of wheel yaw.
        wheel.dYawPrev = wheel.dYaw;
        fnOrientWheel(wheel);
        if (vWheelGeom[i].x > 0) {
            wheel.qWorld = halfTurnAboutY * wheel.qWorld;
        }
    }
}

void CCarCam::fnMoveCarOneStep(double dt, double h) {
    keepGasAwayFromZero();
    // Overwritten in each inner step, so after a frame it holds the pose before the last one.
    // fnPressSkidBrake measures the turn of a single inner step from it.
    qTransCarAbsPrev = QTransform(vPosition, qOrientation);
    double radiusSum = 0;
    for (int i = 0; i < WHEEL_COUNT; ++i) {
        radiusSum += wheelRadius(i);
    }
    // Lever arm for the tilting torques in fnMoveBody: body height plus a sixth of the body
    // length, less the mean wheel radius. Height 0.5, length 3 and radii of 0.3 give 0.5 + 0.5 -
    // 0.3 = 0.7.
    const double pivot = cCarBody.fRelYPos + dBodyOffset + (dBodyLength / 3) * 0.5 - 0.25 * radiusSum;
    dVelocity = pcInput[GAS_PEDAL].dFiltered * dBodyLength;
    const TurningRadius radius = fnCalcTurningRadius();

    double burnoutTorque = 0;
    if (bCarInTheAir && bGravityOn) {
        // Ballistic: keep turning as at take-off.
        qOrientation = qTransCarAbsIncr.rotation * qOrientation;
    } else {
        const double burnoutYaw = -pcInput[BURNOUT].dFiltered * pcInput[STEERING_WHEEL].dFiltered * h;
        // The yaw must be known before the target displacement, which is derived from it, and the
        // traction then pulls the real displacement toward that target.
        const double gripFactor = fnSteerCar(h, radius, burnoutYaw);
        burnoutTorque = fnApplyBurnout(dt, h);
        fnCalcTargetPosIncr(h, burnoutYaw);
        fnApplyTraction(h, gripFactor);
    }

    // Second difference of the displacement: going from 0.0300 to 0.0303 in steps of 0.003 s is
    // 0.0003 / 0.000009, about 33. The local form uses the heading already turned by this step.
    vAccelerationWorld = (qTransCarAbsIncr.translation - qTransCarAbsIncrPrev.translation) / h / h;
    vAcceleration = qOrientation.conjugate() * vAccelerationWorld;
    vPosition += qTransCarAbsIncr.translation;

    fnCalcWheelYaws(h, radius);
    // Body first, since the wheels are placed with its tilt; compression last, since it compares
    // the new body pose with the new wheel positions.
    fnMoveBody(h, pivot, burnoutTorque);
    fnUpdateBodyPose();
    fnPlaceWheels();
    fnCalcSpringCompression();
}

// Sets the yaw of this inner step and returns the grip factor (1 without skidding) that the
// traction uses too.
double CCarCam::fnSteerCar(double h, const TurningRadius& radius, double burnoutYaw) {
    // While the skid brake locks the wheels, steering has no say and its decaying yaw is the whole
    // target. After the release, what is left of that yaw adds to the steering until it has faded.
    double target = dSkidBrakeLocalYawIncr;
    if (!bSkidBreakingOn) {
        target += yawIncrement(h, radius) + burnoutYaw;
    }
    const double grip = gripOf(pcInput[SKIDDING].dFiltered, h);
    CFilter::fnApplyLPFilter(fCarLocalYawIncr, target, grip, 0, h);
    return grip;
}

// Spins the back wheels and shakes the body while the burnout is on; returns the tilting torque.
double CCarCam::fnApplyBurnout(double dt, double h) {
    CInput& burnout = pcInput[BURNOUT];
    double& steeringResponse = pcInput[STEERING_WHEEL].dResponseFactor;
    if (burnout.dFiltered <= 0.001) {
        dBurnoutNoise = 0;
        // bBurnoutIdle makes the steering response factor be saved once on entry and restored once
        // on exit. Saving it in each step would store the value already altered below.
        if (!bBurnoutIdle) {
            bBurnoutIdle = true;
            steeringResponse = dSavedSteeringRespFact;
        }
        return 0;
    }
    if (bBurnoutIdle) {
        bBurnoutIdle = false;
        dSavedSteeringRespFact = steeringResponse;
    }
    if (burnout.dValue == 0) {
        // Fades by the same factor in each inner step: with a factor of 0.9, 13 steps take 3.0
        // down to about 0.76.
        burnout.dFiltered = dBurnoutFadeoutFactor * dInnerStepLen / h * burnout.dFiltered;
    } else {
        CFilter::fnApplyLPFilter(steeringResponse, 0.05, 0.1, 0, h);
    }
    // The share h / dt makes the spin of a frame independent of the number of inner steps: a
    // filtered value of 1 adds about -1.54 in all, or -0.118 in each of 13 steps.
    const double spin = -burnout.dFiltered * pi * 0.49 * h / dt;
    pcWheel[2].pfTotalPitch += spin;
    pcWheel[3].pfTotalPitch += spin;
    dBurnoutNoise = noise01(randomValue_burnout) * 20;
    // The fifth power leaves small noise without effect and lets peaks dominate: 0.5 gives 0.03, 2
    // gives 32. Without shake the factor is 1 and the steady tilt remains.
    return (dBurnoutShake * std::pow(dBurnoutNoise, 5) + 1) *
           (burnout.dFiltered * dBurnoutTiltForce * dBodyLength * dBodyLength / 46875);
}

void CCarCam::fnCalcTargetPosIncr(double h, double burnoutYaw) {
    qTransCarAbsIncrPrev = qTransCarAbsIncr;
    qTransCarAbsIncr.rotation = aboutY(fCarLocalYawIncr);
    if (bSkidBreakingOn) {
        vTargetPosIncr = vSkidBrakePosIncr;
    } else {
        // The car reference lies turnCenter() away from the point the car turns about, so a yaw
        // also shifts it sideways. A centre of 1.5 and a yaw of 0.01 give about -0.015 in x; a
        // velocity of 10 and h of 0.003 give -0.03 in z.
        const Vector3 local(-std::tan(fCarLocalYawIncr) * turnCenter(), 0, -dVelocity * h);
        vTargetPosIncr = qOrientation * local;
    }
    // The burnout swings the front around the back axle.
    const Vector3 swing = aboutY(burnoutYaw) * Vector3(0, 0, -1);
    // The sum of both front wheel positions, not their mean. With front wheels at -1.5 and back
    // wheels at 1.5 it is -3, the full distance between the axles. Without burnout yaw the swing
    // is (0, 0, -1) and the added term vanishes.
    const double frontAxle = vWheelGeom[0].z + vWheelGeom[1].z;
    vTargetPosIncr +=
        qOrientation * Vector3(frontAxle * swing.x, frontAxle * swing.y, frontAxle * (swing.z + 1));
}

void CCarCam::fnApplyTraction(double h, double gripFactor) {
    Vector3& translation = qTransCarAbsIncr.translation;
    if (pcInput[SKIDDING].dValue == 0 || bSkidBreakingOnDisableFeatures) {
        double release = dSkiddingReleaseRespFact;
        if (bSkidBrakeFading) {
            release *= dSkidBrakeStopFactor;
        }
        // After a skid the traction returns gradually: first toward the grip factor at the release
        // rate, with an extra pull toward 1 once past 0.5. The snap at 0.99 ends an approach that
        // would otherwise drag on.
        CFilter::fnApplyLPFilter(dTractionResponse, gripFactor, release, 0, h);
        if (dTractionResponse > 0.5) {
            CFilter::fnApplyLPFilter(dTractionResponse, 1.0, 0.2, 0, h);
        }
        if (dTractionResponse > 0.99) {
            dTractionResponse = 1;
        }
        if (!bInAirFeaturesOff) {
            CFilter::fnApplyLPFilter(translation, vTargetPosIncr, dTractionResponse, 0, h);
        }
    } else {
        if (!bInAirFeaturesOff) {
            CFilter::fnApplyLPFilter(translation, vTargetPosIncr, gripFactor, 0, h);
        }
        // Keeps the traction response in step with the skid, so the release starts from the grip
        // the car has now.
        dTractionResponse = gripFactor;
    }
    // The heading turns after the target displacement was computed, so that displacement refers to
    // the heading at the start of the step.
    qOrientation = aboutY(fCarLocalYawIncr) * qOrientation;
}

double CCarCam::fnCalcSuspForce(double h, double x, double xPrev, double k, double c, double& integral,
                                double limit, int n) {
    const double subStep = h / n;
    const double compression = x / n;
    const double previous = xPrev / n;
    // With n = 1 this is -k * x - c * (x - xPrev) / h: k 100, c 5, x 0.02, xPrev 0.0197 and h
    // 0.003 give -2 - 0.5 = -2.5. n divides here and must be at least 1.
    const double force = -k * compression - c * (compression - previous) / subStep;
    for (int i = 0; i < n; ++i) {
        integral += compression * subStep;
        if (integral > limit) {
            integral = limit;
        } else if (integral < -limit) {
            integral = -limit;
        }
    }
    return n * force;
}

// Each spring heaves, pitches and rolls the body; each is held as if all four were as stiff as it,
// at the wheel that moves the body most.
SpringDamper CCarCam::heldSpring(double stiffness, double damping, double mass, double inertia, double h) const {
    // A body length of 0 gives no inertia to divide by, so the settings pass unchanged; the
    // negated test catches NaN too.
    if (!(inertia > 0)) {
        return {stiffness, damping};
    }
    double response = 0;
    for (const CWheelGeometry& geometry : vWheelGeom) {
        // Acceleration at the wheel per unit of force. Mass 25, inertia 66.7 and a wheel at x
        // 0.75, z 1.5 give 0.04 + 0.042 = 0.082, which is multiplied by four for the limit.
        response = std::max(response, 1 / mass + (geometry.x * geometry.x + geometry.z * geometry.z) / inertia);
    }
    return stableSpringDamper(stiffness, damping, WHEEL_COUNT * response, h);
}

void CCarCam::fnMoveBody(double h, double pivot, double burnoutTorque) {
    // A negative mass would turn the springs into pushers; it is held to the floor like 0.
    const double mass = std::max(25 * dMassMult, minimumDivisor);
    const double inertia = (mass / 12 + mass / 12) * dBodyLength * dBodyLength;
    const double gravity = 10 * fGravity;
    const double length = dBodyLength;
    const double force = pcInput[EXTERNAL_FORCE].dFiltered;
    const Vector3& e = vExtForceDir;
    const Vector3& r = vExtForceArm;

    double springForce = 0;
    double pitchTorque = burnoutTorque;
    double rollTorque = 0;
    for (int i = 0; i < WHEEL_COUNT; ++i) {
        CWheel& wheel = pcWheel[i];
        const bool front = i < 2;
        const SpringDamper spring = heldSpring(front ? fStiffnessFront : fStiffnessBack,
                                               front ? fDampingFront : fDampingBack, mass, inertia, h);
        wheel.dSuspForce = fnCalcSuspForce(h, wheel.fSuspZeroDiff, wheel.fSuspZeroDiff_prev, spring.stiffness,
                                           spring.damping, wheel.dSuspIntegral, 10 * mass, 1);
        springForce += wheel.dSuspForce;
        pitchTorque += wheel.dSuspForce * vWheelGeom[i].z;
        rollTorque -= wheel.dSuspForce * vWheelGeom[i].x;
    }

    CCarBody& body = cCarBody;
    // The spring forces above are still stored on the wheels, but they do not move an airborne
    // body. The rates halve with each inner step.
    if (bCarInTheAir) {
        // Airborne, the body eases back to rest by the same factors every inner step.
        const double positionFactor = dLandingNeutralizer * h / dInnerStepLen;
        const double rateFactor = 0.5 * h / dInnerStepLen;
        body.fRelYPos *= positionFactor;
        body.fRelYVel *= rateFactor;
        body.fRelXAng *= positionFactor;
        body.fRelXAngVel *= rateFactor;
        body.fRelZAng *= positionFactor;
        body.fRelZAngVel *= rateFactor;
        return;
    }

    const Vector3 localGravity = body.qBody.conjugate() * vGravityDir;
    // Gravity has no part in the heave; it acts below as a torque, through its component along the
    // tilted body's axes. The external force is scaled by the body length, and its torque by the
    // square, because the arm is scaled as well.
    const double heave = (mass * vAcceleration.y + springForce + length * force * e.y) / mass;
    stepWithinLimit(body.fRelYPos, body.fRelYVel, body.dBodyYAcc, heave,
                    fRelMaxBumperLen * wheelRadius(0) * 0.9, h);

    // Speeding up forward makes vAcceleration.z negative and so pitches the body positively;
    // braking does the opposite. Mass 25, acceleration -5 and pivot 0.7 contribute 87.5 before the
    // division by the inertia.
    const double pitch =
        (length * gravity * mass * 0.25 * pivot * localGravity.z - mass * vAcceleration.z * pivot -
         (length * length * force * (e.y * r.z - e.z * r.y) + pitchTorque)) /
        inertia;
    stepWithinLimit(body.fRelXAng, body.fRelXAngVel, body.dBodyXAngAcc, pitch, dMaximumForwardTiltAngle, h);

    const double roll =
        (mass * vAcceleration.x * pivot - length * gravity * 0.25 * mass * pivot * localGravity.x -
         (length * length * force * (e.x * r.y - e.y * r.x) + rollTorque)) /
        inertia;
    stepWithinLimit(body.fRelZAng, body.fRelZAngVel, body.dBodyZAngAcc, roll, dMaximumSideTiltAngle, h);
}

// Rebuilds the derived pose from vPosition, qOrientation and the body's height and angles. It has
// to run after a change to any of them, before the pose is read.
void CCarCam::fnUpdateBodyPose() {
    CCarBody& body = cCarBody;
    body.qBodyRel = bodyRotationInCar();
    body.qBody = body.qBodyRel * qOrientation;
    body.vBodyPos = vPosition + body.qBody * Vector3(0, body.fRelYPos + dBodyOffset, 0);
    body.vBodyOffsetLocal = qOrientation.conjugate() * (body.vBodyPos - vPosition);
}

void CCarCam::fnPlaceWheels() {
    const Quat bodyInCar = qOrientation.conjugate() * cCarBody.qBody;
    // The absolute value spreads both sides outward whichever way the body rolls: a roll of 0.3
    // moves a wheel from x 0.75 to about 0.787.
    const double rollSpread = std::abs(std::sin(cCarBody.fRelZAng)) / 6;
    for (int i = 0; i < WHEEL_COUNT; ++i) {
        CWheel& wheel = pcWheel[i];
        const CWheelGeometry& geometry = vWheelGeom[i];
        const Vector3 spoke(0, wheelRadius(i), 0);
        const Vector3 tilted = bodyInCar * spoke;
        wheel.vLocalPos = Vector3(geometry.x + rollSpread * geometry.x,
                                  wheel.dGroundHeight + wheel.dGravelOffset, geometry.z + tilted.z);
        wheel.vWorldPos = vPosition + qOrientation * wheel.vLocalPos;
        wheel.vGroundPointPrev = wheel.vGroundPoint;
        wheel.vGroundPoint = wheel.vWorldPos - cCarBody.qBody * spoke;
    }
}

void CCarCam::fnCalcSpringCompression() {
    const CCarBody& body = cCarBody;
    for (int i = 0; i < WHEEL_COUNT; ++i) {
        CWheel& wheel = pcWheel[i];
        // Must run once per inner step. A second call would make the previous value equal to the
        // current one and remove the damping force.
        wheel.fSuspZeroDiff_prev = wheel.fSuspZeroDiff;
        wheel.fSuspZeroDiff =
            calcSpringCompression(body.vBodyPos, body.qBody, vWheelGeom[i].x, vWheelGeom[i].z,
                                  wheel.vWorldPos, dBodyOffset, wheelRadius(i));
    }
}

// Builds the rotation afresh from yaw and total pitch instead of adding to the old one, so changes
// made directly to qWorld last until the next call.
void CCarCam::fnOrientWheel(CWheel& wheel) {
    const WheelOrientation orientation =
        orientWheel(wheel.dYaw, wheel.pfTotalPitch, cCarBody.qBodyRel, qOrientation);
    wheel.qYaw = orientation.yaw;
    wheel.qWorld = orientation.world;
}

void CCarCam::fnMoveTheWheels() {
    const kiv::util::Matrix<double> orientation = qOrientation.getTransform();
    const double slack = dBodyLength * 0.001;
    const VehicleRoll vehicle{Vector3(orientation.m[8], orientation.m[9], orientation.m[10]), dVelocity,
                              slack, bSkidBreakingOnDisableFeatures};
    const double center = turnCenter();
    for (int i = 0; i < WHEEL_COUNT; ++i) {
        CWheel& wheel = pcWheel[i];
        // vWorldPosPrev is updated here, once per frame, so the wheel rolls over the displacement
        // of the whole frame rather than of the last inner step.
        const Vector3 previous = wheel.vWorldPosPrev;
        wheel.vWorldPosPrev = wheel.vWorldPos;
        const WheelRoll roll{wheel.dTravel, wheelRadius(i), wheel.vWorldPos - previous,
                             std::abs(vWheelGeom[i].z - center) <= slack};
        rollTheWheel(roll, vehicle, wheel.dPitchIncr, wheel.pfTotalPitch);
    }
    for (CWheel& wheel : pcWheel) {
        fnOrientWheel(wheel);
    }
}

void CCarCam::fnCarInAir(double dt) {
    for (const CWheel& wheel : pcWheel) {
        // One wheel on the ground is enough to end the flight. bJustLanded is true for the first
        // grounded frame after a flight and false again in the next.
        if (!wheel.bInTheAir) {
            bInAirFirstTime = true;
            bJustLanded = bCarInTheAir;
            bCarInTheAir = false;
            bInAirFeaturesOff = false;
            return;
        }
    }
    bCarInTheAir = true;
    if (bInAirFirstTime) {
        bInAirFirstTime = false;
        // Starting the filter memory at the take-off orientation avoids a jump in the first
        // airborne frame.
        qAirFilterMem = qOrientation;
    }

    const double length = dBodyLength;
    // Gravity adds to a displacement per inner step, hence the speed gained over dt is multiplied
    // by the step length. The limit below is a step's share of a frame's limit for the same
    // reason.
    const double fall = (bGravityOn ? 1 : 0) * dJumpGravity * dInnerStepLen * dt;
    Vector3& translation = qTransCarAbsIncr.translation;
    translation += vGravityDir * fall * length * 0.25;
    const double limit = dScaleRelMaxJumpVelocity * length * dInnerStepLen / dt;
    const double speed = translation.getLength();
    if (speed > limit) {
        translation *= limit / speed;
    }

    // Keep the three rotations in one hemisphere so the filters take the short way.
    auto distance = [](const Quat& a, const Quat& b) {
        return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) + std::abs(a.w - b.w);
    };
    if (qAirTarget.w < 0) {
        qAirTarget = -qAirTarget;
    }
    // A quaternion and its negative are the same rotation. (0, 0, 0, 1) and (0, 0, 0, -1) are
    // exactly 2 apart, so the comparison has to include 2.
    if (distance(qAirTarget, qAirFilterMem) >= 2) {
        qAirFilterMem = -qAirFilterMem;
    }
    if (distance(qAirFilterMem, qOrientation) >= 2) {
        qOrientation = -qOrientation;
    }
    // Two filters in a row: the memory follows the target and the car follows the memory, so the
    // righting motion sets in gently.
    CFilter::fnApplyLPFilter(qAirFilterMem, qAirTarget, dHorizontalRestoringFactor, 0, dt);
    CFilter::fnApplyLPFilter(qOrientation, qAirFilterMem, dHorizontalRestoringFactor, 0, dt);

    bInAirFeaturesOff = true;
    if (pcInput[SKIDDING].dValue + dSkiddingOffset < dLandingSkiddingFactor) {
        // Set during the flight so that fnApplyTraction starts from this grip at touchdown and
        // eases up from there.
        dTractionResponse = dLandingSkiddingFactor;
    }
}

} // namespace kiv::mrl::addon
