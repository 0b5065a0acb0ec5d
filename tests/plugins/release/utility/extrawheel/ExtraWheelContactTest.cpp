#include "CaseName.h"
#include "GroundMeshes.h"
#include "ToolSceneTest.h"

#include "utility/extrawheel/CExtraWheelObject.h"

#include "common/RigMath.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/CFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CExtraWheelObject;

constexpr double s = 1.0 / 25;
constexpr double t = 1.0;
constexpr double r = 0.28;
constexpr double pi = 3.141592653589793;
constexpr double rollStep = pi / 1.01;

// The host's mesh test works in single precision.
constexpr double meshTolerance = 1e-6;

void expectNear(const Vector3& actual, const Vector3& expected, double tolerance = 1e-9) {
    EXPECT_LT((actual - expected).getLength(), tolerance) << actual << " expected " << expected;
}

// A new extra wheel whose suspension point the user has hung 0.5 above the origin of a vehicle
// "car", facing +z; the arrow stays under the suspension point, so the ground is the plane y = 0.
class ExtraWheelContactTest : public ToolSceneTest {
protected:
    ExtraWheelContactTest() : wheel(create<Object>("ExtraWheel")), car(addTransform("car")) {
        ScriptedNode& suspension = sceneNodeOf(wheel.cBumperNode.node);
        suspension.setParent(&car);
        suspension.setTransform(0, movedBy(Vector3(0, 0.5, 0)));
        wheel.cBumperNode.mRelative_init = movedBy(Vector3(0, 0.5, 0));
        sceneNodeOf(wheel.cWheelNode.node).keyed = true;
    }
    // The car at the height from time t on.
    void carAt(double height) { car.setTransform(t, movedBy(Vector3(0, height, 0))); }
    void start() {
        wheel.cWheelNode.initialize(t);
        wheel.cWheelNode.vPrevPosition = Vector3(0, r, 0);
    }
    // The ground: a polyPlane 20 across, 0.1 up, under which the arrow hangs.
    void groundMesh() {
        auto& ground = static_cast<ScriptedNode&>(
            *adaptor().createMesh(nullptr, "ground", nullptr, polyPlane(20, 20, 2, 2)));
        ground.transform = movedBy(Vector3(0, 0.1, 0));
        sceneNodeOf(wheel.cGravityDirectionNode.node).setParent(&ground);
        wheel.cGravityDirectionNode.initialize(t);
    }
    Matrix shownAt(double time) const {
        for (const auto& [keyTime, key] : sceneNodeOf(wheel.cWheelNode.node).keys) {
            if (std::abs(keyTime - time) < 1e-12) {
                return key;
            }
        }
        ADD_FAILURE() << "no key at " << time;
        return Matrix();
    }

    Object& wheel;
    ScriptedNode& car;
};

TEST_F(ExtraWheelContactTest, AsCreatedTheWheelStaysWhereItIs) {
    sceneNodeOf(wheel.cBumperNode.node).setParent(&sceneNodeOf(wheel.cWheelNode.node));
    start();
    EXPECT_EQ(wheel.cWheelNode.updateSceneTransform(t), 0);
    EXPECT_TRUE(sceneNodeOf(wheel.cWheelNode.node).keys.empty());
    EXPECT_EQ(wheel.cWheelNode.dPitchStep, 0);
}

TEST_F(ExtraWheelContactTest, OnThePlaneTheWheelCentreStandsOneRadiusUp) {
    carAt(0);
    start();
    EXPECT_EQ(wheel.cWheelNode.updateSceneTransform(t), 0);
    EXPECT_FALSE(wheel.cWheelNode.bHanging);
    expectNear(shownAt(t).getTranslation(), Vector3(0, r, 0));
    expectNear(shownAt(t).getScaleVector(), Vector3(0.14, r, r));
}

