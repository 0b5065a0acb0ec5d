/*
 * Flies bare missiles by hand, without a scene, and checks propulsion, guidance, hit and miss
 * detection, numerical robustness and turbulence. Apart from the propulsion check, a flight
 * follows one order: settings and target go in first, fnInitializeDynamics launches, then
 * fnMoveOneStep advances one frame per call, followed by turbulence where a test wants it. The
 * missile carries its whole flight state in itself, so copying one after the launch yields a twin
 * that can be flown beside it for comparison. Expected values are exact where two runs must agree
 * to the bit and have a tolerance where they come from a formula.
 */
#include "CaseName.h"

#include "missile/CMissile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Vector3 = CMissile::Vector3;
using Quat = CMissile::Quat;
using Matrix = CMissile::Matrix;
using QTransform = CMissile::QTransform;

// One frame at 25 frames per second, in seconds: 1 / 25 = 0.04. The launches and steps here use it
// as their time step.
constexpr double frame25 = 0.04;

// The scale goes evenly onto the three diagonal elements, which is what makes a target's hit
// sphere larger in world units; the translation itself is not scaled.
Matrix placedAt(const Vector3& position, double scale = 1) {
    Matrix matrix;
    matrix.m[0] = matrix.m[5] = matrix.m[10] = scale;
    matrix.setTranslation(position);
    return matrix;
}

// The nose points along the local −z axis, so the rotated +z axis is negated; the identity
// quaternion gives (0, 0, −1).
Vector3 forwardOf(const Quat& q) {
    return -(q * Vector3(0, 0, 1));
}

// Radians from 0 to pi. The arc tangent of cross length and dot product needs no unit vectors, so
// a target 10 units away can be passed as it is, and it stays accurate for the tiny angles that
// the 1e-12 tolerances look at, where an arc cosine would lose digits.
double angleBetween(const Vector3& a, const Vector3& b) {
    return std::atan2(a.cross(b).getLength(), a.dot(b));
}

// A missile resting at the origin heading along −z, launched toward a target there; nothing
// inherited, so only the settings under test move it.
CMissile launchedToward(CMissile missile, const Matrix& target, double dt = frame25) {
    // The missile is a copy that already carries the caller's settings; a caller must assign the
    // result back, or its own object stays unlaunched.
    missile.mTargetWorld = target;
    const QTransform still(Vector3(0, 0, 0), Quat(0, 0, 0, 1));
    missile.fnInitializeDynamics(still, still, Vector3(0, 0, 0), dt);
    return missile;
}

// One bad component is enough to fail: std::isfinite is false for NaN as well as for both
// infinities.
bool isFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Ignition at step 5 means 5 × 0.04 = 0.2 s after the launch, where propulsion still has to be
// exactly zero. The z scale enters by its magnitude: −2 turns 22.5 into 45, not −45.
TEST(CMissilePropulsionTest, TheGapToTheMaximumShrinksByAFactorPerReferenceFrameAfterIgnition) {
    CMissile missile;
    EXPECT_NEAR(missile.propulsion(35, frame25), 22.5, 1e-12) << "thirty frames after ignition at step 5";
    EXPECT_EQ(missile.propulsion(5, frame25), 0) << "nothing at ignition";
    missile.vScale.z = -2;
    EXPECT_NEAR(missile.propulsion(35, frame25), 45, 1e-12) << "a mirrored z axis scales by its length";
}

// Angles in radians: how far the target lies off the heading, and how much of that the first step
// should remove.
struct TurnCase {
    std::string name;
    double offAxis;
    double expectedTurn;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << c.name;
}

class CMissileGuidanceTest : public ::testing::TestWithParam<TurnCase> {};

