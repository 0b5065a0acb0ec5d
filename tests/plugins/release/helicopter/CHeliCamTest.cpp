/*
 * Flies the helicopter camera model without a scene and checks its motion, its wind and how a
 * start sets its state. A typical test starts a body from poses and an array of start values, then
 * lets fly() write the inputs and run one frame at a time, and compares position, velocities and
 * attitude with stated numbers. Other tests call fnFilterInputValues directly to look at a single
 * filter step of 0.013 s. A start has to come before flying, because it sets the poses, the
 * velocities, the wanted altitude and the random sequence that the frames build on.
 */
#include "helicopter/CHeliCam.h"

#include "CaseName.h"

#include "kiv/util/CFilter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using kiv::util::QTransform;
using kiv::util::Quat;
using kiv::util::Vector3;

constexpr double pi = 3.14159265358979323846;
using Inputs = std::array<double, CHeliCam::inputCount>;

// A helicopter at rest and level at position, with the wind and its offset at 0, started as a take
// at frame 0 from seed.
std::unique_ptr<CHeliCam> startedAtRest(double fps,
                                        const Vector3<double>& position = Vector3<double>(0, 2, 0),
                                        std::uint32_t seed = 7) {
    // All three poses passed to the start are the same, so the velocities derived from them are
    // zero.
    auto heli = std::make_unique<CHeliCam>();
    double start[15] = {};
    // Entry 12 is the wanted altitude. It equals the body's own height here, so the body has no
    // reason to climb or sink.
    start[12] = position.y;
    const QTransform<double> pose(position, Quat<double>());
    heli->fnResetFilteredInputValues();
    heli->fnInitializeCameraDynamics(pose, pose, pose, start, 1.0 / fps, seed, 0);
    return heli;
}

// Runs the nearest whole number of frames: 0.04 s at 25 frames per second is one frame, 10 s is
// 250. State carries over between calls, so consecutive calls continue one flight.
void fly(CHeliCam& heli, double seconds, double fps, const Inputs& inputs) {
    const int frames = static_cast<int>(std::lround(seconds * fps));
    for (int frame = 0; frame < frames; ++frame) {
        for (int k = 0; k < CHeliCam::inputCount; ++k) {
            // The raw values are written again before each frame because a frame changes them: the
            // filter adds wind and offset to them and the brake overrides them. Writing them once
            // would let those changes pile up over the flight.
            heli.pcInput[k].dValue = inputs[k];
        }
        heli.fnRunFrame(1.0 / fps);
    }
}

// Value initialisation sets the other inputs to 0, so a test sees the effect of one stick alone.
Inputs only(int index, double value) {
    Inputs inputs{};
    inputs[index] = value;
    return inputs;
}

// The body looks along its own negative z axis, which is why forward flight shows up as a negative
// z velocity in these tests.
Vector3<double> nose(const CHeliCam& heli) {
    return heli.qOrientation * Vector3<double>(0, 0, -1);
}

Vector3<double> up(const CHeliCam& heli) {
    return heli.qOrientation * Vector3<double>(0, 1, 0);
}

