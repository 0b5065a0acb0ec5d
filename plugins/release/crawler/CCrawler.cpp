/*
 * Runs one frame of the crawler: turns raw inputs into smoothed ones, lets booster and brake alter
 * the result, then moves the body in sub-steps. fnMoveOneStep fixes the order, and the stages meet
 * in pcInput, above all in the filtered gas value, which serves as the speed in crawler lengths.
 * The general filter writes that value first, the booster then pulls it up, and the brake has the
 * last word. Boosting also rewrites the live spring constants, so a saved copy and two flags track
 * whether they currently hold the user's values.
 */
#include "crawler/CCrawler.h"

#include "common/InnerSteps.h"
#include "common/VehicleMath.h"

#include "kiv/util/CFilter.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace kiv::mrl::addon {

namespace {

using util::CFilter;

struct InputDefaults {
    const char* name;
    const char* description;
    bool binary;
    double responseFactor;
    double maximum;
};

// Rows are matched to inputs by position: the constructor gives row n to pcInput[n], so a
// reordered input needs its row moved too.
const InputDefaults inputDefaults[CCrawler::INPUT_COUNT] = {
    {"Gas Pedal (Forw/Backw)", "How strong and fast the engine is", false, 0.02, 1.5},
    {"Steering Wheel (Right/Left)", "How much and how smoothly the wheels turn", false, 0.3, 0.8},
    {"Booster", "How much and how fast the velocity will multiply", true, 0.02, 6.0},
    {"ABS Brake", "Brakes as strong as possible until a full stop", true, 1.0, 0.04},
    {"Skidding", "How much skidding and how fast it applies", true, 0.1, 0.9},
    {"Gravel Shake Amplitude", "Gravel Shake Amplitude", true, 1.0, 0.05},
    {"External Force", "This input will apply a force in the direction of the 'ExternalForceMesh' direction",
     true, 1.0, 150.0},
};

// The filtered value through the low-pass filter of the model.
void lowPass(double& value, double target, double k, double dt) {
    CFilter::fnApplyLPFilter(value, target, k, 1.0, dt);
}

// The gas and steering inputs in autonomous mode: the filtered device value rides on the follow
// value that the tool object wrote into dFilteredValue, and dValue is made to leave it there.
void addAutonomousOffset(CCrawler::CInput& input, double& memory, double deviceValue, double dt) {
    // The offset is smoothed in its own memory, apart from the follow value. It is added on every
    // call, so dFilteredValue must hold a new follow value each time or the offset would pile up.
    CFilter::fnApplyLPFilter(memory, deviceValue * input.dMaximum, input.dResponseFactor, input.dFilterParam,
                             dt);
    input.dFilteredValue += memory;
    // Dividing by the maximum makes the later general filter aim at the value already reached.
    // With maximum 1.5, follow value 0.6 and memory 0.3, the filtered value is 0.9, dValue becomes
    // 0.6, and the filter's target is 0.6 * 1.5 = 0.9 again.
    input.dValue = input.dFilteredValue / heldAwayFromZero(input.dMaximum);
}

// |value| squared count times, with the sign of value.
double squaredTimes(double value, unsigned count) {
    // The sign is taken off first because squaring would lose it: -3 squared once gives -9. A
    // count of 0 returns the value unchanged.
    double magnitude = std::fabs(value);
    for (unsigned squaring = 0; squaring < count; ++squaring) {
        magnitude *= magnitude;
    }
    return signOf(value) * magnitude;
}

} // namespace

CCrawler::CCrawler() {
    for (int index = 0; index < INPUT_COUNT; ++index) {
        const InputDefaults& defaults = inputDefaults[index];
        pcInput[index].bBinary = defaults.binary;
        pcInput[index].sName = defaults.name;
        pcInput[index].sDescription = defaults.description;
        pcInput[index].dResponseFactor = defaults.responseFactor;
        pcInput[index].dMaximum = defaults.maximum;
    }
}

void CCrawler::fnResetFilteredInputValues() {
    for (CInput& input : pcInput) {
        input.dFilteredValue = 0;
    }
}