// Guidance removes its share of the heading error per reference frame, up to the limiter.
TEST_P(CMissileGuidanceTest, TheFirstGuidedStepTurnsTowardTheTarget) {
    const TurnCase& c = GetParam();
    CMissile missile;
    // Both delays are zero so that the very first step is already a guided one.
    missile.timeToIgnite = 0;
    missile.dTimeToStartFollowingAfterIgnition = 0;
    const Vector3 target(10 * std::sin(c.offAxis), 0, -10 * std::cos(c.offAxis));
    missile = launchedToward(missile, placedAt(target));
    missile.fnMoveOneStep(frame25);
    const Vector3 heading = forwardOf(missile.qOrientation);
    EXPECT_NEAR(angleBetween(Vector3(0, 0, -1), heading), c.expectedTurn, 1e-12);
    // The size of the turn alone would also accept a turn away from the target. For 0.1 and 0.015
    // the remaining angle must be 0.085; turning the wrong way would leave 0.115.
    EXPECT_NEAR(angleBetween(heading, target), c.offAxis - c.expectedTurn, 1e-12)
        << "turned toward the target";
}

// The first case sets the share: 0.015 of 0.1 is 15 %. The same share of one radian would be 0.15,
// so the second case shows the limiter cutting it to 0.04.
INSTANTIATE_TEST_SUITE_P(Offsets, CMissileGuidanceTest,
                         ::testing::Values(TurnCase{"TenthOfARadianTurnsByItsShare", 0.1, 0.015},
                                           TurnCase{"OneRadianIsHeldToTheLimiter", 1.0, 0.04}),
                         CaseName());

// Rounding puts the dot product of this unit heading and the unit line of sight to a target dead
// ahead at 1 + 2^-52, past the arc cosine's domain; taken as 1, the guided step keeps the heading.
TEST(CMissileRoundingTest, ACosineThatRoundsPastOneKeepsTheHeadingFinite) {
    Quat heading(-0.2096140341785207, -0.20502589705327517, 0.21223075675602254, 0.93219335124193625);
    heading.normalize();
    const Vector3 start(0.6, 0.3, 0);
    const Vector3 forward = forwardOf(heading);
    const Vector3 target = start + forward * 3.0;
    // Guards the premise: if the arithmetic rounded differently and the product stayed at or below
    // 1, the checks below would pass without ever reaching the edge of the arc cosine's domain.
    ASSERT_GT(forward.dot((target - start).normalized()), 1.0) << "the case needs the rounding";
    CMissile missile;
    missile.timeToIgnite = 0;
    missile.mTargetWorld = placedAt(target);
    const QTransform launch(start, heading);
    missile.fnInitializeDynamics(launch, launch, Vector3(0, 0, 0), frame25);
    missile.fnMoveOneStep(frame25);
    // A NaN in any component spreads into the length, so one check covers the whole quaternion.
    ASSERT_TRUE(std::isfinite(missile.qOrientation.getLength()));
    ASSERT_TRUE(isFinite(missile.vPosition));
    EXPECT_LT(angleBetween(forwardOf(missile.qOrientation), forward), 1e-12);
}

// The distance is in world units. Divided by the target's scale it is the distance in the target's
// frame, which is compared with 1: 1.98 / 2 = 0.99 is inside, 2.02 / 2 = 1.01 is outside.
struct HitCase {
    std::string name;
    double targetScale;
    double distance;
    bool hit;
};

void PrintTo(const HitCase& c, std::ostream* out) {
    *out << c.name;
}

class CMissileHitTest : public ::testing::TestWithParam<HitCase> {};

// The hit region is the unit sphere of the target's frame, so it grows with the target's scale.
TEST_P(CMissileHitTest, TheTargetCountsAsHitInsideItsScaledSphere) {
    const HitCase& c = GetParam();
    CMissile missile;
    missile.timeToIgnite = 0;
    // Without guidance the missile doesn't turn toward the target at its side, so the distance set
    // by the case decides the result.
    missile.bGuidedMissileMode = false;
    missile = launchedToward(missile, placedAt(Vector3(c.distance, 0, 0), c.targetScale));
    missile.fnMoveOneStep(frame25);
    EXPECT_EQ(missile.bTargetHit, c.hit);
}

