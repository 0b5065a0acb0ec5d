#include "FollowCamScene.h"
#include "ToolSceneTest.h"

#include "motionfiltercam/CMotionFilterCamObject.h"

#include "sdk/CCameraPlugin.h"
#include "sdk/ExtensionCode.h"
#include "sdk/ToolTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Keys = std::vector<std::pair<double, Matrix>>;
using Vector3 = util::Vector3<double>;

class MotionFilterCamTest : public ToolSceneTest {
protected:
    // The AttachedCam at the origin at 0 and one metre along X from the first frame on; the
    // FollowCam keyed as the host keys a recorded camera.
    MotionFilterCamTest() : tool(create<CMotionFilterCamObject>("MotionFilterCam")) {
        attached().keyed = true;
        attached().keys = {{0.0, Matrix()}};
        attached().transform = placedAtX(1);
        follow().keyed = true;
    }

    ScriptedNode& attached() { return sceneNodeOf(tool.cAttachedCamNode.node); }
    ScriptedNode& follow() { return sceneNodeOf(tool.cMotionFilterCamNode.node); }
    Matrix followAt(double t) { return follow().getWorldTransform(t); }
    // The FollowCam's X at each frame of a take of that many frames at that rate.
    std::vector<double> stepResponse(double fps, int frames) {
        adaptor().fps = fps;
        const std::vector<double> times = frameTimes(frames, 0, 1 / fps);
        attached().keys = {{0.0, Matrix()}};
        follow().keys.clear();
        tool.bFirstTime = true;
        take(tool, times);
        std::vector<double> xs;
        for (std::size_t frame = 1; frame < times.size(); ++frame) {
            xs.push_back(followAt(times[frame]).getTranslation().x);
        }
        return xs;
    }

    CMotionFilterCamObject& tool;
    CMotionFilterCamObject::CMotionFilterCamNode& filter = tool.cMotionFilterCamNode;
};

TEST_F(MotionFilterCamTest, RowThirteenDescribesTheCamera) {
    CCameraPlugin* plugin = getPlugin(13);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->getName(), "MotionFilterCam");
    EXPECT_EQ(plugin->getFilename(), "motionfiltercam");
    EXPECT_EQ(plugin->getTooltips(), "Vexlo MotionFilterCam");
    EXPECT_EQ(plugin->getCategory(), "Camera");
    EXPECT_EQ(plugin->getAboutText().rfind("Vexlo MotionFilterCam consists of two cameras.", 0), 0u);
    std::vector<std::string> names;
    EXPECT_EQ(plugin->execute(ExtensionCode::Aliases, &names), 0);
    EXPECT_EQ(names, std::vector<std::string>{"MotionFilterCam"});
    plugin->destroyMe();
}

// The FollowCam under the AttachedCam at the world's origin; six input-driven spinners.
TEST_F(MotionFilterCamTest, CreationPutsTheFollowCamOnTheSelectedAttachedCam) {
    const ScriptedNode* attachedCam = sceneNode("MotionFilterCam_01_AttachedCam");
    const ScriptedNode* followCam = sceneNode("MotionFilterCam_01_FollowCam");
    ASSERT_NE(attachedCam, nullptr);
    ASSERT_NE(followCam, nullptr);
    EXPECT_TRUE(attachedCam->skipsAnimation);
    EXPECT_EQ(followCam->getParent(), attachedCam);
    // Placed at the world's origin while the AttachedCam stood there.
    EXPECT_EQ(followCam->transform, Matrix());
    EXPECT_NE(
        std::find(adaptor().calls.begin(), adaptor().calls.end(), "select MotionFilterCam_01_AttachedCam"),
        adaptor().calls.end());
    for (const char* label :
         {"Translation Response Factor", "Translation Smoothing Factor", "Translation Max Velocity",
          "Rotation Response Factor", "Rotation Smoothing Factor", "Rotation Max Velocity"}) {
        EXPECT_NE(instanceOf(tool).getProperty(std::string("Spinner: ") + label), nullptr) << label;
    }
    EXPECT_EQ(instanceOf(tool).getProperty(6), nullptr);
}

