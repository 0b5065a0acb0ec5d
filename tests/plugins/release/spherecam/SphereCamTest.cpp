#include "FollowCamScene.h"
#include "ToolSceneTest.h"

#include "spherecam/CSphereCamObject.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/ToolTable.h"

#include "kiv/unidevice/Control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Keys = std::vector<std::pair<double, Matrix>>;
using Vector3 = util::Vector3<double>;

std::vector<std::pair<double, Vector3>> keyedPoses(const CSphereCamObject::PoseTrack& track) {
    std::vector<std::pair<double, Vector3>> poses;
    for (const auto& key : track.getKeys()) {
        poses.emplace_back(key.time, key.value.translation);
    }
    return poses;
}

std::vector<std::pair<double, double>> keyedValues(const CSphereCamObject::StageTrack& track) {
    std::vector<std::pair<double, double>> values;
    for (const auto& key : track.getKeys()) {
        values.emplace_back(key.time, key.value);
    }
    return values;
}

class SphereCamTest : public ToolSceneTest {
protected:
    SphereCamTest() : tool(create<CSphereCamObject>("SphereCam")) {
        target().keyed = true;
        camera().keyed = true;
    }

    ScriptedNode& target() { return sceneNodeOf(tool.cTargetNode.node); }
    ScriptedNode& camera() { return sceneNodeOf(tool.cSphereCamNode.node); }

    // Keys the target along the frames: each frame's pose from the frame's index.
    template <typename Pose> void animateTarget(const std::vector<double>& times, Pose pose) {
        target().keys.clear();
        for (std::size_t frame = 0; frame < times.size(); ++frame) {
            target().keys.emplace_back(times[frame], pose(static_cast<int>(frame)));
        }
    }

    // A take with the inputs held at `value` after the start, which reads unbound inputs as 0.
    void takeHolding(const std::vector<CSphereCam::Input>& inputs, double value,
                     const std::vector<double>& times) {
        core().prepare({&instanceOf(tool)}, times.front());
        for (const CSphereCam::Input input : inputs) {
            tool.cSphereCam.cInput[input].dValue = value;
        }
        for (std::size_t frame = 1; frame < times.size(); ++frame) {
            core().tick(times[frame]);
        }
        core().finish(times.back());
    }

    Vector3 cameraPositionAt(double t) const {
        return tool.host->getWorldTransform(tool.cSphereCamNode.node, t).getTranslation();
    }

    CSphereCamObject& tool;
};

TEST_F(SphereCamTest, RowEighteenDescribesTheCamera) {
    CCameraPlugin* plugin = getPlugin(18);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getName(), "SphereCam");
    EXPECT_EQ(plugin->getFilename(), "spherecam");
    EXPECT_EQ(plugin->getTooltips(), "Vexlo SphereCam");
    EXPECT_EQ(plugin->getCategory(), "Camera");
    EXPECT_EQ(plugin->getAboutText().rfind("Vexlo SphereCam moves on a sphere and looks at the center", 0),
              0u);
    EXPECT_TRUE(plugin->getExtensions().empty());
    plugin->destroyMe();
}

