/*
 * Advances the two-wheeler by one frame from its inputs. fnInitialize derives speed and wheel
 * angles from the filtered inputs, then fnMoveOneStep runs once per frame: flight, skidding, input
 * filtering, boost, tilt brake and gravel come first, the inner steps next, the ABS brake last.
 * The stages talk through shared members, above all the filtered gas, which several of them
 * rewrite in turn, so their order is part of the result. The suspension likewise exists as
 * settings, effective values and a saved base from before a boost.
 */
#include "2wheelerext/CMotorcycleCam.h"

#include "common/InnerSteps.h"
#include "common/VehicleMath.h"

#include "kiv/util/CFilter.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using util::CFilter;

// Steering is held just short of a right angle, where its tangent would be infinite.
constexpr double steeringLimit = 1.5707649108683606;
// The tangent of steeringLimit, kept as a number so that a capped angle and its tangent stay a
// pair.
constexpr double steeringLimitTangent = 31830.98860774804;

// The starting values of one input, which the constructor copies into the CInput of the same
// index.
struct InputDefaults {
    const char* name;
    const char* description;
    bool acceptsBinary;
    double responseFactor;
    double maximum;
};

// The rows follow the order of the Input enum; moving one without the other would give an input
// the wrong label and limits.
const InputDefaults inputDefaults[CMotorcycleCam::INPUT_COUNT] = {
    {"Gas Pedal (Forw/Backw)",
     "How strong and fast the engine is. Maximum times the scale is the maximum velocity in system units per "
     "second.",
     false, 0.01, 15},
    {"Steering Wheel (Right/Left)", "How much and how smoothly the wheels turn", false, 0.2, 40},
    {"Booster", "How much and how fast the velocity will multiply", true, 0.003, 5},
    {"ABS Brake", "Brakes as strong as possible without skidding until a full stop", true, 1.0, 0.05},
    {"Skidding", "How much skidding and how fast it applies", true, 0.15, 0.9},
    {"Auto Brake", "", true, 1.0, 1.0},
    {"Gravel Shake Amplitude", "Gravel Shake Amplitude", true, 1.0, 0.05},
    {"Burnout", "Creates a burnout where the back wheel(s) spinn", true, 0.03, 3.0},
    {"External Force",
     "This input will apply a force in the direction of the 'ExternalForceMesh' direction. It can be used to "
     "simulate gear change together with the booster.",
     true, 1.0, 300},
};

// The gas and steering inputs in autonomous mode: the filtered raw input rides on the follow value
// that the frame step wrote into dFiltered, and dValue is made to leave it there.
void addAutonomousOffset(CMotorcycleCam::CInput& input, double& memory, double raw, double dt) {
    CFilter::fnApplyLPFilter(memory, raw * input.dMaximum, input.dResponseFactor, input.dFilterParam, dt);
    input.dFiltered += memory;
    // With a maximum of 40, a follow value of 10 and a memory of 2, dFiltered becomes 12 and
    // dValue 0.3. The caller's filter then aims at 40 * 0.3 = 12, where the value already is.
    input.dValue = input.dFiltered / heldAwayFromZero(input.dMaximum);
}

} // namespace

CMotorcycleCam::CMotorcycleCam() {
    for (int index = 0; index < INPUT_COUNT; ++index) {
        const InputDefaults& defaults = inputDefaults[index];
        pcInput[index].bAcceptsBinary = defaults.acceptsBinary;
        pcInput[index].sName = defaults.name;
        pcInput[index].sDescription = defaults.description;
        pcInput[index].dResponseFactor = defaults.responseFactor;
        pcInput[index].dMaximum = defaults.maximum;
    }
}

// Clears the filtered values but leaves the raw dValue of the inputs alone.
void CMotorcycleCam::fnResetFilteredInputValues() {
    for (CInput& input : pcInput) {
        input.dFiltered = 0;
    }
}