// With the default spring (k 30, d 5) a step of one metre overshoots to 1.1795778; with d 11 the
// spring is overdamped and never passes the step at any common rate.
TEST_F(MotionFilterCamTest, AOneMetreStepOvershootsUnlessDampedEnough) {
    const std::vector<double> bouncy = stepResponse(25, 50);
    EXPECT_NEAR(*std::max_element(bouncy.begin(), bouncy.end()), 1.1795778, 1e-6);
    filter.translationalSmoothingFactor = 11;
    for (const double fps : {24.0, 25.0, 30.0, 50.0, 60.0}) {
        const std::vector<double> damped = stepResponse(fps, static_cast<int>(3 * fps));
        EXPECT_LE(*std::max_element(damped.begin(), damped.end()), 1.0) << fps;
        EXPECT_GT(damped.back(), 0.9) << fps;
    }
}

// "Translation Max Velocity" 2: from the second frame on no frame moves more than 2 × 0.04.
TEST_F(MotionFilterCamTest, TheVelocityLimitBoundsEachFramesTravel) {
    attached().transform = placedAtX(10);
    filter.translationalMaxVel = 2;
    const std::vector<double> times = frameTimes(25);
    take(tool, times);
    for (std::size_t frame = 2; frame < times.size(); ++frame) {
        const double travel =
            followAt(times[frame]).getTranslation().x - followAt(times[frame - 1]).getTranslation().x;
        EXPECT_LE(travel, 0.08 + 1e-12) << frame;
        EXPECT_GT(travel, 0.07) << frame;
    }
}

// Fixated translations copy the AttachedCam's position every frame while the orientation still
// follows on its spring; a response factor of 0 jumps and leaves the velocity alone.
TEST_F(MotionFilterCamTest, AFixatedOrStifflessChannelCopiesTheAttachedCam) {
    attached().transform = placedAtX(1) * turnedAboutY(60);
    filter.bFixateTranslations = true;
    const std::vector<double> times = frameTimes(5);
    take(tool, times);
    for (std::size_t frame = 1; frame < times.size(); ++frame) {
        EXPECT_EQ(followAt(times[frame]).getTranslation(),
                  attached().getWorldTransform(times[frame]).getTranslation());
        EXPECT_GT(angleBetween(followAt(times[frame]), attached().getWorldTransform(times[frame])), 1.0)
            << frame;
    }

    filter.bFixateTranslations = false;
    filter.rotationalResponseFactor = 0;
    const util::Quat<double> spinning = filter.qTransMem.rotation;
    take(tool, frameTimes(3, 5));
    EXPECT_LT(angleBetween(followAt(8 * 0.04), attached().getWorldTransform(8 * 0.04)), 1e-6);
    EXPECT_EQ(filter.qTransMem.rotation.x, spinning.x);
    EXPECT_EQ(filter.qTransMem.rotation.y, spinning.y);
}

struct StiffCase {
    std::string name;
    double stiffness;
    double damping;
    bool settles;
};

void PrintTo(const StiffCase& c, std::ostream* out) {
    *out << c.name;
}

class MotionFilterCamStiffTest : public MotionFilterCamTest, public ::testing::WithParamInterface<StiffCase> {};