void expectNear(const Vector3<double>& actual, const Vector3<double>& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Nothing may drift within 10 s: the thrusts have to balance gravity from the first step on. Each
// thrust is 4.905, a quarter of a weight of 19.62.
TEST(CHeliCamTest, HoverAtRestKeepsThePoseWithAQuarterOfTheWeightPerThrust) {
    const Vector3<double> position(3, 2, -1);
    auto heli = startedAtRest(25, position);
    fly(*heli, 10, 25, Inputs{});
    expectNear(heli->pcStateCurrent->vPosition, position, 1e-9);
    expectNear(heli->vVel, Vector3<double>(), 1e-9);
    expectNear(heli->vAngVel, Vector3<double>(), 1e-9);
    expectNear(up(*heli), Vector3<double>(0, 1, 0), 1e-9);
    for (double force : heli->ppHelicopterRT.adEngineForce) {
        EXPECT_NEAR(force, 4.905, 1e-9);
    }
}

struct ClimbCase {
    std::string name;
    double stick;
};

// GoogleTest finds this overload by argument lookup and prints the name for a failing case instead
// of the raw bytes of the struct.
void PrintTo(const ClimbCase& c, std::ostream* out) {
    *out << c.name;
}

class CHeliCamClimbTest : public ::testing::TestWithParam<ClimbCase> {};

TEST_P(CHeliCamClimbTest, FullStickClimbsOrSinksLevelWithoutDrift) {
    const double sign = GetParam().stick;
    // Starting at height 20 leaves room for the sinking case, which ends near 20 - 14.29 = 5.71.
    auto heli = startedAtRest(25, Vector3<double>(0, 20, 0));
    fly(*heli, 5, 25, only(CHeliCam::upSpeed, sign));
    const Vector3<double> position = heli->pcStateCurrent->vPosition;
    EXPECT_NEAR(position.y - 20, sign * 14.29, 0.01 * 14.29);
    EXPECT_NEAR(heli->vVel.y, sign * 4.92, 0.01 * 4.92);
    EXPECT_NEAR(position.x, 0, 1e-9);
    EXPECT_NEAR(position.z, 0, 1e-9);
    expectNear(up(*heli), Vector3<double>(0, 1, 0), 1e-9);
    // The wanted altitude moves with the stick, and the body has to follow it closely instead of
    // lagging further and further behind.
    EXPECT_NEAR(position.y, heli->fWantedY, 0.25);
}

INSTANTIATE_TEST_SUITE_P(Directions, CHeliCamClimbTest,
                         ::testing::Values(ClimbCase{"Up", 1.0}, ClimbCase{"Down", -1.0}), CaseName());

// The static pointer keeps the helicopter alive after the return so that the caller can inspect it
// through flown. The next call replaces it, which leaves a pointer handed out earlier dangling.
double forwardSpeedAfter(double fps, CHeliCam** flown = nullptr) {
    static std::unique_ptr<CHeliCam> kept;
    kept = startedAtRest(fps);
    fly(*kept, 20, fps, only(CHeliCam::forwardSpeed, 1.0));
    if (flown != nullptr) {
        *flown = kept.get();
    }
    return -kept->vVel.z;
}

// A full stick commands 20, while the body settles at about 17.05, held there by a nose-down
// attitude of about 5.1 degrees. The zero checks on x and on the yaw rate make sure that flying
// forward does not leak into the sideways axes.
TEST(CHeliCamTest, FullForwardFliesNoseDownBelowTheCommandedSpeed) {
    CHeliCam* heli = nullptr;
    const double speed = forwardSpeedAfter(25, &heli);
    EXPECT_NEAR(speed, 17.05, 0.01 * 17.05);
    const Vector3<double> noseDirection = nose(*heli);
    EXPECT_NEAR(std::asin(-noseDirection.y) * 180 / pi, 5.1, 0.1);
    EXPECT_NEAR(noseDirection.x, 0, 1e-9);
    EXPECT_NEAR(heli->vVel.x, 0, 1e-9);
    EXPECT_NEAR(heli->pcStateCurrent->vPosition.x, 0, 1e-9);
    EXPECT_NEAR(heli->vAngVel.y, 0, 1e-9);
    // This call destroys the helicopter that heli points to, so it has to stay after the last use
    // of heli. Another frame rate gives inner steps of another length, hence a tolerance of 0.2
    // percent instead of equality.
    EXPECT_NEAR(forwardSpeedAfter(30), speed, 0.002 * speed);
}

TEST(CHeliCamTest, FullYawTurnsRightAtTheMaximumRateOnTheSpot) {
    const Vector3<double> position(1, 5, 2);
    auto heli = startedAtRest(25, position);
    // Five seconds let the turn build up; the loop then checks once a second that the rate holds.
    fly(*heli, 5, 25, only(CHeliCam::yawSpeed, 1.0));
    for (int second = 0; second < 3; ++second) {
        fly(*heli, 1, 25, only(CHeliCam::yawSpeed, 1.0));
        // A right turn is negative, because a positive rotation about y swings the nose from
        // negative z towards negative x, which is left.
        EXPECT_NEAR(heli->vAngVel.y, -0.7, 0.007);
        expectNear(heli->pcStateCurrent->vPosition, position, 1e-9);
        expectNear(up(*heli), Vector3<double>(0, 1, 0), 1e-9);
    }
}

struct InnerStepCase {
    std::string name;
    double frame;
    int count;
    double length;
};

void PrintTo(const InnerStepCase& c, std::ostream* out) {
    *out << c.name;
}

class CHeliCamInnerStepTest : public ::testing::TestWithParam<InnerStepCase> {};

// The inner steps fill the frame exactly: 3 steps of 1/72 s make 1/24 s. In that case the raw wind
// value ends at 0.2 + 3 * 0.5 = 1.7. The input is set by hand since fly() discards the returned
// step data.
TEST_P(CHeliCamInnerStepTest, AFrameRunsWholeInnerSteps) {
    auto heli = startedAtRest(25);
    heli->dTurbulenceOffset = 0.5;
    heli->pcInput[CHeliCam::windStrength].dValue = 0.2;
    const InnerSteps steps = heli->fnRunFrame(GetParam().frame);
    EXPECT_EQ(steps.count, GetParam().count);
    EXPECT_DOUBLE_EQ(steps.length, GetParam().length);
    // The raw value is written once per frame, so each inner step adds the offset once more.
    EXPECT_DOUBLE_EQ(heli->pcInput[CHeliCam::windStrength].dValue, 0.2 + GetParam().count * 0.5);
}

// A frame of 0.01 s still runs one step, of its own length, so a short frame is neither skipped
// nor stretched.
INSTANTIATE_TEST_SUITE_P(Frames, CHeliCamInnerStepTest,
                         ::testing::Values(InnerStepCase{"TwentyFourPerSecond", 1.0 / 24, 3, 1.0 / 72},
                                           InnerStepCase{"ThirtyPerSecond", 1.0 / 30, 2, 1.0 / 60},
                                           InnerStepCase{"ShorterThanAnInnerStep", 0.01, 1, 0.01}),
                         CaseName());

TEST(CHeliCamTest, WithoutWindStrengthTheWindDecays) {
    auto heli = startedAtRest(25);
    std::fill(std::begin(heli->adWind), std::end(heli->adWind), 1.0);
    heli->fnFilterInputValues(0.013);
    double decayed = 1.0;
    // The expected value comes from the same low-pass filter, pulled from 1 towards 0 over one
    // step with the irregularity as its factor.
    kiv::util::CFilter::fnApplyLPFilter(decayed, 0.0, heli->dTurbulenceIrregularity, 0, 0.013);
    for (double wind : heli->adWind) {
        EXPECT_DOUBLE_EQ(wind, decayed);
    }
}

// Rebuilds the wind from a second random source restarted with the same seed and frame, 31 and
// 250. It therefore fixes the number and order of the draws as well as the formula; one additional
// draw in the model would shift the terms after it.
TEST(CHeliCamTest, TheWindDrawsFiveFoldGustsFromTheTakesSeedAndFrame) {
    auto heli = std::make_unique<CHeliCam>();
    double start[15] = {};
    start[5] = 4;
    const QTransform<double> pose;
    heli->fnInitializeCameraDynamics(pose, pose, pose, start, 0.04, 31, 250);
    // With an irregularity of 1 the filter takes each new gust at once, so the terms can be
    // compared with the gusts themselves.
    heli->dTurbulenceIrregularity = 1.0;
    heli->fnFilterInputValues(0.013);

    RandomSource source;
    source.restart(31, 250);
    const auto gust = [&source] {
        double product = 1.0;
        for (int k = 0; k < 5; ++k) {
            // Maps a draw of 0 to -1 and one of 2147483646 to 1. Multiplying five such factors
            // makes weak gusts common and strong ones rare.
            product *= (source.next() - 1073741823.0) / 1073741823.0;
        }
        return product;
    };
    // A braced list is evaluated from left to right, so the 20 draws fall to the four terms in
    // order. The factor 4 is the start value in entry 5, and the third term is damped to 0.3 of
    // its gust.
    const double expected[4] = {gust() * 4, gust() * 4, 0.3 * gust() * 4, gust() * 4};
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(heli->adWind[k], expected[k]) << "wind term " << k;
    }
}