INSTANTIATE_TEST_SUITE_P(Distances, CMissileHitTest,
                         ::testing::Values(HitCase{"UnitTargetJustInside", 1, 0.99, true},
                                           HitCase{"UnitTargetJustOutside", 1, 1.01, false},
                                           HitCase{"DoubledTargetWithinTwoUnits", 2, 1.98, true},
                                           HitCase{"DoubledTargetBeyondTwoUnits", 2, 2.02, false}),
                         CaseName());

// An unguided missile shot out at the full speed, its target ahead on its axis at the distance.
CMissile shotAlongAxis(double targetDistance) {
    CMissile missile;
    missile.timeToIgnite = 0;
    missile.bGuidedMissileMode = false;
    missile.dInitialForwardVelocity = 100;
    return launchedToward(missile, placedAt(Vector3(0, 0, -targetDistance)));
}

TEST(CMissileHitStepTest, TheHittingStepMovesFromThePreviousPoseWithItsOwnDisplacement) {
    CMissile hitting = shotAlongAxis(2.5);
    CMissile missing = shotAlongAxis(2.5);
    // The twin has the same launch and settings but a target far off its path. Being unguided, it
    // flies the same course without a hit and so supplies the displacement that an ordinary third
    // step would have.
    missing.mTargetWorld = placedAt(Vector3(100, 0, 0));
    for (int step = 0; step < 2; ++step) {
        hitting.fnMoveOneStep(frame25);
        missing.fnMoveOneStep(frame25);
        ASSERT_FALSE(hitting.bTargetHit) << step;
    }
    // Read after the second step, the previous position is where that step began; both starts must
    // be saved now because the third step overwrites them.
    const Vector3 secondStart = hitting.vPrevPosition;
    const Vector3 thirdStart = hitting.vPosition;
    const Quat afterSecond = hitting.qOrientation;
    hitting.fnMoveOneStep(frame25);
    missing.fnMoveOneStep(frame25);
    ASSERT_TRUE(hitting.bTargetHit);
    EXPECT_EQ(hitting.qOrientation, afterSecond);
    const Vector3 displacement = missing.vPosition - thirdStart;
    // The hitting step adds its displacement to the start of the second step, not to its end. With
    // steps of 1 unit along −z, two steps would reach −2 and the hit would then end at −1 − 1 = −2
    // instead of −3.
    EXPECT_NEAR((hitting.vPosition - secondStart - displacement).getLength(), 0, 1e-12);
}

// The heading is −z, so a positive targetZ lies behind the missile and a negative one ahead. The
// expected flag depends on the switch too: a target behind is not reported as missed while the
// switch is off.
struct MissCase {
    std::string name;
    bool quitWhenMissed;
    double targetZ;
    bool missed;
};

void PrintTo(const MissCase& c, std::ostream* out) {
    *out << c.name;
}

class CMissileMissTest : public ::testing::TestWithParam<MissCase> {};

