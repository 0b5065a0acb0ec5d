#include "kiv/util/AVar_Matrix.h"

#include "MathNear.h"

#include <gtest/gtest.h>

namespace kiv::util {
namespace {

using test::near;

// A pose: rotation by degrees about a unit axis, then per-axis scale, then translation.
Matrix<double> pose(double degrees, const Vector3<double>& axis, const Vector3<double>& scale,
                    const Vector3<double>& translation) {
    Matrix<double> matrix;
    matrix.rotate(degrees, axis.x, axis.y, axis.z);
    matrix.setScale(scale);
    matrix.setTranslation(translation);
    return matrix;
}

Matrix<double> blendAt(const Matrix<double>& a, const Matrix<double>& b, double t) {
    AVar_Matrix<double> value;
    value.add(0.0, a);
    value.add(1.0, b);
    return value(t);
}

const Vector3<double> zAxis(0, 0, 1);
const Vector3<double> xAxis(1, 0, 0);
const Vector3<double> unitScale(1, 1, 1);
const Vector3<double> origin(0, 0, 0);

TEST(AVar_MatrixTest, ScaleBlendsWithoutRotation) {
    const Matrix<double> result =
        blendAt(pose(0, zAxis, unitScale, origin), pose(0, zAxis, {3, 3, 3}, origin), 0.5);
    EXPECT_TRUE(near(result, pose(0, zAxis, {2, 2, 2}, origin)));
}

TEST(AVar_MatrixTest, RotationTranslationAndScaleBlendSeparately) {
    const Matrix<double> a = pose(0, xAxis, {2, 1, 4}, {0, 0, 0});
    const Matrix<double> b = pose(90, xAxis, {2, 3, 4}, {4, -2, 6});
    EXPECT_TRUE(near(blendAt(a, b, 0.5), pose(45, xAxis, {2, 2, 4}, {2, -1, 3}), 1e-6));
    EXPECT_TRUE(near(blendAt(a, b, 0.25), pose(22.5, xAxis, {2, 1.5, 4}, {1, -0.5, 1.5}), 1e-6));
}

// 170 and -170 degrees are 20 degrees apart; the blend must pass through 180, not through 0.
TEST(AVar_MatrixTest, RotationTakesTheShortestArc) {
    const Matrix<double> result =
        blendAt(pose(170, zAxis, unitScale, origin), pose(-170, zAxis, unitScale, origin), 0.5);
    EXPECT_TRUE(near(result, pose(180, zAxis, unitScale, origin), 1e-6));
}

// The blend factor and the scales pass through single precision, which replayed transforms depend on.
TEST(AVar_MatrixTest, BlendFactorAndScaleAreRoundedToSinglePrecision) {
    AVar_Matrix<double> value;
    value.add(0.0, pose(0, zAxis, unitScale, origin));
    value.add(3.0, pose(0, zAxis, {2, 2, 2}, {1, 0, 0}));
    const Matrix<double> result = value(1.0);
    const double f = static_cast<float>(1.0 / 3.0);
    EXPECT_EQ(result.m[12], f);
    EXPECT_NE(result.m[12], 1.0 / 3.0);
    EXPECT_EQ(result.m[0], static_cast<double>(static_cast<float>(f + 1)));
    EXPECT_EQ(result.m[15], 1.0);
}

} // namespace
} // namespace kiv::util
