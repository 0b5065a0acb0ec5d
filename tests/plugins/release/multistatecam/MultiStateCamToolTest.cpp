#include "CaseName.h"
#include "MultiStateCamToolFixture.h"
#include "ScenePoses.h"
#include "ToolInitChecks.h"
#include "state/TestPad.h"

#include "multistatecam/CMultiStateCamPlugin.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

constexpr double step = 1.0 / 25;
// At 25 frames per second a stage of factor 0.1 covers 1 - 0.95 * 0.95 of the way per frame.
constexpr double coveredAtDefaults = 0.0975;

TEST_F(MultiStateCamToolTest, TheRegistryListsTheToolFromRow14) {
    CCameraPlugin* descriptor =
        expectBuiltInTool({"MultiStateCam", 14, "Camera", "multistatecam", "Vexlo CMultiStateCam"});
    ASSERT_NE(descriptor, nullptr);
    EXPECT_NE(dynamic_cast<CMultiStateCamPlugin*>(descriptor), nullptr);
    EXPECT_EQ(descriptor->getAboutText(),
              "Vexlo MultiStateCam enables quick rigging of a system with multiple states (ie positions and "
              "orientations) to which the camera can be moved through an input device or keyboard.");
    descriptor->destroyMe();
}

// Every state camera stands on the circle round the cage's origin, upright, looking along its -Z
// axis at the origin, and stays out of the recorded animation; the current camera is recorded.
TEST_F(MultiStateCamToolTest, StateCamerasStandOnTheCircleLookingAtTheOrigin) {
    CMultiStateCamObject& tool = createMultiStateCam();
    for (int i = 1; i <= CMultiStateCamObject::stateCount; ++i) {
        const ScriptedNode& camera = nodeOf(tool, stateName(i));
        const Matrix world = camera.getWorldTransform(0);
        const double phi = (i - 1) * util::pi / 5;
        EXPECT_EQ(camera.getKind(), ScriptedNode::Kind::Camera) << i;
        EXPECT_NEAR((world.getTranslation() - Vector3(5 * std::sin(phi), 0, -5 * std::cos(phi))).getLength(),
                    0, 1e-12)
            << i;
        const Vector3 towardOrigin = (-world.getTranslation()).normalized();
        EXPECT_NEAR((world.getAxis(2) * -1.0 - towardOrigin).getLength(), 0, 1e-12) << i;
        EXPECT_NEAR((world.getAxis(1) - Vector3(0, 1, 0)).getLength(), 0, 1e-12) << i;
        EXPECT_TRUE(camera.skipsAnimation) << i;
        EXPECT_EQ(camera.getParent(), &nodeOf(tool, "RelativeCageMesh")) << i;
    }
    EXPECT_EQ(nodeOf(tool, "CurrentState").getKind(), ScriptedNode::Kind::Camera);
    EXPECT_FALSE(nodeOf(tool, "CurrentState").skipsAnimation);
    EXPECT_TRUE(nodeOf(tool, "RelativeCageMesh").skipsAnimation);
}

// Closing the scene destroys the tool object; the core, not the tool, owns the nodes.
TEST_F(MultiStateCamToolTest, DestroyingTheToolMakesNoHostCall) {
    CMultiStateCamObject& tool = createMultiStateCam();
    const std::string owner = tool.host->getOwnerName();
    adaptor().calls.clear();
    closeScene();
    EXPECT_EQ(adaptor().calls, std::vector<std::string>{});
    for (const std::string& name : allNodeNames()) {
        EXPECT_NE(sceneNode(owner + "_" + name), nullptr) << name;
    }
}