// Copies from a newly constructed instance, so the starting values stand in one place, the class
// definition. A new member that the motion changes has to be added to this list, or it carries
// over into the next take.
void CMotorcycleCam::fnResetMotionState() {
    const CMotorcycleCam fresh;
    vAcceleration = fresh.vAcceleration;
    dWantedSkiddingValue = fresh.dWantedSkiddingValue;
    vWantedTransIncr = fresh.vWantedTransIncr;
    qTransMotorcycleBase = fresh.qTransMotorcycleBase;
    vBaseAcceleration = fresh.vBaseAcceleration;
    vLocalAcceleration = fresh.vLocalAcceleration;
    dVelocity = fresh.dVelocity;
    dSteeringAngle = fresh.dSteeringAngle;
    fMotorcycleLocalYawIncr = fresh.fMotorcycleLocalYawIncr;
    dTurnRefZ = fresh.dTurnRefZ;
    dBaseFrontStiffness = fresh.dBaseFrontStiffness;
    dBaseRearStiffness = fresh.dBaseRearStiffness;
    dBaseFrontDamping = fresh.dBaseFrontDamping;
    dBaseRearDamping = fresh.dBaseRearDamping;
    dABSStepDecrement = fresh.dABSStepDecrement;
    bABSFirstStep = fresh.bABSFirstStep;
    dPrevSteeringValue = fresh.dPrevSteeringValue;
    fTiltAngle = fresh.fTiltAngle;
    qTilt = fresh.qTilt;
    bBoosterOn = fresh.bBoosterOn;
    bJustLanded = fresh.bJustLanded;
    bFullyAirborne = fresh.bFullyAirborne;
    bBurnoutReleased = fresh.bBurnoutReleased;
    bSkiddingOn = fresh.bSkiddingOn;
    bSkidInputReleased = fresh.bSkidInputReleased;
    fSkidWantedGasPedalValue = fresh.fSkidWantedGasPedalValue;
    bInAir = fresh.bInAir;
    bOnGround = fresh.bOnGround;
    qTransMotorcycleBaseAbsIncr = fresh.qTransMotorcycleBaseAbsIncr;
    qTransPrevAbsIncr = fresh.qTransPrevAbsIncr;
    qTransMotorcycleBasePrev = fresh.qTransMotorcycleBasePrev;
    vGravityDir = fresh.vGravityDir;
    qHorizontal = fresh.qHorizontal;
    qFlightFilter = fresh.qFlightFilter;
    bBoosterStiffened = fresh.bBoosterStiffened;
    dInputFilterMem = fresh.dInputFilterMem;
    dGasPedalInputFilterMem = fresh.dGasPedalInputFilterMem;
    // These become the construction values, not the user's settings, so
    // fnTakeSuspensionFromSettings has to run after this method where the settings should count.
    dFrontStiffnessEff = fresh.dFrontStiffnessEff;
    dFrontDampingEff = fresh.dFrontDampingEff;
    dRearStiffnessEff = fresh.dRearStiffnessEff;
    dRearDampingEff = fresh.dRearDampingEff;
    for (int index = 0; index < INPUT_COUNT; ++index) {
        pcInput[index].dValue = fresh.pcInput[index].dValue;
        pcInput[index].dFiltered = fresh.pcInput[index].dFiltered;
    }
    qTransBodyRel = fresh.qTransBodyRel;
    qTransBodyAbs = fresh.qTransBodyAbs;
    cMotorcycleBody = fresh.cMotorcycleBody;
    for (int wheel = 0; wheel < WHEEL_COUNT; ++wheel) {
        // The whole wheel is overwritten below, so its rest pose is carried around the assignment.
        const QTransform restPose = pcWheel[wheel].qTransRel_init;
        pcWheel[wheel] = fresh.pcWheel[wheel];
        pcWheel[wheel].qTransRel_init = restPose;
    }
}

void CMotorcycleCam::fnTakeSuspensionFromSettings() {
    dFrontStiffnessEff = dFrontStiffness;
    dFrontDampingEff = dFrontDamping;
    dRearStiffnessEff = dRearStiffness;
    dRearDampingEff = dRearDamping;
}

void CMotorcycleCam::fnEndBoost() {
    // Without a running boost the saved base may still be the 0 it was constructed with, and
    // restoring it would wipe out the suspension.
    if (bBoosterStiffened) {
        restoreBaseSuspension();
    }
    bBoosterStiffened = false;
    bBoosterOn = false;
}

