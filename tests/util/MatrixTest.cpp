#include "kiv/util/Matrix.h"

#include "MathNear.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace kiv::util {
namespace {

using test::makeMatrix;
using test::near;
using M = Matrix<double>;
using V = Vector3<double>;

M translation(double x, double y, double z) {
    M matrix;
    matrix.setTranslation(V(x, y, z));
    return matrix;
}

M rotation(double degrees, double x, double y, double z) {
    return M().rotate(degrees, x, y, z);
}

// Rotation with scale (2, 3, 4) and translation (5, -6, 7): a typical scene node transform.
M scaledPose() {
    M matrix = rotation(30, 0.6, 0.8, 0);
    matrix.setScale(V(2, 3, 4));
    matrix.setTranslation(V(5, -6, 7));
    return matrix;
}

M zeroMatrix() {
    M matrix;
    for (double& element : matrix.m) {
        element = 0;
    }
    return matrix;
}

// A general matrix with a non-trivial fourth row and determinant -27.
const double general[16] = {2, 0, 1, 3, 1, 1, 0, 2, 0, 3, 1, 1, 4, 1, 2, 1};

TEST(MatrixTest, DefaultIsIdentityStoredColumnByColumn) {
    const M identity;
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(identity.m[i], i % 5 == 0 ? 1 : 0) << "element " << i;
    }
    const M moved = translation(1, 2, 3);
    EXPECT_EQ(moved.m[12], 1);
    EXPECT_EQ(moved.m[13], 2);
    EXPECT_EQ(moved.m[14], 3);
}

TEST(MatrixTest, PointProductDividesByHomogeneousCoordinate) {
    M matrix = translation(1, 2, 3);
    matrix.m[15] = 2;
    EXPECT_TRUE(near(matrix * V(1, 1, 1), V(1, 1.5, 2)));
}

TEST(MatrixTest, PointProductWithZeroHomogeneousCoordinateStaysUndivided) {
    M matrix = translation(1, 2, 3);
    matrix.m[3] = 1;
    matrix.m[15] = -1;
    EXPECT_TRUE(near(matrix * V(1, 5, 7), V(2, 7, 10)));
}

TEST(MatrixTest, VectorMultIgnoresTranslationForDirectionsAndMatchesPointProduct) {
    const M pose = scaledPose();
    const V v(0.3, -1.2, 2.5);
    EXPECT_TRUE(near(pose.vectorMult(v, 0), pose * v - pose.getTranslation()));
    EXPECT_TRUE(near(pose.vectorMult(v, 1), pose * v));

    M projective = pose;
    projective.m[15] = 4;
    EXPECT_TRUE(near(projective.vectorMult(v, 1), pose * v)) << "the fourth row must not be used";
}

TEST(MatrixTest, RightHandFactorActsFirst) {
    const M move = translation(1, 0, 0);
    const M turn = rotation(90, 0, 0, 1);
    EXPECT_TRUE(near((move * turn) * V(1, 0, 0), V(1, 1, 0)));
    EXPECT_TRUE(near((turn * move) * V(1, 0, 0), V(0, 2, 0)));

    const M a = scaledPose();
    const M b = rotation(-70, 0, 0.6, 0.8) * translation(0.5, 0.25, -2);
    const V p(1.5, -0.5, 3);
    EXPECT_TRUE(near((a * b) * p, a * (b * p)));

    M accumulated = a;
    accumulated *= b;
    EXPECT_EQ(accumulated, a * b);
}

TEST(MatrixTest, ProductFollowsColumnReading) {
    const M a = makeMatrix(general);
    const M b = scaledPose();
    const M product = a * b;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            double expected = 0;
            for (int k = 0; k < 4; ++k) {
                expected += a.m[4 * k + row] * b.m[4 * column + k];
            }
            EXPECT_NEAR(product.m[4 * column + row], expected, 1e-12)
                << "row " << row << " column " << column;
        }
    }
}

std::uint64_t bitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

M withElements(M matrix, const std::vector<std::pair<int, double>>& elements) {
    for (const auto& [index, value] : elements) {
        matrix.m[index] = value;
    }
    return matrix;
}

struct PartsCase {
    const char* name;
    M a;
    M b;
};

