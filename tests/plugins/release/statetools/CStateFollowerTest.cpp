#include "CaseName.h"

#include "statetools/CStateFollower.h"

#include "kiv/util/MathConstants.h"
#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Matrix = util::Matrix<double>;
using Quat = util::Quat<double>;
using QTransform = util::QTransform<double>;
using Vector3 = util::Vector3<double>;

constexpr double step = 1.0 / 25;

Matrix placed(const Vector3& position, double turnDegrees) {
    Matrix transform = Quat::fromAxisAngle(Vector3(0, 1, 0), turnDegrees * util::pi / 180).getTransform();
    transform.setTranslation(position);
    return transform;
}

// The angle in degrees between two orientations.
double degreesBetween(const Quat& a, const Quat& b) {
    const double cosine = std::min(1.0, std::abs(a.normalized().dot(b.normalized())));
    return 2 * std::acos(cosine) * 180 / util::pi;
}

// A follower settled on the start: both stages and the written transform there.
StateFollower settledOn(const Matrix& start) {
    StateFollower follower;
    follower.initialize(start);
    follower.qTransFilter1 = QTransform(start);
    return follower;
}

// The first step from a settled start toward a target, and how far it may go.
struct StepCase {
    std::string name;
    FollowSettings settings;
    Matrix target;
    double expectedMove;
    double expectedTurnDegrees;
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.name;
}

class FirstStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(FirstStepTest, MovesAndTurnsAsFarAsTheStagesAndLimitsLet) {
    const StepCase& c = GetParam();
    const Matrix start = placed(Vector3(0, 0, -5), 0);
    StateFollower follower = settledOn(start);
    const Matrix written = follower.step(QTransform(start), c.target, c.settings, step);
    EXPECT_NEAR((written.getTranslation() - start.getTranslation()).getLength(), c.expectedMove, 1e-9);
    EXPECT_NEAR(degreesBetween(Quat(written), Quat(start)), c.expectedTurnDegrees, 1e-6);
    EXPECT_EQ(follower.mCurrentTransform, written);
}

// Each stage covers 1 - (1 - 0.4/2)^2 = 36 % of its distance per frame at 25 frames per second.
INSTANTIATE_TEST_SUITE_P(
    StateFollower, FirstStepTest,
    testing::Values(StepCase{"TwoStagesWithoutLimitsCover36PercentOf36Percent",
                             {0, 0, 0.4, 0.4},
                             placed(Vector3(0, 0, 5), 0),
                             10 * 0.36 * 0.36,
                             0},
                    StepCase{"SpeedLimitHoldsAFrameTo04Units", {10, 90, 0.4, 0.4}, placed(Vector3(0, 0, 5), 0), 0.4,
                             0},
                    StepCase{"TurnLimitHoldsAFrameTo36Degrees", {10, 90, 0.4, 0.4}, placed(Vector3(0, 0, -5), 120),
                             0, 3.6},
                    StepCase{"SofterFactorsMoveLess", {0, 0, 0.2, 0.2}, placed(Vector3(0, 0, 5), 0),
                             10 * 0.19 * 0.19, 0}),
    CaseName());

// A target's rotation and the first stage's given with the opposite sign stand for the same
// rotations: the follower stays where it is instead of turning round.
TEST(StateFollower, OppositeSignsOfOneRotationNeverTurnTheState) {
    const Matrix start = placed(Vector3(1, 2, 3), 90);
    StateFollower follower = settledOn(start);
    QTransform flipped(start);
    flipped.rotation = -flipped.rotation;
    for (int frame = 0; frame < 10; ++frame) {
        const QTransform memory = frame % 2 == 0 ? flipped : QTransform(start);
        const Matrix written = follower.step(memory, start, {0, 0, 0.4, 0.4}, step);
        EXPECT_LT(degreesBetween(Quat(written), Quat(start)), 1e-6) << "frame " << frame;
        EXPECT_GE(follower.qTransFilter1.rotation.w, 0);
        EXPECT_GE(follower.qTransFilter2.rotation.w, 0);
    }
}

// The written transform keeps the scale the state had at the start.
TEST(StateFollower, WrittenTransformKeepsTheStartScale) {
    Matrix start = placed(Vector3(0, 0, 0), 30);
    start.setScale(Vector3(2, 3, 4));
    StateFollower follower = settledOn(start);
    const Matrix written = follower.step(QTransform(start), placed(Vector3(1, 0, 0), 60), {0, 0, 0.4, 0.4}, step);
    const Vector3 scale = written.getScaleVector();
    EXPECT_NEAR(scale.x, 2, 1e-12);
    EXPECT_NEAR(scale.y, 3, 1e-12);
    EXPECT_NEAR(scale.z, 4, 1e-12);
}

