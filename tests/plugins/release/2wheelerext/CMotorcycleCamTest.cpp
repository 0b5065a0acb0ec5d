#include "2wheelerext/CMotorcycleCam.h"

#include "CaseName.h"
#include "MotorcycleState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon {
namespace {

using namespace test;
using Vector3 = util::Vector3<double>;
using Bike = CMotorcycleCam;

constexpr double frame = 0.04;
constexpr double pi = 3.14159265358979323846;
constexpr double steeringLimit = 1.5707649108683606;

// --- Inner steps -------------------------------------------------------------------------------

struct InnerStepCase {
    std::string name;
    double dt;
    int steps;
};

void PrintTo(const InnerStepCase& c, std::ostream* out) {
    *out << "dt " << c.dt;
}

class InnerSteps : public ::testing::TestWithParam<InnerStepCase> {};

// In the air every inner step of length h halves the heave rate scaled by h / 0.003, so the rate
// after the frame tells how many steps of which length ran; the Auto Brake input, filtered at once,
// shows that the per-frame effects ran.
TEST_P(InnerSteps, AFrameRunsItsCountOfEqualInnerStepsAfterThePerFrameEffects) {
    const InnerStepCase& c = GetParam();
    Bike bike;
    bike.pcWheel[Bike::FRONT].bWheelInAir = true;
    bike.cMotorcycleBody.fRelYVel = 1.0;
    bike.fnMoveOneStep(c.dt);
    double expected = 1.0;
    for (int step = 0; step < c.steps; ++step) {
        expected *= 0.5 * (c.dt / c.steps) / 0.003;
    }
    EXPECT_EQ(bike.cMotorcycleBody.fRelYVel, expected);
    EXPECT_EQ(bike.pcInput[Bike::AUTO_BRAKE].dFiltered, 1.0);
    EXPECT_TRUE(bike.bInAir);
}

INSTANTIATE_TEST_SUITE_P(Frames, InnerSteps,
                         ::testing::Values(InnerStepCase{"Frame25", 0.04, 13},
                                           InnerStepCase{"ShortFrame", 0.002, 1},
                                           InnerStepCase{"NegativeFrame", -0.04, 0}),
                         CaseName());

// --- Per-frame effects -------------------------------------------------------------------------

TEST(MotorcycleAbsBrake, BrakesLinearlyToAStandstillInTheEighteenthFrameAndHoldsIt) {
    Bike bike;
    bike.pcInput[Bike::GAS_PEDAL].dFiltered = 10;
    bike.pcInput[Bike::ABS_BRAKE].dValue = 1;
    for (int frameIndex = 1; frameIndex <= 30; ++frameIndex) {
        const double before = bike.pcInput[Bike::GAS_PEDAL].dFiltered;
        bike.fnApplyABSBreak(frame);
        const double gas = bike.pcInput[Bike::GAS_PEDAL].dFiltered;
        EXPECT_NEAR(bike.dABSStepDecrement, 0.5725, 1e-4);
        EXPECT_GE(gas, 0) << frameIndex;
        if (frameIndex < 18) {
            EXPECT_DOUBLE_EQ(gas, before - bike.dABSStepDecrement) << frameIndex;
            EXPECT_GT(gas, 0) << frameIndex;
        } else {
            EXPECT_EQ(gas, 0) << frameIndex;
        }
    }
    bike.pcInput[Bike::ABS_BRAKE].dValue = 0;
    bike.fnApplyABSBreak(frame);
    EXPECT_TRUE(bike.bABSFirstStep);
}

struct SteeringCase {
    std::string name;
    double gas;
};

void PrintTo(const SteeringCase& c, std::ostream* out) {
    *out << "gas " << c.gas;
}

class SteeringChange : public ::testing::TestWithParam<SteeringCase> {};

// The raw steering jumps from 0 to 1; the value the filter follows moves by the change limit, which
// shrinks with the speed, until it reaches the speed-reduced target.
TEST_P(SteeringChange, ARawJumpIsLimitedPerFrameByTheSpeed) {
    Bike bike;
    CMotorcycleCam::CInput& gas = bike.pcInput[Bike::GAS_PEDAL];
    gas.dResponseFactor = 1;
    const double gasValue = GetParam().gas;
    const double limit = 0.6 * frame / (0.15 * std::fabs(gasValue) + 1);
    const double target = 1 / (gasValue * gasValue * 0.15 + 1);
    double previous = 0;
    for (int frameIndex = 1; frameIndex <= 60; ++frameIndex) {
        gas.dValue = gasValue / gas.dMaximum;
        bike.pcInput[Bike::STEERING_WHEEL].dValue = 1;
        bike.fnFilterInputValues(frame);
        ASSERT_DOUBLE_EQ(gas.dFiltered, gasValue);
        const double steering = bike.dPrevSteeringValue;
        EXPECT_NEAR(steering - previous, std::fmin(limit, target - previous), 1e-12) << frameIndex;
        previous = steering;
    }
    EXPECT_NEAR(previous, target, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SteeringChange,
                         ::testing::Values(SteeringCase{"AtRest", 0}, SteeringCase{"Forward", 5},
                                           SteeringCase{"Backward", -8}),
                         CaseName());

TEST(MotorcycleBooster, InTheAirStiffensBySevenAndDampsByTwoPointOneWhateverTheInputReads) {
    Bike bike;
    bike.pcWheel[Bike::REAR].bWheelInAir = true;
    bike.fnMoveOneStep(frame);
    EXPECT_TRUE(bike.bBoosterStiffened);
    EXPECT_DOUBLE_EQ(bike.dFrontStiffnessEff, 7500 * 7);
    EXPECT_DOUBLE_EQ(bike.dRearStiffnessEff, 5000 * 7);
    EXPECT_DOUBLE_EQ(bike.dFrontDampingEff, 1000 * 2.1);
    EXPECT_DOUBLE_EQ(bike.dRearDampingEff, 1000 * 2.1);
    EXPECT_DOUBLE_EQ(bike.anFrontStiffness(frame), 7500 * 7);
    EXPECT_DOUBLE_EQ(bike.anRearDamping(frame), 1000 * 2.1);
}

// A take ends while boosting: the next take starts with the panel's values, and a new boost
// stiffens those, not the boosted ones.
TEST(MotorcycleBooster, ABoostEndsWithItsTakeAndDoesNotCompound) {
    Bike bike;
    bike.fnTakeSuspensionFromSettings();
    bike.pcWheel[Bike::REAR].bWheelInAir = true;
    bike.fnMoveOneStep(frame);
    ASSERT_DOUBLE_EQ(bike.dFrontStiffnessEff, 7500 * 7);
    bike.fnEndBoost();
    EXPECT_EQ(bike.dFrontStiffnessEff, 7500);
    EXPECT_EQ(bike.dRearStiffnessEff, 5000);
    EXPECT_EQ(bike.dFrontDampingEff, 1000);
    EXPECT_EQ(bike.dRearDampingEff, 1000);
    EXPECT_FALSE(bike.bBoosterStiffened);

    bike.fnResetMotionState();
    bike.fnTakeSuspensionFromSettings();
    bike.pcWheel[Bike::REAR].bWheelInAir = true;
    bike.fnMoveOneStep(frame);
    EXPECT_DOUBLE_EQ(bike.dFrontStiffnessEff, 7500 * 7);
}

// --- The inner step ----------------------------------------------------------------------------

// A bike at speed gas on flat ground with the steering at degrees, its filtered inputs set.
Bike bikeAt(double gas, double degrees) {
    Bike bike;
    bike.pcInput[Bike::GAS_PEDAL].dFiltered = gas;
    bike.pcInput[Bike::STEERING_WHEEL].dFiltered = degrees;
    return bike;
}

TEST(MotorcycleStep, StraightAheadNeitherTurnsNorLeans) {
    Bike bike = bikeAt(10, 0);
    bike.fnMoveMotorcycleOneStep(frame, frame / 13);
    EXPECT_NEAR(bike.fMotorcycleLocalYawIncr, 0, 1e-30);
    EXPECT_NEAR(bike.fTiltAngle, 0, 1e-12);
    EXPECT_NEAR(bike.pcWheel[Bike::FRONT].dSteer, 0, 1e-12);
    EXPECT_NEAR(bike.qTransMotorcycleBase.translation.z, -10 * 1.331 * frame / 13, 1e-12);
    EXPECT_NEAR(bike.qTransMotorcycleBase.translation.x, 0, 1e-15);
}

TEST(MotorcycleStep, ASpeedOfZeroIsHeldAwayFromZero) {
    Bike bike = bikeAt(0, 20);
    bike.fnMoveMotorcycleOneStep(frame, frame / 13);
    EXPECT_EQ(bike.pcInput[Bike::GAS_PEDAL].dFiltered, 1e-8);
    EXPECT_EQ(bike.dVelocity, 1e-8 * 1.331);
}

class RightAngleSteering : public ::testing::TestWithParam<double> {};

TEST_P(RightAngleSteering, SteeringOfNinetyDegreesOrMoreIsHeldShortOfTheRightAngle) {
    const double degrees = GetParam();
    Bike bike = bikeAt(5, degrees);
    bike.fnMoveMotorcycleOneStep(frame, frame / 13);
    EXPECT_EQ(bike.dSteeringAngle, std::copysign(steeringLimit, degrees));
    EXPECT_TRUE(std::isfinite(bike.fTiltAngle));
}

INSTANTIATE_TEST_SUITE_P(Degrees, RightAngleSteering, ::testing::Values(90.0, 135.0, -90.0, -400.0));

// Full grip, fixed speed and steering s: every step's chord turns the base by the same angle about
// one centre, at |0.6 z_F / sin s| from it.
TEST(MotorcycleStep, AtFullGripTheBaseRunsOnTheCircleOfItsSteering) {
    const double degrees = 17;
    Bike bike = bikeAt(1, degrees);
    std::vector<Vector3> path;
    for (int step = 0; step < 600; ++step) {
        bike.fnMoveMotorcycleOneStep(frame, 0.003);
        path.push_back(bike.qTransMotorcycleBase.translation);
    }
    // The centre from three points far apart on the path, in the ground plane.
    const Vector3 a = path[0];
    const Vector3 b = path[300];
    const Vector3 c = path[599];
    const double d = 2 * (a.x * (b.z - c.z) + b.x * (c.z - a.z) + c.x * (a.z - b.z));
    const double aa = a.x * a.x + a.z * a.z;
    const double bb = b.x * b.x + b.z * b.z;
    const double cc = c.x * c.x + c.z * c.z;
    const double centreX = (aa * (b.z - c.z) + bb * (c.z - a.z) + cc * (a.z - b.z)) / d;
    const double centreZ = (aa * (c.x - b.x) + bb * (a.x - c.x) + cc * (b.x - a.x)) / d;
    const double expected =
        std::fabs(0.6 * bike.pdWheelGeom[Bike::FRONT].dZPos / std::sin(degrees * pi / 180));
    for (const Vector3& point : path) {
        EXPECT_EQ(point.y, 0);
        const double radius = std::hypot(point.x - centreX, point.z - centreZ);
        EXPECT_NEAR(radius / expected, 1, 1e-6);
    }
}

struct LandingCase {
    std::string name;
    double skidding;
    double grip;
};

void PrintTo(const LandingCase& c, std::ostream* out) {
    *out << "skidding " << c.skidding;
}

class Landing : public ::testing::TestWithParam<LandingCase> {};

// The frame that touches down after a flight takes the speed of the flight, loses grip unless
// Skidding is held, and sets the body at rest height and pitch after every inner step.
TEST_P(Landing, TheLandingFrameTakesTheFlightSpeedAndSettlesTheBody) {
    const LandingCase& c = GetParam();
    Bike bike;
    bike.bInAir = true;
    bike.bOnGround = false;
    bike.qTransMotorcycleBaseAbsIncr.translation = Vector3(0, 0, -0.01);
    bike.cMotorcycleBody.fRelYPos = 0.05;
    bike.cMotorcycleBody.fRelXAng = 0.1;
    bike.cMotorcycleBody.fRelXAngVel = 1;
    bike.pcInput[Bike::SKIDDING].dValue = c.skidding;
    bike.fnMotorcycleInAir(frame);
    EXPECT_TRUE(bike.bJustLanded);
    EXPECT_FALSE(bike.bInAir);
    EXPECT_DOUBLE_EQ(bike.pcInput[Bike::GAS_PEDAL].dFiltered, 0.01 / 0.003 / 1.331);
    EXPECT_EQ(bike.dWantedSkiddingValue, c.grip);
    for (int step = 0; step < 13; ++step) {
        bike.fnMoveMotorcycleOneStep(frame, frame / 13);
        EXPECT_EQ(bike.cMotorcycleBody.fRelYPos, 0) << step;
        EXPECT_EQ(bike.cMotorcycleBody.fRelXAng, 0) << step;
        EXPECT_EQ(bike.cMotorcycleBody.fRelXAngVel, 0) << step;
        EXPECT_EQ(bike.qTransBodyRel.translation.y, bike.vBodyOffset_init.y) << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Skidding, Landing,
                         ::testing::Values(LandingCase{"Released", 0, 0.05}, LandingCase{"Held", 1, 1.0}),
                         CaseName());

TEST(MotorcycleStep, AFrontWheelInTheAirGivesNoSpringForce) {
    Bike bike = bikeAt(3, 0);
    for (CMotorcycleCam::CWheel& wheel : bike.pcWheel) {
        wheel.fSuspZeroDiff = 0.01;
        wheel.fSuspZeroDiffPrev = 0.01;
    }
    bike.pcWheel[Bike::FRONT].bWheelInAir = true;
    bike.fnMoveMotorcycleOneStep(frame, frame / 13);
    EXPECT_EQ(bike.pcWheel[Bike::FRONT].dSuspForce, 0);
    EXPECT_DOUBLE_EQ(bike.pcWheel[Bike::REAR].dSuspForce, -5000 * 0.01);
}

TEST(MotorcycleStep, HeaveAtItsLimitStopsItsRate) {
    Bike bike = bikeAt(3, 0);
    bike.cMotorcycleBody.fRelYVel = -100;
    bike.fnMoveMotorcycleOneStep(frame, frame / 13);
    EXPECT_DOUBLE_EQ(bike.cMotorcycleBody.fRelYPos, -0.5 * 0.25289 * 0.9);
    EXPECT_EQ(bike.cMotorcycleBody.fRelYVel, 0);
}

TEST(MotorcycleStep, PitchAtItsLimitStopsItsRate) {
    Bike bike = bikeAt(3, 0);
    bike.dMaximumForwardTiltAngle = 0.2;
    bike.cMotorcycleBody.fRelXAngVel = 500;
    bike.fnMoveMotorcycleOneStep(frame, frame / 13);
    EXPECT_EQ(bike.cMotorcycleBody.fRelXAng, 0.2);
    EXPECT_EQ(bike.cMotorcycleBody.fRelXAngVel, 0);
}

TEST(MotorcycleStep, ABurnoutWithoutSteeringSpinsTheRearWheelWithoutYawOrLean) {
    Bike bike = bikeAt(1e-8, 0);
    bike.pcInput[Bike::BURNOUT].dValue = 1;
    bike.pcInput[Bike::BURNOUT].dFiltered = 2;
    const double h = frame / 13;
    bike.fnMoveMotorcycleOneStep(frame, h);
    EXPECT_DOUBLE_EQ(bike.pcWheel[Bike::REAR].pfTotalPitch, -2 * pi * 0.49 * h / frame);
    EXPECT_EQ(bike.pcWheel[Bike::FRONT].pfTotalPitch, 0);
    EXPECT_NEAR(bike.fMotorcycleLocalYawIncr, 0, 1e-30);
    EXPECT_NEAR(bike.fTiltAngle, 0, 1e-12);
    EXPECT_FALSE(bike.bBurnoutReleased);
    // The shake pushes the pitch; it is negative whatever the draw.
    EXPECT_LT(bike.vAcceleration.x, 0);
}

struct RollingCase {
    std::string name;
    double dz;
};

void PrintTo(const RollingCase& c, std::ostream* out) {
    *out << "dz " << c.dz;
}

class Rolling : public ::testing::TestWithParam<RollingCase> {};

// Forward is toward -Z: rolling that way turns the wheels by negative angles, back the other way,
// and the total keeps its sign below a full turn.
TEST_P(Rolling, TheWheelsRollByTheirTravelOverTheirRadius) {
    const double dz = GetParam().dz;
    Bike bike;
    for (CMotorcycleCam::CWheel& wheel : bike.pcWheel) {
        wheel.qTrans.translation = Vector3(0, 0, dz);
        wheel.dTravel = std::fabs(dz);
    }
    bike.fnCalcNewWheelRotations(frame);
    const double expected = std::fmod((dz < 0 ? -1 : 1) * std::fabs(dz) / 0.25289, 2 * pi);
    for (const CMotorcycleCam::CWheel& wheel : bike.pcWheel) {
        EXPECT_DOUBLE_EQ(wheel.pfTotalPitch, expected);
        EXPECT_EQ(std::signbit(wheel.pfTotalPitch), dz < 0);
        EXPECT_EQ(wheel.qTransPrev.translation.z, dz);
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, Rolling,
                         ::testing::Values(RollingCase{"Forward", -0.3},
                                           RollingCase{"ForwardPastATurn", -2.0},
                                           RollingCase{"Backward", 0.3}),
                         CaseName());

// A take's start derives the wheels' steering, the lean and the steering axis from the state it
// finds; the rear wheel, on the turning reference, keeps its angles.
TEST(MotorcycleInitialize, DerivesSteeringLeanAndTheSteeringAxisFromTheState) {
    Bike bike = bikeAt(0, 10);
    bike.pcWheel[Bike::REAR].dSteer = 0.25;
    bike.fTiltAngle = 0.3;
    bike.mSteeringBarsRel_init.m[4] = 0;
    bike.mSteeringBarsRel_init.m[5] = 3;
    bike.mSteeringBarsRel_init.m[6] = 4;
    bike.vSteeringPivot_init = Vector3(0, 0.8, -1.1);
    bike.vBodyOffset_init = Vector3(0, 0.3, -0.1);
    bike.fnInitialize(frame);

    EXPECT_EQ(bike.pcInput[Bike::GAS_PEDAL].dFiltered, 1e-8);
    EXPECT_DOUBLE_EQ(bike.dSteeringAngle, 10 * pi / 180);
    const CMotorcycleCam::CWheel& front = bike.pcWheel[Bike::FRONT];
    // At rest the front wheel turns by atan(Z / D), D = |Z| / sin s being the distance of the turn's
    // centre, so its tangent is the steering's sine; positive steering turns it negative.
    EXPECT_NEAR(front.dSteer, -std::atan(std::sin(10 * pi / 180)), 1e-9);
    EXPECT_EQ(front.dSteerPrev, front.dSteer);
    EXPECT_EQ(bike.pcWheel[Bike::REAR].dSteer, 0.25);
    EXPECT_DOUBLE_EQ(bike.qTilt.z, std::sin(0.15));
    EXPECT_DOUBLE_EQ(bike.vSteeringAxis.y, 0.6);
    EXPECT_DOUBLE_EQ(bike.vSteeringAxis.z, 0.8);
    // The pivot sits (0, 0.5, -1) from the body, -0.5 along the axis and (0, 0.8, -0.6) across it.
    EXPECT_DOUBLE_EQ(bike.dSteeringAxisDist, 1.0);

    bike.mSteeringBarsRel_init.m[5] = 0;
    bike.mSteeringBarsRel_init.m[6] = 0;
    bike.fnInitialize(frame);
    EXPECT_EQ(bike.vSteeringAxis, Vector3(0, 1, 0));
}

// --- Repeatable takes and zero divisors ---------------------------------------------------------

// 200 frames with gravel shaking and a burnout held, the steering swinging.
void driveShaking(Bike& bike) {
    for (int frameIndex = 0; frameIndex < 200; ++frameIndex) {
        bike.pcInput[Bike::GAS_PEDAL].dValue = 0.5;
        bike.pcInput[Bike::STEERING_WHEEL].dValue = std::sin(frameIndex * 0.1);
        bike.pcInput[Bike::GRAVEL_SHAKE].dValue = 1;
        bike.pcInput[Bike::BURNOUT].dValue = 1;
        bike.fnMoveOneStep(frame);
        bike.fnCalcNewWheelRotations(frame);
    }
}

TEST(MotorcycleShaking, ATakeFromTheSameSeedAndStartFrameShakesTheSameBitForBit) {
    const auto run = [](std::uint32_t seed) {
        Bike bike;
        bike.cRandom.restart(seed, 12);
        driveShaking(bike);
        return motionStateOf(bike);
    };
    const std::vector<double> first = run(4242);
    EXPECT_EQ(run(4242), first);
    EXPECT_NE(run(4243), first);
}

TEST(MotorcycleShaking, ARestartedSourceRepeatsTheTakeOnTheSameInstance) {
    Bike bike;
    bike.cRandom.restart(7, 100);
    driveShaking(bike);
    const std::vector<double> recorded = motionStateOf(bike);
    bike.fnResetMotionState();
    bike.cRandom.restart(7, 100);
    driveShaking(bike);
    EXPECT_EQ(motionStateOf(bike), recorded);
}

struct ZeroSettingCase {
    std::string name;
    std::function<void(Bike&)> zero;
};

void PrintTo(const ZeroSettingCase& c, std::ostream* out) {
    *out << c.name;
}

class ZeroSetting : public ::testing::TestWithParam<ZeroSettingCase> {};

TEST_P(ZeroSetting, EveryMemberStaysFinite) {
    Bike bike;
    GetParam().zero(bike);
    for (int frameIndex = 0; frameIndex < 100; ++frameIndex) {
        const double wave = std::sin(frameIndex * 0.2);
        bike.pcInput[Bike::GAS_PEDAL].dValue = wave;
        bike.pcInput[Bike::STEERING_WHEEL].dValue = -wave;
        bike.pcInput[Bike::SKIDDING].dValue = frameIndex % 20 < 10 ? 0 : 0.5;
        bike.pcInput[Bike::GRAVEL_SHAKE].dValue = wave;
        bike.pcInput[Bike::BURNOUT].dValue = frameIndex % 30 < 15 ? 1 : 0;
        bike.pcInput[Bike::BOOSTER].dValue = frameIndex % 25 < 5 ? 1 : 0;
        bike.pcInput[Bike::AUTO_BRAKE].dValue = 1;
        bike.pcInput[Bike::EXTERNAL_FORCE].dValue = wave;
        bike.pcWheel[Bike::FRONT].bWheelInAir = frameIndex % 40 >= 30;
        bike.pcWheel[Bike::REAR].bWheelInAir = frameIndex % 40 >= 32;
        for (CMotorcycleCam::CWheel& wheel : bike.pcWheel) {
            wheel.dTravel = 0.05;
        }
        bike.vLocalAcceleration.x = 1e4 * wave;
        bike.fnMoveOneStep(frame);
        bike.fnCalcNewWheelRotations(frame);
        const std::vector<double> state = motionStateOf(bike);
        for (std::size_t index = 0; index < state.size(); ++index) {
            ASSERT_TRUE(std::isfinite(state[index])) << "frame " << frameIndex << " member " << index;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ZeroSetting,
    ::testing::Values(
        ZeroSettingCase{"MassMultiplier", [](Bike& bike) { bike.dMassMult = 0; }},
        ZeroSettingCase{"TiltReduction", [](Bike& bike) { bike.fTiltGravity = 0; }},
        ZeroSettingCase{"GasMaximum", [](Bike& bike) { bike.pcInput[Bike::GAS_PEDAL].dMaximum = 0; }},
        ZeroSettingCase{"SkiddingMaximum", [](Bike& bike) { bike.pcInput[Bike::SKIDDING].dMaximum = 0; }},
        ZeroSettingCase{"RearWheelRadius", [](Bike& bike) { bike.pdWheelGeom[Bike::REAR].dRadius = 0; }},
        ZeroSettingCase{"VehicleScale", [](Bike& bike) { bike.dVehicleScale = 0; }},
        ZeroSettingCase{"MaximumTiltAngle", [](Bike& bike) { bike.dMaxTiltAngle = 0; }},
        ZeroSettingCase{"AutonomousGasMaximum",
                        [](Bike& bike) {
                            bike.bAutonomousMode = true;
                            bike.pcInput[Bike::GAS_PEDAL].dMaximum = 0;
                            bike.pcInput[Bike::STEERING_WHEEL].dMaximum = 0;
                        }}),
    CaseName());

// --- Takes ---------------------------------------------------------------------------------------

TEST(MotorcycleTake, TheFrontStiffnessSettingDrivesTheFirstInnerStepsSpring) {
    Bike bike = bikeAt(3, 0);
    bike.dFrontStiffness = 20000;
    bike.fnTakeSuspensionFromSettings();
    bike.pcWheel[Bike::FRONT].fSuspZeroDiff = 0.01;
    bike.pcWheel[Bike::FRONT].fSuspZeroDiffPrev = 0.01;
    bike.fnMoveMotorcycleOneStep(frame, frame / 13);
    EXPECT_DOUBLE_EQ(bike.pcWheel[Bike::FRONT].dSuspForce, -20000 * 0.01);
}

TEST(MotorcycleTake, TheMotionStateResetsAndTheSettingsStay) {
    Bike bike;
    bike.dFrontStiffness = 12345;
    bike.dMassMult = 2;
    bike.pcInput[Bike::GAS_PEDAL].dMaximum = 20;
    bike.pcWheel[Bike::REAR].qTransRel_init.translation = Vector3(0, 1, 2);
    driveShaking(bike);
    bike.fnResetMotionState();
    Bike fresh;
    fresh.pcWheel[Bike::REAR].qTransRel_init.translation = Vector3(0, 1, 2);
    EXPECT_EQ(motionStateOf(bike), motionStateOf(fresh));
    EXPECT_EQ(bike.dFrontStiffness, 12345);
    EXPECT_EQ(bike.dMassMult, 2);
    EXPECT_EQ(bike.pcInput[Bike::GAS_PEDAL].dMaximum, 20);
    EXPECT_EQ(bike.pcWheel[Bike::REAR].qTransRel_init.translation, Vector3(0, 1, 2));
}

} // namespace
} // namespace kiv::mrl::addon