// Springs far stiffer than an explicit step at 25 frames per second can take (k above 2500), up to
// the panel's largest: every key is finite, the FollowCam never gets farther from the AttachedCam
// than the metre it started away, and unless the damping holds it fast it settles there.
TEST_P(MotionFilterCamStiffTest, AnySpringThePanelAllowsStaysBoundedAndSettles) {
    const StiffCase& c = GetParam();
    filter.translationalResponseFactor = c.stiffness;
    filter.rotationalResponseFactor = c.stiffness;
    filter.translationalSmoothingFactor = c.damping;
    filter.rotationalSmoothingFactor = c.damping;
    const Matrix goal = placedAtX(1) * turnedAboutY(30);
    attached().transform = goal;
    const std::vector<double> times = frameTimes(40);
    take(tool, times);
    for (std::size_t frame = 1; frame < times.size(); ++frame) {
        const Matrix world = followAt(times[frame]);
        for (const double element : world.m) {
            ASSERT_TRUE(std::isfinite(element)) << times[frame];
        }
        EXPECT_LE(std::abs(world.getTranslation().x - 1), 1 + 1e-9) << times[frame];
    }
    if (c.settles) {
        const Matrix last = followAt(times.back());
        EXPECT_NEAR(last.getTranslation().x, 1, 1e-6);
        EXPECT_NEAR(last.getAxis(2).dot(goal.getAxis(2)), 1, 1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(Springs, MotionFilterCamStiffTest,
                         ::testing::Values(StiffCase{"JustAboveTheExplicitLimit", 1e4, 5, true},
                                           StiffCase{"AMillion", 1e6, 5, true},
                                           StiffCase{"AMillionUndamped", 1e6, 0, true},
                                           StiffCase{"ThePanelsLargest", 1e18, 5, true},
                                           StiffCase{"StiffAndDampedAsFarAsThePanelGoes", 1e18, 1e18, false},
                                           StiffCase{"SoftButDampedAsFarAsThePanelGoes", 30, 1e18, false}),
                         [](const ::testing::TestParamInfo<StiffCase>& info) { return info.param.name; });

// An input-driven spinner can push the damping below 0, which would make the spring grow without
// bound; it is used held to its panel range, so the step swings about twice its size, no more.
TEST_F(MotionFilterCamTest, NegativeDampingActsAsNone) {
    filter.translationalSmoothingFactor = -50;
    const std::vector<double> swing = stepResponse(25, 100);
    EXPECT_LE(*std::max_element(swing.begin(), swing.end()), 2.1);
    EXPECT_GE(*std::min_element(swing.begin(), swing.end()), -0.1);
}

// A first take re-simulated gives its keys back bit for bit (the velocities the replaced run keyed
// from the first frame on are not read); a take started inside it continues it.
TEST_F(MotionFilterCamTest, ReSimulationsAndContinuationsRepeatTheTakeBitForBit) {
    attached().transform = placedAtX(1) * turnedAboutY(40);
    take(tool, frameTimes(12));
    const Keys live = follow().keys;

    take(tool, frameTimes(12));
    EXPECT_EQ(follow().keys, live);

    take(tool, frameTimes(7, 5));
    EXPECT_EQ(follow().keys, live);
}

// One undo of a take, whose start the host brackets as one step, gives the velocities back.
TEST_F(MotionFilterCamTest, UndoingATakeRestoresTheVelocities) {
    take(tool, frameTimes(4));
    const auto before = tool.ancMotionFilterCamNodeqTransMem.getKeys();
    adaptor().flushUndoBuffer();
    adaptor().beginUndo("Record");
    take(tool, frameTimes(6, 2));
    adaptor().acceptUndo();
    adaptor().undo();
    ASSERT_EQ(tool.ancMotionFilterCamNodeqTransMem.getKeys().size(), before.size());
    EXPECT_EQ(tool.ancMotionFilterCamNodeqTransMem.getKeys().back().value.translation,
              before.back().value.translation);
}

// "Re-Initialize" restarts the next take without linear velocity; the boxes add no undo step.
TEST_F(MotionFilterCamTest, ReInitializeDropsTheLinearVelocity) {
    take(tool, frameTimes(3));
    ASSERT_NE(tool.ancMotionFilterCamNodeqTransMem(3 * 0.04).translation.x, 0);
    tool.onEvent("Re-Initialize");
    EXPECT_TRUE(tool.bFirstTime);
    adaptor().beginUndo("Record");
    take(tool, frameTimes(1, 3));
    adaptor().acceptUndo();
    const double resumed = tool.ancMotionFilterCamNodeqTransMem(4 * 0.04).translation.x;
    tool.bFirstTime = false;
    take(tool, frameTimes(1, 3));
    EXPECT_NE(tool.ancMotionFilterCamNodeqTransMem(4 * 0.04).translation.x, resumed);

    adaptor().flushUndoBuffer();
    ShownPanel panel(instanceOf(tool));
    panel.click("Fixate Rotations");
    EXPECT_TRUE(filter.bFixateRotations);
    for (const auto& entry : adaptor().undoList) {
        EXPECT_TRUE(entry.records.empty()) << entry.label;
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
