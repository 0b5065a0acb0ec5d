/*
 * Works the helicopter's panel and sends it event texts, then looks at the scene nodes, the tool's
 * flags and the undo list. Each test begins with a new helicopter, its panel on show and no undo
 * steps. Visibility belongs to the undoable scene, while the flags behind the boxes belong to the
 * tool, so the tests check the two separately after each undo and redo.
 */
#include "HelicopterToolFixture.h"

#include "common/RigMath.h"

#include "MathNear.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::test::near;
using Quat = util::Quat<double>;

class HelicopterToolEventsTest : public HelicopterToolTest {
protected:
    // The undo list starts empty, without the tool's creation.
    HelicopterToolEventsTest() : tool(createHelicopter()), panel(instanceOf(tool)) {
        adaptor().flushUndoBuffer();
    }

    // True only if all three nodes agree with the argument. With mixed visibility it is false for
    // both arguments, so neither expectation can pass by accident.
    bool helpersVisible(bool visible) {
        return bodyOf(tool).isVisible() == visible && mainRotorOf(tool).isVisible() == visible &&
               tailRotorOf(tool).isVisible() == visible;
    }

    // Must be declared before the panel, which is built from it.
    CHeliCamObject& tool;
    ShownPanel panel;
};

TEST_F(HelicopterToolEventsTest, HideHelpersHidesTheBodyAndBothRotorsAsOneUndoableStep) {
    panel.click("Hide Helpers");
    EXPECT_TRUE(tool.bHideHelpers);
    EXPECT_TRUE(helpersVisible(false));
    EXPECT_EQ(undoLabels(), std::vector<std::string>{"Hide Helpers"});

    adaptor().undo();
    EXPECT_TRUE(helpersVisible(true));
    // Undo brings the nodes back but leaves the flag set, so box and scene differ until the redo.
    EXPECT_TRUE(tool.bHideHelpers);
    adaptor().redo();
    EXPECT_TRUE(helpersVisible(false));
    EXPECT_TRUE(tool.bHideHelpers);
}

TEST_F(HelicopterToolEventsTest, TheCameraBoxesAreUndoableStepsThatLeaveTheBoxAlone) {
    // Both boxes start ticked: unticking shows the cameras.
    panel.click("Hide Cockpit Camera");
    panel.click("Hide Follow Camera");
    ASSERT_FALSE(tool.bHideCockpitCam || tool.bHideFollowCam);
    ASSERT_TRUE(cockpitCamOf(tool).isVisible() && followCamOf(tool).isVisible());
    expectUndoableVisibilityBox(panel, "Hide Cockpit Camera", tool.bHideCockpitCam, cockpitCamOf(tool),
                                followCamOf(tool));
    expectUndoableVisibilityBox(panel, "Hide Follow Camera", tool.bHideFollowCam, followCamOf(tool),
                                cockpitCamOf(tool));
}

// Only the undo records of an edit carry the label; the panel has no such box.
TEST_F(HelicopterToolEventsTest, WireframeReplaysShowTheStateOppositeToTheFlagOnUndo) {
    tool.onEvent("REALUNDOWireframe Mode");
    EXPECT_TRUE(bodyOf(tool).wireframe && mainRotorOf(tool).wireframe && tailRotorOf(tool).wireframe);
    // The flag stays false through both replays and is only read: undo shows its opposite,
    // wireframe on, and redo shows its own value, wireframe off.
    EXPECT_FALSE(tool.bWireframeMode);
    tool.onEvent("REALREDOWireframe Mode");
    EXPECT_FALSE(bodyOf(tool).wireframe || mainRotorOf(tool).wireframe || tailRotorOf(tool).wireframe);
    EXPECT_TRUE(undoLabels().empty());
}

TEST_F(HelicopterToolEventsTest, RelativeScaleRescalesTheBodyToTheRelativeScaleKeepingItsTurnAndPlace) {
    const Quat turn = Quat::fromAxisAngle(Vector3(0, 0.6, 0.8), 0.7);
    const Matrix scaled = scaledTurnedMoved(Vector3(2, 2, 2), turn, Vector3(1, 2, 3));
    bodyOf(tool).transform = scaled;
    tool.onEvent("Relative Scale");
    // The body was scaled by 2 and the relative scale is 1, so a factor of 0.5 is expected.
    // Multiplied on the right it acts along the body's own axes and leaves turn and place alone.
    EXPECT_TRUE(near(bodyOf(tool).transform, scaled * scaledBy(0.5), 1e-12));

    tool.cHeliCam.cRelativeScale.dValue = 3;
    Matrix flat;
    // An axis of length zero has no direction to stretch. It must stay zero while the other two
    // reach 3.
    flat.setAxis(1, Vector3());
    bodyOf(tool).transform = flat;
    tool.onEvent("Relative Scale");
    EXPECT_EQ(bodyOf(tool).transform.getScaleVector(), Vector3(3, 0, 3));
    EXPECT_TRUE(undoLabels().empty());
}

TEST_F(HelicopterToolEventsTest, OtherLabelsAndReplaysChangeNothing) {
    const Matrix body = bodyOf(tool).transform;
    panel.type("Main Rotor Rotation Speed", "120");
    panel.click("FollowCam w all directions");
    // Replay texts for labels without a replay of their own, an empty label and an unknown one.
    // The speed must stay at the 120 typed above.
    for (const char* text :
         {"REALUNDORelative Scale", "REALREDOMain Rotor Rotation Speed", "REALUNDO", "Nothing"}) {
        tool.onEvent(text);
    }
    EXPECT_EQ(tool.cHeliCam.dMainRotorSpeed, 120);
    EXPECT_FALSE(tool.bFollowCamAllDirections);
    EXPECT_EQ(bodyOf(tool).transform, body);
    EXPECT_TRUE(helpersVisible(true));
    // The box without the tool's callback leaves no step of its own.
    EXPECT_EQ(undoLabels(), std::vector<std::string>{"Main Rotor Rotation Speed"});
    for (const ScriptedAdaptor::UndoEntry& entry : adaptor().undoList) {
        // The typed speed leaves a labelled step, yet no scene records inside it.
        EXPECT_TRUE(entry.records.empty()) << entry.label;
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
