#include "CaseName.h"
#include "ToolSceneTest.h"

#include "utility/extrawheel/CExtraWheelObject.h"

#include "common/RigMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Object = CExtraWheelObject;

constexpr double s = 1.0 / 25;
// A take's frame after a hundred frames of the vehicle's motion.
constexpr double t = 4.0;

void expectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_LT((actual - expected).getLength(), 1e-9) << actual << " expected " << expected;
}

// A new extra wheel whose suspension point the user has hung on a vehicle "car", turned by 90
// degrees about y, 0.5 above and 1 ahead of the car's origin; the wheel last computed at w.
class ExtraWheelSuspensionTest : public ToolSceneTest {
protected:
    ExtraWheelSuspensionTest() : wheel(create<Object>("ExtraWheel")), car(addTransform("car")) {
        ScriptedNode& suspension = sceneNodeOf(wheel.cBumperNode.node);
        suspension.setParent(&car);
        suspension.setTransform(0, attachment);
        wheel.cBumperNode.mRelative_init = attachment;
        wheel.cWheelNode.mTransform = movedBy(w);
    }
    // The car moves by the step each frame of the hundred up to t, turned by the heading about y.
    void driveCar(const Vector3& step, double heading) {
        car.keyed = true;
        const Matrix turn = aboutY(heading).getTransform();
        for (int j = 0; j <= 100; ++j) {
            car.setTransform(t - j * s, movedBy(step * -static_cast<double>(j)) * turn);
        }
    }
    Matrix shownSuspension() const { return sceneNodeOf(wheel.cBumperNode.node).getWorldTransform(t); }

    const Matrix attachment = movedBy(Vector3(0, 0.5, 1)) * aboutY(std::acos(-1.0) / 2).getTransform() *
                              scaledBy(Vector3(3.22, 0.7, 1.4));
    const Vector3 w = Vector3(7, 0.28, -2);
    Object& wheel;
    ScriptedNode& car;
};

struct TravelCase {
    std::string name;
    // The car's move per frame, in the world.
    Vector3 step;
    double heading;
    // The suspension point's Z axis after the update; zero: it keeps its place on the car.
    Vector3 forward;
};

void PrintTo(const TravelCase& c, std::ostream* out) {
    *out << c.name;
}

class ExtraWheelTravel : public ExtraWheelSuspensionTest, public testing::WithParamInterface<TravelCase> {};

// The attachment point's Z axis is the car's X axis (the attachment is turned by 90 degrees), so
// a move along the car's x, forward or back, turns nothing, and a diagonal one turns the point
// toward it on the attachment's front side.
TEST_P(ExtraWheelTravel, TurnsTheSuspensionPointTowardItsLastMeasurableMoveOnItsFrontSide) {
    const TravelCase& c = GetParam();
    driveCar(c.step, 0);
    EXPECT_EQ(wheel.cBumperNode.updateSceneTransform(t), 0);
    const Matrix shown = shownSuspension();
    expectNear(shown.getTranslation(), w);
    expectNear(shown.getScaleVector(), Vector3(3.22, 0.7, 1.4));
    const Vector3 forward = c.forward.getLength() > 0 ? c.forward : Vector3(1, 0, 0);
    expectNear(shown.getAxis(2).normalized(), forward);
    expectNear(shown.getAxis(1).normalized(), Vector3(0, 1, 0));
    expectNear(shown.getAxis(0).normalized(), Vector3(0, 1, 0).cross(forward));
}

const double diagonal = std::sqrt(0.5);