// The suspension reaches 1.5 radii below the attachment point: farther, the wheel hangs there;
// brought within reach, it stands on the ground at the next frame.
TEST_F(ExtraWheelContactTest, AWheelOutOfReachHangsAndTouchesAgainOnceTheGroundIsNear) {
    groundMesh();
    car.keyed = true;
    car.setTransform(t, movedBy(Vector3(0, 2, 0)));
    car.setTransform(t + s, movedBy(Vector3(0, 0.2, 0)));
    start();
    wheel.cWheelNode.updateSceneTransform(t);
    EXPECT_TRUE(wheel.cWheelNode.bHanging);
    expectNear(wheel.cWheelNode.vPosition, Vector3(0, 2.5 - 1.5 * r, 0), meshTolerance);
    wheel.cWheelNode.updateSceneTransform(t + s);
    EXPECT_FALSE(wheel.cWheelNode.bHanging);
    expectNear(wheel.cWheelNode.vPosition, Vector3(0, 0.1 + r, 0), meshTolerance);
}

TEST_F(ExtraWheelContactTest, FiveRaysAtThirtyDegreesCastThreeEachWayAndTwiceSevenAtTheRims) {
    groundMesh();
    carAt(0.1);
    start();
    wheel.cWheelNode.iRayMultiplier = 5;
    wheel.dDegsPerRay = 30;
    adaptor().rayTests = 0;
    wheel.cWheelNode.updateSceneTransform(t);
    EXPECT_EQ(adaptor().rayTests, 1 + 6 + 14);
    EXPECT_FALSE(wheel.cWheelNode.bHanging);
    // The rays turned forward and back touch the flat ground only at and beyond a radius.
    expectNear(wheel.cWheelNode.vPosition, Vector3(0, 0.1 + r, 0), meshTolerance);
}

// A plate 0.05 above the ground from z 0.1 to 0.2 beside the wheel: the side ray turned by 30
// degrees about the axle meets it within a radius and pushes the wheel up; turned by twice that it
// would pass above it and touch nothing.
TEST_F(ExtraWheelContactTest, ASideRayTurnedByItsAngleMeetsAPlateBesideTheWheelAndPushesItUp) {
    util::CMesh ground = polyPlane(20, 20, 2, 2);
    const util::CMesh plate = polyPlane(2, 0.1, 1, 1);
    const auto first = static_cast<std::int32_t>(ground.vertexes.size());
    for (const Vector3& v : plate.vertexes) {
        ground.vertexes.push_back(v + Vector3(0, 0.05, 0.15));
    }
    for (const std::int32_t index : plate.faces) {
        ground.faces.push_back(first + index);
        ground.tFaces.push_back(0);
    }
    auto& groundNode = static_cast<ScriptedNode&>(*adaptor().createMesh(nullptr, "ground", nullptr, ground));
    groundNode.transform = movedBy(Vector3(0, 0.1, 0));
    sceneNodeOf(wheel.cGravityDirectionNode.node).setParent(&groundNode);
    wheel.cGravityDirectionNode.initialize(t);
    carAt(0.1);
    start();
    wheel.cWheelNode.iRayMultiplier = 2;
    wheel.dDegsPerRay = 30;
    wheel.bAddRaysAtWheelEdges = false;
    wheel.cWheelNode.updateSceneTransform(t);
    const double angle = pi / 6;
    const double reach = (r - 0.05) / std::cos(angle);
    const double push = std::sqrt(r * r - std::pow(reach * std::sin(angle), 2)) - reach * std::cos(angle);
    ASSERT_GT(push, 0.01);
    expectNear(wheel.cWheelNode.vPosition, Vector3(0, 0.1 + r + push, 0), meshTolerance);
}

// Driven spinners leave the panel's ranges; the rays keep to them.
TEST_F(ExtraWheelContactTest, ARayMultiplierAndAngleBeyondThePanelAreHeldToIt) {
    groundMesh();
    carAt(0.1);
    start();
    wheel.cWheelNode.iRayMultiplier = 500;
    wheel.dDegsPerRay = 200;
    wheel.bAddRaysAtWheelEdges = false;
    adaptor().rayTests = 0;
    wheel.cWheelNode.updateSceneTransform(t);
    EXPECT_EQ(adaptor().rayTests, 1 + 2);
}

struct RollCase {
    std::string name;
    // How far the contact point moves along the suspension's z in the frame, in radii.
    double travel;
    double lock;
    double pitchStep;
    // The writes inside the frame before the one at t.
    int stepsInside;
};

void PrintTo(const RollCase& c, std::ostream* out) {
    *out << c.name;
}

class ExtraWheelRolling : public ExtraWheelContactTest, public testing::WithParamInterface<RollCase> {};