double CMotorcycleCam::heldScale() const {
    return heldAwayFromZero(dVehicleScale);
}

// A multiplier of 1 gives a mass of 50.
double CMotorcycleCam::mass() const {
    return 50 * heldAwayFromZero(dMassMult);
}

double CMotorcycleCam::nextUniform() {
    return static_cast<double>(cRandom.next()) / RandomSource::maximum;
}

CMotorcycleCam::Steering CMotorcycleCam::limitedSteering() const {
    // The filtered steering value is in degrees: 40 becomes 0.698 radians with a tangent of 0.839.
    const double angle = pcInput[STEERING_WHEEL].dFiltered / 180 * pi;
    if (std::fabs(angle) > steeringLimit) {
        return {signOf(angle) * steeringLimit, signOf(angle) * steeringLimitTangent};
    }
    return {angle, std::tan(angle)};
}

// With the default reference at -1.375, no centre shift and a tangent of 0.839, the radius is
// about -1.64; its sign tells the side of the turn. Driving straight gives a huge finite radius,
// so that later arithmetic needs no infinity. A very tight turn is held at 1 percent of the
// vehicle scale, which keeps the radius off 0.
double CMotorcycleCam::turnRadius(double tangent) const {
    if (tangent == 0) {
        return -1e45;
    }
    const double scale = heldScale();
    double radius = dTurnRefZ * (1 - dTurnCenterShift) / tangent;
    if (std::fabs(radius) < 0.01 * std::fabs(scale)) {
        radius = signOf(radius) * 0.01 * std::fabs(scale);
    }
    if (std::fabs(radius) > 1e45) {
        radius = signOf(radius) * 1e45;
    }
    return radius;
}

// Needs the filtered inputs, the wheel geometry and the rest poses of the steering bars to be in
// place, since the starting angles and the steering axis are derived from them.
void CMotorcycleCam::fnInitialize(double dt) {
    const Steering steering = limitedSteering();
    double& gas = pcInput[GAS_PEDAL].dFiltered;
    // With the gas at exactly 0 the arc below would be 0 too, and a standing vehicle would start
    // with straight wheels whatever its steering.
    gas = heldAwayFromZero(gas);
    dSteeringAngle = steering.angle;
    dVelocity = gas * dVehicleScale;
    const double radius = turnRadius(steering.tangent);
    const double turnSign = radius < 0 ? -1 : 1;
    const double distance = std::sqrt(dTurnRefZ * dTurnRefZ + radius * radius);
    const double arc = dt * dVelocity / (distance * turnSign);
    // Half the distance driven over the tangent of half the arc: the radius whose chord has that
    // length. An arc of 0 means straight ahead and gets a very large radius instead of a division
    // by 0.
    const double wheelRadius = arc == 0 ? 1e16 : dVelocity * dt * 0.5 / std::tan(arc / 2);
    for (int index = 0; index < WHEEL_COUNT; ++index) {
        const CWheelGeom& geometry = pdWheelGeom[index];
        CWheel& wheel = pcWheel[index];
        // A wheel that lies on the turn's reference line keeps its angle. With no centre shift
        // that is the rear wheel, at position 0.
        if (geometry.dZPos != dTurnRefZ * dTurnCenterShift) {
            const double side = wheelRadius < 0 ? -1 : 1;
            // Multiplying both arguments by the side folds the result to within a quarter turn of
            // straight ahead. For 40 degrees of steering the radius is about -2.14, and the
            // default front wheel gets atan2(-1.375, 2.14), about -32.7 degrees.
            wheel.dSteer = std::atan2(-geometry.dZPos * side, (wheelRadius + geometry.dXPos) * side);
            wheel.dSteerPrev = wheel.dSteer;
        }
    }
    for (int index = 0; index < WHEEL_COUNT; ++index) {
        CWheel& wheel = pcWheel[index];
        // The product runs from the wheel outward: its roll, its steering, the body, then the
        // base. Another order would make the wheel roll about the wrong axle.
        wheel.qTrans.rotation = turnX(wheel.pfTotalPitch) * turnY(wheel.dSteer) * qTransBodyRel.rotation *
                                qTransMotorcycleBase.rotation;
    }
    qTilt = turnZ(fTiltAngle);
    vSteeringAxis =
        Vector3(mSteeringBarsRel_init.m[4], mSteeringBarsRel_init.m[5], mSteeringBarsRel_init.m[6]);
    vSteeringAxis.normalize();
    const Vector3 pivot = vSteeringPivot_init - vBodyOffset_init;
    // Removing the part of the pivot that runs along the axis leaves the perpendicular, whose
    // length is the distance of the axis. This needs the unit axis from above, and
    // fnCorrectSteeringBars builds on the result.
    dSteeringAxisDist = (pivot - pivot.dot(vSteeringAxis) * vSteeringAxis).getLength();
}

