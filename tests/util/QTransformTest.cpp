#include "kiv/util/QTransform.h"

#include "MathNear.h"

#include <gtest/gtest.h>

namespace kiv::util {
namespace {

using test::near;
using M = Matrix<double>;
using Q = Quat<double>;
using T = QTransform<double>;
using V = Vector3<double>;

TEST(QTransformTest, DefaultIsIdentityPose) {
    const T pose;
    EXPECT_EQ(pose.translation, V(0, 0, 0));
    EXPECT_EQ(pose.rotation, Q(0, 0, 0, 1));
    EXPECT_EQ(pose * V(1, 2, 3), V(1, 2, 3));
}

TEST(QTransformTest, RotatesFirstThenTranslates) {
    const T pose(V(10, 0, 0), Q(M().rotate(90, 0, 0, 1)));
    EXPECT_TRUE(near(pose * V(1, 0, 0), V(10, 1, 0)));
    EXPECT_TRUE(near(pose * V(0, 0, 0), V(10, 0, 0)));
}

TEST(QTransformTest, MatchesTheRigidMatrixItWasTakenFrom) {
    M matrix = M().rotate(-130, 0.48, 0.6, 0.64);
    matrix.setTranslation(V(4, -5, 6));
    const T pose(matrix);
    EXPECT_TRUE(near(pose.translation, V(4, -5, 6)));
    EXPECT_TRUE(near(pose.getTransform(), matrix));
    for (const V& point : {V(0, 0, 0), V(1, 0, 0), V(0.3, -1.2, 2.5)}) {
        EXPECT_TRUE(near(pose * point, matrix * point));
    }
}

} // namespace
} // namespace kiv::util