// Start values come from a newly constructed crawler, so they follow the class's defaults without
// being repeated here. Only motion state is copied; for the inputs that means the two values,
// while maximum and response factor keep the user's settings.
void CCrawler::fnResetMotionState() {
    const auto fresh = std::make_unique<const CCrawler>();
    for (int index = 0; index < INPUT_COUNT; ++index) {
        pcInput[index].dValue = fresh->pcInput[index].dValue;
        pcInput[index].dFilteredValue = fresh->pcInput[index].dFilteredValue;
    }
    qTransCrawlerAbs = fresh->qTransCrawlerAbs;
    qTransCrawlerAbsIncr = fresh->qTransCrawlerAbsIncr;
    qTransCrawlerAbsIncrPrev = fresh->qTransCrawlerAbsIncrPrev;
    qTransCrawlerAbsPrev = fresh->qTransCrawlerAbsPrev;
    vWantedAbsIncr = fresh->vWantedAbsIncr;
    fCrawlerLocalYawIncr = fresh->fCrawlerLocalYawIncr;
    dWantedSkiddingValue = fresh->dWantedSkiddingValue;
    dCrawlerVelocity = fresh->dCrawlerVelocity;
    vAbsAcceleration = fresh->vAbsAcceleration;
    vLocalAcceleration = fresh->vLocalAcceleration;
    vGravityDir = fresh->vGravityDir;
    cCrawlerBody = fresh->cCrawlerBody;
    vAcceleration = fresh->vAcceleration;
    qCrawlerTilt = fresh->qCrawlerTilt;
    qCrawlerBody = fresh->qCrawlerBody;
    vCrawlerBodyPos = fresh->vCrawlerBodyPos;
    vCrawlerBodyRelPos = fresh->vCrawlerBodyRelPos;
    for (CWheel& wheel : pcWheel) {
        wheel = CWheel{};
    }
    for (CSideRay& ray : pcSideRay) {
        // The ray's local origin is carried across the reset; everything else in the ray returns
        // to its defaults.
        const Vector3 origin = ray.vLocalPos;
        ray = CSideRay{};
        ray.vLocalPos = origin;
    }
    dPrevSteeringValue = fresh->dPrevSteeringValue;
    dInputFilterMem = fresh->dInputFilterMem;
    dGasPedalInputFilterMem = fresh->dGasPedalInputFilterMem;
    fSkidWantedGasPedalValue = fresh->fSkidWantedGasPedalValue;
    dABSDecrement = fresh->dABSDecrement;
    bABSArmed = fresh->bABSArmed;
    bSkiddingOn = fresh->bSkiddingOn;
    // Must come before the flag is cleared: otherwise the stiffened constants would stay live and
    // the next boost would save them as the user's own.
    if (bStiffnessBoosted) {
        fnRestoreUnboostedSpringConstants();
    }
    bBoosterOn = false;
    bStiffnessBoosted = false;
}

// Call only while the live constants are unboosted, since these copies are the base for every
// boost factor and for the restore.
void CCrawler::fnSaveUnboostedSpringConstants() {
    dStiffnessUnboosted = dStiffness;
    dStiffnessBackUnboosted = fStiffnessBack;
    dDampingUnboosted = dDamping;
    dDampingBackUnboosted = fDampingBack;
}

void CCrawler::fnRestoreUnboostedSpringConstants() {
    dStiffness = dStiffnessUnboosted;
    fStiffnessBack = dStiffnessBackUnboosted;
    dDamping = dDampingUnboosted;
    fDampingBack = dDampingBackUnboosted;
}

// Returns whether the four constants were written back from the saved copies. It also restores
// when the booster is already released but the springs are still stiffened.
bool CCrawler::fnEndBoost() {
    const bool restore = bBoosterOn || bAutonomousMode || bStiffnessBoosted;
    if (restore) {
        fnRestoreUnboostedSpringConstants();
    }
    bBoosterOn = false;
    bStiffnessBoosted = false;
    return restore;
}

double CCrawler::centredDraw() {
    // Subtracting half of 2^31 - 1 makes draws below that midpoint negative and draws above it
    // positive, so the shake pushes both ways.
    return (static_cast<double>(cRandom.next()) - 1073741823.5) / RandomSource::maximum;
}

void CCrawler::fnInitialize(double) {
    CInput& gas = pcInput[GAS_PEDAL];
    gas.dFilteredValue = heldAwayFromZero(gas.dFilteredValue);
    dCrawlerVelocity = gas.dFilteredValue * dCrawlerLength;
    for (CWheel& wheel : pcWheel) {
        wheel.qRot = turnX(wheel.pfTotalPitch) * qCrawlerBody;
    }
}

void CCrawler::fnMoveOneStep(double dt) {
    fnCrawlerInAir(dt);
    fnApplySkidBreak(dt);
    // Runs before the inputs are filtered, so the flag is judged by the filtered skidding value of
    // the previous step.
    fnApplySkidding(dt);
    fnFilterInputValues(dt);
    fnApplyBooster(dt);
    fnApplyABSBreak(dt);
    fnAddGravelVibrations(dt, 0, 0, 1);
    // Taken before the sub-steps, so it keeps the increment that the previous frame left.
    qTransCrawlerAbsIncrPrev = qTransCrawlerAbsIncr;
    const InnerSteps steps = innerStepsOf(dt, innerStepLength);
    // The skidding input is the frame's, so every sub-step has the same grip.
    SubStepFrame frame = subStepFrameOf(steps.length, tractionOf(steps.length));
    frame.subStepCount = steps.count;
    for (int step = 0; step < steps.count; ++step) {
        moveOneSubStep(frame);
    }
}