void CMotorcycleCam::fnMoveOneStep(double dt) {
    for (CWheel& wheel : pcWheel) {
        // fnCalcNewWheelRotations adds to the increment, so it has to start each frame at 0.
        wheel.dPitchIncr = 0;
    }
    // Comes first because it settles bInAir, which the skidding and booster stages read.
    fnMotorcycleInAir(dt);
    fnApplySkidBreak(dt);
    // Runs ahead of the filtering, so it sees the raw skidding value before its offset is added,
    // together with the filtered value of the previous frame.
    fnApplySkidding(dt);
    fnFilterInputValues(dt);
    fnApplyBooster(dt);
    // fnFilterInputValues has inverted this input by now: 1 means that the raw value was 0 and the
    // brake is off.
    if (pcInput[AUTO_BRAKE].dValue != 1.0) {
        double& gas = pcInput[GAS_PEDAL].dFiltered;
        const double maximum = heldAwayFromZero(dMaxTiltAngle) * pi / 180;
        // At the maximum tilt and beyond the brake stops the wheels; it never drives them backward.
        const double brake = std::min(std::pow(std::fabs(fTiltAngle) / maximum, dMaxTiltSharpness), 1.0);
        // At half the maximum tilt and a sharpness of 5 the brake is 0.5^5 = 0.031, so the gas is
        // drawn towards 97 percent of itself. At the maximum tilt it is drawn towards 0.
        CFilter::fnApplyLPFilter(gas, gas * (1 - brake), dAutoBrakeFactor, 1.0, dt);
    }
    fnAddGravelVibrations(dt, 0, 0, 1);
    const InnerSteps steps = innerStepsOf(dt, innerStepLength);
    for (int step = 0; step < steps.count; ++step) {
        fnMoveMotorcycleOneStep(dt, steps.length);
    }
    // Runs after the inner steps, so the braked gas counts from the next frame on.
    fnApplyABSBreak(dt);
}

