// The first half of every frame of the vehicle model: the nine raw inputs become filtered commands,
// and the driver aids (skid brake, skidding, booster, ABS brake, gravel shake) override them.
#include "4zezevozozoended/CCarCam.h"

#include "common/VehicleMath.h"
#include "common/noise01.h"

#include "kiv/util/CFilter.h"

#include <cmath>

namespace kiv::mrl::addon {

using kiv::util::CFilter;
using Quat = kiv::util::Quat<double>;
using Vector3 = kiv::util::Vector3<double>;

namespace {

int threeWaySign(double value) {
    return (value > 0) - (value < 0);
}

// y while it keeps the sign of s (zero counting as a sign of its own), else 0: a decay that would
// cross zero stops there.
double towardZero(double y, double s) {
    // With s = 1, 0.02 is kept while -0.01 becomes 0. With s = 0 the result is 0 for any y.
    return threeWaySign(y) == threeWaySign(s) ? y : 0;
}

void filterTowardRaw(CCarCam::CInput& input, double dt) {
    // The raw value is scaled by the maximum first: steering at 1 with a maximum of 0.7 heads for
    // 0.7.
    CFilter::fnApplyLPFilterNew(input.dFiltered, input.dValue * input.dMaximum, input.dResponseFactor, 0, dt);
}

} // namespace

// Raw values stay, so the next filter run builds the commands up again; fnResetMotionState clears
// both.
void CCarCam::fnResetFilteredInputValues() {
    for (CInput& input : pcInput) {
        input.dFiltered = 0;
    }
}

void CCarCam::fnFilterInputValues(double dt) {
    // Gas comes before steering because the steering is reduced by the gas value filtered in this
    // same frame.
    fnFilterGasPedal(dt);
    fnFilterSteeringWheel(dt);
    filterTowardRaw(pcInput[BOOSTER], dt);
    filterTowardRaw(pcInput[ABS_BRAKE], dt);
    fnFilterSkidding(dt);
    filterTowardRaw(pcInput[SKID_BRAKE], dt);
    // The offsets add to the raw value, so they build up until the tool writes the next one.
    pcInput[GRAVEL_SHAKE].dValue += dGravelShakeOffset;
    filterTowardRaw(pcInput[GRAVEL_SHAKE], dt);
    filterTowardRaw(pcInput[BURNOUT], dt);
    pcInput[EXTERNAL_FORCE].dValue += dForceOffset;
    filterTowardRaw(pcInput[EXTERNAL_FORCE], dt);
}

void CCarCam::fnFilterGasPedal(double dt) {
    CInput& gas = pcInput[GAS_PEDAL];
    double value = gas.dValue;
    if (bAutonomousMode) {
        // The user's pedal rides on top of what the follow mode wrote.
        CFilter::fnApplyLPFilter(dGasPedalInputFilterMem, value * gas.dMaximum, gas.dResponseFactor, 0, dt);
        gas.dFiltered += dGasPedalInputFilterMem;
        // Expressing the sum as a raw value makes the final filter aim at the value already
        // reached. The slope term below can still shift it.
        value = gas.dFiltered / heldAwayFromZero(gas.dMaximum);
    } else {
        // Clearing the memory lets a later switch to the follow mode start without an old pedal
        // contribution.
        dGasPedalInputFilterMem = 0;
    }
    // Skipped when the reverse pedal brakes, because fnApplyABSBreak reads gas.dValue as the pedal
    // and would take the sign of a slope for a press. With body length 4, gravity 1 and an axis
    // component of 0.1, the slope adds 0.4.
    if (!bUseReverseAsAbsBrake) {
        // The up component of the car's rear-pointing axis: downhill raises the speed command.
        value += dBodyLength * fGravity * qOrientation.getTransform().m[9];
    }
    // Limits how fast the pedal value may change, except when it is 0 or while the ABS brake or
    // booster was active in the previous frame. With a maximum rate of 3, dt 0.04 and a gas
    // maximum of 3, the value moves by 0.04 a frame and needs 25 frames from 0 to 1.
    if (value != 0 && bAbsFirstTime && !bBoosterOn) {
        const double rate = dGasPedalMaxRateOfChange * dt / heldAwayFromZero(gas.dMaximum);
        const double previous = dGasInputPrev;
        if (gas.dFiltered < gas.dMaximum * value && value - previous > rate) {
            value = previous + rate;
        }
        if (gas.dFiltered > gas.dMaximum * value && value - previous < -rate) {
            value = previous - rate;
        }
    }
    gas.dValue = value;
    dGasInputPrev = value;
    filterTowardRaw(gas, dt);
}

void CCarCam::fnFilterSteeringWheel(double dt) {
    CInput& steering = pcInput[STEERING_WHEEL];
    // Steering weakens with speed: filtered gas 3 and a factor of 0.5 divide it by 2.5. The added
    // 1 leaves it at full strength at standstill.
    double value = steering.dValue /
                   (std::abs(pcInput[GAS_PEDAL].dFiltered) * dSpeedDependentTurnRadiusReductionFactor + 1);
    steering.dValue = value;
    double changeRate = dVelRelMaxSteeringChangeVel;
    if (!bAutonomousMode && dWorldAvoidanceSphereRadius > 0) {
        value = fnWorldAvoidance(value);
    }
    if (value == 0) {
        // Letting go centres the wheels twice as fast.
        changeRate *= 2;
    }
    // A rate of 2 and dt of 0.04 allow a change of 0.08 per frame, or 0.16 when centring.
    const double maximumChange = dt * changeRate;
    if (std::abs(value - dSteeringInputPrev) > maximumChange) {
        value = dSteeringInputPrev + (value > dSteeringInputPrev ? maximumChange : -maximumChange);
    }
    if (dSteeringNoise > 0) {
        // Noise is added after the rate limit, which therefore does not smooth it, but the noisy
        // value becomes the starting point for the next frame's limit.
        value += (noise01(randomValue_steeringNoise) - 0.5) * std::sqrt(std::abs(dVelocity)) * dSteeringNoise;
    }
    steering.dValue = value;
    dSteeringInputPrev = value;
    if (bAutonomousMode) {
        CFilter::fnApplyLPFilter(dInputFilterMem, value * steering.dMaximum, steering.dResponseFactor, 0, dt);
        steering.dFiltered += dInputFilterMem;
        // Leaves the filtered value where the follow mode and the user put it.
        steering.dValue = steering.dFiltered / heldAwayFromZero(steering.dMaximum);
    } else {
        dInputFilterMem = 0;
    }
    filterTowardRaw(steering, dt);
}

// Outside the sphere, a car heading away from the world origin is steered back toward it.
double CCarCam::fnWorldAvoidance(double steering) const {
    const double distance = vPosition.getLength();
    // Because the caller requires a positive radius, passing this test also means the distance is
    // not 0 and can be divided by.
    if (!(distance > dWorldAvoidanceSphereRadius * dBodyLength)) {
        return steering;
    }
    const Vector3 outward = vPosition / distance;
    const kiv::util::Matrix<double> axes = qOrientation.getTransform();
    const double away = -(axes.m[8] * outward.x + axes.m[9] * outward.y + axes.m[10] * outward.z);
    if (away <= 0) {
        return steering;
    }
    const bool rightSideFacesOrigin =
        axes.m[0] * outward.x + axes.m[1] * outward.y + axes.m[2] * outward.z < 0;
    // The correction grows with how directly the car heads outward: 0 when driving across, 1 at an
    // away of 0.5, 2 when driving straight out. In that last case neither side faces the origin
    // and the car turns left.
    return rightSideFacesOrigin ? steering + 2 * away : steering - 2 * away;
}

void CCarCam::fnFilterSkidding(double dt) {
    CInput& skidding = pcInput[SKIDDING];
    const double value = skidding.dValue;
    // A fully pressed input is left as it is. Below that, the offset is added to the raw value,
    // and a result other than 0 makes fnApplyTraction use its skidding branch.
    if (value != 1) {
        skidding.dValue = value + dSkiddingOffset;
        // Sliding sideways hard enough skids by itself.
        const double lateral =
            std::abs(vAcceleration.x) * dt / dBodyLength / heldAwayFromZero(pcInput[GAS_PEDAL].dMaximum);
        if (dSkiddingReleaseThresh < lateral) {
            // The offset cancels, so the result is 1 plus the raw value: 0 becomes 1 and 0.5
            // becomes 1.5. The lateral acceleration tested is that of the last inner step of the
            // previous frame.
            skidding.dValue = (1 - dSkiddingOffset) + (value + dSkiddingOffset);
        }
    }
    filterTowardRaw(skidding, dt);
}

void CCarCam::fnApplySkidBreak(double dt) {
    // In flight and in the landing frame the whole brake state is left frozen, and a press takes
    // effect in the next grounded frame.
    if (bCarInTheAir || bJustLanded) {
        return;
    }
    CInput& skidBrake = pcInput[SKID_BRAKE];
    if (skidBrake.dValue <= 0) {
        if (!bSkidFirstTime) {
            fnReleaseSkidBrake();
        }
    } else {
        if (bSkidFirstTime) {
            fnPressSkidBrake(dt);
        }
        dTractionResponse = 1.0;
        // Repeated in each frame of braking, because the filters that run afterwards pull the
        // commands toward their raw values again.
        fnClearDrivingCommands();
    }
    // Read after the press or release above, so it reflects the change made in this frame.
    const bool braking = bSkidBreakingOn;
    const double maximum = skidBrake.dMaximum;
    bSkidBrakeFading = skidBrake.dFiltered / heldAwayFromZero(maximum) > 0.0001;
    if (!braking && !bSkidBrakeFading) {
        dSkidBrakeLocalYawIncr = 0;
        return;
    }
    // The braking is linear. At a maximum of 1, each frame of equal length removes 3 percent of
    // the displacement at the press, so the car stops after about 34 frames.
    const double decay = 0.001 * maximum * 30;
    if (braking) {
        vSkidBrakePosIncr -= vSkidBrakeStartVel * decay * dt;
    }
    // Equals the sign that fnPressSkidBrake gave the yaw increment, so the subtraction shrinks the
    // yaw and towardZero holds it at 0 once it would turn the other way.
    const double turnSign = iSkidBrakeSignB * iSkidBrakeSignA;
    dSkidBrakeLocalYawIncr =
        towardZero(dSkidBrakeLocalYawIncr -
                       dt * dSkidBrakeRotBrakeMult * turnSign * vSkidBrakeStartAngVel.getLength() * decay,
                   turnSign);
    // Braking past the start direction means the car has stopped.
    if (braking && vSkidBrakeStartVel.normalized().dot(vSkidBrakePosIncr) < 0) {
        vSkidBrakePosIncr = Vector3();
        dTractionResponse = 1.0;
        dSkidBrakeLocalYawIncr = 0;
        skidBrake.dValue = 0;
        fnClearDrivingCommands();
    }
}

// Hands the motion left at the release back to the gas, so the car rolls on instead of stopping.
void CCarCam::fnReleaseSkidBrake() {
    // A car the brake has already stopped has no motion to hand back. Otherwise traction restarts
    // at 0 and recovers in fnApplyTraction.
    if (vSkidBrakePosIncr != Vector3()) {
        dTractionResponse = 0;
        const Vector3 velocity = qOrientation.conjugate() * (qTransCarAbsIncr.translation / dInnerStepLen);
        pcInput[SKIDDING].dFiltered = 1.0;
        const double gas = pcInput[GAS_PEDAL].dValue;
        const bool gasPushesAlong = (gas < 0 && velocity.z > 0) || (gas > 0 && velocity.z < 0);
        // Only a pedal that pushes the way the car is rolling keeps speed. Rolling forward at 8
        // with body length 4, a pedal of 0.5 gives a filtered gas of 1, a held booster gives 2,
        // and a released pedal gives 0.
        const double share = gasPushesAlong ? std::abs(gas) : 0;
        double& gasFiltered = pcInput[GAS_PEDAL].dFiltered;
        if (pcInput[BOOSTER].dValue > 0 && velocity.z < 0) {
            gasFiltered = -velocity.z / dBodyLength;
        } else {
            gasFiltered = -velocity.z * share / dBodyLength;
        }
    }
    bSkidFirstTime = true;
    bSkidBreakingOn = false;
    // The steering filter continues from the skid's last yaw increment, so the turn does not jump
    // at the release.
    fCarLocalYawIncr = dSkidBrakeLocalYawIncr;
    bSkidBreakingOnDisableFeatures = false;
}

// Locks the wheels: translation and yaw decay from what they were at the press.
void CCarCam::fnPressSkidBrake(double dt) {
    bSkidFirstTime = false;
    bSkidBreakingOn = true;
    bSkidBreakingOnDisableFeatures = true;
    // The increment covers one inner step but is divided by the frame length. The multiplication
    // by dt below undoes this, so vSkidBrakePosIncr starts as exactly the displacement of one
    // inner step.
    vSkidBrakeStartVel = qTransCarAbsIncr.translation / dt;

    Quat turn = qOrientation * qTransCarAbsPrev.rotation.conjugate();
    // The negated quaternion is the same rotation with an angle of at most half a turn.
    if (turn.w < 0) {
        turn = -turn;
    }
    double angle = 0;
    double axisY = turn.y;
    // Rounding can push w slightly beyond 1, where acos gives NaN; the angle then stays 0. The
    // inner test avoids dividing by the sine of 0.
    if (std::abs(turn.w) <= 1) {
        angle = 2 * std::acos(turn.w);
        if (angle != 0) {
            axisY = turn.y / std::sin(angle / 2);
        }
    }
    vSkidBrakeStartAngVel = Vector3(0, axisY * angle / dt, 0);

    iSkidBrakeSignA = dVelocity >= 0 ? 1 : -1;
    const bool steeringRight = pcInput[STEERING_WHEEL].dFiltered > 0;
    iSkidBrakeSignB = steeringRight ? -1 : 1;
    vSkidBrakePosIncr = vSkidBrakeStartVel * dt;
    // Only the size of the measured turn is used; its direction comes from the driving direction
    // and the steering. Forward with right steering gives a negative yaw, and reversing flips it.
    const int yawSign = steeringRight ? -iSkidBrakeSignA : iSkidBrakeSignA;
    dSkidBrakeLocalYawIncr = yawSign * vSkidBrakeStartAngVel.getLength() * dt;
}

void CCarCam::fnClearDrivingCommands() {
    pcInput[GAS_PEDAL].dFiltered = 0;
    pcInput[SKIDDING].dFiltered = 0;
    pcInput[BURNOUT].dFiltered = 0;
    pcInput[BOOSTER].dFiltered = 0;
}

void CCarCam::fnApplySkidding() {
    // The skidding flags keep their last values in the air and while the skid brake is on.
    if (bInAirFeaturesOff || bSkidBreakingOnDisableFeatures) {
        return;
    }
    const CInput& skidding = pcInput[SKIDDING];
    if (skidding.dValue == 0) {
        bSkiddingReleased = true;
        // After the input is released the skid counts as on until the filtered value has dropped
        // to 5 percent of the maximum, 0.045 for a maximum of 0.9.
        if (skidding.dFiltered / heldAwayFromZero(skidding.dMaximum) <= 0.05) {
            bSkiddingOn = false;
            return;
        }
    } else {
        bSkiddingReleased = false;
    }
    bSkiddingOn = true;
}

void CCarCam::fnApplyBooster(double dt) {
    CInput& gas = pcInput[GAS_PEDAL];
    const CInput& booster = pcInput[BOOSTER];
    bBoosterOn = booster.dValue != 0 && !bSkidBreakingOnDisableFeatures;
    if (bBoosterOn) {
        // The target is the product of both maxima, 6 * 3 = 18 with the constructor's values. The
        // gas filter has already pulled the same value toward the pedal in this frame.
        CFilter::fnApplyLPFilter(gas.dFiltered, booster.dMaximum * gas.dMaximum, booster.dResponseFactor, 0,
                                 dt);
        const double excess = gas.dFiltered - gas.dMaximum;
        if (excess > gas.dMaximum * 0.001) {
            // Stiffer springs while the booster pushes beyond the normal top speed.
            bBoosterStiffened = true;
            // Scales the start values rather than the current ones, so repeated frames do not
            // compound: an excess of 3 and a multiplier of 0.1 give 1.3 in each frame.
            const double stiffening = excess * dBoosterStiffnessMult + 1;
            fStiffnessFront = fStiffnessFrontStart * stiffening;
            fStiffnessBack = fStiffnessBackStart * stiffening;
            fDampingFront = fDampingFrontStart * stiffening;
            fDampingBack = fDampingBackStart * stiffening;
            return;
        }
    }
    // The flag limits the restoring to one frame after stiffening, so stiffness values set later
    // are not overwritten.
    if (bBoosterStiffened) {
        fStiffnessFront = fStiffnessFrontStart;
        fStiffnessBack = fStiffnessBackStart;
        fDampingFront = fDampingFrontStart;
        fDampingBack = fDampingBackStart;
    }
    bBoosterStiffened = false;
}

void CCarCam::fnApplyABSBreak(double dt) {
    CInput& gas = pcInput[GAS_PEDAL];
    const CInput& absBrake = pcInput[ABS_BRAKE];
    const double pedal = gas.dValue;
    const double filtered = gas.dFiltered;
    bool braking = false;
    double rate = 0;
    if (absBrake.dValue > 0) {
        braking = true;
        rate = std::abs(absBrake.dValue * absBrake.dMaximum);
    } else if (bUseReverseAsAbsBrake) {
        if (!bIsReverseVelAbsBraking) {
            // Pedal against the motion: brake first; only a new press after the stop reverses.
            bIsReverseVelAbsBraking = (filtered < 0 && pedal > 0) || (filtered >= 0 && pedal < 0);
            braking = bIsReverseVelAbsBraking;
        } else {
            // Once begun, braking with the pedal lasts until the pedal returns to 0 or changes
            // sign, even after the car has stopped.
            const bool pedalFlipped = (pedal < 0 && dPrevGasInput >= 0) || (pedal >= 0 && dPrevGasInput < 0);
            bIsReverseVelAbsBraking = !(pedalFlipped || pedal == 0);
            braking = bIsReverseVelAbsBraking;
        }
        rate = std::abs(absBrake.dMaximum * pedal);
    }
    dPrevGasInput = pedal;
    if (!braking) {
        bAbsFirstTime = true;
        // Follows the speed while the brake is off, so that braking starts from the current value.
        dPrevGasFiltered = filtered;
        return;
    }
    if (bAbsFirstTime) {
        // Cleared for as long as braking lasts, which also switches off the rate limit in
        // fnFilterGasPedal.
        bAbsFirstTime = false;
        dAbsStartVel = filtered;
    }
    // Decays from the speed at the press and never crosses zero.
    const double braked = towardZero(dPrevGasFiltered - dt * dAbsStartVel * 30 * rate, dAbsStartVel);
    gas.dFiltered = braked;
    dPrevGasFiltered = braked;
}

void CCarCam::fnAddGravelVibrations(double dt, unsigned n) {
    const double amplitude = std::abs(pcInput[GRAVEL_SHAKE].dFiltered);
    for (int index = 0; index < WHEEL_COUNT; ++index) {
        CWheel& wheel = pcWheel[index];
        double target = 0;
        if (amplitude > 1e-5) {
            // Drawn anew for each wheel, so the wheels shake independently; the shake grows with
            // the square root of the speed.
            const double shake =
                (noise01(randomValue_gravelShake) - 0.5) * std::sqrt(std::abs(dVelocity)) * amplitude;
            double magnitude = std::abs(shake);
            for (unsigned i = 0; i < n; ++i) {
                // Squaring n times weakens small shakes more than large ones: 0.2 becomes 0.04 for
                // n = 1 and 0.0016 for n = 2. It loses the sign, which is put back below.
                magnitude *= magnitude;
            }
            target = withinSuspensionTravel(shake < 0 ? -magnitude : magnitude, fRelMaxBumperLen,
                                            wheelRadius(index));
        }
        wheel.dGravelTarget = target;
        // Runs with a target of 0 as well, so that the offset fnPlaceWheels adds to the wheel
        // height fades out when the shaking ends.
        CFilter::fnApplyLPFilter(wheel.dGravelOffset, wheel.dGravelTarget, dGravelRoughness, 0, dt);
    }
}

} // namespace kiv::mrl::addon
