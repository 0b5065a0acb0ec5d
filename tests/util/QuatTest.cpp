#include "kiv/util/Quat.h"
#include "kiv/util/MathConstants.h"

#include "MathNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace kiv::util {
namespace {

using test::makeMatrix;
using test::near;
using M = Matrix<double>;
using Q = Quat<double>;
using V = Vector3<double>;

struct AxisAngle {
    V axis;
    double degrees;
};

// Unit axes and angles that reach every branch of the matrix conversion, half turns included.
const AxisAngle rotations[] = {
    {{0, 0, 1}, 90},          {{1, 0, 0}, 90},           {{0, 1, 0}, -45}, {{0.6, 0.8, 0}, 30},
    {{0, 0.6, -0.8}, 250},    {{1, 0, 0}, 180},          {{0, 1, 0}, 180}, {{0, 0, 1}, 180},
    {{0.48, 0.6, 0.64}, 170}, {{-0.36, 0.48, 0.8}, 359}, {{1, 0, 0}, 0},
};

Q quatOf(const AxisAngle& rotation) {
    return Q::fromAxisAngle(rotation.axis, rotation.degrees * pi / 180);
}

M matrixOf(const AxisAngle& rotation) {
    return M().rotate(rotation.degrees, rotation.axis.x, rotation.axis.y, rotation.axis.z);
}

Q withNonNegativeW(const Q& q) {
    return q.w < 0 ? -q : q;
}

TEST(QuatTest, DefaultIsIdentity) {
    EXPECT_EQ(Q(), Q(0, 0, 0, 1));
    EXPECT_EQ(Q().getTransform(), M());
}

TEST(QuatTest, GetTransformAgreesWithRotate) {
    for (const AxisAngle& rotation : rotations) {
        EXPECT_TRUE(near(quatOf(rotation).getTransform(), matrixOf(rotation)))
            << rotation.degrees << " degrees about " << rotation.axis;
    }
}

TEST(QuatTest, GetTransformOfNonUnitQuaternionIsScaledBySquaredLength) {
    const Q unit = quatOf(rotations[3]);
    const M scaled = (unit * 2.0).getTransform();
    const M expected = unit.getTransform();
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        EXPECT_NEAR(scaled.m[i], 4 * expected.m[i], 1e-12) << "element " << i;
    }
    EXPECT_EQ(scaled.m[15], 1);
    EXPECT_TRUE(near(scaled.getTranslation(), V(0, 0, 0)));
}

TEST(QuatTest, RotatesVectorsLikeItsMatrix) {
    const V v(0.3, -1.2, 2.5);
    for (const AxisAngle& rotation : rotations) {
        EXPECT_TRUE(near(quatOf(rotation) * v, matrixOf(rotation) * v));
    }
    EXPECT_TRUE(near(Q::fromAxisAngle(V(0, 0, 1), pi / 2) * V(1, 0, 0), V(0, 1, 0)));
}

// Recorded takes replay to the bit, so rotating a vector must give exactly what its matrix
// gives, signed zeros included.
TEST(QuatTest, RotatesVectorsToTheBitOfItsMatrix) {
    const V vectors[] = {{0.3, -1.2, 2.5}, {-0.0, 0.0, -0.0}, {1e-300, -7e12, 0.1}, {-0.0, 1, 0}};
    for (const AxisAngle& rotation : rotations) {
        const Q q = quatOf(rotation) * 1.0000001;
        for (const V& v : vectors) {
            const V direct = q * v;
            const V viaMatrix = q.getTransform() * v;
            EXPECT_EQ(std::memcmp(&direct, &viaMatrix, sizeof(V)), 0)
                << rotation.degrees << " degrees about " << rotation.axis << ", " << v;
        }
    }
}

TEST(QuatTest, ProductAppliesLeftFactorFirst) {
    const Q a = Q::fromAxisAngle(V(0, 0, 1), pi / 2);
    const Q b = Q::fromAxisAngle(V(1, 0, 0), pi / 2);
    EXPECT_TRUE(near((a * b) * V(1, 0, 0), V(0, 0, 1)));
    EXPECT_TRUE(near(a.getTransform() * b.getTransform() * V(1, 0, 0), V(0, 1, 0)));
    EXPECT_TRUE(near((a * b).getTransform(), b.getTransform() * a.getTransform()));

    const Q c = quatOf(rotations[4]);
    const Q d = quatOf(rotations[9]);
    const V v(1.5, -0.5, 3);
    EXPECT_TRUE(near((c * d) * v, d * (c * v)));

    Q accumulated = c;
    accumulated *= d;
    EXPECT_EQ(accumulated, c * d);
}

TEST(QuatTest, ConjugateUndoesUnitRotation) {
    const Q q = quatOf(rotations[8]);
    EXPECT_TRUE(near(q * q.conjugate(), Q()));
    EXPECT_TRUE(near(q.conjugate() * (q * V(1, 2, 3)), V(1, 2, 3)));
}

TEST(QuatTest, MatrixConversionInvertsGetTransformWithNonNegativeW) {
    for (const AxisAngle& rotation : rotations) {
        const Q converted(matrixOf(rotation));
        EXPECT_GE(converted.w, 0);
        EXPECT_TRUE(near(converted, withNonNegativeW(quatOf(rotation))))
            << rotation.degrees << " degrees about " << rotation.axis;
    }
}

TEST(QuatTest, MatrixConversionIgnoresScaleAndTranslation) {
    for (const AxisAngle& rotation : rotations) {
        M uniform = matrixOf(rotation);
        uniform.setScale(V(5, 5, 5));
        M skewed = matrixOf(rotation);
        skewed.setScale(V(0.1, 3, 70));
        skewed.setTranslation(V(4, -5, 6));
        const Q expected(matrixOf(rotation));
        EXPECT_TRUE(near(Q(uniform), expected));
        EXPECT_TRUE(near(Q(skewed), expected));
    }
}

TEST(QuatTest, MatrixConversionOfHalfTurnAboutXTakesXBranch) {
    Q q(0.1, 0.2, 0.3, 0.4);
    q = makeMatrix({1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1});
    EXPECT_EQ(q, Q(1, 0, 0, 0));
}

TEST(QuatTest, MatrixConversionReadsZeroColumnsAsPlusY) {
    M zero;
    for (double& element : zero.m) {
        element = 0;
    }
    const double r = 1 / std::sqrt(6.0);
    EXPECT_TRUE(near(Q(zero), Q(-r, 0, r, 2 * r)));
}

TEST(QuatTest, NormalizeTurnsZeroIntoIdentityButNormalizedKeepsZero) {
    Q zero(0, 0, 0, 0);
    EXPECT_EQ(zero.normalized(), Q(0, 0, 0, 0));
    zero.normalize();
    EXPECT_EQ(zero, Q(0, 0, 0, 1));

    Q q(0, 3, 0, 4);
    EXPECT_TRUE(near(q.normalized(), Q(0, 0.6, 0, 0.8)));
    EXPECT_EQ(q, Q(0, 3, 0, 4));
    q.normalize();
    EXPECT_TRUE(near(q, Q(0, 0.6, 0, 0.8)));
}

} // namespace
} // namespace kiv::util