// Shapes the raw values in place and then filters them towards dMaximum * dValue. The caller has
// to supply new raw values before every call: a second pass over the same ones would add the
// offsets twice and turn the auto brake back.
void CMotorcycleCam::fnFilterInputValues(double dt) {
    for (int index = 0; index < INPUT_COUNT; ++index) {
        CInput& input = pcInput[index];
        switch (index) {
        case GAS_PEDAL:
            if (bAutonomousMode) {
                addAutonomousOffset(input, dGasPedalInputFilterMem, input.dValue, dt);
            } else {
                // Cleared outside autonomous mode, so that the offset grows from 0 when the mode
                // is switched on.
                dGasPedalInputFilterMem = 0;
            }
            break;
        case STEERING_WHEEL: {
            // Already this frame's value, because GAS_PEDAL comes before STEERING_WHEEL in the
            // enum.
            const double gas = pcInput[GAS_PEDAL].dFiltered;
            const double reduction = dSpeedDependentTurnRadiusReductionFactor;
            // Fast driving weakens the steering: at a gas of 15 and a reduction of 0.15 the
            // divisor is 34.75, so full steering shrinks to 0.029, or 1.15 of 40 degrees.
            double value = input.dValue / (gas * gas * reduction + 1);
            // The change per frame is limited as well. At 24 fps, a gas of 15 and the default
            // settings it is 0.025 / 3.25, about 0.0077.
            const double limit = dt * dVelRelMaxSteeringChangeVel / (std::fabs(gas) * reduction + 1);
            if (std::fabs(value - dPrevSteeringValue) > limit) {
                value = value < dPrevSteeringValue ? dPrevSteeringValue - limit : dPrevSteeringValue + limit;
            }
            input.dValue = value;
            // The limited value is kept, not the requested one, so a sudden turn of the wheel is
            // spread over several frames.
            dPrevSteeringValue = value;
            if (bAutonomousMode) {
                addAutonomousOffset(input, dInputFilterMem, value, dt);
            } else {
                dInputFilterMem = 0;
            }
            break;
        }
        case SKIDDING:
            if (input.dValue != 1.0) {
                input.dValue += dSkiddingOffset;
                const double sideways = std::fabs(vLocalAcceleration.x) * dt / heldScale() /
                                        heldAwayFromZero(pcInput[GAS_PEDAL].dMaximum);
                if (sideways > dSkidAccelThreshold) {
                    // Adds up with the offset to a whole 1: a raw 0 with an offset of 0.1 becomes
                    // 0.1 + 0.9, so a hard enough sideways pull starts a full skid by itself.
                    input.dValue += 1 - dSkiddingOffset;
                }
            }
            break;
        case AUTO_BRAKE:
            input.dValue = input.dValue == 0 ? 1 : 0;
            break;
        case GRAVEL_SHAKE:
            // With the default offset of 0.5 the ground shakes at half amplitude even when the raw
            // input is 0.
            input.dValue += dGravelShakeOffset;
            break;
        case EXTERNAL_FORCE:
            input.dValue += dForceOffset;
            break;
        default:
            break;
        }
        CFilter::fnApplyLPFilter(input.dFiltered, input.dMaximum * input.dValue, input.dResponseFactor,
                                 input.dFilterParam, dt);
    }
}

void CMotorcycleCam::fnApplySkidBreak(double) {}

void CMotorcycleCam::fnAddRandomCurrBumpVibration(double) {}

void CMotorcycleCam::fnApplySkidding(double) {
    // In the air the skidding state stays as it was at take-off.
    if (bInAir) {
        return;
    }
    const CInput& skidding = pcInput[SKIDDING];
    if (skidding.dValue != 0) {
        bSkidInputReleased = false;
        bSkiddingOn = true;
        return;
    }
    bSkidInputReleased = true;
    // After the input is released the skid lasts until its filtered value has faded to 5 percent
    // of the maximum, 0.045 for the default of 0.9.
    bSkiddingOn = skidding.dFiltered / heldAwayFromZero(skidding.dMaximum) > 0.05;
}

void CMotorcycleCam::saveBaseSuspension() {
    dBaseFrontStiffness = dFrontStiffnessEff;
    dBaseRearStiffness = dRearStiffnessEff;
    dBaseFrontDamping = dFrontDampingEff;
    dBaseRearDamping = dRearDampingEff;
}

void CMotorcycleCam::restoreBaseSuspension() {
    dFrontStiffnessEff = dBaseFrontStiffness;
    dRearStiffnessEff = dBaseRearStiffness;
    dFrontDampingEff = dBaseFrontDamping;
    dRearDampingEff = dBaseRearDamping;
}

