// The free four-wheeler's sub-step (car frame, body, wheels), its take start and its wheel spin.
#include "4wheelerfree/CCarCamFree.h"

#include "common/RigMath.h"
#include "common/VehicleMath.h"

#include "kiv/util/CFilter.h"
#include "kiv/util/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

using util::CFilter;
using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;

namespace {

// The speed state never reaches 0, so a standing car still has a turning direction.
constexpr double slowestSpeed = 1e-8;

struct InputRow {
    const char* name;
    const char* description;
    bool binary;
    double responseFactor;
    double maximum;
};

// The constructor matches rows to inputs by position alone, so the rows must stay in the order of
// the input indexes.
constexpr std::array<InputRow, CCarCamFree::INPUT_COUNT> inputRows = {{
    {"Gas Pedal", "How strong and fast the engine is. 0.0 gives an instant velocity.", false, 0.01, 3.0},
    {"Reverse", "This input will make the vehicle go in reverse.", false, 1.0, 50.0},
    {"Turn (Right/Left)", "How much and how smoothly the wheels turn", false, 0.1, 0.7},
    {"Nitro", "How much and how fast the velocity will multiply", true, 0.02, 6.0},
    {"Brake", "Brakes as strong as possible until a full stop", true, 1.0, 0.04},
    {"Handbrake", "Locks the wheels and breaks to a full stop", true, 0.1, 1.0},
    {"Burnout", "Creates a burnout where the back wheel(s) spinn", true, 0.03, 3.0},
    {"Skidding", "How much skidding and how fast it applies", true, 0.1, 0.9},
    {"Gravel Shake Amplitude", "Gravel Shake Amplitude", true, 1.0, 0.05},
    {"External Force", "This input will apply a force in the direction of the 'ExternalForceMesh' direction",
     true, 1.0, 100.0},
}};

// One velocity-Verlet step of a body coordinate with its rate and last acceleration, held within
// ±limit, where the rate stops.
void verletStep(double& position, double& rate, double& acceleration, double newAcceleration, double limit,
                double h) {
    // The position moves with the old rate and acceleration, the rate with the mean of the old and
    // new accelerations. With h 0.1, rate 1, old acceleration 2 and new 4, the position gains 0.11
    // and the rate becomes 1.3.
    double next = position + h * rate + h * (0.5 * acceleration * h);
    if (std::abs(next) > limit) {
        next = std::copysign(limit, next);
    }
    position = next;
    const double previous = acceleration;
    acceleration = newAcceleration;
    // The exact comparison works because a clamped position was set to the limit itself. Without
    // the stop, the rate would go on growing while the body rests against its limit.
    rate = std::abs(next) == limit ? 0 : rate + 0.5 * previous * h + 0.5 * newAcceleration * h;
}

// A body of no mass or no inertia has no acceleration to follow: it rests in the car frame.
void holdStill(double& rate, double& acceleration) {
    rate = 0;
    acceleration = 0;
}

// The airborne decay per sub-step, never a growth: the factors pass 1 for sub-steps above
// 0.00375 s or a large saved neutralizer.
double decayFactor(double factor) {
    return std::min(factor, 1.0);
}

} // namespace

CCarCamFree::CCarCamFree() {
    for (int i = 0; i < INPUT_COUNT; ++i) {
        const InputRow& row = inputRows[static_cast<std::size_t>(i)];
        CInput& input = pcInput[static_cast<std::size_t>(i)];
        input.bBinary = row.binary;
        input.sName = row.name;
        input.sDescription = row.description;
        input.dResponseFactor = row.responseFactor;
        input.dMaximum = row.maximum;
    }
}

void CCarCamFree::fnResetFilteredInputValues() {
    for (CInput& input : pcInput) {
        input.dFilteredValue = 0;
    }
}

