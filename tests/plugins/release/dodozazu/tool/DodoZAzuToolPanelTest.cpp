#include "DodoZAzuToolFixture.h"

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

class DodoZAzuToolPanelTest : public DodoZAzuToolTest {
protected:
    // The undo list starts empty, without the tool's creation.
    DodoZAzuToolPanelTest() : tool(createDodoZAzu()), panel(instanceOf(tool)) { adaptor().flushUndoBuffer(); }

    CDodoZAzuObject& tool;
    ShownPanel panel;
};

// The camera's three axes get the length of the scale as one undo step, keeping their directions
// and the camera's place; the time slider reads the scale back from the camera.
TEST_F(DodoZAzuToolPanelTest, RelativeScaleRescalesTheCameraAndTheTimeSliderReadsItBack) {
    const Quat turn = Quat::fromAxisAngle(Vector3(0.6, 0, 0.8), 1.2);
    cameraOf(tool).transform = pose(turn, Vector3(1, 1, 3), Vector3(4, 5, 6));

    panel.type("Relative Scale", "2");

    EXPECT_EQ(tool.cDodoZAzu.cRelativeScale.value, 2);
    EXPECT_TRUE(near(cameraOf(tool).transform, pose(turn, Vector3(2, 2, 2), Vector3(4, 5, 6))));
    EXPECT_TRUE(near(figureOf(tool).getWorldTransform().getTranslation(),
                     cameraOf(tool).transform * Vector3(1.5, 0, 0)));
    EXPECT_EQ(undoLabels(), std::vector<std::string>{"Relative Scale"});

    tool.cDodoZAzu.cRelativeScale.value = 5;
    core().onTimeChange(0);
    EXPECT_DOUBLE_EQ(tool.cDodoZAzu.cRelativeScale.value, 2);
    EXPECT_DOUBLE_EQ(panel.shown("Relative Scale"), 2);
}

TEST_F(DodoZAzuToolPanelTest, TheVisibilityBoxesAreUndoableStepsThatLeaveTheBoxAlone) {
    expectUndoableVisibilityBox(panel, "Hide Camera", tool.bHideCamera, cameraOf(tool), figureOf(tool));
    expectUndoableVisibilityBox(panel, "Hide Helpers", tool.bHideHelpers, figureOf(tool), cameraOf(tool));
}

// The other elements only store their value; replays of anything but the boxes do nothing.
TEST_F(DodoZAzuToolPanelTest, OtherElementsStoreTheirValueAndChangeNothingElse) {
    const Matrix camera =
        pose(Quat::fromAxisAngle(Vector3(1, 0, 0), 0.4), Vector3(1, 1, 1), Vector3(0, 1, 2));
    cameraOf(tool).transform = camera;
    panel.type("Field Of View", "60");
    panel.type("Brake All Maximum", "0.01");
    panel.click("Hide Helpers During Recording");
    for (const char* replay :
         {"REALUNDORelative Scale", "REALREDORelative Scale", "REALUNDO", "Allow Roll"}) {
        tool.onEvent(replay);
    }
    EXPECT_EQ(tool.cLens.dFieldOfView, 60);
    EXPECT_EQ(tool.cDodoZAzu.pcInput[CDodoZAzu::BRAKE_ALL].dMaximum, 0.01);
    EXPECT_FALSE(tool.bHideHelpersDuringRecording);
    EXPECT_EQ(cameraOf(tool).transform, camera);
    EXPECT_TRUE(cameraOf(tool).isVisible() && figureOf(tool).isVisible());
    EXPECT_TRUE(adaptor().undoList.empty());
}

} // namespace
} // namespace kiv::mrl::addon::test