// Draws the gas towards the boosted maximum and adapts the suspension to the excess. Flight counts
// as a held booster. fnEndBoost has to close a take that ends while the suspension is still
// stiffened.
void CMotorcycleCam::fnApplyBooster(double dt) {
    const double gasMaximum = pcInput[GAS_PEDAL].dMaximum;
    const CInput& booster = pcInput[BOOSTER];
    double& gas = pcInput[GAS_PEDAL].dFiltered;
    double excess = 0;
    if (booster.dValue == 0 && !bInAir) {
        bBoosterOn = false;
        excess = gas - gasMaximum;
    } else {
        bBoosterOn = true;
        CFilter::fnApplyLPFilter(gas, booster.dMaximum * gasMaximum, booster.dResponseFactor, 1.0, dt);
        // In the air the full excess applies at once, without waiting for the gas: 5 * 15 - 15 =
        // 60 with the defaults. On the ground it grows with the filtered gas.
        excess = bInAir ? booster.dMaximum * gasMaximum - gasMaximum : gas - gasMaximum;
    }
    if (excess > 0.001 * gasMaximum) {
        // Gas beyond the maximum stiffens the suspension as the booster does, from the values it
        // had before, whether or not the booster is held.
        if (!bBoosterStiffened) {
            // Saved on the first stiffened frame alone. Saving again later would take the
            // stiffened values as the base, and the factor would compound from frame to frame.
            saveBaseSuspension();
        }
        bBoosterStiffened = true;
        // An excess of 60 at a multiplier of 0.1 gives a factor of 7: a stiffness of 7500 becomes
        // 52500, while a damping of 1000 becomes 2100 through the extra 0.3.
        const double factor = excess * dBoosterStiffnessMult + 1;
        dFrontStiffnessEff = dBaseFrontStiffness * factor;
        dRearStiffnessEff = dBaseRearStiffness * factor;
        dFrontDampingEff = dBaseFrontDamping * 0.3 * factor;
        dRearDampingEff = dBaseRearDamping * 0.3 * factor;
    } else {
        if (bBoosterStiffened) {
            restoreBaseSuspension();
        }
        bBoosterStiffened = false;
    }
    anFrontStiffness.set(dt, dFrontStiffnessEff);
    anFrontDamping.set(dt, dFrontDampingEff);
    anRearStiffness.set(dt, dRearStiffnessEff);
    anRearDamping.set(dt, dRearDampingEff);
}

void CMotorcycleCam::fnApplyABSBreak(double dt) {
    const CInput& brake = pcInput[ABS_BRAKE];
    if (brake.dValue == 0) {
        bABSFirstStep = true;
        return;
    }
    double& gas = pcInput[GAS_PEDAL].dFiltered;
    if (bABSFirstStep) {
        bABSFirstStep = false;
        // Fixed on the first braked frame, so the brake takes off equal amounts instead of fading.
        // A gas of 15 at 24 fps with the default maximum of 0.05 loses about 0.895 per frame. The
        // 0.0001 keeps the division defined for a maximum of 0.
        dABSStepDecrement = 30 * dt * gas / (1 + 1 / (0.0001 + brake.dMaximum));
    }
    const double braked = gas - dABSStepDecrement;
    // The decrement has the sign of the gas at the start of braking, so backward driving is braked
    // too. Passing 0 counts as a full stop, or the brake would push the vehicle the other way.
    const bool crossed = dABSStepDecrement > 0 ? braked < 0 : braked > 0;
    gas = dABSStepDecrement == 0 || crossed ? 0 : braked;
}

void CMotorcycleCam::fnAddGravelVibrations(double dt, double, double, unsigned n) {
    const double strength = std::fabs(pcInput[GRAVEL_SHAKE].dFiltered);
    for (int index = 0; index < WHEEL_COUNT; ++index) {
        CWheel& wheel = pcWheel[index];
        if (strength > 1e-5) {
            const double draw = static_cast<double>(cRandom.next()) - 1073741823.5;
            // The offset grows with the root of the speed, so with one squaring, as the frame step
            // asks for, the shake before its limit grows in proportion to the speed.
            const double offset = draw * std::sqrt(std::fabs(dVelocity)) / RandomSource::maximum * strength;
            double magnitude = std::fabs(offset);
            // Each round squares the magnitude, which favours rare strong bumps: 0.1 becomes 0.01
            // after one round and 0.0001 after two. The sign is put back afterwards, since
            // squaring loses it.
            for (unsigned squaring = 0; squaring < n; ++squaring) {
                magnitude *= magnitude;
            }
            wheel.dGravelTarget = withinSuspensionTravel(signOf(offset) * magnitude, fRelMaxBumperLen,
                                                         pdWheelGeom[index].dRadius);
        } else {
            wheel.dGravelTarget = 0;
        }
    }
    for (CWheel& wheel : pcWheel) {
        // Filtered even when the target is 0, so the shake fades out after the input ends instead
        // of breaking off.
        CFilter::fnApplyLPFilter(wheel.dGravelMem, wheel.dGravelTarget, dGravelRoughness, 1.0, dt);
    }
}