// Where the host makes no camera the node object stays empty, the rest is made, and a take runs on
// what there is: state 4 is chosen without a camera, and the current camera is followed without
// being written.
TEST_F(MultiStateCamToolTest, NodesTheHostDoesNotMakeStayEmptyAndATakeRunsWithoutThem) {
    adaptor().refusedNodes = {"CurrentState", "04WantedState"};
    CMultiStateCamObject& tool = createMultiStateCam();
    adaptor().refusedNodes.clear();
    EXPECT_EQ(tool.cCurrentStateNode.node, nullptr);
    EXPECT_EQ(tool.wantedState(4).node, nullptr);
    ASSERT_NE(tool.wantedState(5).node, nullptr);
    ASSERT_NE(tool.cRelativeCageNode.node, nullptr);
    tool.bHideHelpers = true;
    tool.onEvent("Hide Helpers");
    EXPECT_FALSE(sceneNodeOf(tool.wantedState(5).node).isVisible());
    EXPECT_FALSE(sceneNodeOf(tool.cRelativeCageNode.node).isVisible());
    core::test::TestPad pad{"First Pad"};
    unidevice::Property* input = instanceOf(tool).getProperty(stateName(4));
    input->deadzone = 0;
    input->bindControl(&pad.axis);
    pad.axis.setValue(1);
    core().prepare({&instanceOf(tool)}, 0);
    for (int frame = 1; frame <= 5; ++frame) {
        core().tick(frame * step);
    }
    core().finish(5 * step);
    ASSERT_EQ(tool.aniWantedState.getKeys().size(), 1u);
    EXPECT_EQ(tool.aniWantedState.getKeys()[0].value, 4);
    EXPECT_EQ(tool.anqTransStateMem.getKeys().size(), 5u);
    EXPECT_EQ(tool.wantedState(4).getFOV(5 * step), 0);
    EXPECT_EQ(adaptor().lentViews, 0);
    EXPECT_EQ(adaptor().lentNodes, 0);
}

// Choosing a state the host never made leaves the current camera where it stands, lens and all,
// rather than sending it to the cage's origin with a field of view of 0.
TEST_F(MultiStateCamToolTest, AChosenStateTheHostDidNotMakeHoldsTheCameraStill) {
    adaptor().refusedNodes = {"04WantedState"};
    CMultiStateCamObject& tool = createMultiStateCam();
    adaptor().refusedNodes.clear();
    ScriptedNode& current = sceneNodeOf(tool.cCurrentStateNode.node);
    current.fov = 45;
    current.targetDistance = 10;
    core::test::TestPad pad{"First Pad"};
    unidevice::Property* input = instanceOf(tool).getProperty(stateName(4));
    input->deadzone = 0;
    input->bindControl(&pad.axis);
    pad.axis.setValue(1);
    core().prepare({&instanceOf(tool)}, 0);
    const Vector3 start = tool.cCurrentStateNode.mCurrentTransform.getTranslation();
    for (int frame = 1; frame <= 5; ++frame) {
        core().tick(frame * step);
        EXPECT_EQ(tool.cCurrentStateNode.mCurrentTransform.getTranslation(), start) << "frame " << frame;
        EXPECT_EQ(current.fov, 45) << "frame " << frame;
        EXPECT_EQ(current.targetDistance, 10) << "frame " << frame;
    }
    core().finish(5 * step);
    EXPECT_EQ(tool.aniWantedState.getKeys()[0].value, 4);
}

// The current camera's lens (field of view 45, target distance 10) one updated frame after a take
// from 0 toward state 1's lens (60 and 30), as the case arranges the rig.
struct LensCase {
    std::string name;
    std::function<void(CMultiStateCamObject&)> arrange;
    double fov;
    double targetDistance;
};

// Moves a node under a camera of the scene with that field of view.
void hangUnderACamera(CNode* node, double fov) {
    auto* camera = new ScriptedNode(*core::test::ScriptedCoreEnvironment::adaptor, ScriptedNode::Kind::Camera,
                                    nullptr, "OtherCamera", nullptr);
    camera->fov = fov;
    static_cast<ScriptedNode*>(node)->setParent(camera);
}

void PrintTo(const LensCase& c, std::ostream* out) {
    *out << c.name;
}

