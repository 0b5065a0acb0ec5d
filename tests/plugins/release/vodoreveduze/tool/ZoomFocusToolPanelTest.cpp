#include "ZoomFocusToolFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

class ZoomFocusToolPanelTest : public ZoomFocusToolTest {
protected:
    // The undo list starts empty, without the tool's creation.
    ZoomFocusToolPanelTest() : tool(createZoomFocus()), panel(instanceOf(tool)) {
        adaptor().flushUndoBuffer();
    }

    // The visibility of the camera and of the two targets and the marker.
    std::vector<bool> visibility() const {
        return {cameraOf(tool).isVisible(), firstTargetOf(tool).isVisible(), secondTargetOf(tool).isVisible(),
                markerOf(tool).isVisible()};
    }

    CVodoRevedUzeObject& tool;
    ShownPanel panel;
};

struct VisibilityCase {
    std::string label;
    bool CVodoRevedUzeObject::*flag;
    // What a click that ticks the box leaves visible.
    std::vector<bool> ticked;
};

// The box changes the nodes as one undo step; undo shows the opposite of the box, which stays as
// the user left it, and redo what the box says.
TEST_F(ZoomFocusToolPanelTest, TheVisibilityBoxesAreUndoableStepsThatLeaveTheBoxAlone) {
    const std::vector<bool> all = {true, true, true, true};
    const std::vector<VisibilityCase> cases = {
        {"Hide Helpers", &CVodoRevedUzeObject::bHideHelpers, {true, false, false, false}},
        {"Hide Camera", &CVodoRevedUzeObject::bHideCamera, {false, true, true, true}}};
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The camera's box starts ticked: the first click clears it and shows the camera.
        if (tool.*c.flag) {
            panel.click(c.label);
        }
        adaptor().flushUndoBuffer();
        panel.click(c.label);
        EXPECT_TRUE(tool.*c.flag);
        EXPECT_EQ(visibility(), c.ticked);
        EXPECT_EQ(undoLabels(), std::vector<std::string>{c.label});
        ASSERT_EQ(adaptor().undoList[0].records.size(), 1u);

        adaptor().undo();
        EXPECT_TRUE(tool.*c.flag);
        EXPECT_EQ(visibility(), all);
        adaptor().redo();
        EXPECT_EQ(visibility(), c.ticked);

        panel.click(c.label);
        EXPECT_FALSE(tool.*c.flag);
        EXPECT_EQ(visibility(), all);
        adaptor().undo();
        EXPECT_EQ(visibility(), c.ticked);
        adaptor().redo();
        EXPECT_EQ(visibility(), all);
    }
}

// The other elements only store their value, for the next frame; replays of anything but the
// visibility boxes do nothing.
TEST_F(ZoomFocusToolPanelTest, OtherElementsStoreTheirValueAndChangeNothingElse) {
    panel.type("Maximum FOV", "90");
    panel.type("Zoom Speed", "0.5");
    panel.click("Use spherical focal surface");
    panel.click("Focal Position Keep Binary State");
    panel.click("Hide Helpers During Recording");
    for (const char* replay : {"REALUNDOMaximum FOV", "REALREDOHide Helpers During Recording", "REALUNDO"}) {
        tool.onEvent(replay);
    }

    EXPECT_EQ(tool.cCameraNode.maxFOV, 90);
    EXPECT_EQ(tool.cVodoRevedUze.cDILpcInput[CVodoRevedUze::ZOOM].fChangeLimit, 0.5);
    EXPECT_TRUE(tool.cCameraNode.bUseSphericalFocus);
    EXPECT_TRUE(tool.cVodoRevedUze.cDILpcInput[CVodoRevedUze::FOCAL_POSITION].bIsTrinaryStateValue);
    EXPECT_TRUE(tool.bHideHelpersDuringRecording);
    EXPECT_EQ(visibility(), (std::vector<bool>{true, true, true, true}));
    EXPECT_TRUE(undoLabels().empty());
}

TEST_F(ZoomFocusToolPanelTest, MovingTheTimeSliderShowsTheFieldOfViewLastWritten) {
    tool.cCameraNode.dCurrentFOV = 33.25;
    core().onTimeChange(1);
    EXPECT_DOUBLE_EQ(panel.shown("Current FOV"), 33.25);
}

} // namespace
} // namespace kiv::mrl::addon::test