// Uses the wheels' in-air flags to tell ground, take-off, flight and landing apart. Both wheels
// have to be down for the ground branch; a single raised wheel already counts as flight.
void CMotorcycleCam::fnMotorcycleInAir(double dt) {
    Quat& baseRotation = qTransMotorcycleBase.rotation;
    Vector3& increment = qTransMotorcycleBaseAbsIncr.translation;
    const bool frontInAir = pcWheel[FRONT].bWheelInAir;
    const bool rearInAir = pcWheel[REAR].bWheelInAir;
    if (!frontInAir && !rearInAir) {
        if (bInAir) {
            bJustLanded = true;
            CFilter::fnApplyLPFilter(baseRotation, qHorizontal, dLandingNeutralizer, 1.0, dt);
            // Dividing the movement of an inner step by its length gives a velocity, and the
            // conjugate turns it into the base's own axes. A movement of 0.03993 along negative z
            // gives 13.31, and a scale of 1.331 makes that a gas of 10, so the vehicle drives on
            // at its landing speed.
            const Vector3 flight = baseRotation.conjugate() * (increment / innerStepLength);
            pcInput[GAS_PEDAL].dFiltered = -flight.z / heldScale();
            if (pcInput[SKIDDING].dValue == 0) {
                dWantedSkiddingValue = dLandingSkiddingFactor;
            }
        } else {
            // bJustLanded thus holds for a single frame, because bInAir is already false at the
            // next call on the ground.
            bJustLanded = false;
        }
        bInAir = false;
        bOnGround = true;
        bFullyAirborne = false;
        return;
    }
    bInAir = true;
    if (bOnGround) {
        bOnGround = false;
        // The filter starts from the rotation at take-off, so the levelling begins without a jump.
        qFlightFilter = baseRotation;
    }
    const double fall = (bJumpingOn ? 1 : 0) * fGravity * 1.2 * innerStepLength * dt * 30;
    increment += vGravityDir * (fall * dVehicleScale * 0.25);
    const double limit = dVehicleScale * dScaleRelMaxJumpVelocity * innerStepLength / dt;
    const double length = increment.getLength();
    if (length > limit) {
        // Shortens the movement to the limit and keeps its direction.
        increment *= limit / length;
    }
    const auto difference = [](const Quat& a, const Quat& b) {
        return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) + std::fabs(a.w - b.w);
    };
    // A quaternion and its negative describe the same rotation, but filtering between opposite
    // signs would go the long way round. The signs are aligned in a chain, each to the one before,
    // so this order has to stay: horizontal, flight filter, base.
    if (qHorizontal.w < 0) {
        qHorizontal = Quat(-qHorizontal.x, -qHorizontal.y, -qHorizontal.z, -qHorizontal.w);
    }
    if (difference(qHorizontal, qFlightFilter) >= 2.0) {
        qFlightFilter = Quat(-qFlightFilter.x, -qFlightFilter.y, -qFlightFilter.z, -qFlightFilter.w);
    }
    if (difference(qFlightFilter, baseRotation) >= 2.0) {
        baseRotation = Quat(-baseRotation.x, -baseRotation.y, -baseRotation.z, -baseRotation.w);
    }
    // Two filters in a row: the flight filter approaches the horizontal and the base follows the
    // filter, so the levelling sets in gently.
    CFilter::fnApplyLPFilter(qFlightFilter, qHorizontal, dHorizontalRestoringFactor, 1.0, dt);
    CFilter::fnApplyLPFilter(baseRotation, qFlightFilter, dHorizontalRestoringFactor, 1.0, dt);
    const bool bothInAir = frontInAir && rearInAir;
    // After full flight the landing correction runs in every frame with one wheel down, since
    // bFullyAirborne is cleared once both wheels touch the ground.
    if (bFullyAirborne && !bothInAir) {
        CFilter::fnApplyLPFilter(baseRotation, qHorizontal, dLandingNeutralizer, 1.0, dt);
    } else if (!bFullyAirborne && bothInAir) {
        bFullyAirborne = true;
    }
}

