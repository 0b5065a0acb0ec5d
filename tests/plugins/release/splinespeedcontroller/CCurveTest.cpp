/*
 * Checks a spline curve through control vertices (CVs) against shapes whose points, lengths and
 * spacings can be worked out by hand. Small builders make a curve, set its closed and straight-end
 * flags and initialise it; the parameterised suites over shapes hold an enum value and build the
 * curve inside the test. Points are asked for by a linear t, where equal steps cover equal arc
 * length. The tables behind that mapping are filled by a query that needs them, not by
 * initialisation, so tests that expect a length, a sample count or CV positions run such a query
 * first.
 */
#include "splinespeedcontroller/CCurve.h"

#include "MathNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon {
namespace {

using Vector = CCurve::Vector;
using util::test::near;

// Both tension vectors get one entry per CV, since the three vectors must agree in length. The
// flags are set before fnInitialize, and the total length still reads 0 when the curve is
// returned.
CCurve makeCurve(const std::vector<Vector>& cvs, bool closed = false, bool straight = true) {
    CCurve curve(cvs, std::vector<double>(cvs.size(), 1.0), std::vector<double>(cvs.size(), 1.0));
    curve.fnSetIsClosedCurve(closed);
    curve.fnSetStraightTangentOnOpenCurve(straight);
    curve.fnInitialize();
    return curve;
}

// Ten metres along X through a middle CV: with straight ends and tensions 1 every segment is linear.
CCurve straightTenMetres() {
    return makeCurve({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
}

// A square of side 4 in the XZ plane. The closing side runs from (0, 0, 4) back to the origin, so
// the four chords are equal and by symmetry each CV lies a quarter of the length after the one
// before.
CCurve closedSquare() {
    return makeCurve({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}}, true);
}

// Chords of different lengths and directions, so that equal steps of the raw parameter do not
// cover equal distances and the linear t has something to correct.
CCurve bentOpen() {
    return makeCurve({{0, 0, 0}, {3, 1, 0}, {4, 0, 2}, {9, -2, 1}, {10, 0, 0}});
}

// Test parameters hold one of these values instead of a curve, so each test builds its own and no
// table state passes between tests.
enum class Shape { StraightTenMetres, ClosedSquare, BentOpen };

CCurve build(Shape shape) {
    switch (shape) {
    case Shape::StraightTenMetres:
        return straightTenMetres();
    case Shape::ClosedSquare:
        return closedSquare();
    case Shape::BentOpen:
        return bentOpen();
    }
    // Reached only with a value outside the enumerators; each named shape has returned by then.
    return CCurve();
}

// The text becomes part of a GoogleTest case name, which allows letters, digits and underscores
// only.
const char* nameOf(Shape shape) {
    switch (shape) {
    case Shape::StraightTenMetres:
        return "straight";
    case Shape::ClosedSquare:
        return "closedSquare";
    case Shape::BentOpen:
        return "bentOpen";
    }
    return "";
}

struct PointCase {
    std::string name;
    Shape shape;
    double t;
    // The point the curve gives at this linear t.
    double sameAsT;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of its type; a failure then shows the case name instead of raw bytes.
void PrintTo(const PointCase& c, std::ostream* out) {
    *out << c.name;
}

class CurvePointTest : public ::testing::TestWithParam<PointCase> {};

// Normalising the linear t: an open curve clamps, a closed one wraps.
TEST_P(CurvePointTest, MatchesTheNormalisedParameter) {
    CCurve curve = build(GetParam().shape);
    // Both points come from the same curve, so no coordinates need to be known: on the closed
    // square 1.25 must give what 0.25 gives, on the open curve 1.7 what 1.0 gives.
    EXPECT_TRUE(
        near(curve.fnGetPointOnCurve(GetParam().t), curve.fnGetPointOnCurve(GetParam().sameAsT), 1e-12));
}

// On a loop t = 1 is the start again, hence 0.0 for closedOneIsStart, while an open curve keeps
// 1.0 as its own end.
INSTANTIATE_TEST_SUITE_P(Normalising, CurvePointTest,
                         ::testing::Values(PointCase{"openPastEndIsEnd", Shape::BentOpen, 1.7, 1.0},
                                           PointCase{"openBeforeStartIsStart", Shape::BentOpen, -3.0, 0.0},
                                           PointCase{"closedAboveOneWraps", Shape::ClosedSquare, 1.25, 0.25},
                                           PointCase{"closedBelowZeroWraps", Shape::ClosedSquare, -0.25,
                                                     0.75},
                                           PointCase{"closedOneIsStart", Shape::ClosedSquare, 1.0, 0.0}),
                         [](const auto& info) { return info.param.name; });

TEST(CurveStraight, IsTraversedLinearlyThroughTheMiddleCv) {
    CCurve curve = straightTenMetres();
    EXPECT_TRUE(near(curve.fnGetPointOnCurve(0.5), Vector(5, 0, 0), 1e-9));
    EXPECT_TRUE(near(curve.fnGetPointOnCurve(0.3), Vector(3, 0, 0), 1e-9));
    // Read after the point queries, which have filled the tables; before them the length would be
    // 0.
    EXPECT_NEAR(curve.fnGetTotalCurveLength(), 10.0, 1e-9);
    EXPECT_EQ(curve.getSampleCount(), 200);
    // The middle CV lies 5 of 10 along, so its linear t is exactly 0.5.
    EXPECT_EQ(curve.getCvLinearT(), (std::vector<double>{0.0, 0.5, 1.0}));
    Vector point;
    Vector tangent;
    // Starts away from zero so that the zero expected below proves the call wrote it; a straight
    // line has no second derivative.
    Vector second(7, 7, 7);
    curve.fnGetPointAndTangentAndcurveSecondDerivivativeOnCurve(0.4, point, tangent, second);
    EXPECT_TRUE(near(point, Vector(4, 0, 0), 1e-9));
    EXPECT_TRUE(near(tangent, Vector(1, 0, 0), 1e-9));
    EXPECT_TRUE(near(second, Vector(), 1e-6));
}

TEST(CurveClosed, HasOneLinearTPerCvAndTheReturn) {
    CCurve curve = closedSquare();
    ASSERT_EQ(curve.fnGetNthCV_tOnCurve(0), 0.0);
    const std::vector<double>& cvT = curve.getCvLinearT();
    // Four CVs give five entries: 0, 0.25, 0.5, 0.75 and a last 1.0 for the return to the first
    // CV.
    ASSERT_EQ(cvT.size(), 5u);
    for (unsigned i = 0; i < 5; ++i) {
        EXPECT_NEAR(cvT[i], 0.25 * i, 1e-9) << "CV " << i;
    }
    EXPECT_TRUE(near(curve.fnGetPointOnCurve(0.5), Vector(4, 0, 4), 1e-9));
}

struct TangentCase {
    std::string name;
    bool straight;
    Vector startTangent;
};

void PrintTo(const TangentCase& c, std::ostream* out) {
    *out << c.name;
}

class CurveOpenStartTangentTest : public ::testing::TestWithParam<TangentCase> {};

// The first segment's derivative at s = 0, taken by a central difference of fnEq.
TEST_P(CurveOpenStartTangentTest, FollowsTheEndChordOnlyWhenStraight) {
    // fnEq works on the points it is handed, so a curve without CVs is enough here.
    CCurve curve;
    const Vector p1(0, 0, 0);
    const Vector p2(0, 0, 2);
    const Vector p3(4, 0, 2);
    const double h = 1e-6;
    // P1 is passed twice because an open curve has no CV before its first. P3 turns off along X,
    // yet neither expected tangent has an X part: the start tangent does not depend on it.
    const Vector derivative = (curve.fnEq(h, p1, p1, p2, p3, 1.5, 1.0, GetParam().straight) -
                               curve.fnEq(-h, p1, p1, p2, p3, 1.5, 1.0, GetParam().straight)) /
                              (2 * h);
    EXPECT_TRUE(near(derivative, GetParam().startTangent, 1e-6));
}

// Chord 2, tension 1.5: with the flag unit(P2 − P1) × 3, without it half of (0, 1, 0) + unit(P2 − P1).
INSTANTIATE_TEST_SUITE_P(Flags, CurveOpenStartTangentTest,
                         ::testing::Values(TangentCase{"straight", true, Vector(0, 0, 3)},
                                           TangentCase{"free", false, Vector(0, 1.5, 1.5)}),
                         [](const auto& info) { return info.param.name; });

TEST(CurveTangent, TakesTheEndBranchJustBeforeTheEnd) {
    CCurve curve = bentOpen();
    Vector point;
    Vector tangent;
    // This close to 1 the call answers the end itself. The true point at 0.999995 would lie far
    // more than the 1e-12 tolerance away from (10, 0, 0), so the comparison tells the two apart.
    const Vector returned = curve.fnGetPointAndTangentOnCurve(0.999995, point, tangent);
    bool ok = false;
    const Vector nearEnd = curve.fnGetNonLinearizedInterpolatedCurvePoint(0.99999, false, ok);
    EXPECT_TRUE(near(returned, Vector(10, 0, 0), 1e-12));
    EXPECT_TRUE(near(point, Vector(10, 0, 0), 1e-12));
    // At the end the tangent is the unit chord from the raw curve point at 0.99999 to the last CV,
    // recomputed here in the same way.
    EXPECT_TRUE(near(tangent, (Vector(10, 0, 0) - nearEnd).normalized(), 1e-12));
}

TEST(CurveTangent, IsTheUnitDirectionAlongTheCurve) {
    CCurve curve = straightTenMetres();
    Vector point;
    Vector tangent;
    curve.fnGetPointAndTangentOnCurve(0.2, point, tangent);
    EXPECT_TRUE(near(point, Vector(2, 0, 0), 1e-9));
    EXPECT_TRUE(near(tangent, Vector(1, 0, 0), 1e-9));
}

struct DistanceCase {
    std::string name;
    Shape shape;
    double t;
};

void PrintTo(const DistanceCase& c, std::ostream* out) {
    *out << c.name;
}

class CurveDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(CurveDistanceTest, IsTheFractionOfTheArcLength) {
    CCurve curve = build(GetParam().shape);
    // The distance has to be asked for before the length: this query fills the tables, and the
    // length alone would read 0.
    const double distance = curve.fnGetDistanceOnCurve(GetParam().t);
    const double length = curve.fnGetTotalCurveLength();
    // With a length of 0 the comparison below would pass as 0 against 0 and prove nothing.
    ASSERT_GT(length, 0.0);
    EXPECT_NEAR(distance, GetParam().t * length, 1e-9 * length);
}

// Three shapes with five values of t give fifteen cases. A decimal point is not allowed in a case
// name, so t is scaled by 10000 and cut to an integer: the straight line at 0.5 becomes
// straight_5000.
std::vector<DistanceCase> distanceCases() {
    std::vector<DistanceCase> cases;
    for (Shape shape : {Shape::StraightTenMetres, Shape::ClosedSquare, Shape::BentOpen}) {
        for (double t : {0.0, 0.1234, 0.5, 0.87, 1.0}) {
            cases.push_back(
                {std::string(nameOf(shape)) + "_" + std::to_string(static_cast<int>(t * 10000)), shape, t});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, CurveDistanceTest, ::testing::ValuesIn(distanceCases()),
                         [](const auto& info) { return info.param.name; });

TEST(CurveEditing, InsertingBeforeTheLastCvAppends) {
    CCurve curve = straightTenMetres();
    // Index 2 is the last of three CVs, and there the new one goes behind it: 0, 5, 10, 20. Index
    // 0 still inserts in front, which gives -5, 0, 5, 10, 20.
    curve.fnInsertCVandTension(Vector(20, 0, 0), 1, 1, 2);
    curve.fnInsertCVandTension(Vector(-5, 0, 0), 1, 1, 0);
    ASSERT_EQ(curve.fnGetNumCVs(), 5u);
    EXPECT_EQ(curve.fnGetNthCV_pointOnCurve(0), Vector(-5, 0, 0));
    EXPECT_EQ(curve.fnGetNthCV_pointOnCurve(3), Vector(10, 0, 0));
    EXPECT_EQ(curve.fnGetNthCV_pointOnCurve(4), Vector(20, 0, 0));
}

TEST(CurveEditing, DeletingMinusOneRemovesTheLastCvAndMarksTheTablesStale) {
    CCurve curve = straightTenMetres();
    // Fills the tables for the 10 long curve first; only then does the 5 expected after the
    // deletion show that they were built again and not reused.
    EXPECT_NEAR(curve.fnGetDistanceOnCurve(1.0), 10.0, 1e-9);
    curve.fnDeleteCVandTension(-1);
    ASSERT_EQ(curve.fnGetNumCVs(), 2u);
    EXPECT_EQ(curve.fnGetNthCV_pointOnCurve(0), Vector(0, 0, 0));
    EXPECT_EQ(curve.fnGetNthCV_pointOnCurve(1), Vector(5, 0, 0));
    EXPECT_NEAR(curve.fnGetDistanceOnCurve(1.0), 5.0, 1e-9);
}

TEST(CurveEditing, AppendingVectorsOfDifferentLengthsChangesNothing) {
    CCurve curve = straightTenMetres();
    // One CV comes with two tensions in the second vector. The call refuses the whole set, so the
    // CV and tension lists cannot drift apart.
    EXPECT_FALSE(curve.fnAppendMultipleCVsAndTensions({Vector(1, 1, 1)}, {1.0, 1.0}, {1.0}));
    EXPECT_EQ(curve.fnGetNumCVs(), 3u);
}

TEST(CurveEvenSpacing, GivesCountPlusOnePointsAndTheirSpacing) {
    CCurve curve = straightTenMetres();
    std::vector<Vector> points;
    // The count is one of intervals, not points: 200 steps of 10 / 200 = 0.05 need 201 points, and
    // index 100 is the middle at x = 5.
    const double spacing = curve.fnCreateVectorOfEvenlySpacedPointsAlongCurve(points, 200);
    ASSERT_EQ(points.size(), 201u);
    EXPECT_NEAR(spacing, 0.05, 1e-9);
    EXPECT_TRUE(near(points.front(), Vector(0, 0, 0), 1e-12));
    EXPECT_TRUE(near(points.back(), Vector(10, 0, 0), 1e-9));
    EXPECT_TRUE(near(points[100], Vector(5, 0, 0), 1e-9));
}

TEST(CurveEvenSpacing, AnswersZeroWithFewerThanThreePoints) {
    CCurve curve = straightTenMetres();
    std::vector<Vector> points;
    // A count of 1 still fills in the two end points, so a returned 0 does not mean that the
    // vector is empty.
    EXPECT_EQ(curve.fnCreateVectorOfEvenlySpacedPointsAlongCurve(points, 1), 0.0);
    EXPECT_EQ(points.size(), 2u);
}

TEST(CurveMotion, StepsByTheVelocityOverTheLength) {
    CCurve curve = straightTenMetres();
    double t = 0.1;
    // Fills the tables, so that the length the step is divided by is 10: 2.0 × 0.5 / 10 = 0.1,
    // which takes t from 0.1 to 0.2.
    curve.fnGetPointOnCurve(0);
    const Vector point = curve.fnMoveWithGivenVelocity(t, 2.0, 0.5, true);
    EXPECT_NEAR(t, 0.2, 1e-12);
    EXPECT_TRUE(near(point, Vector(2, 0, 0), 1e-9));
}

TEST(CurveBounds, CoincidentCvsAreSkippedWhenChoosingTheShortestChord) {
    // The chords are 1, 0 and 2. The sample count depends on the shortest chord, and a zero chord
    // taken as the shortest would leave no finite count.
    CCurve curve = makeCurve({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    EXPECT_EQ(curve.fnGetNthCV_tOnCurve(0), 0.0);
    EXPECT_EQ(curve.getSampleCount(), 400);
    EXPECT_NEAR(curve.fnGetTotalCurveLength(), 3.0, 1e-9);
}

TEST(CurveBounds, CoincidentFirstCvsGiveFiniteTables) {
    // Here the zero chord comes first. The last CV must still sit at exactly 1 and the halfway
    // point at x = 1, with no division by the empty segment.
    CCurve curve = makeCurve({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(curve.fnGetNthCV_tOnCurve(2), 1.0);
    EXPECT_EQ(curve.getSampleCount(), 200);
    EXPECT_NEAR(curve.fnGetTotalCurveLength(), 2.0, 1e-9);
    EXPECT_TRUE(near(curve.fnGetPointOnCurve(0.5), Vector(1, 0, 0), 1e-9));
}

TEST(CurveBounds, AVeryShortChordBesideLongOnesCapsTheSamplesAndInterpolatesItsCv) {
    // The chords differ by a factor of about 1e8, which drives the sample count to its cap. The
    // middle CV belongs near t = 1e-6 / 100 = 1e-8, far closer to the start than one sample step,
    // so it must be interpolated between samples to come out above 0.
    CCurve curve = makeCurve({{0, 0, 0}, {1e-6, 0, 0}, {100, 0, 0}});
    const double second = curve.fnGetNthCV_tOnCurve(1);
    EXPECT_EQ(curve.getSampleCount(), CCurve::MAX_SAMPLE_COUNT);
    const std::vector<double>& cvT = curve.getCvLinearT();
    ASSERT_EQ(cvT.size(), 3u);
    EXPECT_EQ(cvT[0], 0.0);
    EXPECT_GT(second, 0.0);
    EXPECT_LT(second, 1e-6);
    EXPECT_EQ(cvT[2], 1.0);
    EXPECT_NEAR(curve.fnGetTotalCurveLength(), 100.0, 1e-9);
    EXPECT_NEAR(curve.fnGetDistanceOnCurve(0.25), 25.0, 1e-9);
}

struct PointCurveCase {
    std::string name;
    std::vector<Vector> cvs;
};

void PrintTo(const PointCurveCase& c, std::ostream* out) {
    *out << c.name;
}

class CurveWithoutTablesTest : public ::testing::TestWithParam<PointCurveCase> {};

// A curve that is a single spot answers that spot everywhere and has no length.
TEST_P(CurveWithoutTablesTest, AnswersItsFirstCvEverywhere) {
    CCurve curve = makeCurve(GetParam().cvs);
    // Without CVs the answer is the default vector.
    const Vector spot = GetParam().cvs.empty() ? Vector() : GetParam().cvs.front();
    for (double t : {-1.0, 0.0, 0.5, 1.0, 2.0}) {
        EXPECT_EQ(curve.fnGetPointOnCurve(t), spot) << "t " << t;
    }
    Vector point;
    // Filled with values no curve here yields, because without a direction to report the calls
    // must leave the tangent and second derivative as the caller passed them.
    Vector tangent(3, 4, 5);
    Vector second(6, 7, 8);
    EXPECT_EQ(curve.fnGetPointAndTangentOnCurve(0.5, point, tangent), spot);
    EXPECT_EQ(tangent, Vector(3, 4, 5));
    EXPECT_EQ(curve.fnGetPointAndTangentAndcurveSecondDerivivativeOnCurve(0.5, point, tangent, second), spot);
    EXPECT_EQ(second, Vector(6, 7, 8));
    EXPECT_EQ(curve.fnGetTotalCurveLength(), 0.0);
    EXPECT_EQ(curve.fnGetDistanceOnCurve(0.5), 0.0);
    EXPECT_EQ(curve.fnGetNthCV_tOnCurve(0), 0.0);
    // Index 2 lies beyond the CVs of the first two cases; the answer is 0 there as well.
    EXPECT_EQ(curve.fnGetNthCV_tOnCurve(2), 0.0);
    EXPECT_TRUE(curve.getSampleArcLengths().empty());
    std::vector<Vector> points;
    EXPECT_EQ(curve.fnCreateVectorOfEvenlySpacedPointsAlongCurve(points, 200), 0.0);
    // One point is given whatever the count asked for, even for a curve without CVs.
    EXPECT_EQ(points, std::vector<Vector>{spot});
    double t = 0.5;
    // There is no length to divide the step by, so t has to stay exactly where it was.
    curve.fnMoveWithGivenVelocity(t, 3.0, 1.0, false);
    EXPECT_EQ(t, 0.5);
}

// A gap of 1e-9 counts as no length at all, and the answers still equal the first CV exactly.
INSTANTIATE_TEST_SUITE_P(Spots, CurveWithoutTablesTest,
                         ::testing::Values(PointCurveCase{"noCvs", {}}, PointCurveCase{"oneCv", {{1, 2, 3}}},
                                           PointCurveCase{"threeEqualCvs", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}},
                                           PointCurveCase{"cvsCloserThanEpsilon",
                                                          {{1, 2, 3}, {1, 2, 3 + 1e-9}, {1, 2, 3}}}),
                         [](const auto& info) { return info.param.name; });

// Recording belongs to the table build; a recording call afterwards evaluates and reads nothing
// outside the tables.
TEST(CurveBounds, ARecordingCallAfterTheBuildStillEvaluates) {
    CCurve curve = straightTenMetres();
    // Shows that nothing has been built yet; the point query on the next line does that.
    EXPECT_EQ(curve.fnGetTotalCurveLength(), 0.0);
    curve.fnGetPointOnCurve(0.5);
    bool ok = false;
    // The raw parameter 0.25 over two segments is the middle of the first one, from 0 to 5, hence
    // 2.5.
    EXPECT_TRUE(
        near(curve.fnGetNonLinearizedInterpolatedCurvePoint(0.25, true, ok), Vector(2.5, 0, 0), 1e-12));
    EXPECT_TRUE(ok);
}

TEST(CurveWrapping, WrapsOnceWhenClosedAndClampsWhenOpen) {
    CCurve closed = closedSquare();
    // With four CVs -1 becomes 3, 4 becomes 0 and 5 becomes 1. The open curve has five CVs, so 6
    // is held at 4 and -1 at 0.
    EXPECT_EQ(closed.fnWrapClosed(-1), 3u);
    EXPECT_EQ(closed.fnWrapClosed(4), 0u);
    EXPECT_EQ(closed.fnWrapClosed(5), 1u);
    CCurve open = bentOpen();
    EXPECT_EQ(open.fnWrapClosed(-1), 0u);
    EXPECT_EQ(open.fnWrapClosed(6), 4u);
    EXPECT_EQ(open.fnWrapClosed(2), 2u);
}

} // namespace
} // namespace kiv::mrl::addon
