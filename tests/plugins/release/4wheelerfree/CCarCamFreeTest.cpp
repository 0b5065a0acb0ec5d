/*
 * Tests the car model by itself, with no scene: each test builds a CCarCamFree, sets inputs or
 * state by hand, steps it and compares the result with a formula worked out here or with another
 * car. driveFrame runs a whole frame including the wheel spin, fnMoveOneStep runs a frame's
 * sub-steps, and fnMoveCarOneStep runs one sub-step of a given length. Tests that call the last
 * two directly first fill in the wheels' ground report, through putOnFlatGround or an earlier
 * driven frame. For whole-model comparisons numbersOf flattens a car into one list.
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

constexpr double twoPi = 6.283185307179586;

// The turning pivot along the car for the default rig: at the rear axle.
double pivotOf(const CCarCamFree& car) {
    // In pvWheelAttach, x is the wheel's radius, y its place along the car as a length and z its
    // place across. Dividing y by half the vehicle length makes it a fraction, which
    // dTurnPivotOffset shifts and fFrontEndZ scales back to a length.
    return (car.dTurnPivotOffset - car.pvWheelAttach[2].y / (car.dVehicleLength / 2)) * car.fFrontEndZ;
}

// The turning radius of a steering angle below the clamp.
double radiusOf(const CCarCamFree& car, double steering) {
    // g is the pivot's place as a fraction of fFrontEndZ, so (1 - g) * fFrontEndZ is the signed
    // distance from the pivot to the front end. Dividing by the tangent gives a signed radius; a
    // steering of 0 would divide by zero, so callers pass a steered car.
    const double g = car.dTurnPivotOffset - car.pvWheelAttach[2].y / (car.dVehicleLength / 2);
    return (1 - g) * car.fFrontEndZ / std::tan(steering);
}

// A car already flying, its body lifted and rising, and every wheel off the ground.
CCarCamFree flyingCar(double neutralizer) {
    // Sets only the car's own flags and the body. The wheels' bInAir flags come from
    // putOnFlatGround(car, true), which the test calls before stepping.
    CCarCamFree car;
    car.dLandingNeutralizer = neutralizer;
    car.bCarInTheAir = true;
    car.bCarOnGround = false;
    car.cCarBody.fRelYPos = 0.04;
    car.cCarBody.fRelYVel = 0.5;
    car.cCarBody.fRelXAng = 0.05;
    car.cCarBody.fRelZAngVel = -0.3;
    return car;
}

// count and length are the expected split of frameStep: as many sub-steps as whole 0.003 s fit, at
// least one for a positive frame, sharing the frame evenly. For 1/24 s, 13.9 fit, so 13 sub-steps
// of about 0.0032 s run; a sub-step can thus be longer than 0.003 s.
struct SubStepCase {
    std::string name;
    double frameStep;
    double neutralizer;
    int count;
    double length;
};

// GoogleTest finds this overload by the argument's type and prints its text for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const SubStepCase& c, std::ostream* out) {
    *out << c.name << ": " << c.frameStep << " s";
}

class CCarCamFreeSubStepTest : public testing::TestWithParam<SubStepCase> {};

// The airborne decay acts once per sub-step, so the body's heave, pitch and roll after one frame
// show how many sub-steps of which length the frame ran; a decay never grows them.
TEST_P(CCarCamFreeSubStepTest, AFrameRunsItsSubStepsAndTheAirborneDecayNeverGrows) {
    const SubStepCase& c = GetParam();
    CCarCamFree car = flyingCar(c.neutralizer);
    const CCarFreeBody before = car.cCarBody;
    putOnFlatGround(car, true);
    car.fnMoveOneStep(c.frameStep);

    // With a count of 0 the loop does not run and both factors stay 1, so the checks then ask for
    // an unchanged body.
    double positionDecay = 1;
    double rateDecay = 1;
    for (int i = 0; i < c.count; ++i) {
        // Two sub-steps of 0.003 s with a neutralizer of 0.8 leave 0.8 * 0.8 = 0.64 of the
        // position. A sub-step of 0.00445 s would give 1.19, which the minimum holds at 1; without
        // that limit the offset would grow in the air.
        positionDecay *= std::min(1.0, c.length * c.neutralizer / 0.003);
        // The rates decay by a fixed 0.5 per 0.003 s, whatever the neutralizer: two such sub-steps
        // leave a quarter.
        rateDecay *= std::min(1.0, 0.5 * c.length / 0.003);
    }
    EXPECT_NEAR(car.cCarBody.fRelYPos, before.fRelYPos * positionDecay, 1e-15);
    EXPECT_NEAR(car.cCarBody.fRelXAng, before.fRelXAng * positionDecay, 1e-15);
    EXPECT_NEAR(car.cCarBody.fRelYVel, before.fRelYVel * rateDecay, 1e-15);
    EXPECT_NEAR(car.cCarBody.fRelZAngVel, before.fRelZAngVel * rateDecay, 1e-15);
    EXPECT_LE(std::abs(car.cCarBody.fRelYPos), std::abs(before.fRelYPos));
    EXPECT_LE(std::abs(car.cCarBody.fRelYVel), std::abs(before.fRelYVel));
}

INSTANTIATE_TEST_SUITE_P(Frames, CCarCamFreeSubStepTest,
                         testing::Values(SubStepCase{"ShorterThanOneSubStep", 0.002, 0.8, 1, 0.002},
                                         SubStepCase{"TwoWholeSubSteps", 0.006, 0.8, 2, 0.003},
                                         SubStepCase{"ThreeThirds", 0.01, 0.8, 3, 0.01 / 3},
                                         SubStepCase{"TwentyFourPerSecond", 1.0 / 24, 0.8, 13, 1.0 / 24 / 13},
                                         SubStepCase{"NegativeRunsNone", -0.01, 0.8, 0, 0},
                                         SubStepCase{"LongSubStepsDecayAtMostToOne", 0.0089, 0.8, 2, 0.00445},
                                         SubStepCase{"LargeNeutralizerDecaysAtMostToOne", 0.006, 2.0, 2,
                                                     0.003}),
                         CaseName());

TEST(CCarCamFreeTest, ANegativeFrameStepChangesNothing) {
    CCarCamFree car;
    driveFrame(car);
    // The pedal is pressed before the snapshot, so the car has a pending change. Even the input
    // filters must not move toward it on a negative step.
    car.pcInput[CCarCamFree::GAS_PEDAL].dValue = 1;
    const std::vector<double> before = numbersOf(car);
    car.fnMoveOneStep(-frameStep);
    EXPECT_EQ(numbersOf(car), before);
}

TEST(CCarCamFreeTest, NoSteeringDrivesStraightWithPracticallyStraightWheels) {
    CCarCamFree car;
    car.pcInput[CCarCamFree::GAS_PEDAL].dFilteredValue = 2;
    car.fnInitialize(frameStep);
    const double pivot = pivotOf(car);
    for (int i = 0; i < 2; ++i) {
        const Vector3& attach = car.pvWheelAttach[static_cast<std::size_t>(i)];
        // Without steering the expected radius is 1e16, which avoids dividing by a tangent of 0
        // and gives an angle near 1e-16 instead of exactly 0. Doubles of that size lie 2 apart, so
        // a sideways offset below 1 is lost in the sum.
        EXPECT_EQ(car.pcWheel[static_cast<std::size_t>(i)].fSteerAngle,
                  std::atan2(pivot - attach.y, attach.z + 1e16));
    }
    car.pcInput[CCarCamFree::GAS_PEDAL].dValue = 1;
    for (int frame = 0; frame < 100; ++frame) {
        driveFrame(car);
    }
    // These are exact comparisons: after 100 frames neither the heading nor the sideways position
    // may have picked up even a rounding error. Forward is negative z.
    EXPECT_EQ(car.qTransCar.rotation, Quat());
    EXPECT_EQ(car.qTransCar.translation.x, 0);
    EXPECT_LT(car.qTransCar.translation.z, -1);
}

TEST(CCarCamFreeTest, AStandingCarShowsItsSteeringAndStaysWhereItIs) {
    CCarCamFree car;
    car.fnInitialize(frameStep);
    for (int frame = 0; frame < 240; ++frame) {
        car.pcInput[CCarCamFree::STEERING_WHEEL].dValue = 1;
        driveFrame(car);
        // The filtered pedal rests at 1e-8, not at 0, so the distance check after the loop takes a
        // tolerance.
        ASSERT_EQ(car.pcInput[CCarCamFree::GAS_PEDAL].dFilteredValue, 1e-8) << frame;
    }
    EXPECT_LT(car.qTransCar.translation.getLength(), 1e-6);

    const double steering = car.pcInput[CCarCamFree::STEERING_WHEEL].dFilteredValue;
    ASSERT_GT(steering, 0.6);
    const double radius = radiusOf(car, steering);
    const double pivot = pivotOf(car);
    for (int i = 0; i < 2; ++i) {
        const Vector3& attach = car.pvWheelAttach[static_cast<std::size_t>(i)];
        // Multiplying both atan2 arguments by the radius's sign keeps the second one positive when
        // the radius exceeds the wheel's sideways offset, so the angle stays within a quarter
        // turn. For 2 and -3, atan2 alone gives 2.55; with the sign it gives atan2(-2, 3) = -0.59,
        // the same line pointing forward.
        const double sigma = radius < 0 ? -1 : 1;
        EXPECT_NEAR(car.pcWheel[static_cast<std::size_t>(i)].fSteerAngle,
                    std::atan2((pivot - attach.y) * sigma, (attach.z + radius) * sigma), 1e-6)
            << "wheel " << i;
        EXPECT_GT(std::abs(car.pcWheel[static_cast<std::size_t>(i)].fSteerAngle), 0.3) << "wheel " << i;
    }
    // The pivot lies on the rear axle, so the rear wheels have no distance along the car to it and
    // stay straight.
    EXPECT_NEAR(car.pcWheel[2].fSteerAngle, 0, 1e-12);
    EXPECT_NEAR(car.pcWheel[3].fSteerAngle, 0, 1e-12);
}

TEST(CCarCamFreeTest, WithFullGripEachSubStepTurnsTheCarAlongItsTurningCircle) {
    CCarCamFree car;
    car.fnInitialize(frameStep);
    car.pcInput[CCarCamFree::GAS_PEDAL].dValue = 1;
    for (int frame = 0; frame < 24; ++frame) {
        car.pcInput[CCarCamFree::STEERING_WHEEL].dValue = 0.5;
        driveFrame(car);
    }
    // A frame of 1/24 s splits into 13 sub-steps. Running them one by one lets the loop check the
    // heading after each, which fnMoveOneStep would hide.
    const double h = frameStep / 13;
    for (int step = 0; step < 13; ++step) {
        const Quat heading = car.qTransCar.rotation;
        car.fnMoveCarOneStep(frameStep, h);
        // Read after the sub-step, because the yaw must match the filtered steering that the
        // sub-step leaves behind.
        const double radius = radiusOf(car, car.pcInput[CCarCamFree::STEERING_WHEEL].dFilteredValue);
        const double sigma = radius < 0 ? -1 : 1;
        // Distance driven over radius gives the angle turned; abs(radius) * sigma is the signed
        // radius again. At speed 3 and radius -6, a sub-step of 0.0032 s turns the car by -0.0016.
        const double expected = h * car.fSpeed / (std::abs(radius) * sigma);
        EXPECT_NEAR(car.fCarLocalYawIncr, expected, 1e-12) << step;
        EXPECT_TRUE(near(car.qTransCar.rotation, aboutY(car.fCarLocalYawIncr) * heading)) << step;
    }
    EXPECT_LT(car.fCarLocalYawIncr, 0);
}

// Pointers to members let one test body cover heave, pitch and roll. position and rate must name
// the same motion, and the sign of push picks the side whose limit is expected.
struct LimitCase {
    std::string name;
    double CCarFreeBody::*position;
    double CCarFreeBody::*rate;
    double limit;
    double push;
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

class CCarCamFreeBodyLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(CCarCamFreeBodyLimitTest, DrivenPastItsLimitTheBodyStopsThereWithNoRate) {
    const LimitCase& c = GetParam();
    CCarCamFree car;
    putOnFlatGround(car);
    // A rate of 100 over 0.003 s asks for a move of 0.3, far beyond the largest limit of 0.07, so
    // one sub-step is enough to reach the stop.
    car.cCarBody.*c.rate = c.push;
    car.fnMoveCarOneStep(frameStep, 0.003);
    EXPECT_EQ(car.cCarBody.*c.position, std::copysign(c.limit, c.push));
    EXPECT_EQ(car.cCarBody.*c.rate, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Body, CCarCamFreeBodyLimitTest,
    testing::Values(
        LimitCase{"HeaveUp", &CCarFreeBody::fRelYPos, &CCarFreeBody::fRelYVel, 0.2 * 0.28 * 0.9, 100},
        LimitCase{"HeaveDown", &CCarFreeBody::fRelYPos, &CCarFreeBody::fRelYVel, 0.2 * 0.28 * 0.9, -100},
        LimitCase{"PitchUp", &CCarFreeBody::fRelXAng, &CCarFreeBody::fRelXAngVel, 0.06, 100},
        LimitCase{"PitchDown", &CCarFreeBody::fRelXAng, &CCarFreeBody::fRelXAngVel, 0.06, -100},
        LimitCase{"RollRight", &CCarFreeBody::fRelZAng, &CCarFreeBody::fRelZAngVel, 0.07, 100},
        LimitCase{"RollLeft", &CCarFreeBody::fRelZAng, &CCarFreeBody::fRelZAngVel, 0.07, -100}),
    CaseName());

// The weight panel allows 0, and a body length of 0 leaves no inertia: the body then has nothing to
// divide its forces by and rests in the car frame instead of turning NaN.
TEST(CCarCamFreeTest, ABodyWithoutMassOrLengthRestsInTheCarFrame) {
    for (const bool noMass : {true, false}) {
        SCOPED_TRACE(noMass ? "no mass" : "no length");
        CCarCamFree car;
        if (noMass) {
            car.fMass = 0;
        } else {
            car.dVehicleLength = 0;
            car.fMass = 2;
        }
        car.cCarBody.fRelXAng = 0.01;
        car.cCarBody.fRelZAngVel = 0.2;
        // The vertical rate is set only without mass. With no length but a mass of 2 the body can
        // still heave, so its height is not checked in that case.
        if (noMass) {
            car.cCarBody.fRelYVel = 0.3;
        }
        const CCarFreeBody before = car.cCarBody;
        putOnFlatGround(car);
        for (int step = 0; step < 20; ++step) {
            car.fnMoveCarOneStep(frameStep, 0.003);
        }
        // The angles must keep their starting values while the rates drop to 0. Were the roll rate
        // of 0.2 applied over the 20 steps of 0.003 s, it would add 0.012. A NaN fails these
        // checks too, as it equals nothing.
        EXPECT_EQ(car.cCarBody.fRelXAng, before.fRelXAng);
        EXPECT_EQ(car.cCarBody.fRelZAng, before.fRelZAng);
        EXPECT_EQ(car.cCarBody.fRelXAngVel, 0);
        EXPECT_EQ(car.cCarBody.fRelZAngVel, 0);
        if (noMass) {
            EXPECT_EQ(car.cCarBody.fRelYPos, before.fRelYPos);
            EXPECT_EQ(car.cCarBody.fRelYVel, 0);
            EXPECT_TRUE(std::isfinite(car.qTransBody.rotation.w));
        }
    }
}

TEST(CCarCamFreeTest, TheWheelsSpinStaysWithinAFullTurnEitherWayOverALongDrive) {
    CCarCamFree car;
    car.fnInitialize(frameStep);
    for (int frame = 0; frame < 10000; ++frame) {
        // Phases of 500 frames change pedal, steering and burnout with periods 3, 2 and 4, so all
        // their combinations come up within 12 of the 20 phases. Burnout thus meets both the
        // forward pedal (phase 1) and the reverse one (phase 5).
        const int phase = frame / 500;
        car.pcInput[CCarCamFree::GAS_PEDAL].dValue = phase % 3 == 2 ? -1 : 1;
        car.pcInput[CCarCamFree::STEERING_WHEEL].dValue = phase % 2 == 0 ? 0.3 : -0.6;
        car.pcInput[CCarCamFree::BURNOUT].dValue = phase % 4 == 1 ? 1 : 0;
        driveFrame(car);
        for (const CCarFreeWheel& wheel : car.pcWheel) {
            ASSERT_GT(wheel.pfTotalPitch, -twoPi) << frame;
            ASSERT_LT(wheel.pfTotalPitch, twoPi) << frame;
        }
    }
}

TEST(CCarCamFreeTest, AWheelOfNoRadiusDoesNotSpin) {
    CCarCamFree car;
    // Spin is distance over radius, so a radius of 0 would give an infinite or NaN angle. Wheel 0
    // keeps its radius and shows at the end that the car did move.
    car.pvWheelAttach[1].x = 0;
    car.fnInitialize(frameStep);
    car.pcInput[CCarCamFree::GAS_PEDAL].dValue = 1;
    for (int frame = 0; frame < 48; ++frame) {
        driveFrame(car);
        ASSERT_EQ(car.pcWheel[1].pfTotalPitch, 0) << frame;
        ASSERT_TRUE(std::isfinite(car.pcWheel[1].qRotation.w)) << frame;
    }
    EXPECT_NE(car.pcWheel[0].pfTotalPitch, 0);
}

TEST(CCarCamFreeTest, OnlyTheStartTurnsTheRightWheelsHalfAround) {
    CCarCamFree car;
    car.pcInput[CCarCamFree::STEERING_WHEEL].dValue = 0.4;
    car.pcInput[CCarCamFree::GAS_PEDAL].dValue = 1;
    driveFrame(car);
    ASSERT_NE(car.pcWheel[0].pfTotalPitch, 0);
    car.fnInitialize(frameStep);
    // The last number is the cosine of a quarter turn as a double, not quite 0. It is written out
    // because the rotations below are compared exactly.
    const Quat halfTurn(0, 1, 0, 6.123233995736766e-17);
    for (const CCarFreeWheel& wheel : car.pcWheel) {
        const Quat plain =
            orientWheel(wheel.fSteerAngle, wheel.pfTotalPitch, car.qBodyRel, car.qTransCar.rotation).world;
        EXPECT_EQ(wheel.qRotation, wheel.vRelPos.x > 0 ? halfTurn * plain : plain);
    }
    for (CCarFreeWheel& wheel : car.pcWheel) {
        wheel.fBottomTravel = 0;
    }
    // The same wheels are oriented again by the per-frame call, and now the right ones must come
    // out without the half turn too.
    car.fnMoveTheWheels(frameStep);
    for (const CCarFreeWheel& wheel : car.pcWheel) {
        EXPECT_EQ(
            wheel.qRotation,
            orientWheel(wheel.fSteerAngle, wheel.pfTotalPitch, car.qBodyRel, car.qTransCar.rotation).world);
    }
}

// Scripted inputs with a burnout, a handbrake skid and a jump; gravel shakes all along.
void scriptedTake(CCarCamFree& car, int frames) {
    // Callers seed the random source before this call. The actions follow one another: burnout in
    // frames 50 to 149, skid in 200 to 229, booster in 320 to 359 and flight in 400 to 419, so the
    // frame count decides where a take stops.
    car.fnInitialize(frameStep);
    for (int frame = 0; frame < frames; ++frame) {
        car.pcInput[CCarCamFree::GAS_PEDAL].dValue = frame < 300 ? 1 : 0.2;
        car.pcInput[CCarCamFree::STEERING_WHEEL].dValue = std::sin(frame * 0.05);
        car.pcInput[CCarCamFree::BURNOUT].dValue = frame >= 50 && frame < 150 ? 1 : 0;
        car.pcInput[CCarCamFree::SKID_BREAK].dValue = frame >= 200 && frame < 230 ? 1 : 0;
        car.pcInput[CCarCamFree::BOOSTER].dValue = frame >= 320 && frame < 360 ? 1 : 0;
        driveFrame(car, frameStep, frame >= 400 && frame < 420);
    }
}

TEST(CCarCamFreeTest, OneSeedGivesTheSameTakeBitForBitAndAnotherDiffers) {
    CCarCamFree first;
    CCarCamFree second;
    CCarCamFree other;
    first.cRandomSource.restart(17, 0);
    second.cRandomSource.restart(17, 0);
    other.cRandomSource.restart(18, 0);
    scriptedTake(first, 500);
    scriptedTake(second, 500);
    scriptedTake(other, 500);
    EXPECT_EQ(numbersOf(first), numbersOf(second));
    EXPECT_NE(numbersOf(first), numbersOf(other));
    EXPECT_NE(first.pcWheel[0].fGravelOffset, other.pcWheel[0].fGravelOffset);
}

TEST(CCarCamFreeTest, AResetAfterBurnoutSkidAndFlightGivesANewModel) {
    const std::vector<double> fresh = numbersOf(CCarCamFree());
    // The takes stop in the middle of the burnout, the skid and the flight, and once after
    // everything, so the reset must also undo actions that are still running.
    for (const int frames : {120, 215, 410, 500}) {
        SCOPED_TRACE(frames);
        CCarCamFree car;
        scriptedTake(car, frames);
        // Makes sure the take changed the model; otherwise the comparison after the reset would
        // prove nothing.
        ASSERT_NE(numbersOf(car), fresh);
        car.fnResetMotionState();
        EXPECT_EQ(numbersOf(car), fresh);
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