// Burnout and skid brake change response factors while they run, so these are put back first,
// while the flags and saved factors still hold the run's values. Only then is the state replaced.
void CCarCamFree::fnResetMotionState() {
    if (!bBurnoutOff) {
        pcInput[STEERING_WHEEL].dResponseFactor = dSavedTurnRespFact;
    }
    if (!bSkidBrakeReady) {
        pcInput[SKID_BREAK].dResponseFactor = dSkidBrakeSavedRespFact;
    }
    restoreBoostedSprings();
    // Assigns the motion-state base alone, so the settings held in the rest of the object survive
    // the reset.
    static_cast<CCarCamFreeMotionState&>(*this) = CCarCamFreeMotionState();
    for (CInput& input : pcInput) {
        input.dValue = 0;
        input.dFilteredValue = 0;
    }
}

// A spring plus a damper whose speed is the change of x over one sub-step, so h must not be 0.
// With k 100, c 2, x 0.1, xPrev 0.08 and h 0.01 the force is -10 - 4 = -14.
double CCarCamFree::fnCalcSuspForce(double k, double c, double x, double xPrev, double h, unsigned) {
    return -k * x - c * (x - xPrev) / h;
}

void CCarCamFree::keepSpeedAwayFromZero() {
    double& speed = pcInput[GAS_PEDAL].dFilteredValue;
    if (std::abs(speed) < slowestSpeed) {
        speed = speed < 0 ? -slowestSpeed : slowestSpeed;
    }
}

// The attach vectors do not hold a plain position: x is the wheel's radius, y its place along the
// car and z its place across it.
double CCarCamFree::meanWheelRadius() const {
    double sum = 0;
    for (const Vector3& wheel : pvWheelAttach) {
        sum += wheel.x;
    }
    return sum / WHEEL_COUNT;
}

// The turning pivot as a multiple of the front end's z; with dTurnPivotOffset 0 it lies on the rear
// axle.
double CCarCamFree::pivotOffset() const {
    return dTurnPivotOffset - pvWheelAttach[2].y / (dVehicleLength / 2);
}

double CCarCamFree::pivotZ() const {
    return pivotOffset() * fFrontEndZ;
}

TurningRadius CCarCamFree::turningGeometry() {
    fSteerAngleClamped = pcInput[STEERING_WHEEL].dFilteredValue;
    return calcTurningRadius(fSteerAngleClamped, pivotOffset(), fFrontEndZ, dVehicleLength);
}

// Turns each wheel to the yaw that fits its place relative to the pivot. A wheel exactly on the
// pivot's line is skipped and keeps both its angles. At the start the previous angle is set to the
// new one, so the first step sees no jump in steering.
void CCarCamFree::steerTheWheels(double dt, const TurningRadius& radius, double pivot, bool atStart) {
    const double distance = dt * fSpeed;
    const double arc = turningArc(distance, radius);
    for (int i = 0; i < WHEEL_COUNT; ++i) {
        CCarFreeWheel& wheel = pcWheel[static_cast<std::size_t>(i)];
        const Vector3& attach = pvWheelAttach[static_cast<std::size_t>(i)];
        if (attach.y == pivot) {
            continue;
        }
        const double angle = calcWheelYaw(wheel.fSteerAngle, attach.z, attach.y, pivot, arc, distance);
        wheel.fSteerAnglePrev = atStart ? angle : wheel.fSteerAngle;
        wheel.fSteerAngle = angle;
    }
}

void CCarCamFree::orientTheWheels() {
    for (CCarFreeWheel& wheel : pcWheel) {
        const WheelOrientation orientation =
            orientWheel(wheel.fSteerAngle, wheel.pfTotalPitch, qBodyRel, qTransCar.rotation);
        wheel.qSteer = orientation.yaw;
        wheel.qRotation = orientation.world;
    }
}

// The order matters: the speed is moved off zero before fSpeed is derived from it, and fFrontEndZ
// has to be set before the pivot and turning radius are worked out. Later sub-steps read that same
// fFrontEndZ.
void CCarCamFree::fnInitialize(double T) {
    keepSpeedAwayFromZero();
    fFrontEndZ = -0.5 * dVehicleLength;
    fSpeed = pcInput[GAS_PEDAL].dFilteredValue * dVehicleLength;
    steerTheWheels(T, turningGeometry(), pivotZ(), true);
    orientTheWheels();
    // The right wheels face outward.
    for (CCarFreeWheel& wheel : pcWheel) {
        if (wheel.vRelPos.x > 0) {
            wheel.qRotation = halfTurnAboutY * wheel.qRotation;
        }
    }
}

