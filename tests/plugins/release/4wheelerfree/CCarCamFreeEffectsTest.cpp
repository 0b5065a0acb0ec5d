/*
 * Drives a CCarCamFree through its special motions (braking, handbrake slide, nitro, flight,
 * landing, burnout, autonomous mode, skidding) and checks the state it leaves after each step.
 * Inputs go in through the dValue or dFilteredValue of a pcInput entry, then either driveFrame
 * advances a whole frame or one member function is called alone to isolate its effect. Expected
 * values are recomputed from the car's own settings and from state captured before the step, so
 * the capture has to come first. Several tests start from the same turning car, because slide,
 * flight and landing all carry on from existing motion.
 */
#include "CCarCamFreeTestSupport.h"
#include "CaseName.h"

#include "4wheelerfree/CCarCamFree.h"

#include "common/RigMath.h"

#include "MathNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using util::test::near;
using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;

// A car that has driven forward in a right turn for two seconds.
CCarCamFree carInATurn() {
    CCarCamFree car;
    // The step passed here has to match the one later given to driveFrame. With 48 frames making
    // two seconds, a frame is 1/24 s.
    car.fnInitialize(frameStep);
    car.pcInput[CCarCamFree::GAS_PEDAL].dValue = 1;
    for (int frame = 0; frame < 48; ++frame) {
        // Written again before each frame, so the turn does not depend on what a frame leaves in
        // dValue.
        car.pcInput[CCarCamFree::STEERING_WHEEL].dValue = 0.5;
        driveFrame(car);
    }
    return car;
}