// Callers that need only some columns of a product take them alone; they must be the whole product's
// to the bit, signed zeros and infinities included.
TEST(MatrixTest, ColumnsOfAProductTakenAloneAreTheWholeProductsToTheBit) {
    const double infinity = std::numeric_limits<double>::infinity();
    const M turn = rotation(-70, 0, 0.6, 0.8);
    const std::vector<PartsCase> cases = {
        {"general", makeMatrix(general), scaledPose()},
        {"negative zeros", turn, withElements(M(), {{1, -0.0}, {4, -0.0}, {9, -0.0}, {12, -0.0}})},
        // Every product in column 1 is -0; the sum from +0 makes it +0.
        {"a column of negative zeros", M(), withElements(zeroMatrix(), {{4, -0.0}, {5, -0.0}, {6, -0.0}, {7, -0.0}})},
        {"infinite elements", turn, withElements(scaledPose(), {{3, infinity}, {5, -infinity}, {14, infinity}})},
    };
    for (const PartsCase& c : cases) {
        const M product = c.a * c.b;
        const M axes = c.a.productOfAxes(c.b);
        for (int index = 0; index < 16; ++index) {
            const bool translation = index >= 12 && index < 15;
            EXPECT_EQ(bitsOf(axes.m[index]), bitsOf(translation ? 0.0 : product.m[index]))
                << c.name << ", element " << index;
        }
        for (int column = 0; column < 3; ++column) {
            const V axis = c.a.productAxis(c.b, column);
            const V expected = product.getAxis(column);
            EXPECT_EQ(bitsOf(axis.x), bitsOf(expected.x)) << c.name << ", column " << column;
            EXPECT_EQ(bitsOf(axis.y), bitsOf(expected.y)) << c.name << ", column " << column;
            EXPECT_EQ(bitsOf(axis.z), bitsOf(expected.z)) << c.name << ", column " << column;
        }
    }
}

TEST(MatrixTest, DeterminantOfFullMatrix) {
    EXPECT_NEAR(makeMatrix(general).det(), -27, 1e-12);
    EXPECT_NEAR(makeMatrix({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 9, 9, 9, 5}).det(), 120, 1e-12);
    EXPECT_NEAR(makeMatrix({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}).det(), -1, 1e-12);
    EXPECT_NEAR(scaledPose().det(), 24, 1e-12);
}

TEST(MatrixTest, InverseUndoesTheMatrix) {
    const M cases[] = {makeMatrix(general), scaledPose(), translation(1, 2, 3)};
    for (const M& matrix : cases) {
        EXPECT_TRUE(near(matrix * matrix.inverse(), M()));
        EXPECT_TRUE(near(matrix.inverse() * matrix, M()));
    }
}

TEST(MatrixTest, InverseOfTranslationNegatesIt) {
    const M inverse = translation(1, 2, 3).inverse();
    EXPECT_TRUE(near(inverse, translation(-1, -2, -3)));
    EXPECT_TRUE(near(translation(1, 2, 3).inverseOrientation(), M()));
}

TEST(MatrixTest, SingularMatricesInvertToSixteenZeros) {
    M flat = scaledPose();
    flat.setAxis(2, V(0, 0, 0));
    M twinColumns = makeMatrix(general);
    for (int row = 0; row < 4; ++row) {
        twinColumns.m[4 + row] = twinColumns.m[row];
    }
    EXPECT_EQ(flat.inverse(), zeroMatrix());
    EXPECT_EQ(twinColumns.inverse(), zeroMatrix());
    EXPECT_EQ(flat.inverseOrientation(), zeroMatrix()) << "m15 must be zero too";

    M singularBlockOnly = M();
    singularBlockOnly.m[0] = 0;
    singularBlockOnly.m[3] = 1;
    singularBlockOnly.m[12] = 1;
    ASSERT_NE(singularBlockOnly.det(), 0);
    EXPECT_EQ(singularBlockOnly.inverseOrientation(), zeroMatrix());
}

TEST(MatrixTest, InverseOrientationInvertsRotationAndScaleWithoutTranslation) {
    const M pose = scaledPose();
    const M inverse = pose.inverseOrientation();
    M orientation = pose;
    orientation.setTranslation(V(0, 0, 0));
    EXPECT_TRUE(near(inverse * orientation, M()));
    EXPECT_TRUE(near(inverse.getTranslation(), V(0, 0, 0)));

    M scale = translation(1, 2, 3);
    scale.setScale(V(2, 3, 4));
    EXPECT_TRUE(near(scale.inverseOrientation().getScaleVector(), V(0.5, 1.0 / 3, 0.25)));

    M projective = pose;
    projective.m[3] = 7;
    projective.m[15] = 9;
    EXPECT_TRUE(near(projective.inverseOrientation(), inverse)) << "only the 3 x 3 block counts";
}