TEST(CHeliCamTest, TheBrakeStopsTheHorizontalInputsAndCalmsTheWind) {
    auto heli = startedAtRest(25);
    std::fill(std::begin(heli->adWind), std::end(heli->adWind), 1.0);
    heli->dTurbulenceIrregularity = 0.5;
    Inputs inputs{};
    inputs[CHeliCam::forwardSpeed] = 0.8;
    inputs[CHeliCam::rightSpeed] = -0.6;
    inputs[CHeliCam::brakeAll] = 1.0;
    for (int k = 0; k < CHeliCam::inputCount; ++k) {
        heli->pcInput[k].dValue = inputs[k];
    }
    heli->fnFilterInputValues(0.013);
    double decayed = 1.0;
    kiv::util::CFilter::fnApplyLPFilter(decayed, 0.0, 0.5, 0, 0.013);
    for (double wind : heli->adWind) {
        EXPECT_DOUBLE_EQ(wind, decayed);
    }
    // Both inputs end up equal to the decayed wind term alone, so nothing is left of the commanded
    // 0.8 and -0.6.
    EXPECT_DOUBLE_EQ(heli->pcInput[CHeliCam::forwardSpeed].dValue, decayed);
    EXPECT_DOUBLE_EQ(heli->pcInput[CHeliCam::rightSpeed].dValue, decayed);
}

