#include "FollowCamScene.h"
#include "ToolSceneTest.h"

#include "humanizercam/CHumanizerCamObject.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/ToolTable.h"

#include "kiv/unidevice/Control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Keys = std::vector<std::pair<double, Matrix>>;

// A seed whose draws for a take from frame 0 include no multiple of 10000 among the first ones.
std::uint32_t seedWithoutFullDraws(int draws) {
    for (std::uint32_t seed = 1;; ++seed) {
        RandomSource random;
        random.restart(seed, 0);
        bool full = false;
        for (int draw = 0; draw < draws && !full; ++draw) {
            full = random.next() % 10000 == 0;
        }
        if (!full) {
            return seed;
        }
    }
}

class HumanizerCamTest : public ToolSceneTest {
protected:
    // The camera under an animated camera, a little away from it and turned; keyed as the host keys
    // a recorded camera.
    HumanizerCamTest() : tool(create<CHumanizerCamObject>("HumanizerCam")) {
        ScriptedNode& carrier = addTransform("carrier");
        carrier.transform = placedAtX(5);
        camera().setParent(&carrier);
        camera().transform = placedAtX(0.2) * turnedAboutY(15);
        camera().keyed = true;
    }

    ScriptedNode& camera() { return sceneNodeOf(tool.cHumanizerCamNode.node); }

    CHumanizerCamObject& tool;
};

TEST_F(HumanizerCamTest, RowElevenDescribesTheCamera) {
    CCameraPlugin* plugin = getPlugin(11);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getName(), "HumanizerCam");
    EXPECT_EQ(plugin->getFilename(), "humanizercam");
    EXPECT_EQ(plugin->getTooltips(), "Vexlo HumanizerCam");
    EXPECT_EQ(plugin->getCategory(), "Camera");
    EXPECT_EQ(plugin->getAboutText().rfind(
                  "Vexlo HumanizerCam adds irregularities onto a camera\xC2\x92s movement.", 0),
              0u);
    EXPECT_TRUE(plugin->getExtensions().empty());
    plugin->destroyMe();
}

// "Shaker Amplitude" first, then the nine spinners' inputs in the panel's order.
TEST_F(HumanizerCamTest, CreationMakesOneCameraAndTenInputs) {
    const ScriptedNode* made = sceneNode("HumanizerCam_01_HumanizerCam");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getKind(), ScriptedNode::Kind::Camera);
    EXPECT_NE(
        std::find(adaptor().calls.begin(), adaptor().calls.end(), "select HumanizerCam_01_HumanizerCam"),
        adaptor().calls.end());
    const int first = 0;
    unidevice::Property* amplitude = instanceOf(tool).getProperty(first);
    ASSERT_NE(amplitude, nullptr);
    EXPECT_EQ(amplitude->name, "Shaker Amplitude");
    EXPECT_EQ(amplitude->exponent, 1.3);
    EXPECT_EQ(amplitude->acceptedTypes, unidevice::Control::TYPE_FINITE | unidevice::Control::TYPE_TRINARY |
                                            unidevice::Control::TYPE_INFINITE);
    const std::vector<std::string> spinners = {
        "Shake Multiplier",        "Yaw Shake",    "Pitch Shake",      "Roll Shake",
        "Damping Factor",          "Irregularity", "Shaker Threshold", "Shaker Amplitude Response Factor",
        "Shaker Amplitude Maximum"};
    for (std::size_t index = 0; index < spinners.size(); ++index) {
        unidevice::Property* input = instanceOf(tool).getProperty(static_cast<int>(index + 1));
        ASSERT_NE(input, nullptr) << index;
        EXPECT_EQ(input->name, "Spinner: " + spinners[index]);
    }
    EXPECT_EQ(instanceOf(tool).getProperty(10), nullptr);
}

// With the threshold at 100 % only a full draw would pass; with none among the take's draws every
// key is the rest pose, bit for bit.
TEST_F(HumanizerCamTest, NoPassingDrawKeysTheRestPoseBitForBit) {
    tool.uRandomSeed = seedWithoutFullDraws(3 * 50);
    tool.cHumanizerCam.settings[CHumanizerCam::ShakerThreshold].value = 100;
    const Matrix rest = camera().transform;
    take(tool, frameTimes(50));
    ASSERT_EQ(camera().keys.size(), 50u);
    for (const auto& [time, local] : camera().keys) {
        ASSERT_EQ(local, rest) << time;
    }
}