void CCarCamFree::fnMoveTheWheels(double) {
    const util::Matrix<double> orientation = qTransCar.rotation.getTransform();
    // A wheel this close to the pivot line is treated as lying on it: for a car of length 4 that
    // is within 0.004.
    const double slack = 0.001 * dVehicleLength;
    const VehicleRoll vehicle{Vector3(orientation.m[8], orientation.m[9], orientation.m[10]), fSpeed, slack,
                              bSkidBreakingOn};
    const double pivot = pivotZ();
    for (int i = 0; i < WHEEL_COUNT; ++i) {
        CCarFreeWheel& wheel = pcWheel[static_cast<std::size_t>(i)];
        const Vector3& attach = pvWheelAttach[static_cast<std::size_t>(i)];
        // vCenterPrev is where the wheel stood at the last call here, not at the last sub-step.
        // The roll thus gets the whole movement since then, however many sub-steps moved vCenter
        // meanwhile.
        const Vector3 previous = wheel.vCenterPrev;
        wheel.vCenterPrev = wheel.vCenter;
        const WheelRoll roll{wheel.fBottomTravel, attach.x, wheel.vCenter - previous,
                             std::abs(attach.y - pivot) <= slack};
        rollTheWheel(roll, vehicle, wheel.fPitchIncrement, wheel.pfTotalPitch);
    }
    orientTheWheels();
}

// Advances the car by one sub-step h; T serves only to scale the burnout's spin. On the ground the
// car is steered and moved through filters, in the air the stored increments are applied as they
// stand. The suspension forces use the compressions left by the previous sub-step, the body moves
// under them, and the placement at the end prepares the compressions for the next one.
void CCarCamFree::fnMoveCarOneStep(double T, double h) {
    keepSpeedAwayFromZero();
    qTransCarPrev = qTransCar;
    const double lever = cCarBody.fRelYPos + dBodyHeight + dVehicleLength / 6 - meanWheelRadius();
    fSpeed = pcInput[GAS_PEDAL].dFilteredValue * dVehicleLength;
    const TurningRadius radius = turningGeometry();
    const double pivot = pivotZ();

    double burnoutTorque = 0;
    if (bCarInTheAir) {
        qTransCar.rotation = qTransCarAbsIncr.rotation * qTransCar.rotation;
    } else {
        const double burnoutYaw =
            -pcInput[BURNOUT].dFilteredValue * pcInput[STEERING_WHEEL].dFilteredValue * h;
        double grip = 1;
        steerTheCar(h, radius, burnoutYaw, grip);
        burnoutTorque = applyBurnout(T, h);
        qTransCarAbsIncrPrev = qTransCarAbsIncr;
        qTransCarAbsIncr.rotation = aboutY(fCarLocalYawIncr);
        moveTheCar(h, pivot, burnoutYaw, grip);
    }

    // The increments are distances per sub-step, so their difference is divided by h twice: 0.10
    // followed by 0.11 at h 0.1 gives an acceleration of 1.
    vAccelerationAbs = (qTransCarAbsIncr.translation - qTransCarAbsIncrPrev.translation) / h / h;
    vAccelerationLocal = qTransCar.rotation.conjugate() * vAccelerationAbs;
    qTransCar.translation += qTransCarAbsIncr.translation;
    steerTheWheels(h, radius, pivot, false);
    calcSuspensionForces(h);
    moveTheBody(h, lever, burnoutTorque);
    placeTheBodyAndWheels();
}

// Under the skid brake the yaw and the target movement come from the values stored for it, and
// moveTheCar leaves that target in place. The grip goes back to the caller, which filters the
// movement with it.
void CCarCamFree::steerTheCar(double h, const TurningRadius& radius, double burnoutYaw, double& grip) {
    double yaw = 0;
    if (bSkidBreakingOn) {
        yaw = dSkidBrakeLocalYawIncr;
        vTargetPosIncr = vSkidBrakePosIncr;
    } else {
        yaw = turningArc(fSpeed * h, radius) + burnoutYaw;
    }
    grip = 1 - pcInput[SKIDDING].dFilteredValue;
    if (grip > 0.7) {
        CFilter::fnApplyLPFilter(grip, 1.0, 0.2, 0, h);
        if (grip > 0.99) {
            grip = 1;
        }
    }
    CFilter::fnApplyLPFilter(fCarLocalYawIncr, yaw, grip, 0, h);
}

