/*
 * Checks where the steering wheel's helper stands at rest and how it turns with the car's steering
 * angle. The fixture creates the car, and the tests then write to the helper or to the car's
 * settings and read the result back. Initialising the node stores a rest matrix, and a later
 * update composes the turn onto it, so the rest pose has to be in place before that call. The last
 * test covers a helper that lends no snapshots.
 */
#include "CarToolFixture.h"

#include "CaseName.h"
#include "RigPoses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

// The steering wheel of a car the core created, the host at time 1.
class SteeringWheelTest : public CarToolTest {
protected:
    static constexpr double t = 1;

    SteeringWheelTest() : car(createCar()) {}
    // The car already exists here, since the constructor created it; the host's time becomes 1
    // only afterwards.
    void SetUp() override {
        CarToolTest::SetUp();
        adaptor().time = t;
    }

    ScriptedNode& wheel() { return sceneNodeOf(car.cSteeringWheelNode); }

    CCarCamObject& car;
};

// At the driver's place in the body helper's frame, at 0.035 of its size, its axis raised 20 degrees
// toward +Y.
TEST_F(SteeringWheelTest, StandsAtTheDriversPlaceUnderTheBody) {
    EXPECT_EQ(wheel().getParent(), &sceneNodeOf(car.cCarBodyNode));
    const double tilt = 20 * pi / 180;
    EXPECT_TRUE(near(wheel().transform,
                     pose(Quat::fromAxisAngle(Vector3(1, 0, 0), -tilt), 1, Vector3(-0.091, 0.147, -0.068)),
                     1e-15));
    // Starting from infinities lets the first vertex set both corners. The transform above has
    // scale 1, so the small size must show in the vertexes themselves.
    Vector3 low(INFINITY, INFINITY, INFINITY);
    Vector3 high(-INFINITY, -INFINITY, -INFINITY);
    for (const Vector3& v : wheel().mesh.vertexes) {
        low = Vector3(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
        high = Vector3(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
    }
    EXPECT_TRUE(near(low, Vector3(-0.0513349, -0.0375963, -0.066213), 1e-7));
    EXPECT_TRUE(near(high, Vector3(0.0507164, 0.0523317, 0.0105781), 1e-7));
}

// The expected turn is -5 * steering * multiplier: 0.1 with multiplier 2 gives -1, and a positive
// steering angle turns the wheel negatively about z.
struct TurnCase {
    std::string name;
    double steering;
    double multiplier;
    // About the wheel's own z axis.
    double turn;
};

class Turning : public SteeringWheelTest, public testing::WithParamInterface<TurnCase> {};

// From a rest pose the user moved and tilted: the wheel turns in place about its own axis.
TEST_P(Turning, TurnsAboutItsOwnAxisFromItsRestPose) {
    const TurnCase& c = GetParam();
    const Matrix rest = pose(Quat::fromAxisAngle(Vector3(0.6, 0, 0.8), 0.4), 1.5, Vector3(-0.1, 0.2, 0.05));
    wheel().transform = rest;
    // Takes the pose just written as the rest pose; without this call the turn would start from
    // the one stored earlier.
    car.cSteeringWheelNode.initialize(t);
    EXPECT_EQ(car.cSteeringWheelNode.mInit_loc, rest);
    car.cSteeringWheelNode.dSteeringWheelRotMult = c.multiplier;
    car.cCarCam.dSteeringAngle = c.steering;
    EXPECT_EQ(car.cSteeringWheelNode.updateSceneTransform(t), 0);
    // The turn stands on the right, so it acts in the wheel's own frame before the rest pose
    // tilts, scales and moves it. That is why the translation can be compared exactly below.
    const Matrix expected = rest * Quat::fromAxisAngle(Vector3(0, 0, 1), c.turn).getTransform();
    EXPECT_TRUE(near(wheel().transform, expected, 1e-15));
    EXPECT_EQ(wheel().transform.getTranslation(), rest.getTranslation());
    EXPECT_EQ(car.cSteeringWheelNode.mWorld, wheel().transform);
    if (c.turn == 0) {
        EXPECT_EQ(wheel().transform, rest);
    }
}

INSTANTIATE_TEST_SUITE_P(Steering, Turning,
                         testing::Values(TurnCase{"Right", 0.1, 1, -0.5}, TurnCase{"Left", -0.1, 1, 0.5},
                                         TurnCase{"Straight", 0, 1, 0}, TurnCase{"MultiplierZero", 0.3, 0, 0},
                                         TurnCase{"MultiplierTwo", 0.1, 2, -1}),
                         CaseName());

TEST_F(SteeringWheelTest, WithoutSnapshotsItRestsAtTheIdentityAndWritesNothing) {
    wheel().lendsSnapshots = false;
    car.cSteeringWheelNode.postInitialize(t);
    EXPECT_EQ(car.cSteeringWheelNode.mInit_loc, Matrix());
    car.cCarCam.dSteeringAngle = 0.1;
    const Matrix before = wheel().transform;
    // The update returns 1 here instead of 0 and leaves the helper alone, yet mWorld still
    // receives the turn of -0.5, built on the identity.
    EXPECT_EQ(car.cSteeringWheelNode.updateSceneTransform(t), 1);
    EXPECT_EQ(wheel().transform, before);
    EXPECT_TRUE(near(car.cSteeringWheelNode.mWorld,
                     Quat::fromAxisAngle(Vector3(0, 0, 1), -0.5).getTransform(), 1e-15));
}

} // namespace
} // namespace kiv::mrl::addon::test
