#include "ToolSceneTest.h"

#include "MathNear.h"
#include "ScenePoses.h"

#include "utility/zozudovoz/CZozuDoVozObject.h"

#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using Quat = util::Quat<double>;
using util::test::near;

class LookAtToolPanelTest : public ToolSceneTest {
protected:
    // The undo list starts empty, without the tool's creation.
    LookAtToolPanelTest() : tool(create<CZozuDoVozObject>("ZozuDoVoz")), panel(instanceOf(tool)) {
        adaptor().flushUndoBuffer();
        adaptor().calls.clear();
    }

    ScriptedNode& camera() { return sceneNodeOf(tool.cZozuDoVozNode.node); }
    ScriptedNode& target() { return sceneNodeOf(tool.cTargetNode.node); }
    bool redrawn() const {
        const auto& calls = adaptor().calls;
        return std::find(calls.begin(), calls.end(), "updateFrame") != calls.end();
    }

    CZozuDoVozObject& tool;
    ShownPanel panel;
};

// The scene at time 0 is what the button works on, whatever the current time: the camera's key at
// 0 is aimed and focused, the one at the current time untouched. The press is one undo step without
// a record of the tool's own.
TEST_F(LookAtToolPanelTest, InitializeAimsTheCameraAtTimeZeroWhateverTheCurrentTime) {
    camera().keyed = true;
    camera().keys = {{0, placedAt({6, 8, 0})}, {5, placedAt({-3, 0, 4})}};
    target().keyed = true;
    target().keys = {{0, placedAt({0, 8, 0})}, {5, placedAt({9, 9, 9})}};
    adaptor().time = 5;

    panel.click("Initialize");

    const Matrix atStart = camera().getTransform(0);
    EXPECT_TRUE(near(atStart.getAxis(2), {1, 0, 0}));
    EXPECT_TRUE(near(atStart.getAxis(1), {0, 1, 0}));
    EXPECT_TRUE(near(atStart.getAxis(0), {0, 0, -1}));
    EXPECT_EQ(atStart.getTranslation(), Vector3(6, 8, 0));
    EXPECT_EQ(camera().getTransform(5), placedAt({-3, 0, 4}));
    EXPECT_EQ(camera().targetDistanceKeys, (std::vector<std::pair<double, double>>{{0, 6}}));
    EXPECT_EQ(tool.cZozuDoVozNode.cameraScale, Vector3(1, 1, 1));
    EXPECT_TRUE(redrawn());
    EXPECT_EQ(undoLabels(), std::vector<std::string>{"Initialize"});
    EXPECT_TRUE(adaptor().undoList[0].records.empty());
}

// Replays reach "Initialize" never, and other labels do nothing and draw nothing.
TEST_F(LookAtToolPanelTest, ReplaysOfInitializeAndUnknownLabelsDoNothing) {
    camera().transform = placedAt({4, 3, 0});
    for (const char* text : {"REALUNDOInitialize", "REALREDOInitialize", "Hide Helpers During Recording",
                             "REALUNDO", "Something"}) {
        tool.onEvent(text);
    }
    EXPECT_EQ(camera().transform, placedAt({4, 3, 0}));
    EXPECT_EQ(camera().targetDistance, 10);
    EXPECT_TRUE(camera().isVisible() && target().isVisible());
    EXPECT_FALSE(redrawn());
}

struct VisibilityCase {
    std::string label;
    bool CTargetCameraObject::*flag;
    bool cameraHidden;
};

// The box changes the node as one undo step; undo shows the opposite of the box, which stays as
// the user left it, and redo what the box says. "Hide Helpers" never hides the camera.
TEST_F(LookAtToolPanelTest, TheVisibilityBoxesAreUndoableStepsThatLeaveTheBoxAlone) {
    for (const VisibilityCase& c : {VisibilityCase{"Hide Helpers", &CTargetCameraObject::bHideHelpers, false},
                                    VisibilityCase{"Hide Camera", &CTargetCameraObject::bHideCamera, true}}) {
        SCOPED_TRACE(c.label);
        ScriptedNode& hidden = c.cameraHidden ? camera() : target();
        ScriptedNode& other = c.cameraHidden ? target() : camera();
        adaptor().flushUndoBuffer();
        panel.click(c.label);
        EXPECT_TRUE(tool.*c.flag);
        EXPECT_FALSE(hidden.isVisible());
        EXPECT_TRUE(other.isVisible());
        EXPECT_EQ(undoLabels(), std::vector<std::string>{c.label});
        ASSERT_EQ(adaptor().undoList[0].records.size(), 1u);

        adaptor().undo();
        EXPECT_TRUE(tool.*c.flag);
        EXPECT_TRUE(hidden.isVisible());
        adaptor().redo();
        EXPECT_FALSE(hidden.isVisible());

        panel.click(c.label);
        EXPECT_FALSE(tool.*c.flag);
        EXPECT_TRUE(hidden.isVisible());
        adaptor().undo();
        EXPECT_FALSE(hidden.isVisible());
        adaptor().redo();
        EXPECT_TRUE(hidden.isVisible());
    }
}