// The crawler has no airborne state: every ground-contact term of the sub-step applies.
void CCrawler::fnCrawlerInAir(double) {}

void CCrawler::fnApplySkidBreak(double) {}

void CCrawler::fnAddRandomWheelBumpVibration(double) {}

void CCrawler::fnApplySkidding(double) {
    const CInput& skidding = pcInput[SKIDDING];
    // The flag outlasts the input: after release it stays on until the filtered value has decayed
    // to 5% of the maximum, 0.045 for the default 0.9.
    bSkiddingOn =
        skidding.dValue != 0 || skidding.dFilteredValue / heldAwayFromZero(skidding.dMaximum) > 0.05;
}

void CCrawler::fnFilterInputValues(double dt) {
    CInput& gas = pcInput[GAS_PEDAL];
    if (bAutonomousMode) {
        addAutonomousOffset(gas, dGasPedalInputFilterMem, gas.dValue, dt);
    } else {
        // Clearing the memory lets a later switch to autonomous mode start without an old offset.
        dGasPedalInputFilterMem = 0;
    }
    // Steering reads the filtered gas, which the loop below has not yet updated; outside
    // autonomous mode that is still the previous step's value.
    filterSteering(dt);
    filterSkidding(dt);
    pcInput[GRAVEL_SHAKE].dValue += dGravelShakeOffset;
    pcInput[EXTERNAL_FORCE].dValue += dForceOffset;
    for (CInput& input : pcInput) {
        CFilter::fnApplyLPFilter(input.dFilteredValue, input.dValue * input.dMaximum, input.dResponseFactor,
                                 input.dFilterParam, dt);
    }
}

void CCrawler::filterSteering(double dt) {
    CInput& steering = pcInput[STEERING_WHEEL];
    double value = steering.dValue / (1 + std::fabs(pcInput[GAS_PEDAL].dFilteredValue) *
                                              dSpeedDependentTurnRadiusReductionFactor);
    // Centring the wheel may go twice as fast as turning it. With a limit of 2 and dt 0.04, the
    // value moves at most 0.08 per step, or 0.16 once the input is exactly 0.
    const double rate = value == 0 ? 2 * dVelRelMaxSteeringChangeVel : dVelRelMaxSteeringChangeVel;
    const double change = value - dPrevSteeringValue;
    if (std::fabs(change) > rate * dt) {
        value = dPrevSteeringValue + signOf(change) * rate * dt;
    }
    steering.dValue = value;
    // Stored before the autonomous offset rewrites dValue, so the rate limit compares device
    // values only.
    dPrevSteeringValue = value;
    if (bAutonomousMode) {
        addAutonomousOffset(steering, dInputFilterMem, value, dt);
    } else {
        dInputFilterMem = 0;
    }
}

void CCrawler::filterSkidding(double dt) {
    CInput& skidding = pcInput[SKIDDING];
    if (skidding.dValue == 1.0) {
        return;
    }
    skidding.dValue += dSkiddingOffset;
    const double lateral =
        std::fabs(vLocalAcceleration.x) * dt / heldLength() / heldAwayFromZero(pcInput[GAS_PEDAL].dMaximum);
    if (lateral > dSkiddingReleaseThresh) {
        // The offset added above cancels out, leaving 1 plus the original input: with offset 0.2
        // and input 0, 0.8 + 0.2 = 1, a full skid.
        skidding.dValue = (1 - dSkiddingOffset) + skidding.dValue;
    }
}