void CCarCamFree::spinTheRearWheels(double angle) {
    pcWheel[2].pfTotalPitch += angle;
    pcWheel[3].pfTotalPitch += angle;
}

// The burnout's spin of the rear wheels and its pitch torque on the body.
double CCarCamFree::applyBurnout(double T, double h) {
    CInput& burnout = pcInput[BURNOUT];
    CInput& steering = pcInput[STEERING_WHEEL];
    // The spin is shared out over T: with T 0.04 and h 0.01 each sub-step adds a quarter of the
    // full angle.
    const double spinPerValue = -util::pi * 0.49 * h / T;
    if (burnout.dValue == 0) {
        dBurnoutRandom = 0;
        if (!bBurnoutOff) {
            bBurnoutOff = true;
            steering.dResponseFactor = dSavedTurnRespFact;
        }
        if (std::abs(burnout.dFilteredValue) > 0.001) {
            // A fade-out, never a growth: the factor per sub-step passes 1 for sub-steps below
            // 0.003 s or a saved factor above 1.
            burnout.dFilteredValue *= std::min(dBurnoutFadeoutFactor * innerStep / h, 1.0);
            spinTheRearWheels(burnout.dFilteredValue * spinPerValue);
        }
        return 0;
    }
    if (bBurnoutOff) {
        bBurnoutOff = false;
        // Saved once, on the first burnout sub-step, before the filter below starts pulling the
        // factor towards 0.05. Saving later would keep the lowered value for good.
        dSavedTurnRespFact = steering.dResponseFactor;
    }
    CFilter::fnApplyLPFilter(steering.dResponseFactor, 0.05, 0.1, 0, h);
    spinTheRearWheels(burnout.dFilteredValue * spinPerValue);
    dBurnoutRandom = cRandomSource.next() / static_cast<double>(RandomSource::maximum) * 20;
    const double L = dVehicleLength;
    // The fifth power makes strong kicks stand out: a random value of 10 gives only 1/32 of the
    // shake of 20. The added 1 leaves a steady tilt when the shake is 0.
    return (std::pow(dBurnoutRandom, 5) * dBurnoutShake + 1) * dBurnoutTiltForce * L * L / 46875;
}

void CCarCamFree::moveTheCar(double h, double pivot, double burnoutYaw, double grip) {
    const Quat& heading = qTransCar.rotation;
    if (!bSkidBreakingOn) {
        // The car turns about the pivot, so its origin swings sideways as well as driving along
        // -Z. A yaw of 0.01 with the pivot at 1.2 shifts it by about -0.012 across.
        vTargetPosIncr = heading * Vector3(-std::tan(fCarLocalYawIncr) * pivot, 0, -fSpeed * h);
    }
    // The burnout turns the car about its front axle.
    const Vector3 turned = aboutY(burnoutYaw) * Vector3(0, 0, -1);
    const double frontAxles = pvWheelAttach[0].y + pvWheelAttach[1].y;
    // Adds nothing when the burnout yaw is 0, as turned is then (0, 0, -1). The sum does not pile
    // up, since the target is assigned anew in each grounded sub-step.
    vTargetPosIncr +=
        heading * Vector3(frontAxles * turned.x, frontAxles * turned.y, frontAxles * (1 + turned.z));

    if (pcInput[SKIDDING].dValue == 0 || bSkidBreakingOn) {
        // After a skid the value climbs back from the grip stored in the other branch: first
        // towards the current grip, above 0.5 also towards 1, and past 0.99 it is set to 1 so that
        // the recovery ends.
        CFilter::fnApplyLPFilter(dWantedSkiddingValue, grip, dSkidRecoveryRespFact, 0, h);
        if (dWantedSkiddingValue > 0.5) {
            CFilter::fnApplyLPFilter(dWantedSkiddingValue, 1.0, 0.2, 0, h);
        }
        if (dWantedSkiddingValue > 0.99) {
            dWantedSkiddingValue = 1;
        }
        CFilter::fnApplyLPFilter(qTransCarAbsIncr.translation, vTargetPosIncr, dWantedSkiddingValue, 0, h);
    } else {
        CFilter::fnApplyLPFilter(qTransCarAbsIncr.translation, vTargetPosIncr, grip, 0, h);
        dWantedSkiddingValue = grip;
    }
    // heading refers to this same rotation, so the turn has to wait until the target has been
    // worked out.
    qTransCar.rotation = qTransCarAbsIncr.rotation * qTransCar.rotation;
}

