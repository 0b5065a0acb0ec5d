/*
 * Checks the rig placement helpers by sending points through them, and the projection of a point
 * along a direction onto a plane by a table of named lines. Placements are compared within a
 * tolerance, but the turn constants must match to the last bit.
 */
#include "common/RigMath.h"

#include "CaseName.h"
#include "MathNear.h"

#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;
using util::test::near;

using util::pi;

// Scale first, then the turn, then the move: a point on x lands where each step in turn sends it.
TEST(Placements, ScaleTurnAndMoveActInTheOrderOfTheirNames) {
    // Unequal scales expose a wrong order: (1, 0, 0) scales to (2, 0, 0), turns to (0, 0, -2) and
    // moves to (10, 20, 28). Turning before scaling would end at z = 26.
    const Vector3 scale(2, 3, 4);
    const Quat quarterAboutY = Quat::fromAxisAngle(Vector3(0, 1, 0), pi / 2);
    const Vector3 position(10, 20, 30);
    const auto placement = scaledTurnedMoved(scale, quarterAboutY, position);
    EXPECT_TRUE(near(placement * Vector3(1, 0, 0), Vector3(10, 20, 28)));
    EXPECT_TRUE(near(placement * Vector3(0, 1, 0), Vector3(10, 23, 30)));
    EXPECT_TRUE(near(scaledBy(scale) * Vector3(1, 1, 1), scale));
    EXPECT_TRUE(near(scaledBy(0.5) * Vector3(2, 4, 6), Vector3(1, 2, 3)));
    EXPECT_TRUE(near(movedBy(position) * Vector3(1, 1, 1), Vector3(11, 21, 31)));
}

TEST(Placements, ATurnAboutXFromItsCosineAndSine) {
    // Cosine 0 and sine 1 send y to minus z, the opposite sense to a right-handed turn about x,
    // while turnedAboutY(0, 1) is right-handed about y. Callers must mind the sine's sign.
    const auto turn = turnedAboutX(0, 1);
    EXPECT_TRUE(near(turn * Vector3(0, 1, 0), Vector3(0, 0, -1)));
    EXPECT_TRUE(near(turn * Vector3(0, 0, 1), Vector3(0, 1, 0)));
    EXPECT_TRUE(near(turn * Vector3(1, 0, 0), Vector3(1, 0, 0)));
}

// The rigs' quarter and half turns carry the rounding of the double nearest pi, in every form.
TEST(Placements, HalfAndQuarterTurnsAreTheTurnsOfTheDoublePi) {
    // Compared exactly, because the cosine of the double pi / 2 is about 6e-17, not 0; a constant
    // tidied to zero would fail here.
    EXPECT_EQ(quarterTurn, pi / 2);
    EXPECT_EQ(quarterTurnCosine, std::cos(pi / 2));
    EXPECT_EQ(halfTurnSine, std::sin(pi));
    EXPECT_EQ(halfTurnAboutY, aboutY(pi));
    EXPECT_EQ(halfTurnAboutY.getTransform(), turnedHalfAboutY());
    const auto turn = turnedHalfAboutY();
    EXPECT_TRUE(near(turn * Vector3(1, 2, 3), Vector3(-1, 2, -3)));
    EXPECT_TRUE(near(turnedAboutY(0, 1) * Vector3(1, 0, 0), Vector3(0, 0, -1)));
    EXPECT_TRUE(near(turnedAboutY(0, 1) * Vector3(0, 0, 1), Vector3(1, 0, 0)));
}

struct PlaneCase {
    std::string name;
    Vector3 origin;
    Vector3 direction;
    Vector3 a;
    Vector3 b;
    Vector3 c;
    Vector3 expected;
};

// GoogleTest finds this by argument lookup and prints the case's name on failure instead of its
// raw bytes.
void PrintTo(const PlaneCase& c, std::ostream* out) {
    *out << c.name;
}

// Differs from every point the meeting cases expect, so a fallback cannot pass for a hit.
const Vector3 fallback(7, 8, 9);
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class PointAlongOntoPlane : public testing::TestWithParam<PlaneCase> {};

TEST_P(PointAlongOntoPlane, MeetsThePlaneOrFallsBack) {
    const PlaneCase& c = GetParam();
    EXPECT_TRUE(near(pointAlongOntoPlane(c.origin, c.direction, c.a, c.b, c.c, fallback), c.expected, 1e-9));
}

// The tilted plane is x = y, and the line (t, 4 - t, 0) meets it at t = 2, giving (2, 2, 0). An
// origin already in the plane yields the second plane point, (4, 0, 0), not the fallback.
INSTANTIATE_TEST_SUITE_P(
    Lines, PointAlongOntoPlane,
    testing::Values(
        PlaneCase{
            "StraightDownOntoTheGround", {1, 5, 2}, {0, -1, 0}, {0, 0, 0}, {4, 0, 0}, {0, 0, 4}, {1, 0, 2}},
        PlaneCase{
            "SlantedOntoATiltedPlane", {0, 4, 0}, {1, -1, 0}, {0, 0, -1}, {0, 0, 1}, {4, 4, 0}, {2, 2, 0}},
        PlaneCase{"LengthOfTheDirectionDoesNotMatter",
                  {1, 5, 2},
                  {0, -9, 0},
                  {0, 0, 0},
                  {4, 0, 0},
                  {0, 0, 4},
                  {1, 0, 2}},
        PlaneCase{"OriginInThePlaneSpansNoVolume",
                  {0, 0, 0},
                  {0, -1, 0},
                  {0, 0, 0},
                  {4, 0, 0},
                  {0, 0, 4},
                  {4, 0, 0}},
        PlaneCase{
            "LineAlongThePlaneFallsBack", {0, 1, 0}, {1, 0, 0}, {0, 0, 0}, {4, 0, 0}, {0, 0, 4}, fallback},
        PlaneCase{"NotANumberFallsBack", {0, 1, 0}, {nan, -1, 0}, {0, 0, 0}, {4, 0, 0}, {0, 0, 4}, fallback}),
    CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
