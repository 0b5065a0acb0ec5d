/*
 * Checks the smoothing functions of CFilter against values worked out by hand: low-pass filters,
 * rate and absolute limits, spring-like bounce filters and a filter that looks back over two
 * earlier values. The functions change their first argument in place, and the caller keeps the
 * state between calls, such as the velocity of the bounce filters. Many quaternion forms also
 * rewrite the target or reference they are given, so tests pass named variables and check those
 * afterwards. Numbers, vectors and quaternions are tested apart because their rules differ, for
 * example in how a limit is applied.
 */
#include "kiv/util/CFilter.h"
#include "kiv/util/MathConstants.h"

#include "MathNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kiv::util {
namespace {

using test::near;

// Turns about one shared axis differ only in their angle, so expected results can be written as a
// single angle in radians.
Quat<double> aboutZ(double radians) {
    return Quat<double>::fromAxisAngle(Vector3<double>(0, 0, 1), radians);
}
Quat<double> aboutX(double radians) {
    return Quat<double>::fromAxisAngle(Vector3<double>(1, 0, 0), radians);
}

// Since the value starts at 0 and the target is 1, both expected fields are also the fraction of
// the way covered; the vector checks reuse them as such.
struct LowPassCase {
    double k;
    double dt;
    double expectedOld;
    double expectedNew;
};

// Value 0 toward target 1.
TEST(CFilterTest, LowPassWorkedValues) {
    // Worked for k 0.5 and dt 0.04: two sub-steps of alpha 0.5 × (0.04 / 0.04) / 2 = 0.25 leave
    // 0.75 × 0.75 = 0.5625 of the distance, so 0.4375 is covered.
    const std::vector<LowPassCase> cases = {
        {0.5, 0.02, 0.25, 0.25},     // one sub-step of alpha 0.25
        {0.5, 0.04, 0.4375, 0.4375}, // two sub-steps of alpha 0.25
        {0.5, 0.0, 0.0, 0.0},        // one sub-step of alpha 0
        {0.0, 0.02, 1.0, 1.0},       // k = 0 switches the filter off
        {1.0, 0.02, 1.0, 0.5},       // the old form jumps at k = 1, the new one filters
        {3.0, 0.02, 1.5, 1.0},       // alpha 1.5: the old form overshoots, the new one jumps
        {0.5, -0.06, 0.0, 0.0},      // a negative step makes no sub-step
        {0.5, -1.0, 0.0, 0.0},
    };
    for (const LowPassCase& c : cases) {
        double oldValue = 0;
        CFilter::fnApplyLPFilter(oldValue, 1.0, c.k, 0, c.dt);
        EXPECT_DOUBLE_EQ(oldValue, c.expectedOld) << "k " << c.k << " dt " << c.dt;
        double newValue = 0;
        CFilter::fnApplyLPFilterNew(newValue, 1.0, c.k, 0, c.dt);
        EXPECT_DOUBLE_EQ(newValue, c.expectedNew) << "k " << c.k << " dt " << c.dt;
        // The components lie 1, 2 and -2 away from their targets, and all must cover the same
        // fraction: 0.25 gives (0.25, 2.5, -2.5).
        Vector3<double> vector(0, 2, -2);
        CFilter::fnApplyLPFilter(vector, Vector3<double>(1, 4, -4), c.k, 0, c.dt);
        EXPECT_TRUE(
            near(vector, Vector3<double>(c.expectedOld, 2 + 2 * c.expectedOld, -2 - 2 * c.expectedOld)));
    }
}

// Worked out once, the filter takes the old form's worked values, and applied again it goes on from
// there: twice at 0.02 s as far as once at 0.04 s, two sub-steps of alpha 0.25.
TEST(CFilterTest, LowPassWorkedOutOnceTakesTheOldFormsSteps) {
    // The last field stays 0 because this test reads only expectedOld.
    const std::vector<LowPassCase> cases = {{0.5, 0.02, 0.25, 0}, {0.5, 0.04, 0.4375, 0},
                                            {0.0, 0.02, 1.0, 0},  {1.0, 0.02, 1.0, 0},
                                            {3.0, 0.02, 1.5, 0},  {0.5, -0.06, 0.0, 0}};
    for (const LowPassCase& c : cases) {
        // k and dt are fixed at construction, so one filter serves both the number and the vector;
        // a different time step needs a new object.
        const CFilter::LowPass filter(c.k, c.dt);
        double value = 0;
        filter.apply(value, 1.0);
        EXPECT_DOUBLE_EQ(value, c.expectedOld) << "k " << c.k << " dt " << c.dt;
        Vector3<double> vector(0, 2, -2);
        filter.apply(vector, Vector3<double>(1, 4, -4));
        EXPECT_TRUE(
            near(vector, Vector3<double>(c.expectedOld, 2 + 2 * c.expectedOld, -2 - 2 * c.expectedOld)));
    }
    const CFilter::LowPass half(0.5, 0.02);
    double value = 0;
    // The first call reaches 0.25, the second adds 0.25 × 0.75 and reaches 0.4375.
    half.apply(value, 1.0);
    half.apply(value, 1.0);
    EXPECT_DOUBLE_EQ(value, 0.4375);
}

struct FrameRateCase {
    double fps;
    int subSteps;
};

// Every sub-step covers at most 0.04 s, and k is a fraction per 0.04 s.
TEST(CFilterTest, LowPassSubStepsAtCommonFrameRates) {
    // At 25 fps the step is 0.04 s, which would fit one sub-step, yet two are made, as in the
    // worked values above.
    const std::vector<FrameRateCase> cases = {{24, 2}, {25, 2}, {30, 1}, {60, 1}};
    const double k = 0.3;
    for (const FrameRateCase& c : cases) {
        const double dt = 1.0 / c.fps;
        // At 24 fps, dt / 0.04 is about 1.0417, so alpha is 0.3 × 1.0417 / 2 = 0.15625 and two
        // sub-steps cover about 0.288.
        const double alpha = k * (dt / 0.04) / c.subSteps;
        const double expected = 1 - std::pow(1 - alpha, c.subSteps);
        double value = 0;
        CFilter::fnApplyLPFilter(value, 1.0, k, 0, dt);
        EXPECT_NEAR(value, expected, 1e-15) << c.fps << " fps";
        double newValue = 0;
        CFilter::fnApplyLPFilterNew(newValue, 1.0, k, 0, dt);
        EXPECT_NEAR(newValue, expected, 1e-15) << c.fps << " fps";
        Vector3<double> vector;
        CFilter::fnApplyLPFilterNew(vector, Vector3<double>(0, 0, 2), k, 0, dt);
        EXPECT_NEAR(vector.z, 2 * expected, 1e-15) << c.fps << " fps";
    }
}

TEST(CFilterTest, QuaternionLowPassTurnsTheTargetToPositiveW) {
    // With dt 0.04 these k reach different cases: filter off, ordinary blending, the old form's
    // jump at k = 1, and alpha 3 / 2 = 1.5. The sign must be turned in each.
    for (double k : {0.0, 0.5, 1.0, 3.0}) {
        Quat<double> value;
        Quat<double> target(0, 0, 0, -1);
        CFilter::fnApplyLPFilter(value, target, k, 0, 0.04);
        // The caller's target itself is changed: (0, 0, 0, -1) is the same rotation as the
        // identity and comes back with its sign flipped.
        EXPECT_EQ(target, Quat<double>(0, 0, 0, 1)) << "k " << k;
        EXPECT_EQ(value, Quat<double>()) << "k " << k;
        Quat<double> newValue;
        Quat<double> newTarget(0, 0, 0, -1);
        CFilter::fnApplyLPFilterNew(newValue, newTarget, k, 0, 0.04);
        EXPECT_EQ(newTarget, Quat<double>(0, 0, 0, 1)) << "k " << k;
        EXPECT_EQ(newValue, Quat<double>()) << "k " << k;
    }
}

TEST(CFilterTest, QuaternionLowPassBlendsComponentsAndNormalises) {
    Quat<double> value;
    Quat<double> target = aboutZ(pi / 2);
    CFilter::fnApplyLPFilter(value, target, 0.5, 0, 0.04);
    // Blending components and then normalising does not turn by exactly 0.4375 of the angle, so
    // the expected value is built the same way instead of with aboutZ.
    const Quat<double> expected = (Quat<double>() + (target - Quat<double>()) * 0.4375).normalized();
    EXPECT_TRUE(near(value, expected));
}

// 170 and -170 degrees about Z lie 20 degrees apart across 180 degrees; the filter must not swing through 0.
TEST(CFilterTest, QuaternionLowPassTakesTheShortWay) {
    for (bool newForm : {false, true}) {
        // Both quaternions have a positive w (cos 85° ≈ 0.087), so making w positive is not enough
        // here. Their dot product is cos 170° ≈ -0.985, and blending them without flipping one
        // would pass near the identity.
        Quat<double> value = aboutZ(-170 * pi / 180);
        Quat<double> target = aboutZ(170 * pi / 180);
        for (int step = 0; step < 3; ++step) {
            if (newForm) {
                CFilter::fnApplyLPFilterNew(value, target, 0.5, 0, 0.04);
            } else {
                CFilter::fnApplyLPFilter(value, target, 0.5, 0, 0.04);
            }
            // The rotated X axis has the cosine of the heading as its x; below -0.98 means within
            // about 11.5 degrees of 180, which holds at both ends and everywhere on the short arc.
            EXPECT_LT((value * Vector3<double>(1, 0, 0)).x, -0.98) << "new form " << newForm;
            EXPECT_NEAR(value.getLength(), 1, 1e-12);
        }
    }
}

TEST(CFilterTest, SphericalStepCoversTheFractionDtTimesK) {
    Quat<double> value;
    // The fraction is dt × k with no scaling by 0.04 s: 0.5 × 1.0 covers half of 90 degrees.
    CFilter::fnApply4DQuatLPFilter(value, aboutZ(pi / 2), 1.0, 0, 0.5);
    EXPECT_TRUE(near(value, aboutZ(pi / 4)));

    Quat<double> same = aboutZ(1.0);
    CFilter::fnApply4DQuatLPFilter(same, aboutZ(1.0), 0.5, 0, 0.04);
    EXPECT_EQ(same, aboutZ(1.0));
}

// Quaternions whose dot product reaches 1 or -1 give sin(theta) = 0 or no single arc.
TEST(CFilterTest, SphericalStepKeepsTheValueWhereThereIsNoArc) {
    // The dot products with the identity are 1.0000001, -1 and exactly 1. The last target differs
    // by 1e-9 in x, and the exact comparison shows that value does not move even by that much.
    for (const Quat<double>& target :
         {Quat<double>(0, 0, 0, 1.0000001), Quat<double>(0, 0, 0, -1), Quat<double>(1e-9, 0, 0, 1)}) {
        Quat<double> value;
        CFilter::fnApply4DQuatLPFilter(value, target, 0.5, 0, 0.04);
        EXPECT_EQ(value, Quat<double>());
    }
}

TEST(CFilterTest, RateLimitedLowPassForNumbersAndVectors) {
    double value = 0;
    // The rate allows 1.0 × 0.5 = 0.5 of change, so the target 10 is cut to 0.5, and k = 0 then
    // goes straight there.
    CFilter::fnApplyLPFilterNewMaxRateOfChange(value, 10, 0.0, 1.0, 0.5);
    EXPECT_DOUBLE_EQ(value, 0.5);

    double filtered = 0;
    CFilter::fnApplyLPFilterNewMaxRateOfChange(filtered, 10, 0.5, 1.0, 0.5);
    // 0.5 s is 12.5 times 0.04 s and is split into 13 sub-steps, each with alpha of about 0.48.
    const double alpha = 0.5 * 12.5 / 13;
    EXPECT_NEAR(filtered, 0.5 * (1 - std::pow(1 - alpha, 13)), 1e-14);

    double unlimited = 0;
    // A maximum rate of 0 means no limit, not a standstill, so the whole way to 10 is taken.
    CFilter::fnApplyLPFilterNewMaxRateOfChange(unlimited, 10, 0.0, 0.0, 0.5);
    EXPECT_EQ(unlimited, 10.0);

    Vector3<double> vector;
    Vector3<double> target(10, 0, 0);
    CFilter::fnApplyLPFilterNewMaxRateOfChange(vector, target, 0.0, 1.0, 0.5);
    // The vector form writes the limited target back to the caller, so a target meant for the next
    // frame must be set again.
    EXPECT_TRUE(near(target, Vector3<double>(0.5, 0, 0)));
    EXPECT_TRUE(near(vector, Vector3<double>(0.5, 0, 0)));
}

// The turn starts at the identity and heads for 90 degrees about Z; expectedAngle is the angle
// reached, in radians.
struct RateLimitedTurnCase {
    double k;
    double maxRate;
    double dt;
    double expectedAngle;
};

TEST(CFilterTest, RateLimitedQuaternionTurnsAlongTheShortestArc) {
    // Where the rate limit acts, the allowed angle is maxRate × dt: 1 × 0.5 = 0.5 and 10 × 0.04 =
    // 0.4, both below the full pi / 2 of about 1.57.
    const std::vector<RateLimitedTurnCase> cases = {
        {0.0, 1.0, 0.5, 0.5},                   // k = 0 turns exactly by the rate-limited angle
        {0.5, 0.0, 0.04, pi / 2 * 0.75 * 0.75}, // (1 - alpha)^m of the whole angle
        {0.5, 10.0, 0.04, 0.4 * 0.75 * 0.75},   // of the rate-limited angle
        {3.0, 1.0, 0.02, pi / 2},               // alpha >= 1 copies the target
        {0.0, 0.0, 0.5, pi / 2},                // so do k = 0 and no rate limit
    };
    for (const RateLimitedTurnCase& c : cases) {
        Quat<double> value;
        Quat<double> target = aboutZ(pi / 2);
        CFilter::fnApplyLPFilterNewMaxRateOfChange(value, target, c.k, c.maxRate, c.dt);
        EXPECT_TRUE(near(value, aboutZ(c.expectedAngle), 1e-12)) << "k " << c.k << " maxRate " << c.maxRate;
    }
    Quat<double> value = aboutX(0.3);
    // The negated target is the same rotation. It comes back with its sign turned but keeps its
    // full angle of 0.5, unlike the vector target above, while value turns by 0.1 × 1.0 from 0.3
    // to 0.4.
    Quat<double> target = -aboutX(0.5);
    CFilter::fnApplyLPFilterNewMaxRateOfChange(value, target, 0.0, 0.1, 1.0);
    EXPECT_TRUE(near(target, aboutX(0.5)));
    EXPECT_TRUE(near(value, aboutX(0.4)));
}

TEST(CFilterTest, AbsoluteLimits) {
    const std::vector<std::pair<double, double>> numbers = {{-5, -2}, {1.5, 1.5}, {5, 2}, {-2, -2}};
    for (const auto& [input, expected] : numbers) {
        double value = input;
        CFilter::fnAbsLimit(value, 2);
        EXPECT_EQ(value, expected) << input;
    }
    Vector3<double> longVector(3, 4, 0);
    CFilter::fnAbsLimit(longVector, 1);
    // A vector is limited by its length, which keeps its direction: (3, 4, 0) has length 5 and is
    // scaled by 1 / 5.
    EXPECT_TRUE(near(longVector, Vector3<double>(0.6, 0.8, 0)));
    Vector3<double> shortVector(0.3, 0.4, 0);
    CFilter::fnAbsLimit(shortVector, 1);
    EXPECT_EQ(shortVector, Vector3<double>(0.3, 0.4, 0));
    Quat<double> quat(3, -0.5, -4, 1);
    CFilter::fnAbsLimit(quat, 2);
    // A quaternion is limited component by component and not normalised, so the result is
    // generally no unit rotation.
    EXPECT_EQ(quat, Quat<double>(2, -0.5, -2, 1));
}

TEST(CFilterTest, DifferenceLimits) {
    double value = 5;
    // The limit applies to the distance from the second argument: 5 lies 4 above 1 and is pulled
    // back to 1 + 2, -5 is pulled up to 1 - 2.
    CFilter::fnAbsLimitDifference(value, 1.0, 2);
    EXPECT_EQ(value, 3);
    value = -5;
    CFilter::fnAbsLimitDifference(value, 1.0, 2);
    EXPECT_EQ(value, -1);

    Vector3<double> vector(5, 0, 0);
    CFilter::fnAbsLimitDifference(vector, Vector3<double>(1, 0, 0), 2);
    EXPECT_TRUE(near(vector, Vector3<double>(3, 0, 0)));

    Quat<double> rotation = aboutZ(pi / 2);
    Quat<double> reference = -aboutZ(0.25);
    // The angle between the two is about 1.32 and is cut to 0.5, measured from the reference: 0.25
    // + 0.5 = 0.75. The reference has its sign turned on the way.
    CFilter::fnAbsLimitDifference(rotation, reference, 0.5);
    EXPECT_TRUE(near(reference, aboutZ(0.25)));
    EXPECT_TRUE(near(rotation, aboutZ(0.75)));

    Quat<double> close = -aboutZ(0.5);
    Quat<double> identity;
    // 0.5 lies within the limit of 0.6, so the rotation stays, yet its sign is still turned to
    // positive w.
    CFilter::fnAbsLimitDifference(close, identity, 0.6);
    EXPECT_EQ(close, aboutZ(0.5));
}

TEST(CFilterTest, WantedValue) {
    // The difference between the first two arguments, times 1 / (0.5 × 0.04) = 50, is added to the
    // second: 1 + 50 = 51. Covering 0.5 × 0.04 of the way from 1 to 51 leads back to 2.
    EXPECT_DOUBLE_EQ(CFilter::fnGetWantedValue(2, 1, 0.5, 0.04), 51);
    EXPECT_TRUE(near(CFilter::fnGetWantedValue(Vector3<double>(2, 0, 1), Vector3<double>(1, 0, 2), 0.5, 0.04),
                     Vector3<double>(51, 0, -48), 1e-12));
    // The quaternion is treated as four plain numbers; the result is not normalised.
    EXPECT_TRUE(near(CFilter::fnGetWantedValue(Quat<double>(0, 0, 1, 1), Quat<double>(0, 0, 0, 1), 0.5, 0.04),
                     Quat<double>(0, 0, 50, 1), 1e-12));
}

TEST(CFilterTest, VectorBounceSteps) {
    Vector3<double> position;
    Vector3<double> velocity(7, 8, 9);
    // With 0 as the fourth argument the position jumps to the target and the velocity is left as
    // it was, not cleared.
    CFilter::fnBounceFilter(position, velocity, Vector3<double>(1, 2, 3), 0, 1, 0.1);
    EXPECT_EQ(position, Vector3<double>(1, 2, 3));
    EXPECT_EQ(velocity, Vector3<double>(7, 8, 9));

    position = Vector3<double>();
    velocity = Vector3<double>();
    // The position moves first, with the velocity from before the call, so the first call changes
    // only the velocity: 10 × 1 × 0.1 = 1.
    CFilter::fnBounceFilter(position, velocity, Vector3<double>(1, 0, 0), 10, 0, 0.1);
    EXPECT_EQ(position, Vector3<double>());
    EXPECT_TRUE(near(velocity, Vector3<double>(1, 0, 0)));
    CFilter::fnBounceFilter(position, velocity, Vector3<double>(1, 0, 0), 10, 0, 0.1);
    EXPECT_TRUE(near(position, Vector3<double>(0.1, 0, 0)));
    // The pull is taken from the position already moved to 0.1: 1 + 10 × 0.9 × 0.1 = 1.9. Updating
    // the velocity before the position would give other numbers.
    EXPECT_TRUE(near(velocity, Vector3<double>(1.9, 0, 0)));

    position = Vector3<double>();
    velocity = Vector3<double>(1, 0, 0);
    // The position first moves to 0.1, so the pull takes off 10 × 0.1 × 0.1 = 0.1 and the damping
    // 5 × 1 × 0.1 = 0.5, leaving 0.4.
    CFilter::fnBounceFilter(position, velocity, Vector3<double>(), 10, 5, 0.1);
    EXPECT_TRUE(near(velocity, Vector3<double>(0.4, 0, 0)));

    position = Vector3<double>();
    velocity = Vector3<double>();
    // Without the cap the velocity would reach 1 here; its length is cut to 0.5.
    CFilter::fnBounceFilterMaxVel(position, velocity, Vector3<double>(0, 0, 1), 10, 0, 0.5, 0.1);
    EXPECT_TRUE(near(velocity, Vector3<double>(0, 0, 0.5)));

    position = Vector3<double>();
    velocity = Vector3<double>();
    // The pull grows with a power of the distance: 1 × 2² × 0.1 = 0.4.
    CFilter::fnBounceFilterPow(position, velocity, Vector3<double>(2, 0, 0), 1, 0, 2, 0.1);
    EXPECT_TRUE(near(velocity, Vector3<double>(0.4, 0, 0)));

    // At the target the power filter has no direction and pushes along +Y.
    velocity = Vector3<double>();
    // A copy is needed as the target because the filter changes position in place. Power 0 makes
    // the distance factor 1, so the push is 3 × 0.1 = 0.3.
    const Vector3<double> here = position;
    CFilter::fnBounceFilterPow(position, velocity, here, 3, 0, 0, 0.1);
    EXPECT_TRUE(near(velocity, Vector3<double>(0, 0.3, 0)));
}

enum class BounceForm { plain, maxVel, power };

// Runs one frame of the chosen form at 60 frames per second with a shared stiffness of 50 and
// damping of 10, so the forms can be compared; maxVel counts only for BounceForm::maxVel.
void bounce(BounceForm form, Quat<double>& orientation, Vector3<double>& omega, const Quat<double>& target,
            double maxVel) {
    const double dt = 1.0 / 60;
    switch (form) {
    case BounceForm::plain:
        CFilter::fnBounceFilter(orientation, omega, target, 50, 10, dt);
        break;
    case BounceForm::maxVel:
        CFilter::fnBounceFilterMaxVel(orientation, omega, target, 50, 10, maxVel, dt);
        break;
    case BounceForm::power:
        CFilter::fnBounceFilterPow(orientation, omega, target, 50, 10, 1, dt);
        break;
    }
}

TEST(CFilterTest, QuaternionBounceSettlesOnTheTarget) {
    const Quat<double> target = aboutZ(pi / 2) * aboutX(0.4);
    for (BounceForm form : {BounceForm::plain, BounceForm::maxVel, BounceForm::power}) {
        Quat<double> orientation;
        Vector3<double> omega;
        // 600 frames are 10 s, time for the motion to die down to the 1e-6 tolerance checked
        // afterwards.
        for (int frame = 0; frame < 600; ++frame) {
            bounce(form, orientation, omega, target, 2.0);
            // Checked after each frame, since the speed peaks on the way and not at the end. For
            // the forms without a cap, 100 is only a loose bound against running away.
            ASSERT_LE(omega.getLength(), form == BounceForm::maxVel ? 2.0 + 1e-12 : 100.0);
        }
        // The orientation may settle on the negated quaternion, which is the same rotation, so its
        // sign is matched to the target before comparing.
        const Quat<double> settled = orientation.w * target.w < 0 ? -orientation : orientation;
        EXPECT_TRUE(near(settled, target, 1e-6)) << static_cast<int>(form);
        EXPECT_TRUE(near(omega, Vector3<double>(), 1e-6)) << static_cast<int>(form);
    }
}

// The angular velocity lives in the body frame: a target turned about the body's own Z axis accelerates
// about Z, whatever the orientation.
TEST(CFilterTest, QuaternionBounceWorksInTheBodyFrame) {
    const Quat<double> orientation = aboutX(pi / 2);
    const Quat<double> target = aboutZ(0.2) * orientation;
    Quat<double> moving = orientation;
    Vector3<double> omega;
    CFilter::fnBounceFilter(moving, omega, target, 10, 0, 0.01);
    EXPECT_GT(omega.z, 0);
    EXPECT_NEAR(omega.x, 0, 1e-12);
    EXPECT_NEAR(omega.y, 0, 1e-12);

    Vector3<double> untouched(1, 2, 3);
    Quat<double> copied;
    // As in the vector form, a 0 here copies the target and leaves the angular velocity alone.
    CFilter::fnBounceFilter(copied, untouched, target, 0, 1, 0.01);
    EXPECT_EQ(copied, target);
    EXPECT_EQ(untouched, Vector3<double>(1, 2, 3));
}

TEST(CFilterTest, MultiFilter) {
    Quat<double> value;
    Quat<double> previous;
    Quat<double> beforePrevious;
    Quat<double> target = aboutZ(pi / 2);
    // With the last two weights 0, the earlier values have no say and value goes 0.5 of the way to
    // the target, 45 degrees.
    CFilter::fnApplyMultiFilter(value, previous, beforePrevious, target, 0.5, 0, 0, 0.04);
    EXPECT_TRUE(near(value, aboutZ(pi / 4)));

    Quat<double> lowPassed;
    Quat<double> lowPassTarget = -aboutZ(pi / 2);
    CFilter::fnApplyLPFilter(lowPassed, lowPassTarget, 0.5, 1, 0.04);
    Quat<double> fallback;
    Quat<double> fallbackTarget = -aboutZ(pi / 2);
    // The three weights add up to 0.5 - 0.25 - 0.25 = 0. The result must then equal that of
    // fnApplyLPFilter exactly, including the sign turned in the caller's target.
    CFilter::fnApplyMultiFilter(fallback, previous, beforePrevious, fallbackTarget, 0.5, -0.25, -0.25, 0.04);
    EXPECT_EQ(fallback, lowPassed);
    EXPECT_EQ(fallbackTarget, lowPassTarget);
}

struct MultiFilterCase {
    double beforePreviousZ;
    double b;
    double c;
    double dt;
    double expectedZ;
};

// Value z 0.2 at its target, previous z 0.1: only the velocity (weighted by c) and the acceleration (by b)
// move it, both measured per second.
TEST(CFilterTest, MultiFilterBrakesByVelocityAndAcceleration) {
    const std::vector<MultiFilterCase> cases = {
        {0.0, 0.0, 1.0, 1.0, 0.1},   // velocity 0.1
        {0.05, 1.0, 0.0, 1.0, 0.15}, // acceleration 0.05
        {0.05, 1.0, 1.0, 0.5, -0.2}, // velocity 0.2, acceleration (0.2 - 0.1) × 2
    };
    for (const MultiFilterCase& c : cases) {
        Quat<double> value(0, 0, 0.2, 1);
        Quat<double> previous(0, 0, 0.1, 1);
        Quat<double> beforePrevious(0, 0, c.beforePreviousZ, 1);
        // Making the target equal to value removes the pull toward it, which leaves the two
        // braking terms on their own.
        Quat<double> target = value;
        CFilter::fnApplyMultiFilter(value, previous, beforePrevious, target, 0.5, c.b, c.c, c.dt);
        // expectedZ is the z before normalising, with w still 1. In the last row velocity and
        // acceleration are both 0.2 and are both subtracted: 0.2 - 0.2 - 0.2 = -0.2.
        EXPECT_TRUE(near(value, Quat<double>(0, 0, c.expectedZ, 1).normalized(), 1e-12))
            << "b " << c.b << " c " << c.c << " dt " << c.dt;
    }
}

} // namespace
} // namespace kiv::util
