#include "common/GroundBasePlane.h"

#include "MathNear.h"

#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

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

struct StartPlaneCase {
    std::string name;
    WheelBottoms bottoms;
    QTransform body;
    Quat rotation;
    Vector3 point;
};

void PrintTo(const StartPlaneCase& c, std::ostream* out) {
    *out << c.name;
}

class StartPlane : public testing::TestWithParam<StartPlaneCase> {};

// At a take's start the plane is measured outright from the bottoms; a down axis along the plane
// leaves the fallback point, never a point that is not finite.
TEST_P(StartPlane, IsMeasuredFromTheBottomsUnderTheBody) {
    const StartPlaneCase& c = GetParam();
    const GroundBasePlane plane = groundBasePlaneUnder(c.bottoms, c.body, Vector3(5, 6, 7));
    EXPECT_NEAR(std::abs(plane.rotation.dot(c.rotation)), 1.0, 1e-12);
    EXPECT_TRUE(near(plane.point, c.point, 1e-12));
}

const double quarter = pi / 2;

INSTANTIATE_TEST_SUITE_P(
    Planes, StartPlane,
    testing::Values(StartPlaneCase{"Level", wheelsOnASlope(0), QTransform(Vector3(0.3, 1.5, -0.2), Quat()),
                                   Quat(), Vector3(0.3, 0, -0.2)},
                    StartPlaneCase{"TurnedAboutUp",
                                   {{-2, 1, 1}, {-2, 1, -1}, {2, 1, 1}, {2, 1, -1}},
                                   QTransform(Vector3(0, 3, 0), Quat()),
                                   Quat(0, std::sin(quarter / 2), 0, std::cos(quarter / 2)),
                                   Vector3(0, 1, 0)},
                    StartPlaneCase{"OnAWall",
                                   {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}},
                                   QTransform(Vector3(0, 1, 5), Quat()),
                                   Quat(-std::sin(quarter / 2), 0, 0, std::cos(quarter / 2)),
                                   Vector3(5, 6, 7)}),
    [](const testing::TestParamInfo<StartPlaneCase>& info) { return info.param.name; });

} // namespace
} // namespace kiv::mrl::addon::test