TEST(MatrixTest, ScaleVectorIsAxisLengthsAndPositiveWhenMirrored) {
    EXPECT_TRUE(near(scaledPose().getScaleVector(), V(2, 3, 4)));
    M mirrored = scaledPose();
    mirrored.setAxis(0, -mirrored.getAxis(0));
    EXPECT_TRUE(near(mirrored.getScaleVector(), V(2, 3, 4)));
}

TEST(MatrixTest, SetScaleKeepsDirectionsTranslationAndFourthRow) {
    M matrix = scaledPose();
    matrix.m[7] = 0.5;
    const M before = matrix;
    matrix.setScale(V(1, 6, 0.5));
    EXPECT_TRUE(near(matrix.getScaleVector(), V(1, 6, 0.5)));
    EXPECT_TRUE(near(matrix.getAxis(0), before.getAxis(0) / 2));
    EXPECT_TRUE(near(matrix.getAxis(1), before.getAxis(1) * 2));
    EXPECT_TRUE(near(matrix.getAxis(2), before.getAxis(2) / 8));
    for (int i : {3, 7, 11, 12, 13, 14, 15}) {
        EXPECT_EQ(matrix.m[i], before.m[i]) << "element " << i;
    }

    M copied = rotation(45, 1, 0, 0);
    copied.setScale(before);
    EXPECT_TRUE(near(copied.getScaleVector(), V(2, 3, 4)));

    matrix.setUnitScale();
    EXPECT_TRUE(near(matrix.getScaleVector(), V(1, 1, 1)));
    EXPECT_TRUE(near(matrix.getAxis(1), before.getAxis(1) / 3));
}

// Dividing by the length and multiplying by its reciprocal differ in the last bit for these
// columns (49 × (1/49) is not 1).
TEST(MatrixTest, SetUnitScaleDividesEachColumnByItsLength) {
    const V columns[] = {{49, 0, 0}, {0, -98, 0}, {2, 3, 6}, {0.1, 0.7, -1.3}, {1e-3, 5e-4, 3e-4}};
    for (const V& column : columns) {
        M matrix;
        matrix.setAxis(0, column);
        matrix.setAxis(1, column * 3);
        matrix.setAxis(2, V(0, 0, 0));
        matrix.setUnitScale();
        const double length = column.getLength();
        EXPECT_EQ(matrix.getAxis(0), column / length) << column.x << ", " << column.y << ", " << column.z;
        const V tripled = column * 3;
        EXPECT_EQ(matrix.getAxis(1), tripled / tripled.getLength());
        EXPECT_EQ(matrix.getAxis(2), V(0, 0, 0)) << "a zero column stays zero";
    }
}

TEST(MatrixTest, SetScaleLeavesZeroColumnZero) {
    M matrix = scaledPose();
    matrix.setAxis(1, V(0, 0, 0));
    matrix.setScale(V(1, 1, 1));
    EXPECT_EQ(matrix.getAxis(1), V(0, 0, 0));
    EXPECT_TRUE(near(matrix.getScaleVector(), V(1, 0, 1)));
}

TEST(MatrixTest, RotateIsRightHandedInDegreesAndOverwritesEverything) {
    struct Case {
        V axis;
        V from;
        V to;
    };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        M matrix = makeMatrix(general);
        M& result = matrix.rotate(90, c.axis.x, c.axis.y, c.axis.z);
        EXPECT_EQ(&result, &matrix);
        EXPECT_TRUE(near(matrix * c.from, c.to)) << "axis " << c.axis;
        EXPECT_TRUE(near(matrix.getTranslation(), V(0, 0, 0)));
        EXPECT_EQ(matrix.m[3], 0);
        EXPECT_EQ(matrix.m[7], 0);
        EXPECT_EQ(matrix.m[11], 0);
        EXPECT_EQ(matrix.m[15], 1);
    }
    EXPECT_TRUE(near(rotation(-90, 0, 0, 1) * V(1, 0, 0), V(0, -1, 0)));
    EXPECT_TRUE(near(rotation(180, 0, 1, 0) * V(1, 0, 0), V(-1, 0, 0)));
}

} // namespace
} // namespace kiv::util