// Numbers an input-driven spinner pushed out of the panel's range are used held to it.
struct HeldCase {
    std::string name;
    FollowSettings given;
    FollowSettings held;
};

void PrintTo(const HeldCase& c, std::ostream* out) {
    *out << c.name;
}

class HeldSettingsTest : public testing::TestWithParam<HeldCase> {};

TEST_P(HeldSettingsTest, AreHeldToThePanelsRange) {
    const FollowRanges ranges{1000, 0.01, 1};
    const FollowSettings held = ranges.held(GetParam().given);
    EXPECT_EQ(held.maxVel, GetParam().held.maxVel);
    EXPECT_EQ(held.maxAngVel, GetParam().held.maxAngVel);
    EXPECT_EQ(held.translationFactor, GetParam().held.translationFactor);
    EXPECT_EQ(held.rotationFactor, GetParam().held.rotationFactor);
}

INSTANTIATE_TEST_SUITE_P(FollowRanges, HeldSettingsTest,
                         testing::Values(HeldCase{"InsideStayAsTheyAre", {5, 6, 0.3, 0.5}, {5, 6, 0.3, 0.5}},
                                         HeldCase{"BelowTheRangeRiseToItsFloor", {-5, -6, -0.3, 0}, {0, 0, 0.01, 0.01}},
                                         HeldCase{"AboveTheRangeFallToItsTop", {5e3, 6e3, 3, 2}, {1000, 1000, 1, 1}}),
                         CaseName());

// A factor below 0, held to the range, lets the stages settle instead of running away.
TEST(StateFollower, NegativeFactorHeldToTheRangeStillConverges) {
    const FollowRanges ranges{1000, 0.01, 1};
    const Matrix start = placed(Vector3(0, 0, -5), 0);
    const Matrix target = placed(Vector3(0, 0, 5), 0);
    StateFollower follower = settledOn(start);
    QTransform memory(start);
    for (int frame = 0; frame < 2000; ++frame) {
        follower.step(memory, target, ranges.held({0, 0, -3, -3}), step);
        memory = follower.qTransFilter1;
    }
    EXPECT_NEAR(follower.mCurrentTransform.getTranslation().z, 5, 1e-3);
}

// One step of a lens from field of view 45 and target distance 10 toward 60 and 30.
struct LensStepCase {
    std::string name;
    LensFollowSettings settings;
    LensValues expected;
};

void PrintTo(const LensStepCase& c, std::ostream* out) {
    *out << c.name;
}

class LensStepTest : public testing::TestWithParam<LensStepCase> {};

TEST_P(LensStepTest, CoversAsMuchAsItsStageAndRateLimitLet) {
    const LensValues followed = followLens({45, 10}, {60, 30}, GetParam().settings, step);
    EXPECT_NEAR(followed.fov, GetParam().expected.fov, 1e-9);
    EXPECT_NEAR(followed.targetDistance, GetParam().expected.targetDistance, 1e-9);
}

// At 25 frames per second a stage of factor 0.1 covers 1 - 0.95 * 0.95 of the way per frame.
constexpr double coveredAtDefaults = 0.0975;

INSTANTIATE_TEST_SUITE_P(
    FollowLens, LensStepTest,
    testing::Values(
        LensStepCase{"DefaultsCoverTheSameShareOfBoth",
                     {0, 0, 0.1, 0.1},
                     {45 + 15 * coveredAtDefaults, 10 + 20 * coveredAtDefaults}},
        LensStepCase{"FactorZeroJumps", {0, 0, 0, 0}, {60, 30}},
        LensStepCase{"RateLimitHoldsAJumpingFactor", {18, 0, 5, 0.1}, {45.72, 10 + 20 * coveredAtDefaults}},
        LensStepCase{"RateLimitBoundsTheTargetTheStageFollows", {18, 100, 0.1, 0.1},
                     {45 + 0.72 * coveredAtDefaults, 10 + 4 * coveredAtDefaults}},
        LensStepCase{"EachValueHasItsOwnFactor", {0, 0, 0, 0.1}, {60, 10 + 20 * coveredAtDefaults}}),
    CaseName());

// Spinners pushed by inputs below 0 would make the lens diverge; held, a factor jumps instead.
TEST(LensFollowRanges, HoldNegativeNumbersAtZeroAndLargeOnesAtTheTop) {
    const LensFollowRanges ranges{180, 1000, 50};
    const LensFollowSettings held = ranges.held({-1, 5000, -0.5, 70});
    EXPECT_EQ(held.maxFov, 0);
    EXPECT_EQ(held.maxTargetDistance, 1000);
    EXPECT_EQ(held.fovFactor, 0);
    EXPECT_EQ(held.targetDistanceFactor, 50);
    EXPECT_EQ(ranges.held({200, -3, 1, 2}).maxFov, 180);
}

} // namespace
} // namespace kiv::mrl::addon::test