void CCrawler::fnApplyBooster(double dt) {
    const CInput& booster = pcInput[BOOSTER];
    CInput& gas = pcInput[GAS_PEDAL];
    if (booster.dValue == 0) {
        bBoosterOn = false;
    } else {
        if (!bBoosterOn) {
            bBoosterOn = true;
            // After release the springs stay stiff until the speed has dropped. A second press in
            // that time must not save them, or the boost would compound.
            if (!bStiffnessBoosted) {
                fnSaveUnboostedSpringConstants();
            }
        }
        // Follows the general filter and pulls the same value towards a higher target, 6 * 1.5 = 9
        // with the defaults.
        lowPass(gas.dFilteredValue, booster.dMaximum * gas.dMaximum, booster.dResponseFactor, dt);
    }
    const double excess = gas.dFilteredValue - gas.dMaximum;
    if (excess > 0.001 * gas.dMaximum) {
        // A speed above the maximum that the booster did not bring (a high initial velocity) has no
        // saved constants yet: boosting from stale ones would overwrite the user's springs.
        if (!bStiffnessBoosted && !bBoosterOn) {
            fnSaveUnboostedSpringConstants();
        }
        bStiffnessBoosted = true;
        // The factor is applied to the saved constants, not the live ones, so repeated steps do
        // not multiply up. An excess of 2 with multiplier 0.5 doubles the springs.
        const double factor = 1 + excess * dBoosterStiffnessMult;
        dStiffness = dStiffnessUnboosted * factor;
        fStiffnessBack = dStiffnessBackUnboosted * factor;
        dDamping = dDampingUnboosted * factor;
        fDampingBack = dDampingBackUnboosted * factor;
    } else if (bStiffnessBoosted) {
        fnRestoreUnboostedSpringConstants();
        bStiffnessBoosted = false;
    }
}

void CCrawler::fnApplyABSBreak(double dt) {
    const CInput& brake = pcInput[ABS_BRAKE];
    if (brake.dValue == 0) {
        bABSArmed = true;
        return;
    }
    double& speed = pcInput[GAS_PEDAL].dFilteredValue;
    if (bABSArmed) {
        bABSArmed = false;
        // Fixed at the first braked step, so the speed falls in equal amounts instead of fading
        // out. With the defaults and dt 0.04 it is about 0.046 of the initial speed, which brings
        // a stop in 22 steps if nothing else drives it. It carries the speed's sign, so reversing
        // brakes too.
        dABSDecrement = dt * 30 * speed / (1 + 1 / heldAwayFromZero(brake.dMaximum + 0.0001));
    }
    const double next = speed - dABSDecrement;
    if (next < 0) {
        // A result whose sign differs from the decrement's has crossed zero and is held there:
        // 0.05 - 0.07 gives 0, not -0.02. A decrement of 0, from braking at a standstill, also
        // holds the speed at 0.
        speed = dABSDecrement < 0 ? next : 0;
    } else {
        speed = dABSDecrement > 0 ? next : 0;
    }
}

void CCrawler::fnAddGravelVibrations(double dt, double, double, unsigned count) {
    const double amplitude = std::fabs(pcInput[GRAVEL_SHAKE].dFilteredValue);
    const int rays = 2 * usedSideRays();
    const bool shaking = amplitude > 0.001 * dCrawlerWidth;
    const double length = heldLength();
    const double scale = std::sqrt(std::fabs(dCrawlerVelocity) / length) * length * amplitude;
    // The side rays measure their travel by the first wheel's radius.
    const auto shake = [&](double radius) {
        // No number is drawn while the shake is off, so the random sequence advances only in
        // shaking steps, by one draw per wheel and then one per side ray in use.
        return shaking ? withinSuspensionTravel(squaredTimes(centredDraw() * scale, count), fRelMaxBumperLen,
                                                radius)
                       : 0;
    };
    for (int index = 0; index < WHEEL_COUNT; ++index) {
        pcWheel[index].dGravelTarget = shake(cWheelSetup[index].dRadius);
    }
    for (int ray = 0; ray < rays; ++ray) {
        pcSideRay[ray].dGravelTarget = shake(cWheelSetup[0].dRadius);
    }
    // The smoothing also runs with zero targets, so the bumps die away gradually when the shake
    // ends.
    for (CWheel& wheel : pcWheel) {
        lowPass(wheel.dGravelValue, wheel.dGravelTarget, dGravelRoughness, dt);
    }
    for (int ray = 0; ray < rays; ++ray) {
        lowPass(pcSideRay[ray].dGravelValue, pcSideRay[ray].dGravelTarget, dGravelRoughness, dt);
    }
}

void CCrawler::fnMoveTheWheels(double) {
    for (int index = 0; index < WHEEL_COUNT; ++index) {
        CWheel& wheel = pcWheel[index];
        wheel.vPrevPos = wheel.vPos;
        // Rolling without slip: a travel of 0.5 on a radius of 0.25 turns the wheel by 2 radians.
        wheel.dPitchIncr = wheel.dTravel / heldAwayFromZero(cWheelSetup[index].dRadius);
        // The remainder keeps the sign of the sum, so backward rolling gives angles between -2 pi
        // and 0.
        wheel.pfTotalPitch = std::fmod(wheel.pfTotalPitch + wheel.dPitchIncr, 2 * pi);
        wheel.qRot = turnX(wheel.pfTotalPitch) * qCrawlerTilt * qTransCrawlerAbs.rotation;
    }
}

} // namespace kiv::mrl::addon
