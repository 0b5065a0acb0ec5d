/*
 * Pins down the conventions and edge cases of the vector, quaternion and matrix helpers used by
 * the helicopter. Single results sit in a table whose entries compute a flat list of numbers,
 * which one parameterised test compares with the expected list. The separate tests after it check
 * rules that hold over several values, such as the order of a product and the round trip through a
 * matrix. Several conventions differ from common ones, so code that relies on these helpers should
 * be checked against the cases here.
 */
#include "helicopter/PPQuat.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

constexpr double pi = 3.14159265358979323846;

// Builds the quaternion from half the angle: a quarter turn about z is about (0, 0, 0.707, 0.707).
// The axis must have length 1, otherwise the result is not a unit quaternion.
PPQuat aboutAxis(double angle, const PP3Vector& unitAxis) {
    const PP3Vector part = std::sin(angle / 2) * unitAxis;
    return {part.x, part.y, part.z, std::cos(angle / 2)};
}

// Holding a callable that returns plain numbers lets scalars, vectors and quaternions share one
// table, and the helper runs inside its own test instead of while the table is built.
struct KitCase {
    std::string name;
    std::function<std::vector<double>()> compute;
    std::vector<double> expected;
};

void PrintTo(const KitCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<double> values(const PP3Vector& v) {
    return {v.x, v.y, v.z};
}

// The scalar part w comes last, so the identity reads 0, 0, 0, 1 in the table.
std::vector<double> values(const PPQuat& q) {
    return {q.x, q.y, q.z, q.w};
}

class PPKitEdgeCaseTest : public ::testing::TestWithParam<KitCase> {};

TEST_P(PPKitEdgeCaseTest, GivesTheStatedResult) {
    const std::vector<double> actual = GetParam().compute();
    // A fatal check, because the loop below indexes both lists by the same position.
    ASSERT_EQ(actual.size(), GetParam().expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k) {
        EXPECT_NEAR(actual[k], GetParam().expected[k], 1e-12) << "component " << k;
    }
}

// The sine of half a quarter turn, about 0.707, which is also its cosine; it therefore serves as
// both z and w below. Having static storage, it can be used by the lambdas without a capture.
const double halfTurnSine = std::sin(pi / 4);

INSTANTIATE_TEST_SUITE_P(
    Cases, PPKitEdgeCaseTest,
    ::testing::Values(
        KitCase{"CrossProduct",
                [] {
                    // The division operator between two vectors is the cross product, and x / y
                    // gives z.
                    return values(PP3Vector{1, 0, 0} / PP3Vector{0, 1, 0});
                },
                {0, 0, 1}},
        KitCase{"SignOfNegativeZero", [] { return std::vector<double>{double(fnSign(-0.0))}; }, {0}},
        KitCase{"SignOfNaN",
                [] { return std::vector<double>{double(fnSign(std::numeric_limits<double>::quiet_NaN()))}; },
                {0}},
        KitCase{"QuarterTurnAboutZ",
                [] {
                    return values(PPQuat{0, 0, halfTurnSine, halfTurnSine} * PP3Vector{1, 0, 0});
                },
                {0, 1, 0}},
        KitCase{"QuatFromIdentityMatrix",
                [] { return values(fnGetQuatFromDirCosMatrix(PP3x3Matrix{})); },
                {0, 0, 0, 1}},
        KitCase{"QuatFromMatrixComesWithNonNegativeW",
                [] {
                    // A quaternion and its negative describe the same rotation, so the matrix
                    // cannot tell them apart. The conversion settles on the one whose w is not
                    // negative.
                    PP3x3Matrix m;
                    PPQuat{0, 0, -halfTurnSine, -halfTurnSine}.fnMakeDirCosMatrix(m);
                    return values(fnGetQuatFromDirCosMatrix(m));
                },
                {0, 0, halfTurnSine, halfTurnSine}},
        KitCase{"EulerOrderTwoIsTheIdentity",
                [] { return values(fnGetQuatFromEulerAngles(0.3, 0.2, 0.1, 2)); },
                {0, 0, 0, 1}},
        KitCase{"EulerAnglesOfOrderZero",
                [] {
                    return values(PPQuat{0.1, 0.2, 0.3, 0.9}.fnGetEulerAnglesFromQuat(0));
                },
                {0, 0, 0}},
        KitCase{"AxisOfTheIdentity", [] { return values(fnQuatToAxis(PPQuat{})); }, {0, 0, 0}},
        KitCase{"AxisOfTheNegatedIdentity",
                [] {
                    // Twice the arc cosine of -1 would be a full turn of 2 pi; the expected result
                    // is no rotation at all.
                    return values(fnQuatToAxis(PPQuat{0, 0, 0, -1}));
                },
                {0, 0, 0}},
        KitCase{"AxisOfAQuarterTurnAboutX",
                [] {
                    // The rotation vector is the axis multiplied by the angle in radians.
                    return values(fnQuatToAxis(aboutAxis(pi / 2, {1, 0, 0})));
                },
                {pi / 2, 0, 0}},
        KitCase{"ZeroAngleAboutAnyAxis",
                [] {
                    // The axis is deliberately not of unit length: at angle 0 its sine factor
                    // vanishes, so the axis has no influence.
                    return values(fnAngNormAxisToQuat(0, {3, 4, 5}));
                },
                {0, 0, 0, 1}},
        KitCase{"ZeroRotationVector",
                [] {
                    // A zero vector has no direction to normalise, and the result has to be the
                    // identity instead of NaN.
                    return values(fnAxisToQuat({0, 0, 0}));
                },
                {0, 0, 0, 1}},
        KitCase{"RotationVectorRoundTrip",
                [] {
                    // The angle is the vector's length, about 0.458, well below pi, so the way
                    // back is unambiguous.
                    return values(fnQuatToAxis(fnAxisToQuat({0.2, -0.4, 0.1})));
                },
                {0.2, -0.4, 0.1}},
        KitCase{"NoXOfPureXUsesTheFloor",
                [] {
                    // Without x nothing remains, and the length to divide by is 0. The result must
                    // be zeros, not NaN.
                    return values(PPQuat{1, 0, 0, 0}.fnNoX());
                },
                {0, 0, 0, 0}},
        KitCase{"OnlyYKeepsYAndW",
                [] {
                    // The parts that stay already have length 1, as 0.36 + 0.64 = 1, so rescaling
                    // would not change them.
                    return values(PPQuat{0.1, 0.6, 0.3, 0.8}.fnOnlyY());
                },
                {0, 0.6, 0, 0.8}},
        KitCase{"NormalizeTheZeroVector", [] { return values(fnNormalize(PP3Vector{})); }, {0, 0, 0}},
        KitCase{"MemberNormalizeLeavesTheZeroVector",
                [] {
                    PP3Vector v;
                    v.fnNormalize();
                    return values(v);
                },
                {0, 0, 0}},
        KitCase{"AngleToTheZeroVector",
                [] {
                    // The angle is in degrees, and a vector without direction counts as
                    // perpendicular.
                    return std::vector<double>{fnAngBetwVects({1, 0, 0}, {0, 0, 0})};
                },
                {90}},
        KitCase{"LocalCoordsWithBAlongX",
                [] {
                    // The angle comes back as 360, not as the equivalent 0, so callers that
                    // compare angles have to allow for both.
                    return std::vector<double>{fnLocalCoordsToEulerXYZAngles({0, 1, 0}, {1, 0, 0}).x};
                },
                {360}},
        KitCase{"EulerXYZTurnsAboutXThenY",
                [] {
                    // The turn about x takes y to z, and the one about y then takes z to x. In the
                    // opposite order the result would be z. These angles are in radians.
                    return values(fnTurnEulerXYZ({0, 1, 0}, {pi / 2, pi / 2, 0}));
                },
                {1, 0, 0}},
        KitCase{"AngleAxisQuarterTurn",
                [] {
                    // The arguments are the vector, the axis and an angle in degrees, unlike the
                    // radians above. With vector and axis swapped the result would be negative y.
                    return values(fnAngleAxisRot({1, 0, 0}, {0, 0, 1}, 90));
                },
                {0, 1, 0}},
        KitCase{"InPlaceTransposeReturnsTheTranspose",
                [] {
                    PP3x3Matrix m;
                    m.fnSetRow(0, {1, 2, 3});
                    // Tr() changes m itself as well as returning the result: the 2 from row 0
                    // shows up at (1, 0) in both, and (0, 1) receives the former 0.
                    const PP3x3Matrix returned = m.Tr();
                    return std::vector<double>{returned(1, 0), m(1, 0), m(0, 1)};
                },
                {2, 2, 0}}),
    CaseName());

TEST(PPKitTest, VectorsHoldingNaNAreNeverEqual) {
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    const PP3Vector v{notANumber, 0, 0};
    // Comparing v with itself shows that equality goes by component values, where NaN differs even
    // from itself, and not by address or bytes.
    EXPECT_FALSE(v == v);
    EXPECT_TRUE(v != v);
}

// In a * b the rotation a acts first, the reverse of the usual quaternion product. For example, a
// takes x to y and b then takes y to z, whereas b first would leave x in place and end at y.
TEST(PPKitTest, TheProductTurnsByTheFirstOperandFirst) {
    const PPQuat a = aboutAxis(pi / 2, {0, 0, 1});
    const PPQuat b = aboutAxis(pi / 2, {1, 0, 0});
    for (const PP3Vector& v : {PP3Vector{1, 0, 0}, PP3Vector{0, 1, 0}, PP3Vector{0.3, -2, 5}}) {
        const PP3Vector together = (a * b) * v;
        const PP3Vector oneAfterTheOther = b * (a * v);
        EXPECT_NEAR(together.x, oneAfterTheOther.x, 1e-12);
        EXPECT_NEAR(together.y, oneAfterTheOther.y, 1e-12);
        EXPECT_NEAR(together.z, oneAfterTheOther.z, 1e-12);
    }
    // Guards against a pair that commutes, for which the checks above would pass in either order.
    // Here the products differ by 1 in y alone.
    EXPECT_GT(fnQuatSqLength(a * b - b * a), 0.1);
}

TEST(PPKitTest, TheQuaternionOfItsOwnMatrixIsItselfUpToSign) {
    // The fixed seed repeats the same samples on each run. Four normal values scaled to length 1
    // spread the rotations evenly over all directions.
    std::mt19937 generator(107);
    std::normal_distribution<double> normal;
    for (int sample = 0; sample < 1000; ++sample) {
        PPQuat q{normal(generator), normal(generator), normal(generator), normal(generator)};
        q.fnNormalize();
        PP3x3Matrix m;
        q.fnMakeDirCosMatrix(m);
        const PPQuat back = fnGetQuatFromDirCosMatrix(m);
        // The four-component dot product is negative when the conversion returned the opposite
        // quaternion, which is the same rotation; the sign then lines the two up before comparing.
        const double sign = back.w * q.w + back.x * q.x + back.y * q.y + back.z * q.z < 0 ? -1.0 : 1.0;
        EXPECT_NEAR(back.x, sign * q.x, 1e-12);
        EXPECT_NEAR(back.y, sign * q.y, 1e-12);
        EXPECT_NEAR(back.z, sign * q.z, 1e-12);
        EXPECT_NEAR(back.w, sign * q.w, 1e-12);
    }
}

// The overload that fills its argument gives the rotation itself, while the two that return a
// matrix give its transpose. Mixing them up turns the opposite way.
TEST(PPKitTest, TheTransposedMatricesAreTheTransposeOfTheRotation) {
    const PPQuat q = aboutAxis(0.7, {0.6, 0, 0.8});
    PP3x3Matrix rotation;
    q.fnMakeDirCosMatrix(rotation);
    const PP3x3Matrix transposed = q.fnMakeDirCosMatrix3x3();
    const PPMatrix dense = q.fnMakeDirCosMatrix();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(transposed(r, c), rotation(c, r));
            // PPMatrix counts rows and columns from 1, the 3x3 type from 0.
            EXPECT_EQ(dense(r + 1, c + 1), rotation(c, r));
        }
    }
    // A general rotation is neither diagonal nor symmetric, so neither flag may be set on the
    // dense result.
    EXPECT_FALSE(dense.bDiagonal || dense.bSymmetric);
}

} // namespace
} // namespace kiv::mrl::addon::test