void CCarCamFree::calcSuspensionForces(double h) {
    for (int i = 0; i < WHEEL_COUNT; ++i) {
        CCarFreeWheel& wheel = pcWheel[static_cast<std::size_t>(i)];
        const bool front = i < 2;
        const SpringDamper spring =
            heldSpring(front ? fStiffnessFront : fStiffnessBack, front ? fDampingFront : fDampingBack, h);
        wheel.fSuspForce =
            fnCalcSuspForce(spring.stiffness, spring.damping, wheel.fSuspZeroDiff, wheel.fSuspZeroDiff_prev, h, 1);
        if (wheel.bInAir || bLandingFrame) {
            wheel.fSuspForce = 0;
        }
    }
}

// Each spring heaves, pitches and rolls the body; each is held as if all four were as stiff as it,
// at the wheel that moves the body most.
SpringDamper CCarCamFree::heldSpring(double stiffness, double damping, double h) const {
    // Mass and inertia must be formed as in moveTheBody, or the limit would fit another body. With
    // fMass 4 and length 3 they are 100 and 150; a wheel at 1.2 along and 0.8 across then gives a
    // response of about 0.0239, taken four times.
    const double M = 25 * fMass;
    const double I = 2 * (M / 12) * dVehicleLength * dVehicleLength;
    if (!(M > 0) || !(I > 0)) {
        return {stiffness, damping};
    }
    double response = 0;
    for (const Vector3& attach : pvWheelAttach) {
        response = std::max(response, 1 / M + (attach.y * attach.y + attach.z * attach.z) / I);
    }
    return stableSpringDamper(stiffness, damping, WHEEL_COUNT * response, h);
}

