// The free four-wheeler's frame step: the driving effects that run once per frame (flight and
// landing, handbrake skid, skidding, input filtering, nitro, brake, gravel shake), then the sub-steps.
#include "4wheelerfree/CCarCamFree.h"

#include "common/InnerSteps.h"

#include "kiv/util/CFilter.h"

#include <cmath>

namespace kiv::mrl::addon {

using util::CFilter;
using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;

namespace {

void filterTowardRaw(CCarCamFree::CInput& input, double T) {
    CFilter::fnApplyLPFilterNew(input.dFilteredValue, input.dValue * input.dMaximum, input.dResponseFactor,
                                input.dResponseFactor2, T);
}

// An integrating input (autonomous mode): its memory follows the scaled raw value and adds to the
// filtered value, and the raw value is set so that the common filter leaves that sum as it is.
void filterIntegrating(CCarCamFree::CInput& input, double& memory, bool integrating, double T) {
    if (integrating) {
        CFilter::fnApplyLPFilter(memory, input.dValue * input.dMaximum, input.dResponseFactor, 0, T);
        input.dFilteredValue += memory;
        // With a filtered value of 3 and dMaximum 2 the raw value becomes 1.5, so the filter's
        // target is 1.5 * 2 = 3 and equals the value it starts from.
        input.dValue = input.dFilteredValue / input.dMaximum;
    } else {
        // A later switch to the integrating mode then starts from no increment instead of a stale
        // one.
        memory = 0;
    }
    filterTowardRaw(input, T);
}

double componentDistance(const Quat& a, const Quat& b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) + std::abs(a.w - b.w);
}

// b, or -b when it lies on the other hemisphere from a.
void toHemisphereOf(const Quat& a, Quat& b) {
    // q and -q are the same rotation, so the flip alters no orientation, just the signs the
    // filters blend. Equal quaternions measure 0; the identity against its negative measures
    // exactly 2, which is why the bound is inclusive.
    if (componentDistance(a, b) >= 2) {
        b = -b;
    }
}

} // namespace

void CCarCamFree::fnMoveOneStep(double T) {
    // The effects divide by the frame step and filter over it: a step that is no time forward is
    // no frame.
    if (!(T > 0)) {
        // The negated test also turns away a NaN step, which T <= 0 would let through.
        return;
    }
    for (CCarFreeWheel& wheel : pcWheel) {
        wheel.fPitchIncrement = 0;
    }
    // The order matters. The flight check sets the air and landing flags that the skid and nitro
    // steps read, and the handbrake sets bSkidBreakingOn for fnApplySkidding. Nitro and brake come
    // after the filter because they overwrite the filtered gas value it produces.
    fnCarInAir(T);
    fnApplySkidBreak(T);
    fnApplySkidding(T);
    fnFilterInputValues(T);
    fnApplyBooster(T);
    fnApplyABSBreak(T);
    fnAddGravelVibrations(T, 0, 0, 1);
    qTransCarAbsIncrPrev = qTransCarAbsIncr;
    const InnerSteps steps = innerStepsOf(T, innerStep);
    for (int i = 0; i < steps.count; ++i) {
        fnMoveCarOneStep(T, steps.length);
    }
}

// One lifted wheel is enough to count as flying. bAllWheelsInAir needs all of them up at once, and
// then holds until no wheel is in the air.
void CCarCamFree::fnCarInAir(double T) {
    bool anyInAir = false;
    bool allInAir = true;
    for (const CCarFreeWheel& wheel : pcWheel) {
        anyInAir = anyInAir || wheel.bInAir;
        allInAir = allInAir && wheel.bInAir;
    }
    if (!anyInAir) {
        // Reads bCarInTheAir before it is cleared below, so the flag is true for just the first
        // grounded frame after a flight.
        bLandingFrame = bCarInTheAir;
        if (bLandingFrame) {
            // The speed the car arrives with, along its forward axis, in car lengths per second.
            const Vector3 arrival =
                qTransCar.rotation.conjugate() * (qTransCarAbsIncr.translation / innerStep);
            // Forward is -z, hence the sign: arrival.z of -10 with a vehicle length of 4 gives a
            // gas value of 2.5.
            pcInput[GAS_PEDAL].dFilteredValue = -arrival.z / dVehicleLength;
        }
        bCarInTheAir = false;
        bCarOnGround = true;
        bAllWheelsInAir = false;
        return;
    }
    bCarInTheAir = true;
    if (bCarOnGround) {
        bCarOnGround = false;
        // Taken once at take-off, so the easing starts from the car's own orientation and not from
        // what an earlier flight left here.
        qGravityFilterMem = qTransCar.rotation;
    }
    flyOneFrame(T);
    bAllWheelsInAir = bAllWheelsInAir || allInAir;
    if (pcInput[SKIDDING].dValue + dSkiddingOffset < dLandingSkiddingFactor) {
        dWantedSkiddingValue = dLandingSkiddingFactor;
    }
}

