#include "CrawlerToolFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

class CrawlerToolEventsTest : public CrawlerToolTest {
protected:
    // The undo list starts empty, without the tool's creation.
    CrawlerToolEventsTest() : crawler(createCrawler()) { adaptor().flushUndoBuffer(); }

    // No action of the tool has reached the undo list.
    static void expectNoUndoRecord() {
        for (const ScriptedAdaptor::UndoEntry& entry : adaptor().undoList) {
            EXPECT_TRUE(entry.records.empty()) << entry.label;
        }
    }

    static ScriptedNode& addHelper(const std::string& name) {
        return *new ScriptedNode(adaptor(), ScriptedNode::Kind::Helper, nullptr, name, nullptr);
    }

    CCrawlerObject& crawler;
};

TEST_F(CrawlerToolEventsTest, ReInitializeMarksTheNextStartAsFreshWithoutAnUndoRecord) {
    crawler.bFirstFrame = false;
    ShownPanel panel(instanceOf(crawler));
    panel.click("Re-Initialize Crawler Attributes");
    EXPECT_TRUE(crawler.bFirstFrame);
    expectNoUndoRecord();
}

// The cameras' boxes start ticked; they are cleared first, as a user finds them after showing the
// cameras.
TEST_F(CrawlerToolEventsTest, TheVisibilityBoxesAreUndoableStepsThatLeaveTheBoxAlone) {
    ScriptedNode& body = addTransform("CrawlerBody");
    ScriptedNode& target = addTransform("Target");
    ScriptedNode& follow = addTransform("FollowCam");
    ScriptedNode& driver = addTransform("DriverCam");
    ScriptedNode& topView = addTransform("TopViewCam");
    crawler.cCrawlerBodyNode.node = &body;
    crawler.cTargetNode.node = &target;
    crawler.cFollowCamNode.node = &follow;
    crawler.cDriverCamNode.node = &driver;
    crawler.cTopViewCamNode.node = &topView;
    crawler.bHideFollowCam = crawler.bHideDriverCam = crawler.bHideTopViewCam = false;
    ShownPanel panel(instanceOf(crawler));

    expectUndoableVisibilityBox(panel, "Hide Helpers", crawler.bHideHelpers, body, follow);
    EXPECT_TRUE(target.isVisible());
    panel.click("Hide Helpers");
    EXPECT_FALSE(target.isVisible());
    EXPECT_TRUE(follow.isVisible() && driver.isVisible() && topView.isVisible());
    panel.click("Hide Helpers");

    expectUndoableVisibilityBox(panel, "Hide Follow Camera", crawler.bHideFollowCam, follow, body);
    expectUndoableVisibilityBox(panel, "Hide Driver Camera", crawler.bHideDriverCam, driver, follow);
    expectUndoableVisibilityBox(panel, "Hide TopView Camera", crawler.bHideTopViewCam, topView, driver);
}

// No control raises it, but the event draws the helpers as its field says, as one undo step; undo
// draws the opposite, redo the field's state again. The cameras are no helpers.
TEST_F(CrawlerToolEventsTest, WireframeModeIsAnUndoableStepOverTheHelpers) {
    ScriptedNode& gravity = addHelper("GravityDirection");
    ScriptedNode& force = addHelper("ExternalForce");
    ScriptedNode& follow = addHelper("FollowCam");
    crawler.cGravityDirectionNode.node = &gravity;
    crawler.cExternalForceNode.node = &force;
    crawler.cFollowCamNode.node = &follow;
    crawler.bWireframeMode = true;
    adaptor().beginUndo("Wireframe Mode");
    crawler.onEvent("Wireframe Mode");
    adaptor().acceptUndo();
    EXPECT_TRUE(gravity.wireframe && force.wireframe);
    EXPECT_FALSE(follow.wireframe);
    ASSERT_EQ(adaptor().undoList.size(), 1u);
    EXPECT_EQ(adaptor().undoList[0].records.size(), 1u);

    adaptor().undo();
    EXPECT_FALSE(gravity.wireframe || force.wireframe);
    adaptor().redo();
    EXPECT_TRUE(gravity.wireframe && force.wireframe);
    EXPECT_TRUE(crawler.bWireframeMode);
}

// Both boxes report to the tool, which does nothing with them: the field changes, nothing else.
TEST_F(CrawlerToolEventsTest, SeamlessTransitionsAndFixedWheelCentresChangeOnlyTheirField) {
    ScriptedNode& body = addTransform("CrawlerBody");
    crawler.cCrawlerBodyNode.node = &body;
    crawler.bFirstFrame = false;
    ShownPanel panel(instanceOf(crawler));
    panel.click("Enable Seamless Transitions");
    panel.click("Fixate Wheel Center Nodes");
    EXPECT_FALSE(crawler.bSaveDynamicData);
    EXPECT_TRUE(crawler.bFixateWheelCenterNodes);
    EXPECT_FALSE(crawler.bFirstFrame);
    EXPECT_TRUE(body.isVisible());
    expectNoUndoRecord();
}

// "Autonomous Mode" shares its label with its group, where the panel finds the group first; that
// box's missing callback is checked with the panel's elements.
TEST_F(CrawlerToolEventsTest, BoxesWithoutCallbackOnlyChangeTheirMember) {
    ShownPanel panel(instanceOf(crawler));
    const struct {
        const char* label;
        bool& member;
    } boxes[] = {{"Hide Helpers During Recording", crawler.bHideHelpersDuringRecording},
                 {"Align WheelCenterMesh to ground incline", crawler.bAlignWheelCenterToGroundNormal}};
    for (const auto& box : boxes) {
        const bool before = box.member;
        panel.click(box.label);
        EXPECT_NE(box.member, before) << box.label;
    }
    expectNoUndoRecord();
    EXPECT_TRUE(crawler.bFirstFrame);
}

// Replays and labels that name no action, with and without a prefix, change nothing.
TEST_F(CrawlerToolEventsTest, UnknownLabelsAndTheirReplaysChangeNothing) {
    ScriptedNode& follow = addTransform("FollowCam");
    crawler.cFollowCamNode.node = &follow;
    crawler.bFirstFrame = false;
    for (const char* text :
         {"REALUNDOStiffness", "REALREDOStiffness", "Stiffness", "REALUNDO", "REALUNDOTank",
          "REALUNDORe-Initialize Crawler Attributes", "REALREDORe-Initialize Crawler Attributes", "Nothing",
          "hide follow camera", ""}) {
        crawler.onEvent(text);
    }
    EXPECT_FALSE(crawler.bFirstFrame);
    EXPECT_TRUE(crawler.bHideFollowCam);
    EXPECT_TRUE(follow.isVisible());
    EXPECT_TRUE(adaptor().undoList.empty());
}

} // namespace
} // namespace kiv::mrl::addon::test
