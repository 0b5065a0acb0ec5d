#include "CaseName.h"
#include "ToolSceneTest.h"

#include "utility/suspension/CSuspensionObject.h"

#include "common/RigMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CSuspensionObject;

constexpr double pi = 3.141592653589793;
constexpr double s = 1.0 / 25;

void expectNear(const Vector3& actual, const Vector3& expected, double tolerance = 1e-9) {
    EXPECT_LT((actual - expected).getLength(), tolerance) << actual << " expected " << expected;
}

// A new suspension whose holds the user has taken apart: both at the scene root, keyed, the lower
// hold at (1, 2, 3) with unit axes, the upper hold scaled by 0.5.
class SuspensionFrameTest : public ToolSceneTest {
protected:
    SuspensionFrameTest()
        : suspension(create<Object>("Suspension")), lower(sceneNodeOf(suspension.cLowerHoldNode.node)),
          upper(sceneNodeOf(suspension.cUpperHoldNode.node)),
          spring(sceneNodeOf(suspension.cSpringNode.node)) {
        upper.setParent(nullptr);
        lower.transform = movedBy(lowerPlace);
        upper.transform = scaledBy(0.5);
        for (ScriptedNode* node : {&lower, &upper, &spring}) {
            node->keyed = true;
        }
        adaptor().flushUndoBuffer();
        adaptor().calls.clear();
    }

    void upperAt(const Vector3& place) { upper.transform = movedBy(place) * scaledBy(0.5); }
    // Both holds face along z from the upper hold to the lower one and stay where they were, with
    // their scales; the spring lies at the lower hold on that axis as long as the holds' distance.
    void expectAligned(double t, const Vector3& upperPlace, const Vector3& lowerScale = Vector3(1, 1, 1)) {
        const Matrix l = lower.getWorldTransform(t);
        const Matrix u = upper.getWorldTransform(t);
        const Matrix sp = spring.getWorldTransform(t);
        const Vector3 line = lowerPlace - upperPlace;
        expectNear(l.getTranslation(), lowerPlace);
        expectNear(u.getTranslation(), upperPlace);
        expectNear(l.getAxis(2).normalized(), line.normalized());
        expectNear(u.getAxis(2).normalized(), line.normalized());
        expectNear(sp.getAxis(2).normalized(), line.normalized());
        expectNear(l.getScaleVector(), lowerScale);
        expectNear(u.getScaleVector(), Vector3(0.5, 0.5, 0.5));
        EXPECT_NEAR(sp.getScaleVector().z, line.getLength(), 1e-9);
        expectNear(sp.getTranslation(), lowerPlace);
    }

    const Vector3 lowerPlace{1, 2, 3};
    Object& suspension;
    ScriptedNode& lower;
    ScriptedNode& upper;
    ScriptedNode& spring;
};

TEST_F(SuspensionFrameTest, InitializeOutsideATakeAlignsAtOnceWithoutAnUndoRecordOfItsOwn) {
    upperAt(Vector3(1, 2.5, 3.5));
    suspension.bFirstTime = false;
    adaptor().beginUndo("Initialize");
    suspension.onEvent("Initialize");
    adaptor().acceptUndo();
    expectAligned(0, Vector3(1, 2.5, 3.5));
    EXPECT_TRUE(suspension.bFirstTime);
    EXPECT_EQ(std::count(adaptor().calls.begin(), adaptor().calls.end(), "updateFrame"), 1);
}

// The upper hold under a fixture that circles the lower hold at 1 m, a turn in 2 s.
TEST_F(SuspensionFrameTest, ATakeAroundACirclingUpperHoldAlignsEveryFrameWithoutMovingTheHolds) {
    ScriptedNode& fixture = addTransform("fixture");
    fixture.keyed = true;
    upper.setParent(&fixture);
    upper.transform = movedBy(Vector3(0, 1, 0)) * scaledBy(0.5);
    std::vector<double> times;
    for (int frame = 0; frame <= 50; ++frame) {
        const double t = frame * s;
        fixture.setTransform(t, movedBy(lowerPlace) * aboutX(pi * t).getTransform());
        times.push_back(t);
    }
    take(suspension, times);
    for (const double t : times) {
        SCOPED_TRACE(t);
        expectAligned(t, lowerPlace + Vector3(0, std::cos(pi * t), std::sin(pi * t)));
    }
    EXPECT_FALSE(suspension.bFirstTime);
}

