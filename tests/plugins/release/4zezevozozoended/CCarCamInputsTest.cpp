/*
 * Drives the extended car model without a host and checks its driver aids, input filters and input
 * table at their edge cases. Most tests write raw pedal values into dValue, call one model step or
 * a whole driveFrame, and read back dValue, dFiltered and the state flags. The model remembers
 * earlier frames in members such as dGasInputPrev and dSteeringInputPrev, so a test seeds these
 * before the call whose result depends on them. Longer scenarios begin with cruise, which brings
 * the car to a steady forward speed first.
 */
#include "4zezevozozoended/CCarCam.h"

#include "CCarCamTestSupport.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace kiv::mrl::addon {
namespace {

using namespace test;
using CInput = CCarCam::CInput;

// One frame lasts 0.04 s. The expected numbers in the filter tests are built from it.
constexpr double frame = 1.0 / 25;

// Returns a reference, so assigning through it changes the car's own input.
CInput& gasOf(CCarCam& car) {
    return car.pcInput[CCarCam::GAS_PEDAL];
}

// Cruising forward at half throttle with the default filters.
void cruise(CCarCam& car) {
    // Filtered gas 1.5 is half of the 3.0 maximum, matching the 0.5 pedal. The previous pedal
    // value is seeded too, because the rate limit lets through about 0.027 per frame and a climb
    // from 0 to 0.5 would take 19 frames.
    gasOf(car).dFiltered = 1.5;
    car.dGasInputPrev = 0.5;
    car.fnInitialize(QTransform(), QTransform(), frame);
    for (int i = 0; i < 3; ++i) {
        driveFrame(car, 0.5, 0, frame);
    }
}

// Pairs a test name with the function that plays the scenario. GoogleTest allows letters, digits
// and underscores in such names and needs them unique within one instantiation.
struct AidCase {
    const char* name;
    std::function<void(CCarCam&)> scenario;
};

class DriverAids : public ::testing::TestWithParam<AidCase> {};

// The scenarios return void because ASSERT macros leave the function they stand in with a plain
// return. A failed ASSERT ends the scenario, and this test body has nothing left to run after it.
TEST_P(DriverAids, HoldAtTheirEdges) {
    CCarCam car;
    GetParam().scenario(car);
}

// The ABS leaves its result in dPrevGasFiltered; the inner steps then keep the speed from being
// exactly zero with the smallest forward gas.
void expectBrakingHeldAtZero(const CCarCam& car) {
    EXPECT_EQ(car.dPrevGasFiltered, 0);
    EXPECT_EQ(car.pcInput[CCarCam::GAS_PEDAL].dFiltered, 1e-8);
}

// Full reverse on a rolling car acts as a brake first. The car has to reach zero, stay there while
// the pedal is held, and back up only after the pedal has been released and pressed again.
void reverseGasBrakesToZeroThenReverses(CCarCam& car) {
    cruise(car);
    bool stopped = false;
    for (int i = 0; i < 150; ++i) {
        driveFrame(car, -1, 0, frame);
        ASSERT_GE(car.dPrevGasFiltered, 0) << "frame " << i;
        // The flag still holds the previous frame's result here, so the check starts one frame
        // after the first zero. From then on any value other than zero fails, which rules out
        // creeping in either direction.
        if (stopped) {
            ASSERT_EQ(car.dPrevGasFiltered, 0) << "frame " << i;
        }
        stopped = car.dPrevGasFiltered == 0;
    }
    expectBrakingHeldAtZero(car);
    EXPECT_TRUE(car.bIsReverseVelAbsBraking);

    // One frame with the pedal at zero ends the braking state. Without it the next reverse press
    // would still count as braking.
    driveFrame(car, 0, 0, frame);
    EXPECT_FALSE(car.bIsReverseVelAbsBraking);
    EXPECT_EQ(gasOf(car).dFiltered, 1e-8);

    driveFrame(car, -1, 0, frame);
    EXPECT_FALSE(car.bIsReverseVelAbsBraking);
    EXPECT_LT(gasOf(car).dFiltered, 0);
}

// The pedal stays at 0.5 throughout, so the button has to win over forward gas for all 100 frames.
void absButtonStopsWithoutReversing(CCarCam& car) {
    cruise(car);
    car.pcInput[CCarCam::ABS_BRAKE].dValue = 1;
    for (int i = 0; i < 100; ++i) {
        driveFrame(car, 0.5, 0, frame);
        ASSERT_GE(car.dPrevGasFiltered, 0) << "frame " << i;
    }
    expectBrakingHeldAtZero(car);
    EXPECT_FALSE(car.bAbsFirstTime);

    car.pcInput[CCarCam::ABS_BRAKE].dValue = 0;
    driveFrame(car, 0.5, 0, frame);
    // Releasing the button arms the first-time flag again for the next press, and the held pedal
    // moves the gas off its 1e-8 floor within the same frame.
    EXPECT_TRUE(car.bAbsFirstTime);
    EXPECT_GT(gasOf(car).dFiltered, 1e-8);
}

// With the noise amplitude at zero, ten steered frames must leave the counter at its start of
// 100000. A nonzero amplitude then advances it by one in one frame, so switching noise on later
// begins at the same point of the sequence.
void noSteeringNoiseLeavesItsCounter(CCarCam& car) {
    cruise(car);
    for (int i = 0; i < 10; ++i) {
        driveFrame(car, 0.5, 0.3, frame);
    }
    EXPECT_EQ(car.randomValue_steeringNoise, 100000);

    car.dSteeringNoise = 0.01;
    driveFrame(car, 0.5, 0.3, frame);
    EXPECT_EQ(car.randomValue_steeringNoise, 100001);
}

// With the default rate of 2.0 a frame allows a change of 0.08, so going from 0.5 toward 0.1 ends
// at 0.42. A raw value of exactly zero counts as released and doubles the step to 0.16, which
// gives 0.34.
void releasedSteeringCentresTwiceAsFast(CCarCam& car) {
    CInput& steering = car.pcInput[CCarCam::STEERING_WHEEL];
    car.dSteeringInputPrev = 0.5;
    steering.dValue = 0.1;
    car.fnFilterInputValues(frame);
    EXPECT_DOUBLE_EQ(steering.dValue, 0.5 - frame * car.dVelRelMaxSteeringChangeVel);

    // The memory is set back to 0.5 so that both measurements start from the same angle.
    car.dSteeringInputPrev = 0.5;
    steering.dValue = 0;
    car.fnFilterInputValues(frame);
    EXPECT_DOUBLE_EQ(steering.dValue, 0.5 - frame * 2 * car.dVelRelMaxSteeringChangeVel);
}

// Shows three outcomes with an offset of 0.3. A raw 1 stays 1 even while sliding, 0.5 while
// sliding becomes 1.5 and not 1.8, and 0.5 without sliding becomes 0.8.
void skiddingRawOneTakesNoOffset(CCarCam& car) {
    CInput& skidding = car.pcInput[CCarCam::SKIDDING];
    car.dSkiddingOffset = 0.3;
    car.vAcceleration.x = 1e6;
    skidding.dValue = 1;
    car.fnFilterInputValues(frame);
    EXPECT_EQ(skidding.dValue, 1);

    // Sliding sideways raises any other value by one, without the offset.
    skidding.dValue = 0.5;
    car.fnFilterInputValues(frame);
    EXPECT_DOUBLE_EQ(skidding.dValue, 1.5);

    car.vAcceleration.x = 0;
    skidding.dValue = 0.5;
    car.fnFilterInputValues(frame);
    EXPECT_DOUBLE_EQ(skidding.dValue, 0.8);
}

// Boosting raises the stiffness and damping of both axles by one common factor, and nearness to
// the gas maximum takes it away again although the booster is still pressed.
void boosterGivesTheSpringsBackNearTheMaximum(CCarCam& car) {
    CInput& booster = car.pcInput[CCarCam::BOOSTER];
    booster.dValue = 1;
    gasOf(car).dFiltered = 3.0;
    car.fnApplyBooster(frame);
    // The four ratios below describe nothing unless the springs were changed, so a failure here
    // stops the scenario.
    ASSERT_TRUE(car.bBoosterStiffened);
    const double stiffening = car.fStiffnessFront / car.fStiffnessFrontStart;
    EXPECT_GT(stiffening, 1);
    EXPECT_DOUBLE_EQ(car.fStiffnessBack / car.fStiffnessBackStart, stiffening);
    EXPECT_DOUBLE_EQ(car.fDampingFront / car.fDampingFrontStart, stiffening);
    EXPECT_DOUBLE_EQ(car.fDampingBack / car.fDampingBackStart, stiffening);

    // Still boosting, but the boosted gas ends within 0.1 % of the gas maximum.
    booster.dMaximum = 1.0;
    // The margin is 0.1 % of 3.0, which is 0.003, and 3.002 starts inside it. Being on and being
    // stiffened are separate states: the first stays true while the second is cleared.
    gasOf(car).dFiltered = 3.002;
    car.fnApplyBooster(frame);
    EXPECT_LT(gasOf(car).dFiltered - 3.0, 0.003);
    EXPECT_TRUE(car.bBoosterOn);
    EXPECT_FALSE(car.bBoosterStiffened);
    // These comparisons are exact, so a restore that divided the factor out and left a rounding
    // error would fail.
    EXPECT_EQ(car.fStiffnessFront, 2000);
    EXPECT_EQ(car.fStiffnessBack, 2000);
    EXPECT_EQ(car.fDampingFront, 200);
    EXPECT_EQ(car.fDampingBack, 200);
}

void noGravelFadesTheOffsets(CCarCam& car) {
    // A filtered amplitude of 9e-6 is treated as no gravel although it isn't zero. The counter
    // check below confirms that no noise is drawn in this case.
    car.pcInput[CCarCam::GRAVEL_SHAKE].dFiltered = 9e-6;
    for (int i = 0; i < CCarCam::WHEEL_COUNT; ++i) {
        // Every wheel gets a different offset, so mixing up wheels would show. The old target of
        // 0.5 must be dropped, otherwise the offsets would move toward it instead of fading.
        car.pcWheel[i].dGravelOffset = 0.01 * (i + 1);
        car.pcWheel[i].dGravelTarget = 0.5;
    }
    car.fnAddGravelVibrations(frame, 1);
    EXPECT_EQ(car.randomValue_gravelShake, 1000);
    for (int i = 0; i < CCarCam::WHEEL_COUNT; ++i) {
        // Wheel 0, for example, goes from 0.01 to 0.0055 and then to 0.003025.
        EXPECT_EQ(car.pcWheel[i].dGravelTarget, 0);
        // Roughness 0.9 over 0.04 s: two sub-steps, each covering 45 % of the way.
        EXPECT_NEAR(car.pcWheel[i].dGravelOffset, 0.01 * (i + 1) * 0.55 * 0.55, 1e-15);
    }
    // With full roughness a sub-step covers the entire way, so the rest of the offset disappears
    // in one call and is exactly zero.
    car.dGravelRoughness = 1;
    car.fnAddGravelVibrations(frame, 1);
    EXPECT_EQ(car.pcWheel[3].dGravelOffset, 0);
}

void gravelShakesEachWheelByItsOwnNoise(CCarCam& car) {
    car.pcInput[CCarCam::GRAVEL_SHAKE].dFiltered = 0.05;
    car.dVelocity = 4;
    // Full roughness makes the offset land on its target at once, which is why the two can be
    // compared exactly below.
    car.dGravelRoughness = 1;
    car.fnAddGravelVibrations(frame, 1);
    EXPECT_EQ(car.randomValue_gravelShake, 1004);
    // The first noise value of counter 1000; the amplitude squared once.
    const double first = (0.847361306194216 - 0.5) * 2 * 0.05;
    EXPECT_NEAR(car.pcWheel[0].dGravelTarget, first * first, 1e-15);
    EXPECT_EQ(car.pcWheel[0].dGravelOffset, car.pcWheel[0].dGravelTarget);
    EXPECT_NE(car.pcWheel[1].dGravelTarget, car.pcWheel[0].dGravelTarget);
}

// Zero speed is the edge case of the stopping calculation. A NaN from dividing by it would fail
// these comparisons, because NaN is equal to nothing.
void skidBrakeAtStandstillStaysStill(CCarCam& car) {
    car.pcInput[CCarCam::SKID_BRAKE].dValue = 1;
    car.fnApplySkidBreak(frame);
    EXPECT_TRUE(car.bSkidBreakingOn);
    EXPECT_EQ(car.vSkidBrakeStartVel, Vector3());
    EXPECT_EQ(car.vSkidBrakeStartAngVel, Vector3());
    EXPECT_EQ(car.vSkidBrakePosIncr, Vector3());
    EXPECT_EQ(car.dSkidBrakeLocalYawIncr, 0);
    EXPECT_EQ(car.pcInput[CCarCam::SKID_BRAKE].dValue, 1);
}

void skidBrakeStopsTheCarWithoutBackingUp(CCarCam& car) {
    cruise(car);
    car.pcInput[CCarCam::SKID_BRAKE].dValue = 1;
    // Seeds the comparison for the first braked frame. After that each frame is measured against
    // the one before it, so the car may never speed up while braking.
    Vector3 lastTravel = car.qTransCarAbsIncr.translation * 13;
    const Vector3 ahead = lastTravel.normalized();
    for (int i = 0; i < 60; ++i) {
        const Vector3 before = car.vPosition;
        driveFrame(car, 0.5, 0, frame);
        const Vector3 travel = car.vPosition - before;
        // The direction was fixed before braking began, so a negative dot product means that the
        // car moved backwards. The 1e-12 in the next check absorbs rounding.
        ASSERT_GE(travel.dot(ahead), 0) << "frame " << i;
        ASSERT_LE(travel.getLength(), lastTravel.getLength() + 1e-12) << "frame " << i;
        lastTravel = travel;
        // Set again for the next frame, so the button is down whatever the step left in the raw
        // value.
        car.pcInput[CCarCam::SKID_BRAKE].dValue = 1;
    }
    EXPECT_EQ(lastTravel, Vector3());
    EXPECT_TRUE(car.bSkidBreakingOnDisableFeatures);

    car.pcInput[CCarCam::SKID_BRAKE].dValue = 0;
    driveFrame(car, 0.5, 0, frame);
    // One frame without the button clears both braking flags and arms the first-time flag, so a
    // later press records new starting velocities.
    EXPECT_TRUE(car.bSkidFirstTime);
    EXPECT_FALSE(car.bSkidBreakingOn);
    EXPECT_FALSE(car.bSkidBreakingOnDisableFeatures);
}

// Five frames of braking leave the car slower but still moving. On release the filtered gas has to
// lie between zero and the cruising 1.5, so the car neither stops dead nor jumps back to its old
// speed, and it keeps travelling along negative z, which is forward.
void releasedSkidBrakeHandsTheMotionBackToTheGas(CCarCam& car) {
    cruise(car);
    car.pcInput[CCarCam::SKID_BRAKE].dValue = 1;
    for (int i = 0; i < 5; ++i) {
        driveFrame(car, 0.5, 0, frame);
    }
    car.pcInput[CCarCam::SKID_BRAKE].dValue = 0;
    const Vector3 before = car.vPosition;
    driveFrame(car, 0.5, 0, frame);
    EXPECT_GT(gasOf(car).dFiltered, 0);
    EXPECT_LT(gasOf(car).dFiltered, 1.5);
    EXPECT_GT(car.pcInput[CCarCam::SKIDDING].dFiltered, 0.5);
    EXPECT_LT((car.vPosition - before).z, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, DriverAids,
    ::testing::Values(
        AidCase{"ReverseGasBrakesToZeroThenReverses", reverseGasBrakesToZeroThenReverses},
        AidCase{"AbsButtonStopsWithoutReversing", absButtonStopsWithoutReversing},
        AidCase{"NoSteeringNoiseLeavesItsCounter", noSteeringNoiseLeavesItsCounter},
        AidCase{"ReleasedSteeringCentresTwiceAsFast", releasedSteeringCentresTwiceAsFast},
        AidCase{"SkiddingRawOneTakesNoOffset", skiddingRawOneTakesNoOffset},
        AidCase{"BoosterGivesTheSpringsBackNearTheMaximum", boosterGivesTheSpringsBackNearTheMaximum},
        AidCase{"NoGravelFadesTheOffsets", noGravelFadesTheOffsets},
        AidCase{"GravelShakesEachWheelByItsOwnNoise", gravelShakesEachWheelByItsOwnNoise},
        AidCase{"SkidBrakeAtStandstillStaysStill", skidBrakeAtStandstillStaysStill},
        AidCase{"SkidBrakeStopsTheCarWithoutBackingUp", skidBrakeStopsTheCarWithoutBackingUp},
        AidCase{"ReleasedSkidBrakeHandsTheMotionBackToTheGas", releasedSkidBrakeHandsTheMotionBackToTheGas}),
    test::CaseName());

// Holds the filtered gas, the pedal value of the frame before, the new raw pedal value, and the
// raw value expected after filtering.
struct GasLimitCase {
    const char* name;
    double filtered;
    double previous;
    double raw;
    double expected;
};

class GasRateLimit : public ::testing::TestWithParam<GasLimitCase> {};

// "Acceleration (scale relative)" 2 allows 2 × 0.04 / 3 per frame.
TEST_P(GasRateLimit, BoundsThePedalChangePerFrame) {
    const GasLimitCase& c = GetParam();
    CCarCam car;
    gasOf(car).dFiltered = c.filtered;
    car.dGasInputPrev = c.previous;
    gasOf(car).dValue = c.raw;
    car.fnFilterInputValues(frame);
    EXPECT_DOUBLE_EQ(gasOf(car).dValue, c.expected);
    // The memory takes the limited value and not the requested one, so the next frame goes on from
    // where this one ended.
    EXPECT_EQ(car.dGasInputPrev, gasOf(car).dValue);
}

// From 0 toward 1 the pedal gets to about 0.0267, and from 1 toward 0.2 it gets to about 0.9733. A
// change of 0.01 is below the limit and passes unchanged. A pedal at exactly zero skips the limit
// and drops from 1 to 0 in one frame.
INSTANTIATE_TEST_SUITE_P(Pedal, GasRateLimit,
                         ::testing::Values(GasLimitCase{"SpeedingUp", 0, 0, 1, 2 * frame / 3},
                                           GasLimitCase{"SlowingDown", 3, 1, 0.2, 1 - 2 * frame / 3},
                                           GasLimitCase{"WithinTheRate", 0, 0, 0.01, 0.01},
                                           GasLimitCase{"Released", 3, 1, 0, 0}),
                         test::CaseName());

TEST(GasOnASlope, RunsFasterDownhillUnlessReverseBrakes) {
    const double pitch = -0.1;
    CCarCam car;
    // Lifts the rate limit, which would otherwise hide the effect of the slope.
    car.dGasPedalMaxRateOfChange = 1e9;
    car.qOrientation = rotationX(pitch);
    gasOf(car).dValue = 0.5;
    car.fnFilterInputValues(frame);
    EXPECT_DOUBLE_EQ(gasOf(car).dValue, 0.5);

    car.bUseReverseAsAbsBrake = false;
    // The filter writes its result into dValue, so the pedal has to be set again before every
    // call.
    gasOf(car).dValue = 0.5;
    car.fnFilterInputValues(frame);
    // Nose down: the rear-pointing axis rises by sin(0.1).
    EXPECT_NEAR(gasOf(car).dValue, 0.5 + car.dBodyLength * car.fGravity * std::sin(0.1), 1e-12);
}

struct AvoidanceCase {
    const char* name;
    double heading;
    double sphereRadius;
    double steeringChange;
};

class WorldAvoidance : public ::testing::TestWithParam<AvoidanceCase> {};

// Far out along +x and heading away, 30° off +x, the car turns toward the side that faces the origin.
TEST_P(WorldAvoidance, SteersACarHeadingAwayBackToTheOrigin) {
    const AvoidanceCase& c = GetParam();
    CCarCam car;
    // The rate limit would cut the correction of about 1.73 to a small step, so it is lifted here.
    car.dVelRelMaxSteeringChangeVel = 1e9;
    car.dWorldAvoidanceSphereRadius = c.sphereRadius;
    car.vPosition = Vector3(100, 0, 0);
    car.qOrientation = rotationY(c.heading);
    car.pcInput[CCarCam::STEERING_WHEEL].dValue = 0.1;
    car.fnFilterInputValues(frame);
    // The sum of about 1.83 is above the steering maximum of 0.7, so this step must not clamp the
    // raw value.
    EXPECT_NEAR(car.pcInput[CCarCam::STEERING_WHEEL].dValue, 0.1 + c.steeringChange, 1e-12);
}

constexpr double quarterTurn = 1.5707963267948966;
// Thirty degrees in radians.
constexpr double sixth = 0.5235987755982988;

// Forward is negative z, so a turn of minus 90 degrees about y points the car along +x, away from
// the origin. The correction is twice the cosine of 30 degrees, about 1.732, signed by the side
// facing inward. A radius of 10 car lengths of 3.522 is 35.22, which leaves the car outside, while
// 30 lengths give 105.66.
INSTANTIATE_TEST_SUITE_P(
    Headings, WorldAvoidance,
    ::testing::Values(AvoidanceCase{"AwayRightSideInward", -quarterTurn - sixth, 10, 2 * std::cos(sixth)},
                      AvoidanceCase{"AwayLeftSideInward", -quarterTurn + sixth, 10, -2 * std::cos(sixth)},
                      AvoidanceCase{"Homeward", quarterTurn, 10, 0},
                      // 30 car lengths reach past the car at 100.
                      AvoidanceCase{"InsideTheSphere", -quarterTurn - sixth, 30, 0}),
    test::CaseName());

TEST(AutonomousMode, AddsTheUsersInputsToWhatTheFollowModeWrote) {
    CCarCam car;
    car.bAutonomousMode = true;
    car.dGasPedalMaxRateOfChange = 1e9;
    car.dVelRelMaxSteeringChangeVel = 1e9;
    // These filtered values stand for what the follow mode wrote. The user's share is filtered in
    // a memory of its own and added on top, so the sums below come out only if the written value
    // is kept.
    gasOf(car).dFiltered = 1.0;
    gasOf(car).dValue = 0.2;
    CInput& steering = car.pcInput[CCarCam::STEERING_WHEEL];
    steering.dFiltered = 0.1;
    steering.dValue = 0.5;
    car.fnFilterInputValues(frame);

    EXPECT_GT(car.dGasPedalInputFilterMem, 0);
    EXPECT_DOUBLE_EQ(gasOf(car).dFiltered, 1.0 + car.dGasPedalInputFilterMem);
    EXPECT_GT(car.dInputFilterMem, 0);
    EXPECT_DOUBLE_EQ(steering.dFiltered, 0.1 + car.dInputFilterMem);

    // Leaving the mode clears both memories, so no old user input is added when it is turned on
    // again.
    car.bAutonomousMode = false;
    car.fnFilterInputValues(frame);
    EXPECT_EQ(car.dGasPedalInputFilterMem, 0);
    EXPECT_EQ(car.dInputFilterMem, 0);
}

TEST(Skidding, IsOnWhileHeldAndUntilItsFilteredValueFades) {
    CCarCam car;
    CInput& skidding = car.pcInput[CCarCam::SKIDDING];
    skidding.dValue = 1;
    car.fnApplySkidding();
    EXPECT_TRUE(car.bSkiddingOn);
    EXPECT_FALSE(car.bSkiddingReleased);

    // Letting go leaves the effect on while the filtered value is above the release threshold of
    // 0.04, so 0.1 keeps it on.
    skidding.dValue = 0;
    skidding.dFiltered = 0.1;
    car.fnApplySkidding();
    EXPECT_TRUE(car.bSkiddingOn);
    EXPECT_TRUE(car.bSkiddingReleased);

    // A value equal to the threshold already switches it off.
    skidding.dFiltered = 0.04;
    car.fnApplySkidding();
    EXPECT_FALSE(car.bSkiddingOn);
}

// Only the filtered half of an input is cleared. The raw value belongs to the user's control and
// must survive.
TEST(FilteredInputs, ResetToZero) {
    CCarCam car;
    for (CInput& input : car.pcInput) {
        input.dFiltered = 0.7;
        input.dValue = 0.3;
    }
    car.fnResetFilteredInputValues();
    for (const CInput& input : car.pcInput) {
        EXPECT_EQ(input.dFiltered, 0) << input.name;
        EXPECT_EQ(input.dValue, 0.3) << input.name;
    }
}

TEST(InputTable, NamesTheNineInputsAndTheirDefaults) {
    const CCarCam car;
    const CCarCam::CInput& gravel = car.pcInput[CCarCam::GRAVEL_SHAKE];
    EXPECT_EQ(gravel.name, "Gravel Shake Amplitude");
    EXPECT_EQ(gravel.description, gravel.name);
    EXPECT_EQ(car.pcInput[CCarCam::GAS_PEDAL].dMaximum, 3.0);
    EXPECT_EQ(car.pcInput[CCarCam::STEERING_WHEEL].dMaximum, 0.7);
    for (int i = 0; i < CCarCam::INPUT_COUNT; ++i) {
        // Buttons are told apart by position: all entries from BOOSTER onward are buttons. A new
        // analogue input must therefore go before it.
        EXPECT_EQ(car.pcInput[i].bButton, i >= CCarCam::BOOSTER) << car.pcInput[i].name;
    }
    EXPECT_EQ(car.pcInput[CCarCam::EXTERNAL_FORCE].name, "External Force");
}

} // namespace
} // namespace kiv::mrl::addon