// Equal seeds must agree exactly, without a tolerance, because a repeated take depends on it.
// Another seed has to end more than 0.001 away, which shows that the seed really reaches the wind.
TEST(CHeliCamTest, OneSeedFliesTheSameGustsAndAnotherDifferentOnes) {
    auto first = startedAtRest(25, Vector3<double>(0, 2, 0), 5);
    auto again = startedAtRest(25, Vector3<double>(0, 2, 0), 5);
    auto other = startedAtRest(25, Vector3<double>(0, 2, 0), 6);
    const Inputs windy = only(CHeliCam::windStrength, 1.0);
    fly(*first, 30, 25, windy);
    fly(*again, 30, 25, windy);
    fly(*other, 30, 25, windy);
    const Vector3<double> position = first->pcStateCurrent->vPosition;
    EXPECT_EQ(position, again->pcStateCurrent->vPosition);
    EXPECT_EQ(first->pcStateCurrent->qOrientation, again->pcStateCurrent->qOrientation);
    EXPECT_GT((position - other->pcStateCurrent->vPosition).getLength(), 1e-3);
}

TEST(CHeliCamTest, TheBrakesHoldFadesAfterItsRelease) {
    auto heli = startedAtRest(25);
    fly(*heli, 2, 25, only(CHeliCam::brakeAll, 1.0));
    const double held = heli->pcInput[CHeliCam::brakeAll].dFiltered;
    EXPECT_GT(held, 1);
    // This is a single frame, after which more than half of the hold must remain: the brake lets
    // go gradually. The 20 s that follow must bring it below one hundredth.
    fly(*heli, 0.04, 25, Inputs{});
    EXPECT_GT(heli->pcInput[CHeliCam::brakeAll].dFiltered, 0.5 * held);
    fly(*heli, 20, 25, Inputs{});
    EXPECT_LT(heli->pcInput[CHeliCam::brakeAll].dFiltered, 0.01 * held);
}