// Gravity on the translation increment, the airborne speed limit, and the orientation easing
// toward the gravity helper's.
void CCarCamFree::flyOneFrame(double T) {
    const double L = dVehicleLength;
    Vector3& increment = qTransCarAbsIncr.translation;
    increment += vGravityDir * (bGravityOn ? 1.0 : 0.0) * fGravity * 3.0 * innerStep * T * 30.0 * L * 0.25;
    const double fastest = L * dScaleRelMaxJumpVelocity * innerStep / T;
    const double length = increment.getLength();
    if (length > fastest) {
        // Scaling the whole vector caps the speed but keeps the direction of flight.
        increment *= fastest / length;
    }
    if (qGravity.w < 0) {
        qGravity = -qGravity;
    }
    // The signs are settled in a chain: the memory against gravity, then the car against the
    // memory. Swapping the two calls could leave the car matched to a sign the memory has since
    // dropped.
    toHemisphereOf(qGravity, qGravityFilterMem);
    toHemisphereOf(qGravityFilterMem, qTransCar.rotation);
    // Two filters in series: the memory eases toward gravity and the car eases toward the updated
    // memory, so a sudden change of gravity reaches the car softened twice.
    CFilter::fnApplyLPFilter(qGravityFilterMem, qGravity, dHorizontalRestoringFactor, 0, T);
    CFilter::fnApplyLPFilter(qTransCar.rotation, qGravityFilterMem, dHorizontalRestoringFactor, 0, T);
}

void CCarCamFree::fnApplySkidBreak(double T) {
    if (bCarInTheAir || bLandingFrame) {
        return;
    }
    CInput& handbrake = pcInput[SKID_BREAK];
    if (handbrake.dValue == 0) {
        // After release the skid lives on while the filtered handbrake is above 1% of its maximum,
        // fading at the release response factor set below.
        if (!bSkidBreakingOn || handbrake.dFilteredValue / handbrake.dMaximum <= 0.01) {
            endTheSkid();
            return;
        }
        handbrake.dResponseFactor = dSkidBrakeReleaseRespFact;
    } else {
        // Pressing again during the fade finds bSkidBrakeReady false, so the skid goes on with the
        // velocity captured at the first press.
        if (bSkidBrakeReady) {
            lockTheWheels(T);
        }
        if (!bSkidBrakeReady && !bSkidBreakingOn) {
            return;
        }
    }
    const double f = handbrake.dFilteredValue;
    vSkidBrakePosIncr = vSkidBrakeVel * f * T;
    // The filter lets f decay from here on.
    handbrake.dValue = 0;
    // These are cleared before the filter runs, so during a skid it starts from 0 in each frame
    // and no speed, skidding or burnout builds up.
    pcInput[GAS_PEDAL].dFilteredValue = 0;
    pcInput[SKIDDING].dFilteredValue = 0;
    pcInput[BURNOUT].dFilteredValue = 0;
    dWantedSkiddingValue = 1.0;
    // The size comes from the captured yaw rate, the direction from the two captured signs.
    // Steering at or below 0 while reversing, with f 1, a rate of 0.5 and T 0.04, gives 1 * -1 *
    // 0.5 * 0.04 = -0.02.
    dSkidBrakeLocalYawIncr = iSkidBrakeSteerSign * f * iSkidBrakeMoveSign * std::abs(vSkidBrakeRotVel.y) * T;
}

void CCarCamFree::endTheSkid() {
    // This also runs on frames without any skid. The saved factor is valid only after
    // lockTheWheels has stored it, which a false bSkidBrakeReady shows.
    if (!bSkidBrakeReady) {
        pcInput[SKID_BREAK].dResponseFactor = dSkidBrakeSavedRespFact;
    }
    bSkidBrakeReady = true;
    bSkidBreakingOn = false;
}

