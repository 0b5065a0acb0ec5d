#include "CaseName.h"
#include "HelicopterToolFixture.h"

#include "common/RigMath.h"

#include "MathNear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::test::near;
using Quat = util::Quat<double>;

constexpr double degree = util::pi / 180;
constexpr double frameStart = 0.96;
constexpr double frameEnd = 1.0;

// An in-between key: how far before the frame's end it sits, as a fraction of the frame, and how far
// the rotor has turned from the frame's start, in degrees.
struct SpinKey {
    double fraction;
    double turn;
};

struct RotorCase {
    std::string name;
    bool tail;
    double rate;
    std::vector<SpinKey> keys;
};

void PrintTo(const RotorCase& c, std::ostream* out) {
    *out << c.name;
}

class RotorSpin : public HelicopterToolTest, public testing::WithParamInterface<RotorCase> {};

// The rotor stands at its place at the frame's start and has moved a little by its end, where an
// earlier key also leans it; the keys in between turn it from the start by steps of just under half
// a turn, moving it along, and the frame's key turns it on from the start to its place at the end.
TEST_P(RotorSpin, KeysEachStepOfAFastTurnBetweenFrames) {
    const RotorCase& c = GetParam();
    CHeliCamObject& tool = createHelicopter();
    ScriptedNode& rotor = c.tail ? tailRotorOf(tool) : mainRotorOf(tool);
    const Vector3 start = rotor.transform.getTranslation();
    const Vector3 end = start + Vector3(0.4, -0.2, 0.1);
    const Quat lean(0.1, 0, 0.05, 1);
    const Matrix atEnd = scaledTurnedMoved(Vector3(1, 1, 1), lean.normalized(), end);
    rotor.keyed = true;
    rotor.keys = {{frameStart, movedBy(start)}, {frameEnd, atEnd}};
    (c.tail ? tool.cHeliCam.dTailRotorSpeed : tool.cHeliCam.dMainRotorSpeed) = c.rate;

    EXPECT_EQ(c.tail ? tool.cTailRotorNode.updateSceneTransform(frameEnd)
                     : tool.cMainRotorNode.updateSceneTransform(frameEnd),
              0);

    std::vector<std::pair<double, Matrix>> keys = rotor.keys;
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ASSERT_EQ(keys.size(), c.keys.size() + 2);
    EXPECT_EQ(keys.front().second, movedBy(start));
    const auto about = [&c](double angle) { return c.tail ? aboutX(angle) : aboutY(angle); };
    // The turn goes on from the frame before, at the place the rotor's transform gives at the frame.
    EXPECT_TRUE(near(keys.back().second, movedBy(end) * about(c.rate * degree).getTransform(), 1e-12));
    for (std::size_t index = 0; index < c.keys.size(); ++index) {
        const SpinKey& expected = c.keys[index];
        const auto& [time, key] = keys[index + 1];
        EXPECT_NEAR((frameEnd - time) / (frameEnd - frameStart), expected.fraction, 1e-3) << index;
        Matrix turned = key;
        turned.setTranslation(Vector3());
        EXPECT_TRUE(near(turned, about(expected.turn * degree).getTransform(), 1e-3)) << index;
        EXPECT_TRUE(near(key.getTranslation(), end - (end - start) * expected.fraction, 1e-3)) << index;
    }
}

INSTANTIATE_TEST_SUITE_P(HelicopterToolNodesTest, RotorSpin,
                         testing::Values(RotorCase{"Still", false, 0, {}},
                                         RotorCase{"Default", false, 75, {}},
                                         RotorCase{"JustUnderHalfATurn", true, 178.2, {}},
                                         RotorCase{"TwoHundredDegrees", false, 200, {{0.109, 178.2}}},
                                         RotorCase{"FullTurn", true, 360, {{0.505, 178.2}, {0.0099, 356.4}}},
                                         RotorCase{"Backwards", false, -200, {{0.109, -178.2}}}),
                         CaseName());

using HelicopterToolNodesTest = HelicopterToolTest;

