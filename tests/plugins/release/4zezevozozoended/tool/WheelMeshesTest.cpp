#include "CarToolFixture.h"

#include "CaseName.h"
#include "RigPoses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

// Just under half a turn: the most spin between two keys of a tyre.
const double K = pi / 1.01;
constexpr double t = 1;
constexpr double dt = 0.04;

Quat aboutX(double angle) {
    return Quat::fromAxisAngle(Vector3(1, 0, 0), angle);
}

Quat aboutY(double angle) {
    return Quat::fromAxisAngle(Vector3(0, 1, 0), angle);
}

// Front-left tyre of a car the core created: its relocator leans 7 degrees, so every key carries
// the relocator's turn. The tyre is keyed; after the spin its angle is 1 (or -1 backward), its
// steering 0.3, one step back 0.1.
class WheelMeshesTest : public CarToolTest {
protected:
    WheelMeshesTest() : car(createCar()) {
        sceneNodeOf(tyre()).keyed = true;
        CWheel& wheel = car.cCarCam.pcWheel[0];
        wheel.dYaw = 0.3;
        wheel.dYawPrev = 0.1;
        wheel.vWorldPos = Vector3(-1, 0.3, -2);
        car.cCarCam.vWheelGeom[0].radius = 0.25;
    }

    CWheelNode& tyre() { return car.vWheelNodes[0]; }
    // The tyre's world matrix for that spin and steering at its centre.
    Matrix tyreAt(double spin, double steering, const Vector3& centre) {
        const Quat relocator(car.vWheelRelocatorNodes[0].getWorldTransform(t));
        return pose(aboutX(spin) * aboutY(steering) * relocator, Vector3(tyre().mScale.x, 0.25, 0.25),
                    centre);
    }

    CCarCamObject& car;
};

struct SpinCase {
    std::string name;
    double increment;
    // Where the extra keys sit before t, in frame lengths, and their spin.
    std::vector<double> fractions;
    std::vector<double> angles;
};

class SpinKeys : public WheelMeshesTest, public testing::WithParamInterface<SpinCase> {};

TEST_P(SpinKeys, SplitASpinOfNearlyHalfATurnOrMore) {
    const SpinCase& c = GetParam();
    CWheel& wheel = car.cCarCam.pcWheel[0];
    wheel.dPitchIncr = c.increment;
    wheel.pfTotalPitch = c.increment < 0 ? -1 : 1;
    const Vector3 centreBefore = tyre().getWorldTransform(t - dt).getTranslation();
    car.placeWheelMeshes(t, dt);

    const auto& keys = sceneNodeOf(tyre()).keys;
    ASSERT_EQ(keys.size(), c.fractions.size() + 1);
    for (std::size_t k = 0; k < c.fractions.size(); ++k) {
        SCOPED_TRACE(k);
        const double f = c.fractions[k];
        EXPECT_NEAR(keys[k].first, t - dt * f, 1e-15);
        const double steering = 0.3 - 0.2 * f;
        EXPECT_TRUE(near(tyre().getWorldTransform(keys[k].first), tyreAt(c.angles[k], steering, centreBefore),
                         1e-12));
    }
    EXPECT_EQ(keys.back().first, t);
    EXPECT_TRUE(near(tyre().mWorld, tyreAt(wheel.pfTotalPitch, 0.3, Vector3(-1, 0.3, -2)), 1e-12));
    EXPECT_TRUE(near(tyre().getWorldTransform(t), tyre().mWorld, 1e-12));
    EXPECT_EQ(tyre().mScale.y, 0.25);
}

INSTANTIATE_TEST_SUITE_P(
    Spins, SpinKeys,
    testing::Values(SpinCase{"BelowHalfATurn", 3.0, {}, {}},
                    SpinCase{"FourRadians", 4.0, {(4 - K) / 4}, {std::fmod(1 - 4 + K, 2 * pi)}},
                    SpinCase{
                        "SevenRadians",
                        7.0,
                        {(7 - K) / 7, (7 - 2 * K) / 7},
                        {std::fmod(1 - 7 + K, 2 * pi), std::fmod(std::fmod(1 - 7 + K, 2 * pi) + K, 2 * pi)}},
                    SpinCase{"FourBackward", -4.0, {(4 - K) / 4}, {std::fmod(-1 + 4 - K, 2 * pi)}},
                    SpinCase{"NotFinite", std::numeric_limits<double>::infinity(), {}, {}}),
    CaseName());

TEST_F(WheelMeshesTest, ALargeSpinGetsAtMost64KeysInTheFrame) {
    CWheel& wheel = car.cCarCam.pcWheel[0];
    wheel.dPitchIncr = 1000;
    wheel.pfTotalPitch = 1;
    car.placeWheelMeshes(t, dt);
    EXPECT_EQ(sceneNodeOf(tyre()).keys.size(), 64u + 1);
}

