/*
 * Checks the driving model's arithmetic against formulas and numbers worked out in the tests. Some
 * tests drive whole frames, which the model splits into inner steps, and compare the distance or
 * heading summed over them. Others set a few members and call one calculation, such as the turning
 * radius, the airborne step or the spring force. Where a test needs steady motion, it presets the
 * filtered inputs to their final values.
 */
#include "4zezevozozoended/CCarCam.h"

#include "CCarCamTestSupport.h"
#include "CaseName.h"
#include "MathNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace kiv::mrl::addon {
namespace {

using namespace test;
using kiv::util::test::near;

constexpr double frame = 1.0 / 25;
// Lies about 3.14e-5 short of π/2, so the tangent stays finite: about 1 / 3.14e-5 = 31831, the
// constant below.
constexpr double maximumSteering = 1.5707649108683606;
constexpr double tanOfMaximumSteering = 31830.98860774804;

// The turning centre's position factor of the default rig: the turn base over the back axle.
double defaultTurnBase(const CCarCam& car) {
    // Counted in half body lengths, with the sign turned against z. With dRelTurnBase 0 and the
    // axle at z = 0.4 L, L being the body length, this gives -0.8; multiplying by -L / 2 leads
    // back to 0.4 L.
    return car.dRelTurnBase - car.vWheelGeom[2].z / (car.dBodyLength * 0.5);
}

struct InnerStepCase {
    double dt;
    int steps;
    double stepLength;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type.
void PrintTo(const InnerStepCase& c, std::ostream* out) {
    *out << "dt " << c.dt;
}

class InnerSteps : public ::testing::TestWithParam<InnerStepCase> {};

// Straight ahead at full grip every inner step moves the car by the same amount, so the distance of
// one frame counts the steps.
TEST_P(InnerSteps, SplitTheFrameIntoStepsOfAtMost3Milliseconds) {
    const InnerStepCase& c = GetParam();
    CCarCam car;
    makeInputsImmediate(car);
    // Half gas times the maximum of 3 is 1.5, where the filter would settle, so the speed is
    // constant from the first step.
    car.pcInput[CCarCam::GAS_PEDAL].dFiltered = 1.5;
    car.fnInitialize(QTransform(), QTransform(), frame);
    const Vector3 start = car.vPosition;
    driveFrame(car, 0.5, 0, c.dt);

    EXPECT_DOUBLE_EQ(car.dInnerStepLen, c.stepLength);
    const Vector3 moved = car.vPosition - start;
    // A frame of no length must leave the car in place. Returning here also avoids dividing 0 by 0
    // below.
    if (c.steps == 0) {
        EXPECT_EQ(moved, Vector3());
        return;
    }
    const double perStep = -car.dVelocity * car.dInnerStepLen;
    EXPECT_NEAR(moved.z / perStep, c.steps, 1e-9);
    EXPECT_EQ(moved.x, 0);
}

// The counts are the whole part of dt / 0.003, but at least 1 for a positive dt: 0.01 / 0.003 =
// 3.3 gives 3 steps of 0.00333, and 0.002 gives one step of its full length.
INSTANTIATE_TEST_SUITE_P(FrameLengths, InnerSteps,
                         ::testing::Values(InnerStepCase{1.0 / 24, 13, 1.0 / 24 / 13},
                                           InnerStepCase{0.01, 3, 0.01 / 3}, InnerStepCase{0.002, 1, 0.002},
                                           InnerStepCase{0, 0, 0},
                                           // dt / (dt / 15) falls just short of 15 here.
                                           InnerStepCase{0.04563, 15, 0.04563 / 15}));

struct SteeringCase {
    double steering;
    double angle;
    // 0 for straight ahead.
    double tangent;
};

void PrintTo(const SteeringCase& c, std::ostream* out) {
    *out << "steering " << c.steering;
}

class TurningRadius : public ::testing::TestWithParam<SteeringCase> {};

TEST_P(TurningRadius, FollowsTheSteeringAngleUpToAQuarterTurn) {
    const SteeringCase& c = GetParam();
    CCarCam car;
    // A turn base far behind keeps the radius above its minimum even at full lock.
    car.dRelTurnBase = -2000;
    car.dTurnCenterFactor = -car.dBodyLength * 0.5;
    car.pcInput[CCarCam::STEERING_WHEEL].dFiltered = c.steering;

    const CCarCam::TurningRadius radius = car.fnCalcTurningRadius();

    EXPECT_EQ(car.dSteeringAngle, c.angle);
    // At full lock the radius is roughly 2000 × L / 2 / 31831 = 0.031 L, above the minimum of 0.01
    // L, so the plain formula holds for the steered rows. A tangent of 0 selects the fixed
    // straight-ahead radius instead of a division by zero.
    const double expected =
        c.tangent == 0 ? -1e45 : (1 - defaultTurnBase(car)) * car.dTurnCenterFactor / c.tangent;
    EXPECT_DOUBLE_EQ(radius.R, expected);
    EXPECT_EQ(radius.sigma, expected >= 0 ? 1 : -1);
    // The limit applies to the angle, not to the input: 2.0 stays in dFiltered although
    // dSteeringAngle is 1.57076.
    EXPECT_EQ(car.pcInput[CCarCam::STEERING_WHEEL].dFiltered, c.steering);
}

INSTANTIATE_TEST_SUITE_P(Steering, TurningRadius,
                         ::testing::Values(SteeringCase{0, 0, 0}, SteeringCase{0.3, 0.3, std::tan(0.3)},
                                           SteeringCase{-0.3, -0.3, std::tan(-0.3)},
                                           SteeringCase{maximumSteering, maximumSteering,
                                                        std::tan(maximumSteering)},
                                           SteeringCase{2.0, maximumSteering, tanOfMaximumSteering},
                                           SteeringCase{-2.0, -maximumSteering, -tanOfMaximumSteering}));

TEST(TurningRadiusLimits, AreAHundredthOfTheLengthAndTheStraightRadius) {
    CCarCam car;
    car.dTurnCenterFactor = -car.dBodyLength * 0.5;
    // With the default turn base the radius at full lock would fall below a hundredth of the
    // length, so it is raised to that and keeps its sign.
    car.pcInput[CCarCam::STEERING_WHEEL].dFiltered = 2.0;
    EXPECT_EQ(car.fnCalcTurningRadius().R, -car.dBodyLength * 0.01);
    car.pcInput[CCarCam::STEERING_WHEEL].dFiltered = -2.0;
    EXPECT_EQ(car.fnCalcTurningRadius().R, car.dBodyLength * 0.01);
    // So small an angle would give a radius beyond 1e45, which is capped there.
    car.pcInput[CCarCam::STEERING_WHEEL].dFiltered = 1e-300;
    EXPECT_EQ(car.fnCalcTurningRadius().R, -1e45);
}

TEST(StraightAhead, PointsTheWheelsAtTheFarTurningCentre) {
    CCarCam car;
    // A leftover angle, to show that fnInitialize overwrites both the yaw and its previous value.
    // As the two are equal, the first step sees no change of yaw.
    car.pcWheel[0].dYaw = 0.4;
    car.fnInitialize(QTransform(), QTransform(), frame);

    const double center = defaultTurnBase(car) * (-car.dBodyLength * 0.5);
    for (int i = 0; i < CCarCam::WHEEL_COUNT; ++i) {
        const CWheelGeometry& geometry = car.vWheelGeom[i];
        // The centre lies about 1e16 to the side, so a wheel one unit ahead of it or behind it
        // turns by just 1e-16, and one level with it not at all.
        const double expected = geometry.z == center ? 0 : std::atan2(center - geometry.z, geometry.x + 1e16);
        EXPECT_EQ(car.pcWheel[i].dYaw, expected) << "wheel " << i;
        EXPECT_EQ(car.pcWheel[i].dYawPrev, expected) << "wheel " << i;
    }
}

struct GasCase {
    double filtered;
    double kept;
};

void PrintTo(const GasCase& c, std::ostream* out) {
    *out << "filtered gas " << c.filtered;
}

class GasAwayFromZero : public ::testing::TestWithParam<GasCase> {};

TEST_P(GasAwayFromZero, KeepsTheVelocityFromBeingExactlyZero) {
    const GasCase& c = GetParam();
    CCarCam initialized;
    initialized.pcInput[CCarCam::GAS_PEDAL].dFiltered = c.filtered;
    initialized.fnInitialize(QTransform(), QTransform(), frame);
    EXPECT_EQ(initialized.pcInput[CCarCam::GAS_PEDAL].dFiltered, c.kept);
    EXPECT_EQ(initialized.dVelocity, c.kept * initialized.dBodyLength);

    CCarCam stepped;
    stepped.pcInput[CCarCam::GAS_PEDAL].dFiltered = c.filtered;
    stepped.fnMoveCarOneStep(frame, frame / 13);
    EXPECT_EQ(stepped.pcInput[CCarCam::GAS_PEDAL].dFiltered, c.kept);
    EXPECT_EQ(stepped.dVelocity, c.kept * stepped.dBodyLength);
}

// Magnitudes below 1e-8 are raised to 1e-8 and keep their sign: -5e-9 becomes -1e-8, while 2e-8
// passes unchanged. Zero and negative zero both count as positive.
INSTANTIATE_TEST_SUITE_P(Gas, GasAwayFromZero,
                         ::testing::Values(GasCase{0.0, 1e-8}, GasCase{-0.0, 1e-8}, GasCase{-5e-9, -1e-8},
                                           GasCase{2e-8, 2e-8}, GasCase{-3e-8, -3e-8}, GasCase{1.5, 1.5}));

struct LimitCase {
    const char* name;
    double CCarBody::*position;
    double CCarBody::*rate;
    double limit;
    double direction;
};

class BodyLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(BodyLimits, StopTheMotionThatReachesThem) {
    const LimitCase& c = GetParam();
    CCarCam car;
    // One step lasts 0.04 / 13 = 0.0031, so a rate of 100 would carry the body 0.31, past each
    // limit in the table; the largest is the heave limit of 0.11115.
    car.cCarBody.*c.rate = 100 * c.direction;
    car.fnMoveCarOneStep(frame, frame / 13);
    EXPECT_EQ(car.cCarBody.*c.position, c.limit * c.direction);
    // The rate is cleared too, otherwise the body would go on pressing against its stop in later
    // steps.
    EXPECT_EQ(car.cCarBody.*c.rate, 0);
}

INSTANTIATE_TEST_SUITE_P(
    HeavePitchRoll, BodyLimits,
    ::testing::Values(
        LimitCase{"HeaveUp", &CCarBody::fRelYPos, &CCarBody::fRelYVel, 0.5 * 0.26 * 0.95 * 0.9, 1},
        LimitCase{"HeaveDown", &CCarBody::fRelYPos, &CCarBody::fRelYVel, 0.5 * 0.26 * 0.95 * 0.9, -1},
        LimitCase{"PitchForward", &CCarBody::fRelXAng, &CCarBody::fRelXAngVel, 0.06, 1},
        LimitCase{"PitchBack", &CCarBody::fRelXAng, &CCarBody::fRelXAngVel, 0.06, -1},
        LimitCase{"RollLeft", &CCarBody::fRelZAng, &CCarBody::fRelZAngVel, 0.07, 1},
        LimitCase{"RollRight", &CCarBody::fRelZAng, &CCarBody::fRelZAngVel, 0.07, -1}),
    CaseName());

TEST(FullGripTurning, YawsAlongTheTurningCircleEveryInnerStep) {
    CCarCam car;
    makeInputsImmediate(car);
    const double gas = 0.5;
    const double steering = 0.4;
    car.pcInput[CCarCam::GAS_PEDAL].dFiltered = gas * 3.0;
    car.pcInput[CCarCam::STEERING_WHEEL].dFiltered = steering * 0.7;
    car.fnInitialize(QTransform(), QTransform(), frame);

    const double velocity = gas * 3.0 * car.dBodyLength;
    const double radius = (1 - defaultTurnBase(car)) * (-car.dBodyLength * 0.5) / std::tan(steering * 0.7);
    const double h = frame / 13;
    // The arc covered in one step divided by the signed radius; a frame of 0.04 has 13 such steps.
    // Positive steering gives a negative radius here, so the heading decreases.
    const double yawPerStep = h * velocity / (std::abs(radius) * (radius >= 0 ? 1 : -1));
    double heading = 0;
    for (int i = 0; i < 25; ++i) {
        driveFrame(car, gas, steering, frame);
        ASSERT_NEAR(car.fCarLocalYawIncr, yawPerStep, 1e-12) << "frame " << i;
        ASSERT_TRUE(near(car.qTransCarAbsIncr.rotation, rotationY(yawPerStep), 1e-12)) << "frame " << i;
        heading += 13 * yawPerStep;
    }
    EXPECT_NEAR(headingOf(car.qOrientation), heading, 1e-12);
    EXPECT_EQ(car.dVelocity, velocity);
}

TEST(InTheAirWithoutGravity, KeepsTheKinematicMotionAndDampsTheBody) {
    CCarCam car;
    makeInputsImmediate(car);
    for (CWheel& wheel : car.pcWheel) {
        wheel.bInTheAir = true;
    }
    // Movement per inner step; thirteen of them carry the car by (0.026, 0, -0.13) in the frame.
    const Vector3 increment(0.002, 0, -0.01);
    car.qTransCarAbsIncr.translation = increment;
    CCarBody& body = car.cCarBody;
    body.fRelYPos = 0.05;
    body.fRelYVel = 0.7;
    body.fRelXAng = 0.02;
    body.fRelXAngVel = -0.3;
    body.fRelZAng = -0.03;
    body.fRelZAngVel = 0.4;
    const CCarBody before = body;

    driveFrame(car, 0.5, 0, frame);

    EXPECT_TRUE(car.bCarInTheAir);
    EXPECT_TRUE(near(car.vPosition, increment * 13, 1e-15));
    EXPECT_TRUE(near(car.qOrientation, Quat(), 1e-15));
    // Each step multiplies the deflections by dLandingNeutralizer and halves the rates, so after
    // 13 steps a rate is down to 1 / 8192. The rates do not feed into the deflections here.
    const double position = std::pow(car.dLandingNeutralizer, 13);
    const double rate = std::pow(0.5, 13);
    EXPECT_NEAR(body.fRelYPos, before.fRelYPos * position, 1e-15);
    EXPECT_NEAR(body.fRelYVel, before.fRelYVel * rate, 1e-15);
    EXPECT_NEAR(body.fRelXAng, before.fRelXAng * position, 1e-15);
    EXPECT_NEAR(body.fRelXAngVel, before.fRelXAngVel * rate, 1e-15);
    EXPECT_NEAR(body.fRelZAng, before.fRelZAng * position, 1e-15);
    EXPECT_NEAR(body.fRelZAngVel, before.fRelZAngVel * rate, 1e-15);
}

class Ballistic : public ::testing::TestWithParam<Vector3> {};

// One frame adds 9.81 × h × dt × L / 4 downward; the speed is held within 10 L h / dt per inner step.
TEST_P(Ballistic, FallsWithGravityUpToTheJumpSpeed) {
    CCarCam car;
    car.bGravityOn = true;
    car.dInnerStepLen = frame / 13;
    for (CWheel& wheel : car.pcWheel) {
        wheel.bInTheAir = true;
    }
    car.qTransCarAbsIncr.translation = GetParam();

    car.fnCarInAir(frame);

    // Adds about 0.0003 L of fall per step. Gravity comes before the speed limit, so the limited
    // vector already contains it; scaling it to 10 L / 13, about 0.77 L, keeps its direction.
    Vector3 expected = GetParam() + Vector3(0, -9.81 * (frame / 13) * frame * car.dBodyLength * 0.25, 0);
    const double limit = 10 * car.dBodyLength / 13;
    if (expected.getLength() > limit) {
        expected *= limit / expected.getLength();
    }
    EXPECT_TRUE(near(car.qTransCarAbsIncr.translation, expected, 1e-12));
    EXPECT_TRUE(car.bInAirFeaturesOff);
}

INSTANTIATE_TEST_SUITE_P(Increments, Ballistic,
                         ::testing::Values(Vector3(), Vector3(0.1, 0, -0.2), Vector3(30, 0, 0)));

TEST(Landing, IsFlaggedForExactlyOneStep) {
    CCarCam car;
    // The flag is set at steps 2 and 5, which follow an airborne step, and is gone again at step
    // 3. One car serves all steps because the result depends on the step before.
    const bool inTheAir[] = {true, true, false, false, true, false};
    const bool justLanded[] = {false, false, true, false, false, true};
    for (int step = 0; step < 6; ++step) {
        for (CWheel& wheel : car.pcWheel) {
            wheel.bInTheAir = inTheAir[step];
        }
        car.fnCarInAir(frame);
        EXPECT_EQ(car.bCarInTheAir, inTheAir[step]) << "step " << step;
        EXPECT_EQ(car.bJustLanded, justLanded[step]) << "step " << step;
    }
}

TEST(Landing, NeedsEveryWheelInTheAirToTakeOff) {
    CCarCam car;
    for (CWheel& wheel : car.pcWheel) {
        wheel.bInTheAir = true;
    }
    car.pcWheel[3].bInTheAir = false;
    car.fnCarInAir(frame);
    EXPECT_FALSE(car.bCarInTheAir);
    EXPECT_FALSE(car.bInAirFeaturesOff);
}

struct SpringCase {
    // Each sub-step contributes -k x - c (x - xPrev) / h; integral is the running sum of x × h,
    // held within ±limit.
    double h, x, xPrev, k, c, integral, limit;
    int n;
    double force;
    double integralAfter;
};

void PrintTo(const SpringCase& c, std::ostream* out) {
    *out << "compression " << c.x << " over " << c.n << " sub-steps";
}

class SuspensionForce : public ::testing::TestWithParam<SpringCase> {};

TEST_P(SuspensionForce, IsSpringAndDamperWithABoundedIntegral) {
    const SpringCase& s = GetParam();
    double integral = s.integral;
    EXPECT_NEAR(CCarCam::fnCalcSuspForce(s.h, s.x, s.xPrev, s.k, s.c, integral, s.limit, s.n), s.force, 1e-9);
    EXPECT_NEAR(integral, s.integralAfter, 1e-15);
}

// The first row gives -20 - 133.3 = -153.3. In the second the integral of 0.5 adds nothing to the
// force, which is just 2000 × 0.01. In the third, 0.99 + 10 × 0.01 = 1.09 is held at 1. The last
// adds two sub-steps of -21 to -42.
INSTANTIATE_TEST_SUITE_P(Springs, SuspensionForce,
                         ::testing::Values(
                             // -2000 × 0.01 - 200 × 0.002 / 0.003
                             SpringCase{0.003, 0.01, 0.008, 2000, 200, 0, 1e9, 1, -20 - 400.0 / 3, 3e-5},
                             SpringCase{0.003, -0.01, -0.01, 2000, 200, 0.5, 1e9, 1, 20, 0.5 - 3e-5},
                             SpringCase{0.01, 10, 10, 1, 0, 0.99, 1, 1, -10, 1},
                             SpringCase{0.01, -10, -10, 1, 0, -0.99, 1, 1, 10, -1},
                             // Two sub-steps of half length and half compression; the damping counts twice.
                             SpringCase{0.01, 0.02, 0, 100, 10, 0, 1e9, 2,
                                        2 * (-100 * 0.01 - 10 * 0.01 / 0.005), 2 * 0.01 * 0.005}));

TEST(BodyPose, WrittenIsReadBackWithTheBodyDeflected) {
    CCarCam car;
    // setTransCarAbs takes the pose of the body and has to remove the deflection to place the car;
    // getTransCarAbs adds it back. Without a deflection, a mismatch between them could stay
    // hidden.
    car.cCarBody.fRelYPos = 0.03;
    car.cCarBody.fRelXAng = 0.02;
    car.cCarBody.fRelZAng = -0.04;
    const QTransform pose(Vector3(3, 1, -2), Quat(0.1, 0.7, -0.1, 0.7).normalized());

    car.setTransCarAbs(pose);

    const QTransform read = car.getTransCarAbs();
    EXPECT_TRUE(near(read.translation, pose.translation, 1e-14));
    EXPECT_TRUE(near(read.rotation, pose.rotation, 1e-14));
    // The car reference sits below the body by the deflection and the body offset.
    EXPECT_TRUE(near(car.cCarBody.vBodyOffsetLocal,
                     (car.cCarBody.qBodyRel * Vector3(0, 0.03 + car.dBodyOffset, 0)), 1e-14));
}

TEST(BodyPose, OfTheStartPlacesTheCarAndThePreviousPoseItsLastStep) {
    CCarCam car;
    car.cCarBody.fRelXAng = 0.01;
    const QTransform start(Vector3(0, 0.5, -4), rotationY(0.3));
    const QTransform previous(Vector3(0, 0.5, -3.9), rotationY(0.29));

    car.fnInitialize(start, previous, frame);

    EXPECT_TRUE(near(car.getTransCarAbs().translation, start.translation, 1e-14));
    EXPECT_TRUE(near(car.getTransCarAbs().rotation, start.rotation, 1e-14));
    // Converts the previous pose to the car reference, for comparison with what fnInitialize
    // stored. This overwrites the current position and orientation, so the checks on the start
    // pose have to come first.
    car.setTransCarAbs(previous);
    EXPECT_TRUE(near(car.qTransCarAbsPrev.translation, car.vPosition, 1e-14));
    EXPECT_TRUE(near(car.qTransCarAbsPrev.rotation, car.qOrientation, 1e-14));
}

} // namespace
} // namespace kiv::mrl::addon
