#include "common/GroundBasePlane.h"

#include "MathNear.h"

#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv::mrl::addon::test {
namespace {

using Quat = util::Quat<double>;
using QTransform = util::QTransform<double>;
using Vector3 = util::Vector3<double>;
using util::test::near;

using util::pi;

// Wheels of a car 2 wide and 4 long, front toward -z, standing on the plane y = slope * z.
WheelBottoms wheelsOnASlope(double slope) {
    return {{-1, -2 * slope, -2}, {1, -2 * slope, -2}, {-1, 2 * slope, 2}, {1, 2 * slope, 2}};
}

TEST(GroundBasePlaneTest, OnLevelGroundThePlaneStaysAndItsPointIsUnderTheBody) {
    const GroundBasePlane plane = followTheGroundBasePlane({Quat(), Vector3(5, 5, 5)}, wheelsOnASlope(0),
                                                           QTransform(Vector3(0.3, 1.5, -0.2), Quat()));
    EXPECT_TRUE(near(plane.rotation, Quat()));
    EXPECT_TRUE(near(plane.point, Vector3(0.3, 0, -0.2)));
}

// Each frame turns the plane's up axis part of the way toward the slope's normal, never past it.
TEST(GroundBasePlaneTest, OnASlopeTheUpAxisTurnsTowardTheNormalFrameByFrame) {
    const double slope = std::tan(pi / 12);
    const Vector3 normal = Vector3(0, 1, -slope).normalized();
    GroundBasePlane plane{Quat(), Vector3()};
    double angleBefore = pi / 12;
    for (int frame = 0; frame < 30; ++frame) {
        plane = followTheGroundBasePlane(plane, wheelsOnASlope(slope), QTransform(Vector3(0, 2, 0), Quat()));
        const Vector3 up = plane.rotation * Vector3(0, 1, 0);
        const double angle = std::atan2(up.cross(normal).getLength(), up.dot(normal));
        EXPECT_LT(angle, angleBefore) << "frame " << frame;
        angleBefore = angle;
    }
    EXPECT_LT(angleBefore, 1e-6);
    EXPECT_NEAR(plane.rotation.getLength(), 1, 1e-12);
    EXPECT_TRUE(near(plane.point, Vector3(0, 0, 0), 1e-12));
}

// Wheels on a wall: the body's down axis runs along their plane, so the point stays where it was.
TEST(GroundBasePlaneTest, ADownAxisAlongThePlaneKeepsThePoint) {
    const WheelBottoms onAWall{{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
    const GroundBasePlane plane =
        followTheGroundBasePlane({Quat(), Vector3(5, 6, 7)}, onAWall, QTransform(Vector3(0, 1, 5), Quat()));
    EXPECT_TRUE(near(plane.point, Vector3(5, 6, 7)));
}

} // namespace
} // namespace kiv::mrl::addon::test
