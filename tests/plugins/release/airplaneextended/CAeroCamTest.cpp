/*
 * Drives the flight model CAeroCam directly and compares its poses, speeds and filter memories
 * with worked-out numbers, many of them to the bit. A test sets parameters and raw inputs,
 * initialises the model at a pose, then either flies whole frames or calls fnFilterInputValues and
 * fnMoveCamOneStep itself to watch single sub-steps. Leaving out the filter call keeps the inputs
 * at the values the test wrote. The later tests share one stormy flight and one restart routine,
 * so that two runs can be compared for equality.
 */
#include "AirplaneFlightFixture.h"
#include "CaseName.h"
#include "MathNear.h"

#include "airplaneextended/CAeroCam.h"

#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using util::QTransform;
using util::Quat;
using util::Vector3;

double degrees(double radians) {
    return radians * 180 / util::pi;
}

// The angle between two orientations.
double angleBetween(const Quat<double>& a, const Quat<double>& b) {
    // For unit quaternions the dot product is the cosine of half the angle. Its absolute value
    // makes q and -q, which are the same orientation, count as equal, and the cap at 1 keeps a
    // rounded-up product from turning acos into NaN. A 30 degree roll against identity gives
    // 0.9659, so 15 degrees, doubled to 30.
    const double w = std::min(1.0, std::abs(a.dot(b)));
    return 2 * std::acos(w);
}

struct NoiseCase {
    std::string name;
    std::uint32_t index;
    double value;
};

// GoogleTest finds this overload through the namespace of its argument and prints the case's name
// instead of its raw bytes when a test fails.
void PrintTo(const NoiseCase& c, std::ostream* out) {
    *out << c.name;
}

class AeroCamNoise : public ::testing::TestWithParam<NoiseCase> {};

