#include "FollowCamScene.h"
#include "ToolSceneTest.h"

#include "steadycam/CSteadyCamObject.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/ExtensionCode.h"
#include "sdk/ToolTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Keys = std::vector<std::pair<double, Matrix>>;

constexpr double step = 0.04;

class SoftMotionCamTest : public ToolSceneTest {
protected:
    // The AttachedCam at the origin at 0 and one metre along X from the first frame on; the
    // FollowCam keyed as the host keys a recorded camera.
    SoftMotionCamTest() : tool(create<CSteadyCamObject>("SoftMotionCam")) {
        attached().keyed = true;
        attached().keys = {{0.0, Matrix()}};
        attached().transform = placedAtX(1);
        follow().keyed = true;
    }

    ScriptedNode& attached() { return sceneNodeOf(tool.cAttachedCamNode.node); }
    ScriptedNode& follow() { return sceneNodeOf(tool.cSteadyCamNode.node); }
    Matrix followAt(double t) { return follow().getWorldTransform(t); }

    CSteadyCamObject& tool;
};

TEST_F(SoftMotionCamTest, RowSeventeenDescribesTheCameraThatAlsoAnswersToSteadyCam) {
    CCameraPlugin* plugin = getPlugin(17);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getName(), "SoftMotionCam");
    EXPECT_EQ(plugin->getFilename(), "steadycam");
    EXPECT_EQ(plugin->getTooltips(), "Vexlo SoftMotionCam");
    EXPECT_EQ(plugin->getCategory(), "Camera");
    EXPECT_EQ(plugin->getAboutText().rfind("Vexlo SoftMotionCam consists of two cameras.", 0), 0u);
    std::vector<std::string> names;
    EXPECT_EQ(plugin->execute(ExtensionCode::Aliases, &names), 0);
    EXPECT_EQ(names, std::vector<std::string>{"SteadyCam"});
    plugin->destroyMe();

    const std::string made = core().createTool("SteadyCam");
    EXPECT_EQ(made, "SoftMotionCam_02");
    EXPECT_NE(find<CSteadyCamObject>(made), nullptr);
}

// The AttachedCam at the root, out of the recorded animation and selected; the FollowCam on it; the
// two factors as input-driven spinners and no input of the tool's own.
TEST_F(SoftMotionCamTest, CreationPutsTheFollowCamOnTheSelectedAttachedCam) {
    const ScriptedNode* attachedCam = sceneNode("SoftMotionCam_01_AttachedCam");
    const ScriptedNode* followCam = sceneNode("SoftMotionCam_01_FollowCam");
    ASSERT_NE(attachedCam, nullptr);
    ASSERT_NE(followCam, nullptr);
    EXPECT_EQ(attachedCam->getKind(), ScriptedNode::Kind::Camera);
    EXPECT_EQ(attachedCam->getParent(), nullptr);
    EXPECT_TRUE(attachedCam->skipsAnimation);
    EXPECT_EQ(followCam->getParent(), attachedCam);
    EXPECT_FALSE(followCam->skipsAnimation);
    EXPECT_NE(
        std::find(adaptor().calls.begin(), adaptor().calls.end(), "select SoftMotionCam_01_AttachedCam"),
        adaptor().calls.end());
    for (const char* spinner :
         {"Spinner: Translation Response Factor", "Spinner: Rotation Response Factor"}) {
        EXPECT_NE(instanceOf(tool).getProperty(spinner), nullptr) << spinner;
    }
    EXPECT_EQ(instanceOf(tool).getProperty(2), nullptr);
}

struct StepCase {
    const char* name;
    double factor;
    std::vector<double> followX;
};

class StepResponse : public SoftMotionCamTest, public testing::WithParamInterface<StepCase> {};