INSTANTIATE_TEST_SUITE_P(
    Moves, ExtraWheelTravel,
    testing::Values(TravelCase{"StandingStill", Vector3(), 0, Vector3()},
                    TravelCase{"AlongItsFrontForward", Vector3(0.02, 0, 0), 0, Vector3(1, 0, 0)},
                    TravelCase{"AlongItsFrontBackward", Vector3(-0.02, 0, 0), 0, Vector3(1, 0, 0)},
                    TravelCase{"DiagonalForward", Vector3(0.02, 0, 0.02), 0, Vector3(diagonal, 0, diagonal)},
                    TravelCase{"DiagonalBackward", Vector3(-0.02, 0, -0.02), 0,
                               Vector3(diagonal, 0, diagonal)},
                    TravelCase{"UpOnly", Vector3(0, 0.02, 0), 0, Vector3()},
                    // 99 frames move it by 0.00693, less than 0.01 of the height 0.7.
                    TravelCase{"TooLittleDiagonal", Vector3(0.0000495, 0, 0.0000495), 0, Vector3()},
                    // 99 frames move it by 0.0070004.
                    TravelCase{"JustMeasurableDiagonal", Vector3(0.00005, 0, 0.00005), 0,
                               Vector3(diagonal, 0, diagonal)}),
    CaseName());

TEST_F(ExtraWheelSuspensionTest, StandingStillKeepsTheOrientationOnTheTurnedCar) {
    driveCar(Vector3(), 0.3);
    EXPECT_EQ(wheel.cBumperNode.updateSceneTransform(t), 0);
    const Matrix expected = aboutY(0.3).getTransform() * attachment;
    const Matrix shown = shownSuspension();
    for (int axis = 0; axis < 3; ++axis) {
        expectNear(shown.getAxis(axis), expected.getAxis(axis));
    }
    expectNear(shown.getTranslation(), w);
}

TEST_F(ExtraWheelSuspensionTest, AFixatedWheelKeepsTheHostsOrientationAndOnlyFollowsTheWheel) {
    driveCar(Vector3(0.02, 0, 0.02), 0);
    wheel.bFixateWheel = true;
    const Matrix before = sceneNodeOf(wheel.cBumperNode.node).getWorldTransform(t);
    EXPECT_EQ(wheel.cBumperNode.updateSceneTransform(t), 0);
    const Matrix shown = shownSuspension();
    for (int axis = 0; axis < 3; ++axis) {
        expectNear(shown.getAxis(axis), before.getAxis(axis));
    }
    expectNear(shown.getTranslation(), w);
}

TEST_F(ExtraWheelSuspensionTest, WithoutASnapshotNothingIsWrittenAndTheUpdateSaysSo) {
    sceneNodeOf(wheel.cBumperNode.node).lendsSnapshots = false;
    EXPECT_EQ(wheel.cBumperNode.updateSceneTransform(t), 1);
}

// Where the user has hung the suspension point and the arrow before a take.
enum class Hook { Wheel, Suspension, Car, Ground, Root };

struct ChainCase {
    std::string name;
    Hook suspensionUnder;
    Hook arrowUnder;
    bool followsSuspension;
    bool usesGroundParent;
};

void PrintTo(const ChainCase& c, std::ostream* out) {
    *out << c.name;
}

class ExtraWheelChain : public ToolSceneTest, public testing::WithParamInterface<ChainCase> {
protected:
    ExtraWheelChain() : wheel(create<Object>("ExtraWheel")) {}

    ScriptedNode* hook(Hook at) {
        switch (at) {
        case Hook::Wheel:
            return &sceneNodeOf(wheel.cWheelNode.node);
        case Hook::Suspension:
            return &sceneNodeOf(wheel.cBumperNode.node);
        case Hook::Car:
            return &addTransform("car");
        case Hook::Ground:
            return &addTransform("ground");
        case Hook::Root:
            break;
        }
        return nullptr;
    }

    Object& wheel;
};

TEST_P(ExtraWheelChain, TheStartReadsFromTheChainWhetherTheWheelMovesAndWhatIsTheGround) {
    const ChainCase& c = GetParam();
    sceneNodeOf(wheel.cBumperNode.node).setParent(hook(c.suspensionUnder));
    sceneNodeOf(wheel.cGravityDirectionNode.node).setParent(hook(c.arrowUnder));
    wheel.cWheelNode.initialize(t);
    EXPECT_EQ(wheel.cWheelNode.bFollowSuspension, c.followsSuspension);
    EXPECT_EQ(wheel.cWheelNode.bUseGroundParent, c.usesGroundParent);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, ExtraWheelChain,
    testing::Values(ChainCase{"AsCreated", Hook::Wheel, Hook::Suspension, false, false},
                    ChainCase{"OnACarArrowUnderTheWheel", Hook::Car, Hook::Wheel, true, false},
                    ChainCase{"OnACarArrowUnderTheSuspension", Hook::Car, Hook::Suspension, true, false},
                    ChainCase{"OnACarArrowUnderTheGround", Hook::Car, Hook::Ground, true, true},
                    ChainCase{"AtTheRootArrowAtTheRoot", Hook::Root, Hook::Root, true, true}),
    CaseName());