// Heave, pitch and roll of the body from the springs, the car frame's acceleration, gravity, the
// external force and the burnout torque; in the air they decay.
void CCarCamFree::moveTheBody(double h, double lever, double burnoutTorque) {
    CCarFreeBody& body = cCarBody;
    if (bCarInTheAir) {
        // Springs and forces are left out while airborne. At h equal to innerStep the rates are
        // halved in each sub-step.
        const double positionDecay = decayFactor(h * dLandingNeutralizer / innerStep);
        const double rateDecay = decayFactor(0.5 * h / innerStep);
        body.fRelYVel *= rateDecay;
        body.fRelYPos *= positionDecay;
        body.fRelXAng *= positionDecay;
        body.fRelXAngVel *= rateDecay;
        body.fRelZAng *= positionDecay;
        body.fRelZAngVel *= rateDecay;
        return;
    }
    const double L = dVehicleLength;
    const double M = 25 * fMass;
    const double I = 2 * (M / 12) * L * L;
    const double ef = pcInput[EXTERNAL_FORCE].dFilteredValue;
    const Vector3& d = vExtForceDir;
    const Vector3& p = vExtForcePoint;
    double springs = 0;
    double pitchTorque = burnoutTorque;
    double rollTorque = 0;
    for (int i = 0; i < WHEEL_COUNT; ++i) {
        const double force = pcWheel[static_cast<std::size_t>(i)].fSuspForce;
        springs += force;
        pitchTorque += pvWheelAttach[static_cast<std::size_t>(i)].y * force;
        rollTorque -= pvWheelAttach[static_cast<std::size_t>(i)].z * force;
    }
    // Gravity is seen from the body as the last sub-step left it. When it points straight down the
    // body's own Y axis, its x and z are 0 and the weight neither pitches nor rolls the car.
    const Vector3 gravity = qTransBody.rotation.conjugate() * vGravityDir;
    const double weight = 0.25 * L * fGravity * M * lever;

    if (M == 0) {
        holdStill(body.fRelYVel, vAcceleration.y);
    } else {
        // There is no weight term here: gravity enters only through the lever, in pitch and roll.
        const double heave = M * vAccelerationLocal.y + L * ef * d.y + springs;
        const double heaveLimit = fRelMaxBumperLen * pvWheelAttach[0].x * 0.9;
        verletStep(body.fRelYPos, body.fRelYVel, vAcceleration.y, heave / M, heaveLimit, h);
    }
    if (I == 0) {
        holdStill(body.fRelXAngVel, vAcceleration.x);
        holdStill(body.fRelZAngVel, vAcceleration.z);
    } else {
        // The external force acts by its moment, the X part of p cross d here and the Z part for
        // the roll, scaled by the squared length.
        const double pitch = weight * gravity.z - M * vAccelerationLocal.z * lever -
                             (L * L * ef * (d.y * p.z - p.y * d.z) + pitchTorque);
        verletStep(body.fRelXAng, body.fRelXAngVel, vAcceleration.x, pitch / I, dMaximumForwardTiltAngle, h);
        const double roll = M * vAccelerationLocal.x * lever - weight * gravity.x -
                            (rollTorque + L * L * ef * (p.y * d.x - p.x * d.y));
        verletStep(body.fRelZAng, body.fRelZAngVel, vAcceleration.z, roll / I, dMaximumSideTiltAngle, h);
    }
}

void CCarCamFree::placeTheBodyAndWheels() {
    const CCarFreeBody& body = cCarBody;
    qBodyRel = aboutZ(body.fRelZAng) * aboutX(body.fRelXAng);
    qTransBody.rotation = qBodyRel * qTransCar.rotation;
    qTransBody.translation =
        qTransCar.translation + qTransBody.rotation * Vector3(0, body.fRelYPos + dBodyHeight, 0);
    const Quat toCar = qTransCar.rotation.conjugate();
    vBodyRelPos = toCar * (qTransBody.translation - qTransCar.translation);

    // Each turn serves all four wheels.
    const TurnEntries bodyInCar(toCar * qTransBody.rotation);
    const TurnEntries carTurn(qTransCar.rotation);
    const TurnEntries bodyTurn(qTransBody.rotation);
    const double roll = std::abs(std::sin(body.fRelZAng));
    for (int i = 0; i < WHEEL_COUNT; ++i) {
        CCarFreeWheel& wheel = pcWheel[static_cast<std::size_t>(i)];
        const Vector3& attach = pvWheelAttach[static_cast<std::size_t>(i)];
        const double r = attach.x;
        const double z = attach.y;
        const double x = attach.z;
        // The track widens as the body rolls; the wheel shifts with the pitch.
        const Vector3 shift = bodyInCar * Vector3(0, r, 0);
        // With the wheel 0.8 off the middle and a roll whose sine is 0.3, the track place becomes
        // 0.84. The height comes from the ground difference and the gravel, not from the body's
        // heave.
        wheel.vRelPos =
            Vector3(x + roll * x / 6, wheel.fWheelGroundNormalDiff + wheel.fGravelOffset, z + shift.z);
        wheel.vCenter = qTransCar.translation + carTurn * wheel.vRelPos;
        wheel.vBottomPrev = wheel.vBottom;
        wheel.vBottom = wheel.vCenter - bodyTurn * Vector3(0, r, 0);
        // Shifted once per sub-step, so the damper in calcSuspensionForces sees a change over
        // exactly one h.
        wheel.fSuspZeroDiff_prev = wheel.fSuspZeroDiff;
        wheel.fSuspZeroDiff = calcSpringCompression(qTransBody.translation, qTransBody.rotation, x, z,
                                                    wheel.vCenter, dBodyHeight, r);
    }
}

} // namespace kiv::mrl::addon
