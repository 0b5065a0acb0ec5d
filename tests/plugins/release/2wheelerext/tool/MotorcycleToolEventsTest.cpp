#include "MotorcycleToolFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

class MotorcycleToolEventsTest : public MotorcycleToolTest {
protected:
    // The undo list starts empty, without the tool's creation.
    MotorcycleToolEventsTest() : bike(createMotorcycle()) { adaptor().flushUndoBuffer(); }

    // No action of the tool has reached the undo list.
    static void expectNoUndoRecord() {
        for (const ScriptedAdaptor::UndoEntry& entry : adaptor().undoList) {
            EXPECT_TRUE(entry.records.empty()) << entry.label;
        }
    }

    CMotorcycleCamObject& bike;
};

TEST_F(MotorcycleToolEventsTest, ReInitVehicleAttribsMarksTheNextStartAsFreshWithoutAnUndoRecord) {
    bike.bFirstTime = false;
    ShownPanel panel(instanceOf(bike));
    panel.click("Re-Init vehicle Attribs");
    EXPECT_TRUE(bike.bFirstTime);
    expectNoUndoRecord();
}

// The spinner offers no more than 1.5; showing the panel leaves the right angle in place.
TEST_F(MotorcycleToolEventsTest, TheFreshPitchLimitHoldsARightAngleAboveItsSpinner) {
    ShownPanel panel(instanceOf(bike));
    EXPECT_EQ(panel.shown("Maximum Pitch Angle"), 1.5);
    EXPECT_EQ(bike.cMotorcycleCam.dMaximumForwardTiltAngle, 1.5707963267948966);
}

// The cameras' boxes start ticked; they are cleared first, as a user finds them after showing the
// cameras.
TEST_F(MotorcycleToolEventsTest, TheVisibilityBoxesAreUndoableStepsThatLeaveTheBoxAlone) {
    ScriptedNode& body = addTransform("BodyMesh");
    ScriptedNode& target = addTransform("TargetMesh");
    ScriptedNode& follow = addTransform("FollowCam");
    ScriptedNode& driver = addTransform("DriverCam");
    ScriptedNode& topView = addTransform("TopViewCam");
    bike.cMotorcycleBodyNode.pcNode = &body;
    bike.cTargetNode.pcNode = &target;
    bike.cFollowCamNode.pcNode = &follow;
    bike.cDriverCamNode.pcNode = &driver;
    bike.cTopViewCamNode.pcNode = &topView;
    bike.bHideFollowCam = bike.bHideDriverCam = bike.bHideTopViewCam = false;
    ShownPanel panel(instanceOf(bike));

    expectUndoableVisibilityBox(panel, "Hide Helpers", bike.bHideHelpers, body, follow);
    EXPECT_TRUE(target.isVisible());
    panel.click("Hide Helpers");
    EXPECT_FALSE(target.isVisible());
    EXPECT_TRUE(follow.isVisible() && driver.isVisible() && topView.isVisible());
    panel.click("Hide Helpers");

    expectUndoableVisibilityBox(panel, "Hide Follow Camera", bike.bHideFollowCam, follow, body);
    expectUndoableVisibilityBox(panel, "Hide Driver Camera", bike.bHideDriverCam, driver, follow);
    expectUndoableVisibilityBox(panel, "Hide TopView Camera", bike.bHideTopViewCam, topView, driver);
}

// "Autonomous Mode" shares its label with its group, where the panel finds the group first; that
// box's missing callback is checked with the panel's elements.
TEST_F(MotorcycleToolEventsTest, BoxesWithoutCallbackOnlyChangeTheirMember) {
    ShownPanel panel(instanceOf(bike));
    const struct {
        const char* label;
        bool& member;
    } boxes[] = {{"Hide Helpers During Recording", bike.bHideHelpersDuringRecording},
                 {"Enable Jumping", bike.cMotorcycleCam.bJumpingOn},
                 {"Align WheelCenterMesh to ground incline", bike.bAlignWheelCenterToGroundNormal},
                 {"Cast Rays at Wheel Edges", bike.bAddRaysAtWheelEdges}};
    for (const auto& box : boxes) {
        const bool before = box.member;
        panel.click(box.label);
        EXPECT_NE(box.member, before) << box.label;
    }
    expectNoUndoRecord();
    EXPECT_TRUE(bike.bFirstTime);
}

// Replays and labels that name no action, with and without a prefix, change nothing.
TEST_F(MotorcycleToolEventsTest, UnknownLabelsAndTheirReplaysChangeNothing) {
    ScriptedNode& follow = addTransform("FollowCam");
    bike.cFollowCamNode.pcNode = &follow;
    bike.bFirstTime = false;
    for (const char* text : {"REALUNDOFront Stiffness", "REALREDOFront Stiffness", "Front Stiffness",
                             "REALUNDO", "REALUNDORe-Init vehicle Attribs", "REALREDORe-Init vehicle Attribs",
                             "Nothing", "hide follow camera", ""}) {
        bike.onEvent(text);
    }
    EXPECT_FALSE(bike.bFirstTime);
    EXPECT_TRUE(bike.bHideFollowCam);
    EXPECT_TRUE(follow.isVisible());
    EXPECT_TRUE(adaptor().undoList.empty());
}

} // namespace
} // namespace kiv::mrl::addon::test