// Two low-pass stages in series: at 25 frames per second each moves 1 − 0.95² of the way per frame
// with factor 0.1; factor 2 jumps, so the FollowCam coincides with the AttachedCam.
TEST_P(StepResponse, TheFollowCamTrailsAOneMetreStepThroughBothStages) {
    tool.cSteadyCamNode.translationalResponseFactor = GetParam().factor;
    take(tool, frameTimes(3));
    for (std::size_t frame = 0; frame < GetParam().followX.size(); ++frame) {
        const Matrix pose = followAt((frame + 1) * step);
        EXPECT_NEAR(pose.getTranslation().x, GetParam().followX[frame], 1e-12) << frame;
        EXPECT_EQ(pose.getTranslation().y, 0);
        EXPECT_EQ(pose.getTranslation().z, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SoftMotionCamTest, StepResponse,
    testing::Values(StepCase{"Factor0_1", 0.1, {0.00950625, 0.02666503125, 0.0498937313671875}},
                    StepCase{"Factor2", 2.0, {1, 1, 1}},
                    // An input-driven spinner moves the factor past its range; it is used held to it.
                    StepCase{"Factor1e9ActsAs100", 1e9, {1, 1, 1}},
                    StepCase{"NegativeFactorActsAsTheLeast", -5, {0, 0, 0}}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// The AttachedCam turns 10° a frame through half a turn, its quaternion changing sign on the way:
// the FollowCam never turns the other way round, and with factor 2 it matches every frame.
TEST_F(SoftMotionCamTest, ATurnThroughTheQuaternionsSignChangeMakesNoSpin) {
    attached().transform = Matrix();
    attached().keys.clear();
    const std::vector<double> times = frameTimes(20);
    for (std::size_t frame = 0; frame < times.size(); ++frame) {
        attached().keys.emplace_back(times[frame], turnedAboutY(150 + 10.0 * frame));
    }
    tool.cSteadyCamNode.rotationalResponseFactor = 2.0;
    take(tool, times);
    for (std::size_t frame = 1; frame < times.size(); ++frame) {
        EXPECT_LT(angleBetween(followAt(times[frame]), attached().getWorldTransform(times[frame])), 1e-6)
            << frame;
    }

    tool.cSteadyCamNode.rotationalResponseFactor = 0.4;
    tool.bFirstTime = true;
    take(tool, times);
    for (std::size_t frame = 1; frame < times.size(); ++frame) {
        EXPECT_LE(angleBetween(followAt(times[frame]), followAt(times[frame - 1])), 10.0 + 1e-9) << frame;
    }
}

TEST_F(SoftMotionCamTest, TheFollowCamKeepsItsScale) {
    Matrix scaled;
    scaled.setScale(util::Vector3<double>(2, 3, 4));
    follow().keys = {{0.0, scaled}};
    take(tool, frameTimes(3));
    const util::Vector3<double> scale = followAt(3 * step).getScaleVector();
    EXPECT_NEAR(scale.x, 2, 1e-12);
    EXPECT_NEAR(scale.y, 3, 1e-12);
    EXPECT_NEAR(scale.z, 4, 1e-12);
}

// A first take re-simulated gives its keys back bit for bit: its start must not read the memory
// the replaced run keyed from the first frame on. A take started inside it continues it.
TEST_F(SoftMotionCamTest, ReSimulationsAndContinuationsRepeatTheTakeBitForBit) {
    tool.cSteadyCamNode.translationalResponseFactor = 0.3;
    attached().transform = placedAtX(1) * turnedAboutY(40);
    take(tool, frameTimes(12));
    const Keys live = follow().keys;
    const auto memory = tool.ancSteadyCamNodeqTransMem.getKeys();
    ASSERT_EQ(memory.size(), 12u);

    take(tool, frameTimes(12));
    EXPECT_EQ(follow().keys, live);

    take(tool, frameTimes(7, 5));
    EXPECT_EQ(follow().keys, live);
    ASSERT_EQ(tool.ancSteadyCamNodeqTransMem.getKeys().size(), memory.size());
    EXPECT_EQ(tool.ancSteadyCamNodeqTransMem.getKeys().back().value.translation,
              memory.back().value.translation);
}

// "Re-Initialize" starts the next take's first stage from the FollowCam instead of the memory.
TEST_F(SoftMotionCamTest, ReInitializeStartsTheFirstStageFromTheFollowCam) {
    take(tool, frameTimes(6));
    ASSERT_FALSE(tool.bFirstTime);
    // The FollowCam moved far behind the AttachedCam, which the memory knows nothing of.
    follow().keys.clear();
    follow().transform = placedAtX(-5);

    take(tool, frameTimes(3, 3));
    EXPECT_GT(tool.cSteadyCamNode.qTransMem.translation.x, 0);

    ShownPanel panel(instanceOf(tool));
    panel.click("Re-Initialize");
    EXPECT_TRUE(tool.bFirstTime);
    take(tool, frameTimes(3, 3));
    EXPECT_LT(tool.cSteadyCamNode.qTransMem.translation.x, -2);
    EXPECT_FALSE(tool.bFirstTime);
}

// One undo of a take, whose start the host brackets as one step, gives the memory back as it was.
TEST_F(SoftMotionCamTest, UndoingATakeRestoresTheMemory) {
    take(tool, frameTimes(4));
    const auto before = tool.ancSteadyCamNodeqTransMem.getKeys();
    adaptor().flushUndoBuffer();
    adaptor().beginUndo("Record");
    take(tool, frameTimes(6, 2));
    adaptor().acceptUndo();
    ASSERT_NE(tool.ancSteadyCamNodeqTransMem.getKeys().size(), before.size());
    adaptor().undo();
    ASSERT_EQ(tool.ancSteadyCamNodeqTransMem.getKeys().size(), before.size());
    for (std::size_t key = 0; key < before.size(); ++key) {
        EXPECT_EQ(tool.ancSteadyCamNodeqTransMem.getKeys()[key].value.translation,
                  before[key].value.translation);
    }
}

TEST_F(SoftMotionCamTest, TheHideBoxesAreUndoableStepsThatLeaveTheBoxAlone) {
    ShownPanel panel(instanceOf(tool));
    expectUndoableVisibilityBox(panel, "Hide AttachedCam", tool.bHideAttachedCam, attached(), follow());
    expectUndoableVisibilityBox(panel, "Hide FollowCam", tool.bHideFollowCam, follow(), attached());
}

} // namespace
} // namespace kiv::mrl::addon::test