TEST_F(LookAtToolPanelTest, HideHelpersDuringRecordingOnlyStoresItsValue) {
    panel.click("Hide Helpers During Recording");
    EXPECT_TRUE(tool.bHideHelpersDuringRecording);
    EXPECT_TRUE(target().isVisible());
    EXPECT_TRUE(undoLabels().empty()) << "a box without a callback opens no undo step";
}

using LookAtToolSaveTest = ToolSceneTest;

// The record is the three boxes in the order "Hide Helpers During Recording", "Hide Helpers",
// "Hide Camera"; a reopened scene binds the same nodes.
TEST_F(LookAtToolSaveTest, AReopenedSceneRestoresTheBoxesFromTheThreeByteRecord) {
    create<CZozuDoVozObject>("ZozuDoVoz").bHideCamera = true;
    util::xml::Element state = saveState();
    EXPECT_EQ(saveDataOf(state, "ZozuDoVoz_01"), (Bytes{0, 0, 1}));
    setSaveData(state, "ZozuDoVoz_01", {1, 0, 1});
    closeScene();

    addState(state);

    auto* restored = find<CZozuDoVozObject>("ZozuDoVoz_01");
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->bHideHelpersDuringRecording);
    EXPECT_FALSE(restored->bHideHelpers);
    EXPECT_TRUE(restored->bHideCamera);
    EXPECT_EQ(restored->cZozuDoVozNode.node, sceneNode("ZozuDoVoz_01_ZozuDoVoz"));
    EXPECT_EQ(restored->cTargetNode.node, sceneNode("ZozuDoVoz_01_TargetMesh"));
    EXPECT_TRUE(sceneNode("ZozuDoVoz_01_TargetMesh")->skipsAnimation);
    util::xml::Element again = saveState();
    EXPECT_EQ(saveDataOf(again, "ZozuDoVoz_01"), (Bytes{1, 0, 1}));
}

struct RefusedCase {
    const char* name;
    Bytes record;
    const char* missingNode;
};

class RefusedLookAt : public LookAtToolSaveTest, public testing::WithParamInterface<RefusedCase> {};

// The damaged tool is reported once by name and not restored; its nodes stay in the scene, and the
// other tool loads.
TEST_P(RefusedLookAt, IsReportedOnceAndLeavesTheNodesAndTheOtherTool) {
    create<CZozuDoVozObject>("ZozuDoVoz");
    create<CZozuDoVozObject>("ZozuDoVoz");
    util::xml::Element state = saveState();
    setSaveData(state, "ZozuDoVoz_01", GetParam().record);
    closeScene();
    if (GetParam().missingNode) {
        sceneNode(GetParam().missingNode)->deleteMe(false);
    }

    const std::vector<std::string> told = addStateTellingUser(state);

    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("ZozuDoVoz_01"), std::string::npos) << told[0];
    EXPECT_EQ(find<CZozuDoVozObject>("ZozuDoVoz_01"), nullptr);
    EXPECT_NE(find<CZozuDoVozObject>("ZozuDoVoz_02"), nullptr);
    for (const char* node : {"ZozuDoVoz_01_ZozuDoVoz", "ZozuDoVoz_01_TargetMesh"}) {
        if (ScriptedNode* kept = sceneNode(node)) {
            EXPECT_EQ(kept->getOwner(), nullptr) << node;
        } else {
            EXPECT_STREQ(node, GetParam().missingNode);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LookAtToolSaveTest, RefusedLookAt,
                         testing::Values(RefusedCase{"TwoBytes", {1, 0}, nullptr},
                                         RefusedCase{"FourBytes", {1, 0, 1, 0}, nullptr},
                                         RefusedCase{"NoCamera", {0, 0, 0}, "ZozuDoVoz_01_ZozuDoVoz"},
                                         RefusedCase{"NoTarget", {0, 0, 0}, "ZozuDoVoz_01_TargetMesh"}),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

} // namespace
} // namespace kiv::mrl::addon::test