// A turn of more than pi / 1.01 is written in steps of that size at their share of the frame.
TEST_P(ExtraWheelRolling, TurnsByTheDistanceOverTheRadiusInStepsInsideTheFrame) {
    const RollCase& c = GetParam();
    carAt(0);
    start();
    wheel.cWheelNode.vPrevPosition = Vector3(0, r, -c.travel * r);
    wheel.aInputs[1].dValue = c.lock;
    EXPECT_EQ(wheel.cWheelNode.updateSceneTransform(t), 0);
    EXPECT_NEAR(wheel.cWheelNode.dPitchStep, c.pitchStep, 1e-9);
    EXPECT_EQ(sceneNodeOf(wheel.cWheelNode.node).keys.size(), static_cast<std::size_t>(c.stepsInside + 1));
    const double turn = std::abs(c.pitchStep);
    for (int step = 1; step <= c.stepsInside; ++step) {
        const double share = step * rollStep / turn;
        const Matrix shown = shownAt(t - s * (1 - share));
        const double pitch = (c.pitchStep < 0 ? -1 : 1) * step * rollStep;
        expectNear(shown.getAxis(1) / r, Vector3(0, std::cos(pitch), std::sin(pitch)));
        EXPECT_NEAR(shown.getTranslation().z, -c.travel * r * (1 - share), 1e-9);
    }
    const double total = wheel.cWheelNode.dTotalPitch;
    EXPECT_GT(total, -2 * pi);
    EXPECT_LT(total, 2 * pi);
    EXPECT_NEAR(std::remainder(total - c.pitchStep, 2 * pi), 0, 1e-9);
    expectNear(shownAt(t).getAxis(1) / r, Vector3(0, std::cos(total), std::sin(total)));
}

INSTANTIATE_TEST_SUITE_P(Rolls, ExtraWheelRolling,
                         testing::Values(RollCase{"OneTurnForward", 2 * pi, 0, 2 * pi, 2},
                                         RollCase{"OneTurnBackward", -2 * pi, 0, -2 * pi, 2},
                                         RollCase{"Locked", 2 * pi, 1.0, 0, 0},
                                         RollCase{"AlmostLocked", 2 * pi, 0.999, 2 * pi, 2},
                                         RollCase{"LessThanAStep", 1.0, 0, 1.0, 0},
                                         // More than 64 steps: the rest goes into the write at t.
                                         RollCase{"FarInOneFrame", 300, 0, 300, 64}),
                         CaseName());

TEST_F(ExtraWheelContactTest, BackwardThePitchStaysAtOrBelowZero) {
    carAt(0);
    start();
    for (int frame = 1; frame <= 5; ++frame) {
        wheel.cWheelNode.vPrevPosition = Vector3(0, r, 0.7 * r);
        wheel.cWheelNode.updateSceneTransform(t);
        EXPECT_LE(wheel.cWheelNode.dTotalPitch, 0) << frame;
        EXPECT_GT(wheel.cWheelNode.dTotalPitch, -2 * pi) << frame;
    }
}

std::vector<std::pair<double, double>> pitchKeysOf(const Object& tool) {
    std::vector<std::pair<double, double>> keys;
    for (const auto& key : tool.ancTotalPitch.getKeys()) {
        keys.emplace_back(key.time, key.value);
    }
    return keys;
}

// A car driving forward over gravel: the shake draws from the instance's random numbers, restarted
// from its seed at the start, so re-simulating the take writes every key again to the bit.
TEST_F(ExtraWheelContactTest, ReSimulatingAGravelTakeGivesItsKeysBackBitForBit) {
    car.keyed = true;
    for (int frame = 0; frame <= 40; ++frame) {
        car.setTransform(frame * s, movedBy(Vector3(0, 0, 0.05 * frame)));
    }
    wheel.apProperties[0]->offset = 1.0;
    wheel.aInputs[0].dMaximum = 0.5;
    const double last = recordTake(wheel, 20);
    const auto wheelKeys = sceneNodeOf(wheel.cWheelNode.node).keys;
    const std::vector<std::pair<double, double>> pitchKeys = pitchKeysOf(wheel);
    ASSERT_GE(wheelKeys.size(), 20u);
    const bool shaken = std::any_of(wheelKeys.begin(), wheelKeys.end(), [](const auto& key) {
        return std::abs(key.second.getTranslation().y - r) > 1e-6;
    });
    EXPECT_TRUE(shaken) << "the gravel moves the wheel off the plane";

    resimulate(0, last);
    EXPECT_EQ(sceneNodeOf(wheel.cWheelNode.node).keys, wheelKeys);
    EXPECT_EQ(pitchKeysOf(wheel), pitchKeys);
}