TEST_F(SuspensionFrameTest, AnUpperHoldMovedBetweenFramesTurnsBothHoldsAndTheSpringFollows) {
    upperAt(Vector3(1, 3, 3));
    suspension.onStart(0);
    upperAt(Vector3(3, 2, 3));
    suspension.onFrame(s);
    expectAligned(s, Vector3(3, 2, 3));
}

// A rig already on its common frame is keyed exactly as it stands: a start and a frame run again at
// the times they keyed, on their own keys, key the same bits. Realigned again, the keys would move
// by rounding, and a take resumed on an earlier take's keys would key other bits than its
// re-simulation, which reads the resumed take's keys instead.
TEST_F(SuspensionFrameTest, ARigOnItsCommonFrameIsKeyedAsItStands) {
    upperAt(Vector3(-0.7, 3.3, 1.9));
    const auto startAndFrame = [this] {
        suspension.onStart(0);
        suspension.onFrame(s);
        return std::vector<std::vector<std::pair<double, Matrix>>>{lower.keys, upper.keys, spring.keys};
    };
    const auto first = startAndFrame();
    expectAligned(s, Vector3(-0.7, 3.3, 1.9));
    EXPECT_EQ(startAndFrame(), first);
}

// Each start takes the scales again; between starts a new scale is replaced by the taken one.
TEST_F(SuspensionFrameTest, AHoldKeepsTheScaleOfTheLatestInitialization) {
    upperAt(Vector3(1, 3, 3));
    lower.transform = movedBy(lowerPlace) * scaledBy(2);
    suspension.onStart(0);
    lower.transform = movedBy(lowerPlace) * scaledBy(3);
    suspension.onFrame(s);
    expectAligned(s, Vector3(1, 3, 3), Vector3(2, 2, 2));
    suspension.onStart(2 * s);
    suspension.onFrame(3 * s);
    expectAligned(3 * s, Vector3(1, 3, 3), Vector3(3, 3, 3));
}

// The common frame in the cases where a direction is missing, after "Initialize".
struct FrameCase {
    std::string name;
    Matrix lower;
    Vector3 upper;
    Vector3 x;
    Vector3 y;
    Vector3 z;
    double springLength;
};

void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.name;
}

class SuspensionFrames : public SuspensionFrameTest, public testing::WithParamInterface<FrameCase> {};

TEST_P(SuspensionFrames, FallBackToUp) {
    const FrameCase& c = GetParam();
    lower.transform = c.lower;
    upperAt(c.upper);
    suspension.onEvent("Initialize");
    const Matrix& frame = suspension.cLowerHoldNode.mAligned;
    expectNear(frame.getAxis(0), c.x);
    expectNear(frame.getAxis(1), c.y);
    expectNear(frame.getAxis(2), c.z);
    EXPECT_NEAR(spring.getWorldTransform(0).getAxis(2).getLength(), c.springLength, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Holds, SuspensionFrames,
    testing::Values(FrameCase{"BothAtOnePlace", movedBy(Vector3(1, 2, 3)), Vector3(1, 2, 3), Vector3(1, 0, 0),
                              Vector3(0, 0, -1), Vector3(0, 1, 0), 0},
                    FrameCase{"LowerXAlongTheLine", movedBy(Vector3(1, 2, 3)), Vector3(-1, 2, 3),
                              Vector3(0, 0, -1), Vector3(0, 1, 0), Vector3(1, 0, 0), 2}),
    CaseName());

// A deleted upper hold reads as a hold at the world origin, and nothing is written to it.
TEST_F(SuspensionFrameTest, WithoutTheUpperHoldTheLowerHoldAimsFromTheOrigin) {
    upperAt(Vector3(1, 3, 3));
    suspension.onStart(0);
    const auto keysBefore = upper.keys;
    suspension.cUpperHoldNode.node = nullptr;
    suspension.onFrame(s);
    expectNear(lower.getWorldTransform(s).getAxis(2).normalized(), lowerPlace.normalized());
    EXPECT_NEAR(spring.getWorldTransform(s).getScaleVector().z, lowerPlace.getLength(), 1e-9);
    EXPECT_EQ(upper.keys, keysBefore);
}

} // namespace
} // namespace kiv::mrl::addon::test