void CMotorcycleCam::fnCalcNewWheelRotations(double) {
    const Matrix baseAxes = qTransMotorcycleBase.rotation.getTransform();
    const Vector3 forward(baseAxes.m[8], baseAxes.m[9], baseAxes.m[10]);
    for (int index = 0; index < WHEEL_COUNT; ++index) {
        CWheel& wheel = pcWheel[index];
        const Vector3 moved = wheel.qTrans.translation - wheel.qTransPrev.translation;
        // Stored here for the next call, so each call measures the movement since the one before.
        wheel.qTransPrev.translation = wheel.qTrans.translation;
        const double roll = wheel.dTravel / heldAwayFromZero(pdWheelGeom[index].dRadius);
        // Travel over radius is the roll in radians: 0.25289 of travel on the default wheel turns
        // it by 1. Its direction comes from the movement along the base's z axis.
        wheel.dPitchIncr += moved.dot(forward) >= 0 ? roll : -roll;
    }
    for (CWheel& wheel : pcWheel) {
        // Wrapped within a full turn, so the angle stays precise on long rides.
        wheel.pfTotalPitch = std::fmod(wheel.pfTotalPitch + wheel.dPitchIncr, 2 * pi);
    }
    const Quat bodyAndBase = qTransBodyRel.rotation * qTransMotorcycleBase.rotation;
    CWheel& front = pcWheel[FRONT];
    // The front wheel also takes the rest rotation of the steering bars, which the rear wheel does
    // not have.
    front.qTrans.rotation =
        turnX(front.pfTotalPitch) * turnY(front.dSteer) * qTransSteeringBarsRel_init.rotation * bodyAndBase;
    CWheel& rear = pcWheel[REAR];
    rear.qTrans.rotation = turnX(rear.pfTotalPitch) * turnY(rear.dSteer) * bodyAndBase;
}

// Returns a force against the displacement x and integrates x into the caller's acc, which is held
// within accLimit on both sides after each part. With n at 0 or below there is no force and acc
// stays as it was.
double CMotorcycleCam::fnCalcSuspForce(double, double h, double x, double xPrev, double, double, double k,
                                       double c, double, double& acc, double accLimit, int n) {
    if (n <= 0) {
        return 0;
    }
    double force = 0;
    for (int part = 0; part < n; ++part) {
        force += -k * x / n - c * (x / n - xPrev / n) / (h / n);
        acc += (x / n) * (h / n);
        acc = std::fmax(-accLimit, std::fmin(accLimit, acc));
    }
    return force;
}

// Pitches the body until the steering axis, at its fixed distance, runs through the front wheel's
// centre. It needs dSteeringAxisDist from fnInitialize and a wheel centre farther away than that
// distance, where the root below is real.
void CMotorcycleCam::fnCorrectSteeringBars(double) {
    const Quat bodyRotation = qTransBodyAbs.rotation;
    const Vector3 local = bodyRotation.conjugate() * pcWheel[FRONT].qTrans.translation;
    const double y = local.y - qTransBodyAbs.translation.y;
    const double z = local.z - qTransBodyAbs.translation.z;
    const double axisDistance = dSteeringAxisDist;
    const double slope = axisDistance / std::sqrt(y * y + z * z - axisDistance * axisDistance);
    // With y at 0, z at -5 and a distance of 3, the slope is 0.75 and the foot lies at (-2.4,
    // -3.2). Its length of 4 completes the 3-4-5 triangle, and its direction is the one the
    // steering axis has to take.
    const double footY = (slope * z + y) / (slope * slope + 1);
    const double footZ = z - slope * footY;
    const double footLength = std::sqrt(footY * footY + footZ * footZ);
    // A foot of length 0 has no direction, so the y axis stands in and no division by 0 occurs.
    const double normalY = footLength == 0 ? 1 : footY / footLength;
    const double normalZ = footLength == 0 ? 0 : footZ / footLength;
    const double angle = std::acos(-vSteeringAxis.y * normalY - vSteeringAxis.z * normalZ);
    // The arc cosine gives the size of the angle without a side, so the sign of y supplies it. The
    // correction adds to the pitch the body already has.
    cMotorcycleBody.fRelXAng += y >= 0 ? angle : -angle;
    qTransBodyRel.rotation = turnX(cMotorcycleBody.fRelXAng);
    // Rebuilt from the new relative rotation, so that the two body poses agree when the method
    // returns.
    qTransBodyAbs.rotation = qTransBodyRel.rotation * qTransMotorcycleBase.rotation;
}

} // namespace kiv::mrl::addon