// The cross left out of the animation and selected, the camera under it 10 along +Z and focused
// on it; the five inputs, then the ten input-driven spinners in the panel's order.
TEST_F(SphereCamTest, CreationMakesTheCrossTheCameraUnderItAndFifteenInputs) {
    const ScriptedNode* cross = sceneNode("SphereCam_01_TargetMesh");
    const ScriptedNode* made = sceneNode("SphereCam_01_SphereCam");
    ASSERT_NE(cross, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(cross->getKind(), ScriptedNode::Kind::Helper);
    EXPECT_TRUE(cross->skipsAnimation);
    EXPECT_EQ(cross->mesh.vertexes.size(), 24u);
    EXPECT_EQ(made->getKind(), ScriptedNode::Kind::Camera);
    EXPECT_EQ(made->getParent(), cross);
    EXPECT_EQ(made->getWorldTransform(0).getTranslation(), Vector3(0, 0, 10));
    EXPECT_EQ(made->targetDistance, 10);
    EXPECT_NE(std::find(adaptor().calls.begin(), adaptor().calls.end(), "select SphereCam_01_TargetMesh"),
              adaptor().calls.end());
    std::vector<std::string> names;
    for (int index = 0;; ++index) {
        unidevice::Property* input = instanceOf(tool).getProperty(index);
        if (!input) {
            break;
        }
        names.push_back(input->name);
        if (index < 5) {
            EXPECT_EQ(input->exponent, 1.0) << input->name;
            EXPECT_EQ(input->acceptedTypes, unidevice::Control::TYPE_FINITE |
                                                unidevice::Control::TYPE_TRINARY |
                                                unidevice::Control::TYPE_INFINITE);
        }
    }
    std::vector<std::string> expected;
    for (const SphereCamInput& input : tool.cSphereCam.cInput) {
        expected.push_back(input.name);
    }
    for (const SphereCamInput& input : tool.cSphereCam.cInput) {
        expected.push_back("Spinner: " + input.name + " Response Factor");
        expected.push_back("Spinner: " + input.name + " Maximum");
    }
    EXPECT_EQ(names, expected);
}

// Inputs at rest: the camera stays 10 times the target's Z scale away on the target's +Z axis,
// following it as it moves and turns (the sphere's smoothing lags it while it moves).
TEST_F(SphereCamTest, AtRestTheCameraRidesOnTheTargetsZAxis) {
    Matrix scaled;
    scaled.setScale(Vector3(2, 2, 2));
    target().transform = scaled;
    const std::vector<double> times = frameTimes(200);
    animateTarget(times, [&scaled](int frame) {
        const int moving = std::min(frame, 40);
        return scaled * turnedAboutY(moving) * placedAtX(0.05 * moving);
    });
    take(tool, times);
    const Matrix settled = target().getWorldTransform(times.back());
    const Vector3 expected = settled.getTranslation() + turnedAboutY(40).getAxis(2) * 20.0;
    const Vector3 reached = cameraPositionAt(times.back());
    EXPECT_NEAR((reached - expected).getLength(), 0, 1e-9);
    EXPECT_NEAR(angleBetween(camera().getWorldTransform(times.back()), turnedAboutY(40)), 0, 1e-6);
}

// A camera the user turned under a turned target keeps its place on the sphere: the start takes
// its turn relative to the target, which does not commute with the target's own turn here.
TEST_F(SphereCamTest, AtRestATurnedCameraUnderATurnedTargetKeepsItsPose) {
    target().transform = turnedAboutY(90);
    Matrix tilted;
    tilted.rotate(-30, 1, 0, 0);
    tilted.setTranslation(tilted.getAxis(2) * 10.0);
    camera().transform = tilted;
    const Matrix start = camera().getWorldTransform(0);
    const std::vector<double> times = frameTimes(5);
    take(tool, times);
    ASSERT_FALSE(camera().keys.empty());
    const Matrix first = camera().getWorldTransform(camera().keys.front().first);
    for (int element = 0; element < 16; ++element) {
        EXPECT_NEAR(first.m[element], start.m[element], 1e-9) << element;
    }
}

TEST_F(SphereCamTest, WithTheGyroTurningTheTargetLeavesTheCamerasHeading) {
    tool.bFollowSphereGyro = true;
    const std::vector<double> times = frameTimes(50);
    animateTarget(times, [](int frame) { return turnedAboutY(2 * frame); });
    take(tool, times);
    for (const auto& [time, keyed] : camera().keys) {
        EXPECT_NEAR((cameraPositionAt(time) - Vector3(0, 0, 10)).getLength(), 0, 1e-9) << time;
    }
}

// "Forw/Backw Transl" at response 1 held at 1 over a still target: each frame's distance is 0.98
// of the frame before.
TEST_F(SphereCamTest, AFullForwardInputClosesTwoPercentAFrame) {
    tool.cSphereCam.cInput[CSphereCam::ForwardBackward].dResponseFactor = 1;
    const std::vector<double> times = frameTimes(20);
    takeHolding({CSphereCam::ForwardBackward}, 1, times);
    std::vector<double> distances;
    for (std::size_t frame = 1; frame < times.size(); ++frame) {
        distances.push_back(cameraPositionAt(times[frame]).getLength());
    }
    for (std::size_t frame = 1; frame < distances.size(); ++frame) {
        EXPECT_NEAR(distances[frame], 0.98 * distances[frame - 1], 1e-12) << frame;
    }
}

// The first take re-simulated keys the same bit for bit; a take from a frame inside it resumes from
// its keyed state without a jump, although the follow sphere trails the moving target there.
TEST_F(SphereCamTest, ReSimulationAndContinuationRepeatTheTake) {
    const std::vector<double> times = frameTimes(30);
    animateTarget(times, [](int frame) { return turnedAboutY(3 * frame) * placedAtX(0.1 * frame); });
    take(tool, times);
    const Keys live = camera().keys;
    ASSERT_EQ(live.size(), 30u);
    take(tool, times);
    EXPECT_EQ(camera().keys, live);

    take(tool, frameTimes(20, 10));
    ASSERT_EQ(camera().keys.size(), live.size());
    for (std::size_t frame = 10; frame < live.size(); ++frame) {
        const auto& [time, keyed] = camera().keys[frame];
        EXPECT_NEAR((keyed.getTranslation() - live[frame].second.getTranslation()).getLength(), 0, 1e-9)
            << time;
        EXPECT_NEAR(angleBetween(keyed, live[frame].second), 0, 1e-6) << time;
    }
}

// An input no control drives was left at its last value by an earlier take; the core records 0 for
// it, so a new take reads it as 0 and a re-simulation repeats the take.
TEST_F(SphereCamTest, AnUnboundInputStartsEachTakeAtZero) {
    const std::vector<double> times = frameTimes(10);
    take(tool, times);
    const Keys atRest = camera().keys;
    tool.cSphereCam.cInput[CSphereCam::RightLeft].dValue = 1;
    take(tool, times);
    EXPECT_EQ(camera().keys, atRest);
}

// One undo of a take, whose start the host brackets as one step, gives the tracks back.
TEST_F(SphereCamTest, OneUndoOfATakeRestoresTheTracks) {
    const std::vector<double> times = frameTimes(10);
    animateTarget(times, [](int frame) { return placedAtX(0.1 * frame); });
    take(tool, times);
    const auto before = keyedPoses(tool._qTransCamW);
    const auto memoriesBefore = keyedValues(tool.cInputFilterMems[CSphereCam::RightLeft]);
    adaptor().flushUndoBuffer();
    animateTarget(times, [](int frame) { return placedAtX(-0.2 * frame); });
    adaptor().beginUndo("Record");
    takeHolding({CSphereCam::RightLeft}, 1, frameTimes(5, 5));
    adaptor().acceptUndo();
    ASSERT_NE(keyedPoses(tool._qTransCamW), before);
    ASSERT_NE(keyedValues(tool.cInputFilterMems[CSphereCam::RightLeft]), memoriesBefore);
    adaptor().undo();
    EXPECT_EQ(keyedPoses(tool._qTransCamW), before);
    EXPECT_EQ(keyedValues(tool.cInputFilterMems[CSphereCam::RightLeft]), memoriesBefore);
}

// Input-driven factors and maximums far past their panel ranges keep every key finite.
TEST_F(SphereCamTest, DrivenSettingsPastTheirRangesKeepKeysFinite) {
    for (SphereCamInput& input : tool.cSphereCam.cInput) {
        input.dResponseFactor = 1e18;
        input.dMaximum = 1e300;
    }
    takeHolding({CSphereCam::RightLeft, CSphereCam::UpDown, CSphereCam::ForwardBackward, CSphereCam::Roll,
                 CSphereCam::AntiRoll},
                1, frameTimes(10));
    for (const auto& [time, keyed] : camera().keys) {
        for (const double element : keyed.m) {
            ASSERT_TRUE(std::isfinite(element)) << time;
        }
    }
}

// The least radius is a fiftieth of the target's Y axis as the world scales it.
TEST_F(SphereCamTest, TheLeastRadiusScalesWithTheTargetsYAxis) {
    take(tool, frameTimes(2));
    EXPECT_DOUBLE_EQ(tool.cSphereCam.minDistance, 0.02);
    Matrix stretched;
    stretched.setScale(Vector3(1, 3, 1));
    target().transform = stretched;
    take(tool, frameTimes(2));
    EXPECT_DOUBLE_EQ(tool.cSphereCam.minDistance, 0.06);
}

// "Hide Helpers During Recording" hides the cross for the take only; with "Hide Helpers" it stays
// hidden after it.
TEST_F(SphereCamTest, TheCrossIsHiddenDuringATakeWhenAsked) {
    tool.bHideHelpersDuringRecording = true;
    core().prepare({&instanceOf(tool)}, 0);
    EXPECT_FALSE(target().isVisible());
    core().finish(0);
    EXPECT_TRUE(target().isVisible());
    tool.bHideHelpers = true;
    take(tool, frameTimes(1));
    EXPECT_FALSE(target().isVisible());
}

TEST_F(SphereCamTest, TheHideBoxesAreOneUndoableStepEach) {
    ShownPanel panel(instanceOf(tool));
    expectUndoableVisibilityBox(panel, "Hide Camera", tool.bHideCamera, camera(), target());
    expectUndoableVisibilityBox(panel, "Hide Helpers", tool.bHideHelpers, target(), camera());
}

} // namespace
} // namespace kiv::mrl::addon::test