// A fresh missile counts as coming from a target ahead, so a target behind it ends guidance at once.
TEST_P(CMissileMissTest, GuidanceEndsWhenTheTargetPassesBehind) {
    const MissCase& c = GetParam();
    CMissile missile;
    missile.timeToIgnite = 0;
    missile.bQuitWhenTargetMissed = c.quitWhenMissed;
    missile = launchedToward(missile, placedAt(Vector3(0.5, 0, c.targetZ)));
    missile.fnMoveOneStep(frame25);
    EXPECT_EQ(missile.bTargetMissed, c.missed);
    if (c.missed) {
        // The orientation is compared over a further step, since the flag alone would not show
        // that guidance has really stopped.
        const Quat before = missile.qOrientation;
        missile.fnMoveOneStep(frame25);
        EXPECT_EQ(missile.qOrientation, before) << "no more turns once guidance quit";
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, CMissileMissTest,
                         ::testing::Values(MissCase{"BehindEndsGuidance", true, 10, true},
                                           MissCase{"AheadKeepsGuiding", true, -10, false},
                                           MissCase{"BehindWithoutTheSwitchKeepsGuiding", false, 10, false}),
                         CaseName());

struct FlyPastCase {
    std::string name;
    // "Unguided Flight Time": 0 guides from the first step, 10 s never within the flight.
    double unguidedTime;
};

void PrintTo(const FlyPastCase& c, std::ostream* out) {
    *out << c.name;
}

class CMissileFlyPastTest : public ::testing::TestWithParam<FlyPastCase> {};

// A missile that cannot turn enough flies past a target 3 units off its line; the miss test ends
// guidance on the step where the target passes from ahead to behind, comparing with the offset of
// the step before, which every ignited step updates, guided or not.
TEST_P(CMissileFlyPastTest, GuidanceEndsOnTheStepTheTargetPassesBehind) {
    CMissile missile;
    missile.timeToIgnite = 0;
    missile.dInitialForwardVelocity = 100;
    missile.bQuitWhenTargetMissed = true;
    missile.dCorrectionLimiter = 0.05;
    missile.dTimeToStartFollowingAfterIgnition = GetParam().unguidedTime;
    missile = launchedToward(missile, placedAt(Vector3(3, 0, -15)));
    const Quat launched = missile.qOrientation;
    int missedAt = -1;
    Quat atTheMiss;
    for (int step = 0; step < 40; ++step) {
        // Both values must be read before the step, which overwrites the previous offset with the
        // current one and may turn the missile.
        const double before = missile.dPrevTargetLocalZ;
        const Quat turned = missile.qOrientation;
        missile.fnMoveOneStep(frame25);
        ASSERT_FALSE(missile.bTargetHit) << step;
        EXPECT_EQ(missile.dPrevTargetLocalZ, missile.dTargetLocalZ) << step;
        // Three phases: this branch runs once, on the first step that reports the miss; the next
        // covers the approach, with the target still ahead or level; the last covers the steps
        // after it.
        if (missedAt < 0 && missile.bTargetMissed) {
            missedAt = step;
            EXPECT_LE(before, 0) << "the target was ahead";
            EXPECT_GT(missile.dTargetLocalZ, 0) << "and is behind";
            atTheMiss = missile.qOrientation;
        } else if (missedAt < 0) {
            EXPECT_LE(missile.dTargetLocalZ, 0) << step;
        } else {
            EXPECT_EQ(missile.qOrientation, turned) << "no turn once guidance quit, step " << step;
        }
    }
    // Also fails when no miss was seen at all, as missedAt is then still −1.
    ASSERT_GT(missedAt, 5) << "the target passes after a flight of some steps";
    if (GetParam().unguidedTime == 0) {
        EXPECT_GT(angleBetween(forwardOf(atTheMiss), forwardOf(launched)), 0.01)
            << "guided toward it until then";
    } else {
        // Exact equality holds because nothing has turned the missile. The miss was still
        // detected, so the test for it does not depend on guidance being active.
        EXPECT_EQ(atTheMiss, launched) << "never guided";
    }
}

INSTANTIATE_TEST_SUITE_P(Flights, CMissileFlyPastTest,
                         ::testing::Values(FlyPastCase{"Guided", 0}, FlyPastCase{"UnguidedAllAlong", 10}),
                         CaseName());

// Each row pushes one setting to an extreme and leaves the other two at 10, 25 and 1 respectively,
// so a failure points to the setting that caused it.
struct SettingsCase {
    std::string name;
    double acceleration;
    double maximumSpeed;
    double zScale;
};

void PrintTo(const SettingsCase& c, std::ostream* out) {
    *out << c.name;
}

class CMissileFiniteTest : public ::testing::TestWithParam<SettingsCase> {};

// The panel admits these values; none may turn the flight into infinities or NaN.
TEST_P(CMissileFiniteTest, EveryStepKeepsTheFlightFinite) {
    const SettingsCase& c = GetParam();
    CMissile missile;
    missile.acc = c.acceleration;
    missile.maxSpeed = c.maximumSpeed;
    missile.vScale.z = c.zScale;
    missile.mTargetWorld = placedAt(Vector3(3, 1, -20));
    const QTransform launch(Vector3(0, 0, 0), Quat(0, 0, 0, 1));
    // A pose that differs from the launch pose gives the missile motion to inherit: 0.4 units and
    // a rotation of 0.01 radians within one frame of 0.04 s.
    const QTransform before(Vector3(0, 0, 0.4), Quat::fromAxisAngle(Vector3(0, 1, 0), 0.01));
    missile.fnInitializeDynamics(launch, before, Vector3(0.5, 0, -1), frame25);
    RandomSource random(7);
    // Eighty steps are 3.2 s, long enough to include both the coasting before ignition and the
    // powered flight. The assertions stop at the first bad step, whose number is then reported.
    for (int step = 0; step < 80; ++step) {
        missile.fnMoveOneStep(frame25);
        missile.fnApplyTurbulence(frame25, random);
        ASSERT_TRUE(isFinite(missile.vPosition)) << step;
        ASSERT_TRUE(isFinite(missile.vAccelerationMem)) << step;
        ASSERT_TRUE(std::isfinite(missile.qOrientation.getLength())) << step;
        ASSERT_TRUE(std::isfinite(missile.dDistanceToTarget)) << step;
        // A comparison with NaN is false, so this rejects NaN as well as negative propulsion.
        ASSERT_GE(missile.dPropulsion, 0) << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, CMissileFiniteTest,
                         ::testing::Values(SettingsCase{"AccelerationZero", 0, 25, 1},
                                           SettingsCase{"AccelerationHalf", 0.5, 25, 1},
                                           SettingsCase{"AccelerationOne", 1, 25, 1},
                                           SettingsCase{"MaximumSpeedZero", 10, 0, 1},
                                           SettingsCase{"ZeroZScale", 10, 25, 0}),
                         CaseName());

// A take started after the launch replays the recorded turbulence output instead of drawing.
TEST(CMissileTurbulenceTest, ReplayingTheRecordedOutputRetracesTheLiveFlightBitForBit) {
    CMissile live = shotAlongAxis(50);
    // Copied after the launch, so both flights start from identical state and differ only in where
    // their turbulence comes from.
    CMissile replay = live;
    RandomSource random(11);
    for (int step = 0; step < 40; ++step) {
        live.fnMoveOneStep(frame25);
        live.fnApplyTurbulence(frame25, random);
        replay.fnMoveOneStep(frame25);
        // The live missile must have drawn its turbulence for this step first, and the output is
        // applied after the move, at the same point of the step as in the live flight.
        replay.applyTurbulenceOutput(live.vTurbulenceOutput);
        ASSERT_EQ(replay.qOrientation, live.qOrientation) << step;
        ASSERT_EQ(replay.vPosition, live.vPosition) << step;
    }
    // Keeps the comparison meaningful: with zero turbulence the two flights would agree even if
    // the output were never applied.
    EXPECT_NE(live.vTurbulenceOutput, Vector3(0, 0, 0));
}

TEST(CMissileTurbulenceTest, TheSameSeedAndStartShakeAlikeAndAnotherSeedDiffers) {
    // Each call builds its own missile and random source, so no state leaks between flights. The
    // missile is unguided, which leaves turbulence as the cause of a changed orientation.
    const auto flight = [](std::uint32_t seed) {
        CMissile missile = shotAlongAxis(50);
        RandomSource random;
        random.restart(seed, 25);
        for (int step = 0; step < 20; ++step) {
            missile.fnMoveOneStep(frame25);
            missile.fnApplyTurbulence(frame25, random);
        }
        return missile.qOrientation;
    };
    EXPECT_EQ(flight(3), flight(3));
    EXPECT_NE(flight(3), flight(4));
}

} // namespace
} // namespace kiv::mrl::addon::test