// The shake turns the camera about its own axes and leaves its place; a re-simulation repeats it
// bit for bit, a take started inside it continues the stages and repeats itself too.
TEST_F(HumanizerCamTest, TheShakeRepeatsOnReSimulation) {
    const Matrix rest = camera().transform;
    take(tool, frameTimes(25));
    const Keys live = camera().keys;
    double largest = 0;
    for (const auto& [time, local] : live) {
        EXPECT_EQ(local.getTranslation(), rest.getTranslation()) << time;
        largest = std::max(largest, angleBetween(local, rest));
    }
    EXPECT_GT(largest, 0.01);
    EXPECT_LT(largest, 10.0);

    take(tool, frameTimes(25));
    EXPECT_EQ(camera().keys, live);

    take(tool, frameTimes(10, 10));
    const Keys continued = camera().keys;
    take(tool, frameTimes(10, 10));
    EXPECT_EQ(camera().keys, continued);
}

TEST_F(HumanizerCamTest, TwoCamerasShakeDifferently) {
    auto& other = create<CHumanizerCamObject>("HumanizerCam");
    sceneNodeOf(other.cHumanizerCamNode.node).keyed = true;
    ASSERT_NE(other.uRandomSeed, tool.uRandomSeed);
    take(tool, frameTimes(25));
    take(other, frameTimes(25));
    EXPECT_NE(camera().keys.back().second, sceneNodeOf(other.cHumanizerCamNode.node).keys.back().second);
}

// One undo of a take, whose start the host brackets as one step, gives both stages back.
TEST_F(HumanizerCamTest, UndoingATakeRestoresTheStages) {
    take(tool, frameTimes(4));
    const auto first = tool.ancHumanizerCamvRotShakeAdderMem.getKeys();
    const auto second = tool.ancHumanizerCamvRotShakeAdder.getKeys();
    adaptor().flushUndoBuffer();
    adaptor().beginUndo("Record");
    take(tool, frameTimes(6, 2));
    adaptor().acceptUndo();
    adaptor().undo();
    ASSERT_EQ(tool.ancHumanizerCamvRotShakeAdderMem.getKeys().size(), first.size());
    ASSERT_EQ(tool.ancHumanizerCamvRotShakeAdder.getKeys().size(), second.size());
    EXPECT_EQ(tool.ancHumanizerCamvRotShakeAdder.getKeys().back().value, second.back().value);
}

// "Re-Initialize" takes the camera's pose at the next start as the new rest pose.
TEST_F(HumanizerCamTest, ReInitializeTakesANewRestPose) {
    take(tool, frameTimes(2));
    const Matrix first = tool.cHumanizerCamNode.mInit;
    camera().keys.clear();
    camera().transform = placedAtX(-1);
    take(tool, frameTimes(2, 2));
    EXPECT_EQ(tool.cHumanizerCamNode.mInit, first);
    tool.onEvent("Re-Initialize");
    camera().keys.clear();
    take(tool, frameTimes(2, 2));
    EXPECT_EQ(tool.cHumanizerCamNode.mInit, placedAtX(-1));
}

// Older scenes carry the camera's visibility box: an undoable step that leaves the box alone.
TEST_F(HumanizerCamTest, TheCameraBoxHidesTheCameraAsAnUndoableStep) {
    adaptor().flushUndoBuffer();
    tool.bHideCamera = true;
    adaptor().beginUndo("Hide Camera");
    tool.onEvent("Hide Camera");
    adaptor().acceptUndo();
    EXPECT_FALSE(camera().isVisible());
    adaptor().undo();
    EXPECT_TRUE(camera().isVisible());
    EXPECT_TRUE(tool.bHideCamera);
    adaptor().redo();
    EXPECT_FALSE(camera().isVisible());
}

} // namespace
} // namespace kiv::mrl::addon::test
