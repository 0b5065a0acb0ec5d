/*
 * Drives the observer tool through its shown panel and checks what each element does to the tool's
 * values, to the camera and figure nodes and to the undo list. The fixture creates a tool, shows
 * its panel and then empties the undo list, so the labels read later come from the test's own
 * typing and clicking. Tests enter values by element label and read the results from the tool's
 * members and the two nodes.
 */
#include "ObserverToolFixture.h"

#include "MathNear.h"
#include "ScenePoses.h"

#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::test::near;
using Quat = util::Quat<double>;

class ObserverToolPanelTest : public ObserverToolTest {
protected:
    // The undo list starts empty, without the tool's creation.
    ObserverToolPanelTest() : tool(createObserver()), panel(instanceOf(tool)) { adaptor().flushUndoBuffer(); }

    // Must stay declared before the panel: members are initialised in this order, and the panel is
    // built from the tool.
    CZodorazoRivObject& tool;
    ShownPanel panel;
};

TEST_F(ObserverToolPanelTest, RelativeScaleTwoScalesTheCameraAndPutsTheFigureThreeUnitsToItsRight) {
    panel.type("Relative Scale", "2");

    EXPECT_EQ(tool.cZodorazoRiv.cRelativeScale.value, 2);
    EXPECT_EQ(cameraOf(tool).transform, pose(Quat(), 2, Vector3()));
    // The figure hangs below the camera at (1.5, 0, 0.2), so a camera scale of 2 puts it at (3, 0,
    // 0.4) in the world.
    EXPECT_TRUE(near(figureOf(tool).getWorldTransform().getTranslation(), Vector3(3, 0, 0.4)));
    EXPECT_EQ(figureOf(tool).getWorldTransform().getScaleVector(), Vector3(2, 2, 2));
    EXPECT_EQ(undoLabels(), std::vector<std::string>{"Relative Scale"});
}

// Each axis keeps its direction and the camera its place; an axis of length 0 is scaled as it is.
TEST_F(ObserverToolPanelTest, RelativeScaleKeepsTheCamerasTurnAndPlace) {
    const Quat turn = Quat::fromAxisAngle(Vector3(0.6, 0, 0.8), 1.2);
    cameraOf(tool).transform = pose(turn, 0.5, Vector3(4, 5, 6));
    panel.type("Relative Scale", "3");
    // The typed scale replaces the old one instead of multiplying it: 0.5 becomes 3, not 1.5.
    EXPECT_TRUE(near(cameraOf(tool).transform, pose(turn, 3, Vector3(4, 5, 6))));

    Matrix flat;
    flat.setAxis(1, Vector3());
    cameraOf(tool).transform = flat;
    panel.type("Relative Scale", "1.5");
    EXPECT_EQ(cameraOf(tool).transform.getScaleVector(), Vector3(1.5, 0, 1.5));
}

TEST_F(ObserverToolPanelTest, MovingTheTimeSliderReadsTheScaleBackFromTheCamera) {
    // The node is changed directly, so the panel hears nothing of it until the time changes.
    cameraOf(tool).transform = pose(Quat::fromAxisAngle(Vector3(0, 1, 0), 0.3), 4, Vector3(1, 2, 3));
    core().onTimeChange(2);
    EXPECT_DOUBLE_EQ(tool.cZodorazoRiv.cRelativeScale.value, 4);
    EXPECT_DOUBLE_EQ(panel.shown("Relative Scale"), 4);
}

TEST_F(ObserverToolPanelTest, TheVisibilityBoxesAreUndoableStepsThatLeaveTheBoxAlone) {
    expectUndoableVisibilityBox(panel, "Hide Helpers", tool.bHideHelpers, figureOf(tool), cameraOf(tool));
    expectUndoableVisibilityBox(panel, "Hide Camera", tool.bHideCamera, cameraOf(tool), figureOf(tool));
}

// Only the boxes and "Relative Scale" act; the other notifying spinners only store their value,
// and replays of anything but the boxes do nothing.
TEST_F(ObserverToolPanelTest, OtherElementsStoreTheirValueAndChangeNothingElse) {
    const Matrix camera = pose(Quat::fromAxisAngle(Vector3(1, 0, 0), 0.4), 1, Vector3(0, 1, 2));
    cameraOf(tool).transform = camera;
    panel.type("Walk Cycle Frequency", "2.5");
    panel.type("Field Of View", "60");
    // A click toggles: roll starts off and ends on, while the hiding during recording starts on
    // and ends off.
    panel.click("Allow Roll");
    panel.click("Hide Helpers During Recording");
    for (const char* replay :
         {"REALUNDORelative Scale", "REALREDORelative Scale", "REALUNDOAllow Roll", "REALUNDO"}) {
        tool.onEvent(replay);
    }

    EXPECT_EQ(tool.cZodorazoRiv.cWalkCycleFrequency.value, 2.5);
    EXPECT_EQ(tool.cLens.dFieldOfView, 60);
    EXPECT_TRUE(tool.cZodorazoRiv.cAllowRoll.value);
    EXPECT_FALSE(tool.bHideHelpersDuringRecording);
    EXPECT_EQ(cameraOf(tool).transform, camera);
    EXPECT_TRUE(cameraOf(tool).isVisible() && figureOf(tool).isVisible());
    // Four elements were touched, yet the list holds a single step, and that step carries no
    // records.
    EXPECT_EQ(undoLabels(), std::vector<std::string>{"Walk Cycle Frequency"});
    EXPECT_TRUE(adaptor().undoList[0].records.empty());
}

} // namespace
} // namespace kiv::mrl::addon::test