class MultiStateCamLensTest : public MultiStateCamToolTest, public testing::WithParamInterface<LensCase> {};

TEST_P(MultiStateCamLensTest, FollowsTheChosenStatesLens) {
    CMultiStateCamObject& tool = createMultiStateCam();
    ScriptedNode& current = sceneNodeOf(tool.cCurrentStateNode.node);
    ScriptedNode& state = sceneNodeOf(tool.wantedState(1).node);
    current.fov = 45;
    current.targetDistance = 10;
    state.fov = 60;
    state.targetDistance = 30;
    GetParam().arrange(tool);
    core().prepare({&instanceOf(tool)}, 0);
    core().tick(step);
    EXPECT_EQ(current.fov, 45) << "a frame at one step keys in place";
    core().tick(2 * step);
    core().finish(2 * step);
    EXPECT_NEAR(current.fov, GetParam().fov, 1e-9);
    EXPECT_NEAR(current.targetDistance, GetParam().targetDistance, 1e-9);
    EXPECT_EQ(adaptor().lentViews, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lens, MultiStateCamLensTest,
    testing::Values(LensCase{"DefaultsCoverTheSameShareOfBoth", [](CMultiStateCamObject&) {},
                             45 + 15 * coveredAtDefaults, 10 + 20 * coveredAtDefaults},
                    LensCase{"FovRateLimitHoldsAJumpingFactor",
                             [](CMultiStateCamObject& tool) {
                                 tool.cCurrentStateNode.dMaxFov = 18;
                                 tool.cCurrentStateNode.dFovRespFactor = 5;
                             },
                             45.72, 10 + 20 * coveredAtDefaults},
                    LensCase{"FactorsPushedBelowZeroJumpInsteadOfDiverging",
                             [](CMultiStateCamObject& tool) {
                                 tool.cCurrentStateNode.dFovRespFactor = -1;
                                 tool.cCurrentStateNode.dTDistRespFactor = -1;
                             },
                             60, 30},
                    LensCase{"StateSettingsCountWithoutTheSimplifiedOnes",
                             [](CMultiStateCamObject& tool) {
                                 tool.cCurrentStateNode.bSimplifiedSettings = false;
                                 tool.wantedState(1).dFovRespFactor = 0;
                             },
                             60, 10 + 20 * coveredAtDefaults},
                    // The lens is the camera's own view and is written whether or not its transform can be.
                    LensCase{"WithoutATransformSnapshotTheLensStillFollows",
                             [](CMultiStateCamObject& tool) {
                                 static_cast<ScriptedNode*>(tool.cCurrentStateNode.node)->lendsSnapshots =
                                     false;
                             },
                             45 + 15 * coveredAtDefaults, 10 + 20 * coveredAtDefaults},
                    LensCase{
                        "StateUnderAnotherCameraTakesThatCamerasFieldOfView",
                        [](CMultiStateCamObject& tool) { hangUnderACamera(tool.wantedState(1).node, 20); },
                        45 - 25 * coveredAtDefaults, 10 + 20 * coveredAtDefaults}),
    CaseName());

// A take starting at t follows on from the current camera's transform one step before t.
TEST_F(MultiStateCamToolTest, ATakeStartsFromTheCurrentCamerasTransformAStepBefore) {
    CMultiStateCamObject& tool = createMultiStateCam();
    ScriptedNode& current = sceneNodeOf(tool.cCurrentStateNode.node);
    const double start = 10 * step;
    current.keyed = true;
    current.keys = {{start - step, placedAt(Vector3(1, 2, 3))}, {start, placedAt(Vector3(7, 7, 7))}};
    core().prepare({&instanceOf(tool)}, start);
    EXPECT_NEAR((tool.cCurrentStateNode.mCurrentTransform.getTranslation() - Vector3(1, 2, 3)).getLength(), 0,
                1e-12);
    core().finish(start);
}

} // namespace
} // namespace kiv::mrl::addon::test