using ExtraWheelStartTest = ToolSceneTest;

// The pose a step before t with the scale at t: a wheel that grows during the take rolls with the
// size it has when the take starts.
TEST_F(ExtraWheelStartTest, TheWheelMeasuresItsRadiusAtTAndItsPoseAStepBefore) {
    Object& wheel = create<Object>("ExtraWheel");
    ScriptedNode& shown = sceneNodeOf(wheel.cWheelNode.node);
    shown.keyed = true;
    shown.setTransform(t - s, movedBy(Vector3(1, 2, 3)) * scaledBy(Vector3(0.2, 0.4, 0.4)));
    shown.setTransform(t, movedBy(Vector3(5, 2, 3)) * scaledBy(Vector3(0.25, 0.5, 0.6)));
    ScriptedNode& suspension = sceneNodeOf(wheel.cBumperNode.node);
    suspension.setParent(nullptr);
    suspension.setTransform(0, aboutX(std::acos(-1.0) / 2).getTransform() * scaledBy(3));
    wheel.cWheelNode.initialize(t);
    EXPECT_EQ(wheel.cWheelNode.dRadius, 0.5);
    EXPECT_EQ(wheel.cWheelNode.vScale, Vector3(0.25, 0.5, 0.5));
    expectNear(wheel.cWheelNode.mTransform.getTranslation(), Vector3(1, 2, 3));
    expectNear(wheel.cWheelNode.mTransform.getScaleVector(), Vector3(0.25, 0.5, 0.6));
    expectNear(wheel.cWheelNode.vRayDirection, Vector3(0, 0, -1));
}

TEST_F(ExtraWheelStartTest, TheArrowTakesItsParentAsTheGroundAndItsOwnPlaceAtTimeZero) {
    Object& wheel = create<Object>("ExtraWheel");
    ScriptedNode& ground = addTransform("ground");
    ground.setTransform(0, movedBy(Vector3(1, 2, 3)) * aboutY(0.4).getTransform() * scaledBy(2));
    ScriptedNode& arrow = sceneNodeOf(wheel.cGravityDirectionNode.node);
    arrow.setParent(&ground);
    arrow.setTransform(0, movedBy(Vector3(0, -1, 0)));
    wheel.cGravityDirectionNode.initialize(t);
    const Object::CGravityDirectionNode& node = wheel.cGravityDirectionNode;
    EXPECT_EQ(node.mGround, ground.getWorldTransform(t));
    const Matrix identity = node.mGroundInverse * node.mGround;
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(identity.m[i], Matrix().m[i], 1e-12) << i;
    }
    EXPECT_EQ(node.mRestTransform, arrow.getWorldTransform(0));
}

TEST_F(ExtraWheelStartTest, AnArrowAtTheRootLeavesTheGroundAsItWas) {
    Object& wheel = create<Object>("ExtraWheel");
    sceneNodeOf(wheel.cGravityDirectionNode.node).setParent(nullptr);
    const Matrix earlier = movedBy(Vector3(4, 0, 0));
    wheel.cGravityDirectionNode.mGround = earlier;
    wheel.cGravityDirectionNode.mGroundInverse = movedBy(Vector3(-4, 0, 0));
    wheel.cGravityDirectionNode.initialize(t);
    EXPECT_EQ(wheel.cGravityDirectionNode.mGround, earlier);
    EXPECT_EQ(wheel.cGravityDirectionNode.mGroundInverse, movedBy(Vector3(-4, 0, 0)));
}

} // namespace
} // namespace kiv::mrl::addon::test