// Frames of a wheel on the plane under a car rolled 0.3 radians about its Z axis, its contact point
// carried `travel` along the suspension's Z axis each frame, the amplitude held.
struct ShakeCase {
    std::string name;
    double amplitude;
    double smoothness;
    double travel;
};

void PrintTo(const ShakeCase& c, std::ostream* out) {
    *out << c.name;
}

class ExtraWheelShake : public ExtraWheelContactTest, public testing::WithParamInterface<ShakeCase> {};

// The target is v² with the sign of v, v = (draw - 1073741823.5) / 2147483647 × √(|travel| / s) ×
// |amplitude|; the smoothness filters the offset toward it, and the offset lifts the wheel's centre
// from where the ray puts it along the suspension's up axis alone.
TEST_P(ExtraWheelShake, LiftsTheWheelAlongTheSuspensionsUpByItsSmoothedRandomTarget) {
    const ShakeCase& c = GetParam();
    Matrix rolled;
    rolled.rotate(0.3 * 180 / pi, 0, 0, 1);
    car.setTransform(t, rolled);
    start();
    const Vector3 up = rolled.getAxis(1);
    const Vector3 ahead = rolled.getAxis(2);
    const Vector3 origin = rolled * Vector3(0, 0.5, 0) + up * (2 * r);
    const Vector3 onThePlane = origin + up * (origin.y / up.y - r) * -1;
    wheel.cWheelNode.dGravelSmoothness = c.smoothness;
    wheel.cRandom = RandomSource(3);
    RandomSource draws(3);
    double offset = 0;
    double largest = 0;
    for (int frame = 1; frame <= 10; ++frame) {
        wheel.aInputs[0].dFilteredValue = c.amplitude;
        wheel.cWheelNode.vRayDirection = -up;
        wheel.cWheelNode.vPrevPosition = onThePlane - ahead * c.travel;
        wheel.cWheelNode.updateSceneTransform(t);
        ASSERT_FALSE(wheel.cWheelNode.bHanging);
        const double v = (static_cast<double>(draws.next()) - 1073741823.5) / 2147483647 *
                         std::sqrt(std::abs(c.travel) / s) * std::abs(c.amplitude);
        util::CFilter::fnApplyLPFilter(offset, v < 0 ? -v * v : v * v, c.smoothness, 1.0, s);
        expectNear(wheel.cWheelNode.vPosition, onThePlane + up * offset);
        expectNear(wheel.host->getWorldTransform(wheel.cWheelNode.node, t).getTranslation(),
                   onThePlane + up * offset);
        largest = std::max(largest, std::abs(offset));
    }
    EXPECT_GT(largest, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Gravel, ExtraWheelShake,
                         testing::Values(ShakeCase{"NewTargetEveryFrame", 0.5, 0, 0.05},
                                         ShakeCase{"AtTheDefaultSmoothness", 0.5, 0.45, 0.05},
                                         ShakeCase{"LargeAmplitudeFastAndSmooth", 2, 0.9, 0.2},
                                         ShakeCase{"BackwardShakesAlike", 0.5, 0, -0.05},
                                         ShakeCase{"NegativeAmplitudeShakesAsItsSize", -0.5, 0.45, 0.05}),
                         CaseName());

TEST_F(ExtraWheelContactTest, AWheelWithoutRadiusRollsNothing) {
    carAt(0);
    start();
    wheel.cWheelNode.dRadius = 0;
    wheel.cWheelNode.vPrevPosition = Vector3(0, 0, -1);
    EXPECT_EQ(wheel.cWheelNode.updateSceneTransform(t), 0);
    EXPECT_EQ(wheel.cWheelNode.dPitchStep, 0);
    EXPECT_EQ(wheel.cWheelNode.dTotalPitch, 0);
}

} // namespace
} // namespace kiv::mrl::addon::test