// Captures the car's velocity and yaw rate and locks the wheels at once.
void CCarCamFree::lockTheWheels(double T) {
    CInput& handbrake = pcInput[SKID_BREAK];
    bSkidBrakeReady = false;
    bSkidBreakingOn = true;
    vSkidBrakeVel = qTransCarAbsIncr.translation / T;
    Quat turn = qTransCar.rotation * qTransCarPrev.rotation.conjugate();
    // With w not negative the angle is at most half a turn, so the yaw rate describes the shorter
    // way round.
    if (turn.w < 0) {
        turn = -turn;
    }
    double yawRate = 0;
    // Rounding can push w just past 1, where acos gives NaN; the yaw rate then stays 0. A zero
    // angle is skipped because the sine below would be a zero divisor.
    if (std::abs(turn.w) <= 1) {
        const double angle = 2 * std::acos(turn.w);
        if (angle != 0) {
            // Dividing by the half-angle's sine recovers the axis: a turn of 0.1 rad about y in a
            // T of 0.04 gives a rate of 2.5.
            yawRate = turn.y / std::sin(angle / 2) * angle / T;
        }
    }
    vSkidBrakeRotVel = Vector3(0, yawRate, 0);
    handbrake.dFilteredValue = handbrake.dMaximum;
    iSkidBrakeMoveSign = fSpeed >= 0 ? 1 : -1;
    // Saved at the press, before the release phase replaces the factor; endTheSkid puts it back.
    dSkidBrakeSavedRespFact = handbrake.dResponseFactor;
    iSkidBrakeSteerSign = pcInput[STEERING_WHEEL].dFilteredValue <= 0 ? 1 : -1;
}

void CCarCamFree::fnApplySkidding(double) {
    if (bAllWheelsInAir || bSkidBreakingOn) {
        return;
    }
    const CInput& skidding = pcInput[SKIDDING];
    if (skidding.dValue != 0) {
        bSkiddingInputOff = false;
        bSkiddingOn = true;
        dSkidBrakeLocalYawIncr = 0;
        return;
    }
    bSkiddingInputOff = true;
    // With the input off, skidding lasts until the filtered value has faded to 5% of its maximum.
    // That value is the previous frame's, since the filter runs later.
    bSkiddingOn = skidding.dFilteredValue / skidding.dMaximum > 0.05;
    if (bSkiddingOn) {
        dSkidBrakeLocalYawIncr = 0;
    }
}

void CCarCamFree::fnFilterInputValues(double T) {
    // Gas goes first because the steering filter reads its new filtered value.
    filterIntegrating(pcInput[GAS_PEDAL], dGasPedalInputFilterMem, bAutonomousMode, T);
    filterTowardRaw(pcInput[REVERSE], T);
    filterSteeringWheel(T);
    for (const InputIndex index : {BOOSTER, BRAKE, SKID_BREAK, BURNOUT}) {
        filterTowardRaw(pcInput[index], T);
    }
    filterSkidding(T);
    // The offset is added to the raw value in place, so the raw value must be written anew before
    // the next frame or the offsets add up.
    pcInput[GRAVEL_SHAKE].dValue += dGravelShakeOffset;
    filterTowardRaw(pcInput[GRAVEL_SHAKE], T);
    pcInput[EXTERNAL_FORCE].dValue += dForceOffset;
    filterTowardRaw(pcInput[EXTERNAL_FORCE], T);
}

// Less steering at speed, and no faster change than the rate limit allows (twice that back to 0).
void CCarCamFree::filterSteeringWheel(double T) {
    CInput& steering = pcInput[STEERING_WHEEL];
    // The + 1 leaves the steering unchanged at standstill; a gas value of 4 with a factor of 0.25
    // halves it.
    double command =
        steering.dValue /
        (std::abs(pcInput[GAS_PEDAL].dFilteredValue) * dSpeedDependentTurnRadiusReductionFactor + 1);
    const double rate = dVelRelMaxSteeringChangeVel * (command == 0 ? 2 : 1);
    // With a rate limit of 2 and T 0.04, going from 0.5 toward 1 stops at 0.58, while letting go
    // moves from 0.5 to 0.34.
    if (std::abs(command - dSteeringInputPrev) > T * rate) {
        command = dSteeringInputPrev + std::copysign(T * rate, command - dSteeringInputPrev);
    }
    steering.dValue = command;
    // Stored before the filter call, which in autonomous mode overwrites dValue with the
    // integrated sum and would upset the next frame's rate limit.
    dSteeringInputPrev = command;
    filterIntegrating(steering, dInputFilterMem, bAutonomousMode, T);
}

// Hard lateral acceleration of the previous frame drives the skidding to 1.
void CCarCamFree::filterSkidding(double T) {
    CInput& skidding = pcInput[SKIDDING];
    if (skidding.dValue != 1.0) {
        const double before = skidding.dValue;
        skidding.dValue += dSkiddingOffset;
        const double lateral =
            std::abs(vAccelerationLocal.x) * T / dVehicleLength / pcInput[GAS_PEDAL].dMaximum;
        if (lateral > dSkiddingReleaseThresh) {
            // Replaces the offset sum instead of adding to it: a raw value of 0 becomes 1, and 0.3
            // becomes 1.3.
            skidding.dValue = 1 + before;
        }
    }
    filterTowardRaw(skidding, T);
}