TEST_F(WheelMeshesTest, WithoutSnapshotsTheTyreStillGetsItsMatrix) {
    CWheel& wheel = car.cCarCam.pcWheel[0];
    wheel.dPitchIncr = 7;
    wheel.pfTotalPitch = 1;
    sceneNodeOf(tyre()).lendsSnapshots = false;
    car.placeWheelMeshes(t, dt);
    EXPECT_TRUE(sceneNodeOf(tyre()).keys.empty());
    EXPECT_TRUE(near(tyre().mWorld, tyreAt(1, 0.3, Vector3(-1, 0.3, -2)), 1e-12));
}

// The ground base plane under four wheel bottoms, as a frame leaves it.
class GroundBasePlaneTest : public CarToolTest {
protected:
    GroundBasePlaneTest() : car(createCar()) {}

    void bottoms(const Vector3& frontLeft, const Vector3& frontRight, const Vector3& backLeft,
                 const Vector3& backRight) {
        const Vector3 points[4] = {frontLeft, frontRight, backLeft, backRight};
        for (std::size_t i = 0; i < 4; ++i) {
            car.cCarCam.pcWheel[i].vGroundPoint = points[i];
        }
    }
    void carAt(const Vector3& position, const Quat& rotation) {
        car.cCarCam.setTransCarAbs(util::QTransform<double>(position, rotation));
    }

    CCarCamObject& car;
};

TEST_F(GroundBasePlaneTest, UnderALevelCarThePointIsStraightBelowIt) {
    bottoms(Vector3(0.4, 0.1, -2), Vector3(1.6, 0.1, -2), Vector3(0.4, 0.1, 1), Vector3(1.6, 0.1, 1));
    carAt(Vector3(1, 0.6, -0.5), Quat());
    car.followTheGroundBasePlane();
    EXPECT_TRUE(near(car.cCarCam.qGroundBaseRot, Quat(), 1e-15));
    EXPECT_TRUE(near(car.cCarCam.vGroundBasePoint, Vector3(1, 0.1, -0.5), 1e-12));
}

// Each frame turns the plane part of the way toward the bottoms' plane, tilted 0.2 about x.
TEST_F(GroundBasePlaneTest, ThePlaneTurnsTowardTheWheelsBottomsFrameByFrame) {
    const Quat tilt = Quat::fromAxisAngle(Vector3(1, 0, 0), 0.2);
    bottoms(tilt * Vector3(-0.6, 0, -1), tilt * Vector3(0.6, 0, -1), tilt * Vector3(-0.6, 0, 1),
            tilt * Vector3(0.6, 0, 1));
    carAt(tilt * Vector3(0, 0.5, 0), tilt);
    const Vector3 normal = tilt * Vector3(0, 1, 0);
    car.followTheGroundBasePlane();
    const double afterOne = (car.cCarCam.qGroundBaseRot * Vector3(0, 1, 0)).dot(normal);
    EXPECT_GT(afterOne, std::cos(0.2));
    EXPECT_LT(afterOne, 1 - 1e-6);
    EXPECT_TRUE(near(car.cCarCam.vGroundBasePoint, Vector3(), 1e-12));
    for (int frame = 0; frame < 200; ++frame) {
        car.followTheGroundBasePlane();
    }
    EXPECT_TRUE(near(car.cCarCam.qGroundBaseRot * Vector3(0, 1, 0), normal, 1e-9));
}

// Unit vectors a shade too long make the cosine 1.0000000000000002; the plane stays a rotation.
TEST_F(GroundBasePlaneTest, ACosineJustAboveOneLeavesThePlaneAsItIs) {
    bottoms(Vector3(-0.7, 0, -0.7), Vector3(0.7, 0, -0.7), Vector3(-0.7, 0, 0), Vector3(0.7, 0, 0));
    carAt(Vector3(0, 0.5, -0.3), Quat());
    car.followTheGroundBasePlane();
    EXPECT_EQ(car.cCarCam.qGroundBaseRot, Quat());
}

// A car on its side looks along the plane: its down axis never meets it, so the point stays.
TEST_F(GroundBasePlaneTest, ADownAxisAlongThePlaneKeepsThePoint) {
    bottoms(Vector3(-0.5, 0, -1), Vector3(0.5, 0, -1), Vector3(-0.5, 0, 1), Vector3(0.5, 0, 1));
    carAt(Vector3(0, 0.5, 0), Quat(0, 0, std::sqrt(0.5), std::sqrt(0.5)));
    car.cCarCam.vGroundBasePoint = Vector3(3, 2, 1);
    car.followTheGroundBasePlane();
    EXPECT_EQ(car.cCarCam.vGroundBasePoint, Vector3(3, 2, 1));
}

} // namespace
} // namespace kiv::mrl::addon::test