// One braking run. startSpeed is signed, negative meaning reverse, and brake is the filtered pedal
// value that scales the slowdown.
struct BrakeCase {
    std::string name;
    double startSpeed;
    double brake;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrakeCase. A failure then reads "Forward: from 2 with 0.04".
void PrintTo(const BrakeCase& c, std::ostream* out) {
    *out << c.name << ": from " << c.startSpeed << " with " << c.brake;
}

class CCarCamFreeBrakeTest : public testing::TestWithParam<BrakeCase> {};

TEST_P(CCarCamFreeBrakeTest, TheBrakeSlowsLinearlyToExactlyZeroAndNeverReverses) {
    const BrakeCase& c = GetParam();
    CCarCamFree car;
    CCarCamFree::CInput& speed = car.pcInput[CCarCamFree::GAS_PEDAL];
    speed.dFilteredValue = c.startSpeed;
    car.pcInput[CCarCamFree::BRAKE].dValue = 1;
    // The filtered value is set by hand because fnApplyABSBreak is called without driveFrame, so
    // the brake stays constant for the whole run.
    car.pcInput[CCarCamFree::BRAKE].dFilteredValue = c.brake;
    // The loss per frame is proportional to the starting speed, not the current one, which makes
    // the slowdown linear. At 1/24 s, the Forward case loses 30 * 2 * 0.04 / 24 = 0.1 per frame
    // and stops after about 20 frames.
    const double perFrame = 30 * c.startSpeed * c.brake * frameStep;
    double expected = c.startSpeed;
    for (int frame = 0; frame < 200; ++frame) {
        car.fnApplyABSBreak(frameStep);
        expected -= perFrame;
        // A change of sign means the step overshot, so the expectation is held at zero. It stays
        // there for the remaining frames, since each further subtraction overshoots again.
        if ((expected < 0) != (c.startSpeed < 0)) {
            expected = 0;
        }
        ASSERT_NEAR(speed.dFilteredValue, expected, 1e-12) << frame;
        ASSERT_GE(speed.dFilteredValue * c.startSpeed, 0) << frame;
    }
    EXPECT_EQ(speed.dFilteredValue, 0);
    // The start speed is captured once per braking and must survive all 200 calls, otherwise the
    // slope would shrink with the speed.
    EXPECT_EQ(car.dAbsBrakeStartSpeed, c.startSpeed);

    // Releasing the raw pedal is enough to rearm the brake, even though the filtered value is
    // still c.brake.
    car.pcInput[CCarCamFree::BRAKE].dValue = 0;
    car.fnApplyABSBreak(frameStep);
    EXPECT_TRUE(car.bAbsBrakeReady);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CCarCamFreeBrakeTest,
                         testing::Values(BrakeCase{"Forward", 2.0, 0.04}, BrakeCase{"Reverse", -1.5, 0.04},
                                         BrakeCase{"HardForward", 3.0, 0.4},
                                         BrakeCase{"HardReverse", -3.0, 0.4}),
                         CaseName());

TEST(CCarCamFreeEffectsTest, TheHandbrakeSlidesTheCarOnItsCapturedMotionUntilItRunsOut) {
    CCarCamFree car = carInATurn();
    CCarCamFree::CInput& handbrake = car.pcInput[CCarCamFree::SKID_BREAK];
    // Captured before the handbrake goes on, because the slide is expected to freeze exactly this
    // per-sub-step motion.
    const Vector3 incrementBefore = car.qTransCarAbsIncr.translation;
    const double yawPerSubStep = car.fCarLocalYawIncr;
    ASSERT_LT(yawPerSubStep, 0);
    std::array<double, 4> spins{};
    for (int i = 0; i < 4; ++i) {
        spins[static_cast<std::size_t>(i)] = car.pcWheel[static_cast<std::size_t>(i)].pfTotalPitch;
    }

    handbrake.dValue = 1;
    car.pcInput[CCarCamFree::GAS_PEDAL].dValue = 0;
    const Vector3 start = car.qTransCar.translation;
    driveFrame(car);
    EXPECT_TRUE(car.bSkidBreakingOn);
    // The sub-step increment is divided by the frame step, and the slide multiplies by the frame
    // step again in each sub-step, so the two cancel and the car continues at its old pace scaled
    // by the handbrake.
    EXPECT_TRUE(near(car.vSkidBrakeVel, incrementBefore / frameStep));
    EXPECT_NEAR(car.vSkidBrakeRotVel.y, yawPerSubStep / frameStep, 1e-9);
    // The slide overrides the gas with a tiny nonzero speed rather than with zero.
    EXPECT_EQ(car.pcInput[CCarCamFree::GAS_PEDAL].dFilteredValue, 1e-8);
    const double f = handbrake.dMaximum;
    // 13 is the number of whole 0.003 s sub-steps in a 1/24 s frame: 0.04167 / 0.003 = 13.9. The
    // handbrake counts at its maximum in every one of them.
    EXPECT_TRUE(near(car.qTransCar.translation - start, car.vSkidBrakeVel * f * frameStep * 13, 1e-12));
    // Steering right while driving forward: the skid keeps turning right at the captured rate.
    EXPECT_NEAR(car.fCarLocalYawIncr, -f * std::abs(car.vSkidBrakeRotVel.y) * frameStep, 1e-12);
    for (int i = 0; i < 4; ++i) {
        // Exact equality: the wheels are locked and do not roll while the car slides.
        EXPECT_EQ(car.pcWheel[static_cast<std::size_t>(i)].pfTotalPitch, spins[static_cast<std::size_t>(i)]);
    }

    for (int frame = 0; frame < 20; ++frame) {
        const double held = handbrake.dFilteredValue;
        handbrake.dValue = 1;
        driveFrame(car);
        // The handbrake loses strength even while it is held, so the slide runs down by itself.
        ASSERT_LT(handbrake.dFilteredValue, held) << frame;
        ASSERT_TRUE(car.bSkidBreakingOn) << frame;
        ASSERT_EQ(car.pcInput[CCarCamFree::GAS_PEDAL].dFilteredValue, 1e-8) << frame;
    }

    handbrake.dValue = 0;
    int frame = 0;
    while (car.bSkidBreakingOn) {
        ASSERT_LT(frame++, 500);
        // Sampled before the frame because the decision uses the value the frame starts with.
        // Starting at 0.012 of the maximum the slide goes on; starting at 0.009 it ends in that
        // frame.
        const double before = handbrake.dFilteredValue / handbrake.dMaximum;
        driveFrame(car);
        EXPECT_EQ(car.bSkidBreakingOn, before > 0.01) << frame;
        if (car.bSkidBreakingOn) {
            EXPECT_EQ(handbrake.dResponseFactor, car.dSkidBrakeReleaseRespFact);
        }
    }
    EXPECT_EQ(handbrake.dResponseFactor, 0.1);
    EXPECT_TRUE(car.bSkidBrakeReady);
}

TEST(CCarCamFreeEffectsTest, NitroRaisesTheSpeedAndStiffensTheSpringsOnlyAboveTheTopSpeed) {
    CCarCamFree car;
    car.fnInitialize(frameStep);
    const double top = car.pcInput[CCarCamFree::GAS_PEDAL].dMaximum;
    const double boosted = car.pcInput[CCarCamFree::BOOSTER].dMaximum * top;
    // Copies the settings part of the car before any boost, as the reference for the factor and
    // for the restored values.
    const CCarCamFreeSettings springs = car;
    car.pcInput[CCarCamFree::GAS_PEDAL].dValue = 1;
    car.pcInput[CCarCamFree::BOOSTER].dValue = 1;
    for (int frame = 0; frame < 2000; ++frame) {
        driveFrame(car);
        const double speed = car.pcInput[CCarCamFree::GAS_PEDAL].dFilteredValue;
        const double excess = speed - top;
        // A margin of 0.1 percent keeps the stiffening off at the top speed itself: with a top
        // speed of 3 it starts above 3.003.
        ASSERT_EQ(car.bBoostStiffnessApplied, excess > 0.001 * top) << frame;
        if (car.bBoostStiffnessApplied) {
            // The factor applies to the original stiffness, so it does not compound over frames.
            // An excess of 2 with a multiplier of 0.5 gives 2 * 0.5 + 1 = 2, twice the stiffness.
            ASSERT_EQ(car.fStiffnessFront,
                      springs.fStiffnessFront * (excess * car.dBoosterStiffnessMult + 1));
            ASSERT_EQ(car.fDampingBack, springs.fDampingBack * (excess * car.dBoosterStiffnessMult + 1));
        }
    }
    // The gas pedal's own filter holds against the nitro, short of the boosted speed.
    EXPECT_GT(car.pcInput[CCarCamFree::GAS_PEDAL].dFilteredValue, 3 * top);
    EXPECT_LT(car.pcInput[CCarCamFree::GAS_PEDAL].dFilteredValue, boosted);

    car.pcInput[CCarCamFree::BOOSTER].dValue = 0;
    int frame = 0;
    while (car.bBoostStiffnessApplied) {
        ASSERT_LT(frame++, 5000);
        driveFrame(car);
    }
    EXPECT_LE(car.pcInput[CCarCamFree::GAS_PEDAL].dFilteredValue, top * 1.001);
    // Exact equality, so ending the boost must bring back the original numbers without rounding
    // drift.
    EXPECT_EQ(car.fStiffnessFront, springs.fStiffnessFront);
    EXPECT_EQ(car.fStiffnessBack, springs.fStiffnessBack);
    EXPECT_EQ(car.fDampingFront, springs.fDampingFront);
    EXPECT_EQ(car.fDampingBack, springs.fDampingBack);
}

struct FlightCase {
    std::string name;
    bool gravity;
};

void PrintTo(const FlightCase& c, std::ostream* out) {
    *out << c.name;
}

class CCarCamFreeFlightTest : public testing::TestWithParam<FlightCase> {};

TEST_P(CCarCamFreeFlightTest, InTheAirTheCarKeepsItsMotionAndFallsOnlyWithGravityUpToTheLimit) {
    CCarCamFree car = carInATurn();
    car.bGravityOn = GetParam().gravity;
    // Strong enough to reach the airborne speed limit within a few dozen frames.
    car.fGravity = 50;
    const util::QTransform<double> increment = car.qTransCarAbsIncr;
    // The limit applies to the motion of one sub-step, hence the 0.003 / frameStep, which is 0.072
    // at 1/24 s.
    const double fastest = car.dVehicleLength * car.dScaleRelMaxJumpVelocity * 0.003 / frameStep;
    double fall = increment.translation.dot(car.vGravityDir);
    for (int frame = 0; frame < 300; ++frame) {
        driveFrame(car, frameStep, true);
        ASSERT_TRUE(car.bCarInTheAir);
        const Vector3& now = car.qTransCarAbsIncr.translation;
        // The rotation increment stays fixed with or without gravity, so the car keeps turning at
        // its take-off rate.
        EXPECT_EQ(car.qTransCarAbsIncr.rotation, increment.rotation) << frame;
        if (!GetParam().gravity) {
            ASSERT_EQ(now, increment.translation) << frame;
            continue;
        }
        ASSERT_LE(now.getLength(), fastest * (1 + 1e-12)) << frame;
        // Holds at the speed limit too: once the length is capped, gravity still turns the motion
        // further downwards.
        ASSERT_GE(now.dot(car.vGravityDir), fall) << frame;
        fall = now.dot(car.vGravityDir);
    }
    if (GetParam().gravity) {
        EXPECT_NEAR(car.qTransCarAbsIncr.translation.getLength(), fastest, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Gravity, CCarCamFreeFlightTest,
                         testing::Values(FlightCase{"Off", false}, FlightCase{"On", true}), CaseName());

TEST(CCarCamFreeEffectsTest, TheLandingFrameIgnoresTheSpringsAndTakesTheArrivalSpeed) {
    CCarCamFree car = carInATurn();
    for (int frame = 0; frame < 5; ++frame) {
        driveFrame(car, frameStep, true);
    }
    // Turns the last world-space sub-step motion into the car's own frame and into a speed per
    // second. It is taken while the car is still airborne.
    const Vector3 arrival = car.qTransCar.rotation.conjugate() * (car.qTransCarAbsIncr.translation / 0.003);
    putOnFlatGround(car);
    // Works on a copy, so that car is still in the air for the full steps below.
    CCarCamFree touchdown = car;
    touchdown.fnCarInAir(frameStep);
    EXPECT_TRUE(touchdown.bLandingFrame);
    EXPECT_FALSE(touchdown.bCarInTheAir);
    // Forward is negative z and the gas speed counts vehicle lengths per second: a local z of -6
    // with a length of 3 gives 2.
    EXPECT_EQ(touchdown.pcInput[CCarCamFree::GAS_PEDAL].dFilteredValue, -arrival.z / car.dVehicleLength);
    EXPECT_GT(touchdown.pcInput[CCarCamFree::GAS_PEDAL].dFilteredValue, 0);

    for (CCarFreeWheel& wheel : car.pcWheel) {
        wheel.fWheelGroundNormalDiff = 0;
    }
    car.fnMoveOneStep(frameStep);
    ASSERT_TRUE(car.bLandingFrame);
    for (const CCarFreeWheel& wheel : car.pcWheel) {
        EXPECT_EQ(wheel.fSuspForce, 0);
    }
    // The landing state lasts a single step; from the second one the suspension carries the car
    // again.
    car.fnMoveOneStep(frameStep);
    EXPECT_FALSE(car.bLandingFrame);
    for (const CCarFreeWheel& wheel : car.pcWheel) {
        EXPECT_NE(wheel.fSuspForce, 0);
    }
}

// After release the burnout fades while the rear wheels keep spinning; with sub-steps shorter than
// 0.003 s its per-sub-step factor would pass 1 and make it grow.
TEST(CCarCamFreeEffectsTest, AReleasedBurnoutFadesAtEveryFrameStepAndGivesTheSteeringBack) {
    for (const double T : {frameStep, 0.002}) {
        SCOPED_TRACE(T);
        CCarCamFree car;
        car.fnInitialize(T);
        CCarCamFree::CInput& burnout = car.pcInput[CCarCamFree::BURNOUT];
        for (int frame = 0; frame < 100; ++frame) {
            burnout.dValue = 1;
            driveFrame(car, T);
        }
        EXPECT_FALSE(car.bBurnoutOff);
        EXPECT_LT(car.pcInput[CCarCamFree::STEERING_WHEEL].dResponseFactor, 0.1);
        // Makes sure there is a burnout left to fade, as the loop below would otherwise check
        // nothing.
        ASSERT_GT(burnout.dFilteredValue, 0.001);

        burnout.dValue = 0;
        driveFrame(car, T);
        // The steering response returns in the first frame after release, while the burnout itself
        // is still fading.
        EXPECT_EQ(car.pcInput[CCarCamFree::STEERING_WHEEL].dResponseFactor, 0.1);
        int frame = 0;
        while (burnout.dFilteredValue > 0.001) {
            ASSERT_LT(frame++, 20000);
            const double before = burnout.dFilteredValue;
            const double spin = car.pcWheel[2].pfTotalPitch;
            driveFrame(car, T);
            ASSERT_LT(burnout.dFilteredValue, before) << frame;
            // The frame that crosses the threshold is exempt, since the wheel need not turn any
            // more once the burnout has ended.
            if (burnout.dFilteredValue > 0.001) {
                ASSERT_NE(car.pcWheel[2].pfTotalPitch, spin) << frame;
            }
        }
    }
}

// Loaded data may switch the car to integrating gas and steering: a held pedal then keeps raising
// the speed past what the pedal alone gives.
TEST(CCarCamFreeEffectsTest, InAutonomousModeTheGasAndSteeringIntegrate) {
    CCarCamFree car;
    car.bAutonomousMode = true;
    car.fnInitialize(frameStep);
    for (int frame = 0; frame < 48; ++frame) {
        car.pcInput[CCarCamFree::GAS_PEDAL].dValue = 1;
        car.pcInput[CCarCamFree::STEERING_WHEEL].dValue = 0.1;
        driveFrame(car);
    }
    EXPECT_GT(car.dGasPedalInputFilterMem, 0);
    EXPECT_GT(car.dInputFilterMem, 0);
    // In this mode dMaximum does not cap the filtered speed.
    EXPECT_GT(car.pcInput[CCarCamFree::GAS_PEDAL].dFilteredValue,
              car.pcInput[CCarCamFree::GAS_PEDAL].dMaximum);

    car.bAutonomousMode = false;
    // One frame outside the mode clears both memories, so no stored input carries over into a
    // later switch.
    driveFrame(car);
    EXPECT_EQ(car.dGasPedalInputFilterMem, 0);
    EXPECT_EQ(car.dInputFilterMem, 0);
}

struct SkiddingCase {
    std::string name;
    double relativeLateralAcceleration;
    double skidding;
};

void PrintTo(const SkiddingCase& c, std::ostream* out) {
    *out << c.name << ": " << c.relativeLateralAcceleration;
}

class CCarCamFreeSkiddingTest : public testing::TestWithParam<SkiddingCase> {};

TEST_P(CCarCamFreeSkiddingTest, HardLateralAccelerationMakesTheCarSkidInThatFrame) {
    const SkiddingCase& c = GetParam();
    CCarCamFree car;
    // Converts the relative figure into the car's units: reaching full speed within one frame
    // counts as 1. With a length of 3, a maximum of 2 and 1/24 s the scale is 144, so 0.6 means
    // 86.4.
    const double scale = car.dVehicleLength * car.pcInput[CCarCamFree::GAS_PEDAL].dMaximum / frameStep;
    car.vAccelerationLocal.x = c.relativeLateralAcceleration * scale;
    car.fnFilterInputValues(frameStep);
    EXPECT_EQ(car.pcInput[CCarCamFree::SKIDDING].dValue, c.skidding);
}

// The cases bracket the threshold between 0.499 and 0.6, and the negative one shows that the
// magnitude decides, not the side.
INSTANTIATE_TEST_SUITE_P(Accelerations, CCarCamFreeSkiddingTest,
                         testing::Values(SkiddingCase{"Gentle", 0.3, 0}, SkiddingCase{"JustBelow", 0.499, 0},
                                         SkiddingCase{"HardRight", 0.6, 1},
                                         SkiddingCase{"HardLeft", -0.8, 1}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