void CCarCamFree::fnApplyBooster(double T) {
    CInput& gas = pcInput[GAS_PEDAL];
    const CInput& nitro = pcInput[BOOSTER];
    const double topSpeed = gas.dMaximum;
    double excess = 0;
    if (nitro.dValue != 0 || bCarInTheAir) {
        if (!bBoosterOn) {
            bBoosterOn = true;
            // While the springs are still stiffened from an earlier boost, saving them would make
            // the boosted values the new base, and repeated presses would compound.
            if (!bBoostStiffnessApplied) {
                dSavedStiffnessFront = fStiffnessFront;
                dSavedStiffnessBack = fStiffnessBack;
                dSavedDampingFront = fDampingFront;
                dSavedDampingBack = fDampingBack;
            }
        }
        CFilter::fnApplyLPFilter(gas.dFilteredValue, nitro.dMaximum * topSpeed, nitro.dResponseFactor, 0, T);
        // In the air the springs get the full boost's excess at once; on the ground the stiffening
        // follows the speed actually gained.
        excess = bCarInTheAir ? nitro.dMaximum * topSpeed - topSpeed : gas.dFilteredValue - topSpeed;
    } else {
        bBoosterOn = false;
        excess = gas.dFilteredValue - topSpeed;
    }
    if (excess > 0.001 * topSpeed) {
        // Scales the saved values, not the current ones, so repeating it each frame does not
        // accumulate. A top speed of 10, a gas value of 12 and a multiplier of 0.5 give a scale of
        // 2.
        const double scale = excess * dBoosterStiffnessMult + 1;
        fStiffnessFront = dSavedStiffnessFront * scale;
        fStiffnessBack = dSavedStiffnessBack * scale;
        fDampingFront = dSavedDampingFront * scale;
        fDampingBack = dSavedDampingBack * scale;
        bBoostStiffnessApplied = true;
    } else {
        restoreBoostedSprings();
    }
}

void CCarCamFree::restoreBoostedSprings() {
    if (!bBoostStiffnessApplied) {
        return;
    }
    fStiffnessFront = dSavedStiffnessFront;
    fStiffnessBack = dSavedStiffnessBack;
    fDampingFront = dSavedDampingFront;
    fDampingBack = dSavedDampingBack;
    bBoostStiffnessApplied = false;
}

// A linear deceleration from the speed at the press, which never reverses the car.
void CCarCamFree::fnApplyABSBreak(double T) {
    CInput& gas = pcInput[GAS_PEDAL];
    const CInput& brake = pcInput[BRAKE];
    if (brake.dValue == 0) {
        bAbsBrakeReady = true;
        return;
    }
    if (bAbsBrakeReady) {
        bAbsBrakeReady = false;
        dAbsBrakeStartSpeed = gas.dFilteredValue;
    }
    const double start = dAbsBrakeStartSpeed;
    // The step is proportional to the speed at the press. From 2, with T 0.01 and a full brake of
    // 1, it is 0.6 per frame: 1.4, 0.8, 0.2, then -0.4, which is held to 0.
    const double braked = gas.dFilteredValue - T * start * 30 * std::abs(brake.dFilteredValue);
    double result = braked;
    if (braked < 0) {
        // A car that was reversing keeps its negative result until the step would carry it past 0.
        // A press at standstill has a start of 0 and holds the speed at 0.
        result = start < 0 ? braked : 0;
    } else if (start < 0 || ((braked == 0) != (start == 0))) {
        result = 0;
    }
    gas.dFilteredValue = result;
}

void CCarCamFree::fnAddGravelVibrations(double T, double, double, unsigned n) {
    const double amplitude = std::abs(pcInput[GRAVEL_SHAKE].dFilteredValue);
    for (CCarFreeWheel& wheel : pcWheel) {
        wheel.fGravelOffsetTarget = 0;
        if (amplitude > 1e-5) {
            // The subtraction lets the draw take either sign, and the root of the speed makes the
            // shake vanish when the car stands still.
            const double r = (cRandomSource.next() - 1073741823.5) * std::sqrt(std::abs(fSpeed)) /
                             static_cast<double>(RandomSource::maximum) * amplitude;
            double a = std::abs(r);
            for (unsigned i = 0; i < n; ++i) {
                // Squares the size n times and the sign is put back afterwards: with n 1, an r of
                // -0.4 gives a target of -0.16, so small bumps shrink more than large ones.
                a *= a;
            }
            wheel.fGravelOffsetTarget = std::copysign(a, r);
        }
        // Runs with the shake off too, so the wheel offset eases back to 0 instead of jumping.
        CFilter::fnApplyLPFilter(wheel.fGravelOffset, wheel.fGravelOffsetTarget, dGravelRespFact, 1.0, T);
    }
}

} // namespace kiv::mrl::addon