TEST_P(AeroCamNoise, HashesTheIndexIntoMinusAHalfToAHalf) {
    // Compared exactly, so the listed values carry enough digits to pin down one double.
    EXPECT_EQ(CAeroCam::noise(GetParam().index), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Indices, AeroCamNoise,
                         ::testing::Values(NoiseCase{"WindStart", 10001, 0.0007767998613417149},
                                           NoiseCase{"ShakerStart", 100001, -0.42318294709548354},
                                           // The products wrap in 32 bits instead of overflowing.
                                           NoiseCase{"LargestIndex", 2147483647, -0.45006314432248473}),
                         CaseName());

struct SubStepCase {
    std::string name;
    double frame;
    std::uint32_t count;
    double length;
};

void PrintTo(const SubStepCase& c, std::ostream* out) {
    *out << c.name;
}

class AeroCamSubSteps : public ::testing::TestWithParam<SubStepCase> {};

// The turbulence counts the sub-steps; a constant forward speed of 25 shows the last one's length.
TEST_P(AeroCamSubSteps, AFrameRunsWholeSubStepsOfTheModelsLength) {
    CAeroCam model;
    calm(model);
    // Without mass the speed is exactly the forward command, so the distance of one sub-step
    // divided by 25 is its length.
    model.pcParam[AirplaneFlight::Mass].dValue = 0;
    // Full stick holds the command at its starting 25; at rest the filter would pull it down
    // during the frame.
    model.pcInput[CAeroCam::ForwardSpeed].dRawValue = 1;
    startAt(model, QTransform<double>(), 25);
    flyFrame(model, GetParam().frame);
    EXPECT_EQ(model.iTurbulenceStep, GetParam().count);
    if (GetParam().count > 0) {
        // The airplane flies along negative z, so the older state minus the newest is a positive
        // distance. The previous state is one sub-step back, not one frame.
        const double moved = model.pcCurrentState->prev->state.translation.z - stateOf(model).translation.z;
        EXPECT_NEAR(moved / 25, GetParam().length, 1e-15);
    } else {
        // Without a sub-step the pose must stay the initial one to the bit.
        EXPECT_EQ(stateOf(model), QTransform<double>());
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, AeroCamSubSteps,
                         ::testing::Values(SubStepCase{"Film", 1.0 / 24, 13, 1.0 / 24 / 13},
                                           SubStepCase{"Pal", 1.0 / 25, 13, 1.0 / 25 / 13},
                                           SubStepCase{"Ntsc", 1.0 / 30, 11, 1.0 / 30 / 11},
                                           SubStepCase{"Fifty", 1.0 / 50, 6, 1.0 / 50 / 6},
                                           SubStepCase{"Sixty", 1.0 / 60, 5, 1.0 / 60 / 5},
                                           SubStepCase{"ShorterThanASubStep", 0.002, 1, 0.002},
                                           SubStepCase{"TwoAndAHalf", 0.0075, 2, 0.00375},
                                           SubStepCase{"Negative", -0.04, 0, 0}),
                         CaseName());

// The distance a full stick from the start flies in that many sub-steps of h: the free-flight
// speed gains the propulsion 1.1 g each sub-step and is damped by 1 - 0.3 h.
double fullStickDistance(int subSteps, double g, double h) {
    double freeFlight = 0;
    double distance = 0;
    for (int i = 0; i < subSteps; ++i) {
        // The order matters for the tight comparison: propulsion is added first, the sum is
        // damped, and only then does the new speed move the airplane.
        freeFlight = (freeFlight + 1.1 * g) * (1 - 0.3 * h);
        // The constant command of 25 comes on top of the free-flight speed and is not damped.
        distance += (25 + freeFlight) * h;
    }
    return distance;
}

// A full stick from the start: lift holds gravity exactly, so the airplane flies straight ahead
// and speeds up until damping holds the propulsion.
TEST(AeroCamFlight, AFullStickFromTheStartFliesLevelAndSpeedsUp) {
    // The speed gained in a sub-step is built from this value, about 0.030581, and is not
    // multiplied by h. The result therefore depends on the number of sub-steps as well as on the
    // time flown.
    const double g = 15 / 9.81 * 0.02;
    const double h = framePal / 13;
    CAeroCam model;
    calm(model);
    model.pcInput[CAeroCam::ForwardSpeed].dRawValue = 1;
    startAt(model, QTransform<double>(), 25);
    flyFrames(model, 25);
    EXPECT_NEAR(model.vLinVel.getLength(), 34.440226, 5e-7);
    // The tolerance is one part in 1e9 of the distance itself, to allow for rounding summed over
    // 325 sub-steps. The literal in the next check is only good to half its last digit.
    EXPECT_NEAR(-stateOf(model).translation.z, fullStickDistance(25 * 13, g, h), 29.970395 * 1e-9);
    EXPECT_NEAR(-stateOf(model).translation.z, 29.970395, 5e-7);
    flyFrames(model, 75);
    EXPECT_NEAR(model.vLinVel.getLength(), 50.448732, 5e-7);
    EXPECT_NEAR(-stateOf(model).translation.z, fullStickDistance(100 * 13, g, h), 160.884262 * 1e-9);
    EXPECT_NEAR(-stateOf(model).translation.z, 160.884262, 5e-7);
    EXPECT_EQ(stateOf(model).translation.y, 0);
    EXPECT_EQ(stateOf(model).translation.x, 0);
    EXPECT_EQ(stateOf(model).rotation, Quat<double>());

    // 400 seconds more are 130000 sub-steps, enough for the damping to reach its limit. There the
    // gain equals the loss, v = (v + 1.1 g)(1 - 0.3 h), which solves to v = 1.1 g (1 - 0.3 h) /
    // (0.3 h), about 36.41 on top of the command's 25.
    flyFrames(model, 25 * 400);
    EXPECT_NEAR(model.vLinVel.getLength(), 25 + 1.1 * g * (1 - 0.3 * h) / (0.3 * h), 1e-6);
    EXPECT_NEAR(model.vLinVel.getLength(), 61.408767, 1e-6);
}

TEST(AeroCamFlight, FromRestTheCommandRisesAndTheAirplaneSinksUntilItFlies) {
    CAeroCam model;
    calm(model);
    model.pcInput[CAeroCam::ForwardSpeed].dRawValue = 1;
    startAt(model, QTransform<double>());
    double lowest = 0;
    for (int frame = 1; frame <= 25 * 30; ++frame) {
        flyFrame(model, framePal);
        // The starting height is 0, so the minimum records how far the airplane drops before its
        // lift carries it.
        lowest = std::min(lowest, stateOf(model).translation.y);
        if (frame == 25) {
            EXPECT_NEAR(model.pcInput[CAeroCam::ForwardSpeed].dValue, 4.517103, 5e-7);
        }
        if (frame == 25 * 5) {
            EXPECT_NEAR(model.pcInput[CAeroCam::ForwardSpeed].dValue, 22.301564, 5e-7);
        }
    }
    EXPECT_NEAR(lowest, -25.83, 0.005);
    // Level by now: a second more changes the height by less than a hundredth of a millimetre.
    const double height = stateOf(model).translation.y;
    flyFrames(model, 25);
    EXPECT_NEAR(stateOf(model).translation.y, height, 1e-5);
}

TEST(AeroCamFlight, WithoutMassTheSpeedIsTheCommand) {
    CAeroCam model;
    calm(model);
    model.pcParam[AirplaneFlight::Mass].dValue = 0;
    model.pcInput[CAeroCam::ForwardSpeed].dRespFact = 0.05;
    model.pcInput[CAeroCam::ForwardSpeed].dMaximum = 15;
    model.pcInput[CAeroCam::ForwardSpeed].dRawValue = 1;
    startAt(model, QTransform<double>());
    flyFrames(model, 25);
    // Equal to the bit, since no free-flight speed is added. The command nears its maximum of 15
    // gradually: 5.55 after one second and 14.81 after five.
    EXPECT_EQ(model.vLinVel.getLength(), model.pcInput[CAeroCam::ForwardSpeed].dValue);
    EXPECT_NEAR(model.vLinVel.getLength(), 5.548993, 1e-6);
    flyFrames(model, 100);
    EXPECT_NEAR(model.vLinVel.getLength(), 14.808187, 1e-6);
}

TEST(AeroCamFlight, RelativeModeWithoutInputHoldsThePosition) {
    CAeroCam model;
    calm(model);
    model.bRelativeVelocityMode = true;
    const QTransform<double> pose(Vector3<double>(1, 2, 3),
                                  Quat<double>::fromAxisAngle(Vector3<double>(0, 1, 0), 0.5));
    // The reference orientation is the start pose itself, so the flight begins without any offset
    // from it.
    model.mReferenceOrientation = pose.getTransform();
    startAt(model, pose);
    flyFrames(model, 50);
    // Two seconds from rest leave the position unchanged to the bit; outside this mode the
    // airplane would sink under gravity.
    EXPECT_EQ(stateOf(model).translation, pose.translation);
}

TEST(AeroCamFlight, BrakeAllHeldStopsGravityAndDividesTheSpeeds) {
    CAeroCam model;
    calm(model);
    CAeroCam::CInput& brake = model.pcInput[CAeroCam::BrakeAll];
    brake.dRawValue = 1;
    // At rest there is no lift: only gravity could change the free flight.
    startAt(model, QTransform<double>());
    model.fnMoveCamOneStep(0.003);
    EXPECT_EQ(model.vAccelerationMem, Vector3<double>());

    // Starts again with a forward speed of 20. The other values are written after this call
    // because initialising loads the inputs from their filter memories.
    startAt(model, QTransform<double>(), 20);
    model.pcInput[CAeroCam::SidewaysSpeed].dValue = 3;
    model.pcInput[CAeroCam::VerticalSpeed].dValue = -2;
    brake.dValue = 0.5;
    model.fnMoveCamOneStep(0.003);
    // The divisor is 1 plus the brake's filtered value, here 1.5. It applies again in the next
    // sub-step, so the speed falls from 20 to 13.33 and then to 8.89.
    EXPECT_EQ(model.pcInput[CAeroCam::ForwardSpeed].dValue, 20 / 1.5);
    EXPECT_EQ(model.pcInput[CAeroCam::SidewaysSpeed].dValue, 3 / 1.5);
    EXPECT_EQ(model.pcInput[CAeroCam::VerticalSpeed].dValue, -2 / 1.5);
    model.fnMoveCamOneStep(0.003);
    EXPECT_EQ(model.pcInput[CAeroCam::ForwardSpeed].dValue, 20 / 1.5 / 1.5);

    // Whole frames run the filter too, which fills the brake's first stage for the release below.
    flyFrames(model, 10);
    const double firstStage = brake.dFilterMem;
    ASSERT_GT(firstStage, 0);
    brake.dRawValue = 0;
    model.fnFilterInputValues(framePal);
    model.fnMoveCamOneStep(framePal / 13);
    // On release the brake's value drops to 0 at once while its first filter stage fades
    // gradually, so braking ends without a tail.
    EXPECT_EQ(brake.dValue, 0);
    EXPECT_GT(brake.dFilterMem, 0);
    EXPECT_LT(brake.dFilterMem, firstStage);
}

TEST(AeroCamFlight, BrakeAllPulledBackwardDividesTheSpeedsAsPulledForward) {
    CAeroCam model;
    calm(model);
    startAt(model, QTransform<double>(), 20);
    CAeroCam::CInput& brake = model.pcInput[CAeroCam::BrakeAll];
    brake.dRawValue = -1;
    // Only the size of the brake's value counts: -0.5 divides by 1.5 and -1 divides by 2, and the
    // speeds keep their sign.
    brake.dValue = -0.5;
    model.pcInput[CAeroCam::SidewaysSpeed].dValue = 3;
    model.fnMoveCamOneStep(0.003);
    EXPECT_EQ(model.pcInput[CAeroCam::ForwardSpeed].dValue, 20 / 1.5);
    EXPECT_EQ(model.pcInput[CAeroCam::SidewaysSpeed].dValue, 3 / 1.5);

    brake.dValue = -1;
    model.fnMoveCamOneStep(0.003);
    EXPECT_EQ(model.pcInput[CAeroCam::ForwardSpeed].dValue, 20 / 1.5 / 2);
}

TEST(AeroCamFlight, GravityActsWhileBrakeAllIsReleased) {
    CAeroCam model;
    calm(model);
    startAt(model, QTransform<double>());
    model.fnMoveCamOneStep(0.003);
    // At rest there is no lift to balance gravity, so a single sub-step already leaves a downward
    // value here.
    EXPECT_LT(model.vAccelerationMem.y, 0);
}

// A 30 degree roll with no input and the regulator acting all the time.
class AeroCamRegulator : public ::testing::Test {
protected:
    void SetUp() override {
        calm(model);
        // With realistic control off the regulator acts without being pressed, and pressing its
        // input releases it. With realistic control on, it acts only while pressed.
        model.bRealisticControl = false;
        startAt(model, rolled, 25);
        model.pcInput[CAeroCam::ForwardSpeed].dRawValue = 1;
    }

    CAeroCam model;
    const QTransform<double> rolled{Vector3<double>(),
                                    Quat<double>::fromAxisAngle(Vector3<double>(0, 0, 1), util::pi / 6)};
};

TEST_F(AeroCamRegulator, TheMemoryTurnsAtItsMaximumRateUntilLevel) {
    double levelAt = -1;
    for (int frame = 1; frame <= 25; ++frame) {
        // Does by hand what a 0.04 s frame does, filtering once and then taking 13 sub-steps, so
        // that the regulator's memory can be checked after each of them.
        model.fnFilterInputValues(framePal);
        for (int step = 0; step < 13; ++step) {
            const Quat<double> before = model.qRegulatorFilterMem;
            model.fnMoveCamOneStep(framePal / 13);
            // The memory may turn by at most 1 radian per second, which is 0.003077 radians in a
            // sub-step.
            EXPECT_LE(angleBetween(before, model.qRegulatorFilterMem), framePal / 13 * 1.0 + 1e-12);
            // Keeps only the first moment of being level. Just below 1, acos cannot resolve less
            // than about 3e-8 radians, so passing 1e-9 means the dot product has rounded to 1.
            if (levelAt < 0 && angleBetween(model.qRegulatorFilterMem, Quat<double>()) < 1e-9) {
                levelAt = (frame - 1) * framePal + (step + 1) * framePal / 13;
            }
        }
    }
    // 30 degrees are 0.5236 radians, so 0.5236 s at the maximum rate, plus the first sub-step that
    // does not regulate and the rounding up to a whole sub-step.
    EXPECT_NEAR(levelAt, 0.53, 0.01);
    // The airplane follows the memory with a lag: 10.2 degrees of roll remain after a second in
    // which the memory has long been level.
    EXPECT_NEAR(degrees(angleBetween(stateOf(model).rotation, Quat<double>())), 10.2, 0.05);
    flyFrames(model, 50);
    EXPECT_LT(degrees(angleBetween(stateOf(model).rotation, Quat<double>())), 0.6);
}

TEST_F(AeroCamRegulator, WithRealisticControlNothingLevelsUntilPressed) {
    model.bRealisticControl = true;
    flyFrames(model, 25);
    EXPECT_NEAR(degrees(angleBetween(stateOf(model).rotation, Quat<double>())), 30, 1e-9);
    model.pcInput[CAeroCam::HorizontalRegulator].dRawValue = 1;
    flyFrames(model, 25);
    EXPECT_LT(degrees(angleBetween(stateOf(model).rotation, Quat<double>())), 29);
}

TEST_F(AeroCamRegulator, TheFirstSubStepAfterInitialisationNeverRegulates) {
    // A pitch that differs from the rolled pose, so that any change of the memory in the first
    // sub-step would show.
    const Quat<double> passedIn = Quat<double>::fromAxisAngle(Vector3<double>(1, 0, 0), 0.1);
    model.fnInitializeCameraDynamics(rolled, rolled, rolled, {}, Vector3<double>(), 25, passedIn, 0);
    model.fnFilterInputValues(framePal);
    model.fnMoveCamOneStep(framePal / 13);
    EXPECT_EQ(model.qRegulatorFilterMem, passedIn);
    EXPECT_NEAR(angleBetween(stateOf(model).rotation, rolled.rotation), 0, 1e-12);
    model.fnMoveCamOneStep(framePal / 13);
    EXPECT_GT(angleBetween(stateOf(model).rotation, rolled.rotation), 0);
}

TEST_F(AeroCamRegulator, AfterAReleaseTheSteeringCarriesOnTheLastRotation) {
    flyFrames(model, 5);
    const Quat<double> before = model.pcCurrentState->prev->state.rotation;
    const Quat<double> last = stateOf(model).rotation;
    model.pcInput[CAeroCam::HorizontalRegulator].dRawValue = 1;
    // The filter is not run, so the release takes effect in this very sub-step.
    model.fnMoveCamOneStep(framePal / 13);
    EXPECT_FALSE(model.bRegulatorWasActive);
    const Quat<double> released = stateOf(model).rotation;
    // The roll command turns on at the rate of the last regulated sub-step.
    const double rate = angleBetween(before, last) / (framePal / 13);
    // Compared without sign, because an angle between orientations does not tell which way the
    // roll goes.
    EXPECT_NEAR(std::abs(model.pcInput[CAeroCam::Aileron].dValue), rate, rate * 1e-6);
    // Both filter stages get the same value; otherwise the roll would jump or sag when the filter
    // next runs.
    EXPECT_EQ(model.pcInput[CAeroCam::Aileron].dFilterMem, model.pcInput[CAeroCam::Aileron].dValue);
    // The regulated turn was purely about the roll axis, so nothing may leak into pitch or yaw.
    EXPECT_NEAR(model.pcInput[CAeroCam::Elevator].dValue, 0, 1e-9);
    EXPECT_NEAR(model.pcInput[CAeroCam::Rudder].dValue, 0, 1e-9);
    model.fnMoveCamOneStep(framePal / 13);
    EXPECT_NEAR(angleBetween(released, stateOf(model).rotation), angleBetween(before, last), 1e-9);
}

// A stormy flight: every effect on, the regulator switching, so that any state left over shows.
// Every raw value is written each frame, as the tool object does; without offsets the turbulence
// and the shaker fade out when let go.
void flyStormy(CAeroCam& model, int frames) {
    model.bRealisticControl = false;
    model.dShakeOffset = 0;
    model.dTurbulenceOffset = 0;
    for (int frame = 0; frame < frames; ++frame) {
        for (CAeroCam::CInput& in : model.pcInput) {
            in.dRawValue = 0;
        }
        model.pcInput[CAeroCam::ForwardSpeed].dRawValue = 0.8;
        model.pcInput[CAeroCam::Aileron].dRawValue = frame % 20 < 5 ? 0.5 : 0;
        model.pcInput[CAeroCam::HorizontalRegulator].dRawValue = frame % 30 < 10 ? 1 : 0;
        model.pcInput[CAeroCam::TurbulenceAmplitude].dRawValue = frame % 40 >= 20 ? 0.2 : 0;
        model.pcInput[CAeroCam::ShakerAmplitude].dRawValue = frame % 50 >= 25 ? 0.1 : 0;
        flyFrame(model, framePal);
    }
}

// What the recording start resets before it initialises the model.
void restartTake(CAeroCam& model) {
    model.iWindNoiseIndex = CAeroCam::firstWindNoiseIndex;
    model.iShakerNoiseIndex = CAeroCam::firstShakerNoiseIndex;
    model.vRandFiltered = Vector3<double>();
    startAt(model, QTransform<double>(), 0, 0);
}

TEST(AeroCamInitialisation, AReflownTakeStartsLikeItsFirstRun) {
    CAeroCam first;
    restartTake(first);
    flyStormy(first, 45);
    const QTransform<double> firstRun = stateOf(first);
    // Flies on, to leave behind states, filter memories and noise indices that differ from a fresh
    // model's.
    flyStormy(first, 37);

    restartTake(first);
    flyStormy(first, 45);
    EXPECT_EQ(stateOf(first), firstRun);
    // Rules out that the two runs agree merely because neither moved.
    EXPECT_NE(stateOf(first), QTransform<double>());
}

TEST(AeroCamInitialisation, TheRingHoldsTheThreeStatesNewestFirst) {
    CAeroCam model;
    // Moves the ring on by one sub-step first, so that initialising is tested on a model already
    // in use.
    model.fnMoveCamOneStep(0.003);
    // A quaternion of length 2, which must come out normalised to identity in the current state.
    const QTransform<double> now(Vector3<double>(0, 0, -2), Quat<double>(0, 0, 0, 2));
    const QTransform<double> prev(Vector3<double>(0, 0, -1), Quat<double>());
    const QTransform<double> prev2(Vector3<double>(0, 0, 0), Quat<double>(0, 0, 0, 1));
    std::array<double, AirplaneFlight::filterMemCount> mems{};
    mems[CAeroCam::Rudder] = 0.25;
    // The memories hold the values of all inputs first and their first filter stages after them,
    // so the second half starts at inputCount.
    mems[AirplaneFlight::inputCount + CAeroCam::Rudder] = 0.5;
    model.fnInitializeCameraDynamics(now, prev, prev2, mems, Vector3<double>(1, 2, 3), 0, Quat<double>(), 7);
    EXPECT_EQ(stateOf(model), QTransform<double>(now.translation, Quat<double>()));
    EXPECT_EQ(model.pcCurrentState->prev->state, prev);
    // In a ring of three, the slot after the newest state is also the oldest one.
    EXPECT_EQ(model.pcNextState->state, prev2);
    EXPECT_EQ(model.pcInput[CAeroCam::Rudder].dValue, 0.25);
    EXPECT_EQ(model.pcInput[CAeroCam::Rudder].dFilterMem, 0.5);
    EXPECT_EQ(model.iTurbulenceStep, 7u);
    EXPECT_EQ(model.vAccelerationMem, Vector3<double>(1, 2, 3));
    EXPECT_TRUE(model.bFirstStep);
}

struct HeldSettingCase {
    std::string name;
    void (*set)(CAeroCam&, double);
    // A value the panel or save data allow, and the value the model flies it as.
    double given;
    double flownAs;
};

void PrintTo(const HeldSettingCase& c, std::ostream* out) {
    *out << c.name;
}

class AeroCamHeldSettings : public ::testing::TestWithParam<HeldSettingCase> {};

// Flies two models through the same storm, one with the odd setting and one with the value it
// should be held to. The settings go in before the restart, so initialisation sees them too.
TEST_P(AeroCamHeldSettings, FliesLikeTheNearestSoundValue) {
    CAeroCam given;
    CAeroCam sound;
    GetParam().set(given, GetParam().given);
    GetParam().set(sound, GetParam().flownAs);
    restartTake(given);
    restartTake(sound);
    flyStormy(given, 60);
    flyStormy(sound, 60);
    EXPECT_EQ(stateOf(given), stateOf(sound));
    // Two infinite positions would compare equal, so being finite needs its own check.
    EXPECT_TRUE(std::isfinite(stateOf(given).translation.getLength()));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, AeroCamHeldSettings,
    ::testing::Values(
        HeldSettingCase{"ResponseAboveOne",
                        [](CAeroCam& m, double k) { m.pcInput[CAeroCam::Aileron].dRespFact = k; }, 2, 1},
        HeldSettingCase{"ResponseBelowZero",
                        [](CAeroCam& m, double k) { m.pcInput[CAeroCam::ForwardSpeed].dRespFact = k; }, -1,
                        0},
        HeldSettingCase{"ShakerRoughness", [](CAeroCam& m, double k) { m.dShakerAmplitudeRespFact = k; },
                        1e16, 1},
        HeldSettingCase{
            "FadeOutFactor",
            [](CAeroCam& m, double k) { m.pcParam[AirplaneFlight::TurbulenceFadeOut].dValue = k; }, 50, 1},
        HeldSettingCase{"FlatBody",
                        [](CAeroCam& m, double s) { m.pcParam[AirplaneFlight::RelativeScale].dValue = s; }, 0,
                        1e-8}),
    CaseName());

// A Maximum of 0 is a stick without effect, never a division by zero.
TEST(AeroCamZeroMaximum, NeitherTheSpeedFractionNorTheAutonomousModeDivideByIt) {
    CAeroCam model;
    model.bAutonomousMode = true;
    for (const int steering :
         {CAeroCam::ForwardSpeed, CAeroCam::Rudder, CAeroCam::Elevator, CAeroCam::Aileron}) {
        model.pcInput[static_cast<std::size_t>(steering)].dMaximum = 0;
    }
    // The fraction is the speed over the forward maximum, and with a maximum of 0 it must be 0,
    // not infinite.
    EXPECT_EQ(model.speedFraction(10), 0);
    restartTake(model);
    flyStormy(model, 50);
    // The storm writes 0.8 before each frame, so finding it afterwards shows that the autonomous
    // mode did not replace it with a quotient over the zero maximum.
    EXPECT_EQ(model.pcInput[CAeroCam::ForwardSpeed].dRawValue, 0.8);
    EXPECT_TRUE(std::isfinite(stateOf(model).translation.getLength()));
    EXPECT_TRUE(std::isfinite(stateOf(model).rotation.getLength()));
}

} // namespace
} // namespace kiv::mrl::addon::test