// The panel allows turns of many billions of degrees a frame; the keys in between stop at a hundred,
// the first hundred steps of the turn.
TEST_F(HelicopterToolNodesTest, AnEnormousRateWritesAtMostAHundredKeysInBetween) {
    CHeliCamObject& tool = createHelicopter();
    ScriptedNode& rotor = mainRotorOf(tool);
    rotor.keyed = true;
    // A million degrees a frame leaves the keys far enough apart in time for the host to keep each.
    tool.cHeliCam.dMainRotorSpeed = 1e6;
    EXPECT_EQ(tool.cMainRotorNode.updateSceneTransform(frameEnd), 0);
    EXPECT_EQ(rotor.keys.size(), 101u);
    // Ten billion times as much also stops at a hundred, and no key holds a number that is not finite.
    rotor.keys.clear();
    tool.cHeliCam.dMainRotorSpeed = 1e16;
    EXPECT_EQ(tool.cMainRotorNode.updateSceneTransform(frameEnd), 0);
    EXPECT_LE(rotor.keys.size(), 101u);
    for (const auto& [time, key] : rotor.keys) {
        EXPECT_GE(time, frameStart);
        EXPECT_LE(time, frameEnd);
        EXPECT_TRUE(
            std::all_of(std::begin(key.m), std::end(key.m), [](double e) { return std::isfinite(e); }));
    }
}

TEST_F(HelicopterToolNodesTest, WithoutASnapshotTheRotorsAndTheFollowCamWriteNothingButTheFilterMoves) {
    CHeliCamObject& tool = createHelicopter();
    for (ScriptedNode* node : {&mainRotorOf(tool), &followCamOf(tool)}) {
        node->lendsSnapshots = false;
    }
    tool.cHeliCam.dMainRotorSpeed = 400;
    tool.cFollowCamNode.qTransFilterMem = util::QTransform<double>();
    EXPECT_EQ(tool.cMainRotorNode.updateSceneTransform(2), 1);
    EXPECT_EQ(tool.cFollowCamNode.updateSceneTransform(2), 1);
    EXPECT_TRUE(mainRotorOf(tool).keys.empty());
    EXPECT_NE(tool.cFollowCamNode.qTransFilterMem, util::QTransform<double>());
    EXPECT_EQ(tool.ancFollowCamNodeqTransFilterMem.getKeys().back().time, 2);
}

struct FollowCase {
    std::string name;
    bool allDirections;
    Vector3 settled;
};

void PrintTo(const FollowCase& c, std::ostream* out) {
    *out << c.name;
}

class FollowCamAtScaleTwo : public HelicopterToolTest, public testing::WithParamInterface<FollowCase> {};

// A level helicopter at the origin: the camera settles twice as far away as at scale 1.
TEST_P(FollowCamAtScaleTwo, SettlesTwiceAsFarAway) {
    CHeliCamObject& tool = createHelicopter();
    tool.cHeliCam.cRelativeScale.dValue = 2;
    tool.bFollowCamAllDirections = GetParam().allDirections;
    for (int update = 0; update < 400; ++update) {
        tool.cFollowCamNode.updateSceneTransform(0);
    }
    EXPECT_TRUE(near(followCamOf(tool).getWorldTransform().getTranslation(), GetParam().settled, 1e-6));
}

INSTANTIATE_TEST_SUITE_P(HelicopterToolNodesTest, FollowCamAtScaleTwo,
                         testing::Values(FollowCase{"AllDirections", true, Vector3(0, 12.904914, 27.082526)},
                                         FollowCase{"Chase", false, Vector3(0, 6, 30)}),
                         CaseName());

// Straight above the helicopter no heading follows from where the camera stands: the aim it had
// stays.
TEST_F(HelicopterToolNodesTest, AChaseCameraStraightAboveKeepsItsAim) {
    CHeliCamObject& tool = createHelicopter();
    tool.bFollowCamAllDirections = false;
    CHeliCamObject::CFollowCamNode& camera = tool.cFollowCamNode;
    const Quat aim = Quat::fromAxisAngle(Vector3(0, 1, 0), 0.4);
    camera.qTransCam = util::QTransform<double>(Vector3(0, 10, 0), aim);
    camera.qTransTarget.rotation = aim;
    camera.updateSceneTransform(0);
    EXPECT_EQ(camera.qTransTarget.rotation, aim);
    EXPECT_EQ(camera.qTransTarget.translation, Vector3(0, 3, 15));
}

} // namespace
} // namespace kiv::mrl::addon::test