// The body's scale stretches the steps in the scene; the controller flies the same unscaled flight.
TEST(CHeliCamTest, TwiceTheScaleTakesTwiceTheStepsAtTheSameSpeeds) {
    auto normal = startedAtRest(25, Vector3<double>(0, 2, 0));
    auto large = std::make_unique<CHeliCam>();
    // The scale has to be set before the start, which uses it to convert scene distances into the
    // controller's units.
    large->cRelativeScale.dValue = 2;
    double start[15] = {};
    // The wanted altitude is unscaled: the body stands at 4 in the scene, which is 2 at scale 2.
    start[12] = 2;
    const QTransform<double> pose(Vector3<double>(0, 4, 0), Quat<double>());
    large->fnInitializeCameraDynamics(pose, pose, pose, start, 0.04, 7, 0);
    Inputs inputs = only(CHeliCam::forwardSpeed, 0.5);
    inputs[CHeliCam::upSpeed] = 0.5;
    fly(*normal, 3, 25, inputs);
    fly(*large, 3, 25, inputs);
    expectNear(large->vVel, normal->vVel, 1e-9);
    const Vector3<double> normalPath = normal->pcStateCurrent->vPosition - Vector3<double>(0, 2, 0);
    const Vector3<double> largePath = large->pcStateCurrent->vPosition - Vector3<double>(0, 4, 0);
    expectNear(largePath, normalPath * 2.0, 1e-9);
}

// A wanted altitude of 10 with the body at 2 would otherwise begin the take with a strong climb,
// so the start falls back to the body's height.
TEST(CHeliCamTest, AStartReanchorsAWantedAltitudeFarFromTheBody) {
    auto heli = std::make_unique<CHeliCam>();
    double start[15] = {};
    start[12] = 10;
    const QTransform<double> pose(Vector3<double>(0, 2, 0), Quat<double>());
    heli->fnInitializeCameraDynamics(pose, pose, pose, start, 0.04, 1, 0);
    EXPECT_EQ(heli->fWantedY, 2);
}

TEST(CHeliCamTest, UnusableSettingsAreHeldToUsableOnes) {
    auto heli = std::make_unique<CHeliCam>();
    heli->pcInput[CHeliCam::forwardSpeed].dResponseFactor = -1e16;
    heli->pcInput[CHeliCam::brakeAll].dResponseFactor = -1e16;
    heli->cRelativeScale.dValue = 0;
    double start[15] = {};
    start[CHeliCam::brakeAll] = 1;
    const QTransform<double> pose;
    heli->fnInitializeCameraDynamics(pose, pose, pose, start, 0.04, 1, 0);
    fly(*heli, 2, 25, only(CHeliCam::forwardSpeed, 1.0));
    // A negative factor acts as 0: the input is taken at once.
    EXPECT_EQ(heli->pcInput[CHeliCam::forwardSpeed].dFiltered, 20);
    EXPECT_TRUE(std::isfinite(heli->pcInput[CHeliCam::brakeAll].dFiltered));
    // A scale of 0 is raised to this small positive value, which keeps divisions by the scale
    // finite.
    EXPECT_EQ(heli->fnRelativeScale(), 1e-8);
    const Vector3<double> position = heli->pcStateCurrent->vPosition;
    EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z));
}

TEST(CHeliCamTest, AStartTakesTheVelocitiesFromThePoses) {
    auto heli = std::make_unique<CHeliCam>();
    double start[15] = {};
    start[12] = 1;
    const double dt = 0.04;
    const Quat<double> turned = Quat<double>::fromAxisAngle(Vector3<double>(0, 1, 0), 0.02);
    const QTransform<double> now(Vector3<double>(0.4, 1, 0), turned);
    const QTransform<double> before(Vector3<double>(0.2, 1, 0), Quat<double>());
    heli->cRelativeScale.dValue = 2;
    heli->fnInitializeCameraDynamics(now, before, before, start, dt, 1, 0);
    // The step of 0.2 in 0.04 s is 5 in the scene and 2.5 after division by the scale of 2. The
    // turn of 0.02 rad gives 0.5 rad/s, and the scale does not touch it.
    expectNear(heli->vVel, Vector3<double>(0.2 / dt / 2, 0, 0), 1e-12);
    expectNear(heli->vAngVel, Vector3<double>(0, 0.02 / dt, 0), 1e-9);
    EXPECT_EQ(heli->pcStateCurrent->vPosition, now.translation);
    // Right after a start, pcStateNext holds the earlier pose, not a predicted one.
    EXPECT_EQ(heli->pcStateNext->vPosition, before.translation);
}

} // namespace
} // namespace kiv::mrl::addon::test
