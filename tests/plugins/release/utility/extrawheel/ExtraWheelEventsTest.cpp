/*
 * Sends panel labels to an extra wheel and checks the helpers' visibility, the tool's flags, the
 * undo list and the number of redraws. The fixture empties the undo list and the call log after
 * creation, so the counts start at zero. A label carries no value, so a test sets the checkbox
 * member first and then sends the event. Undo and redo change what the scene shows but leave that
 * member as it was.
 */
#include "CaseName.h"
#include "ToolSceneTest.h"

#include "utility/extrawheel/CExtraWheelObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CExtraWheelObject;

// A new extra wheel whose creation has left the undo list.
class ExtraWheelEventsTest : public ToolSceneTest {
protected:
    ExtraWheelEventsTest() : wheel(create<Object>("ExtraWheel")) {
        adaptor().flushUndoBuffer();
        adaptor().calls.clear();
    }

    // Hides the base's function of the same name, so the call inside has to be qualified.
    void panelEvent(const std::string& label) { ToolSceneTest::panelEvent(wheel, label); }
    void expectHelpersVisible(bool visible) const {
        for (const Object::SceneNode* node : std::vector<const Object::SceneNode*>{
                 &wheel.cWheelNode, &wheel.cBumperNode, &wheel.cGravityDirectionNode}) {
            EXPECT_EQ(sceneNodeOf(node->node).isVisible(), visible) << node->name;
        }
    }

    Object& wheel;
};

TEST_F(ExtraWheelEventsTest, HideHelpersIsOneUndoRecordUndoShowsWithTheBoxTickedRedoHides) {
    // Afterwards the box stays ticked even while undo shows the helpers, so the flag alone does
    // not tell whether they are visible.
    wheel.bHideHelpers = true;
    panelEvent("Hide Helpers");
    ASSERT_EQ(adaptor().undoList.size(), 1u);
    EXPECT_EQ(adaptor().undoList[0].records.size(), 1u);
    expectHelpersVisible(false);
    adaptor().undo();
    expectHelpersVisible(true);
    EXPECT_TRUE(wheel.bHideHelpers);
    adaptor().redo();
    expectHelpersVisible(false);
    EXPECT_TRUE(wheel.bHideHelpers);
    // One redraw each for the event, the undo and the redo.
    EXPECT_EQ(updatedFrames(), 3);
}

TEST_F(ExtraWheelEventsTest, UntickingHideHelpersShowsThemAndItsUndoHidesThem) {
    // Hides the helpers directly, so that the event below is the only undo step.
    wheel.hideAllHelpers();
    wheel.bHideHelpers = false;
    panelEvent("Hide Helpers");
    expectHelpersVisible(true);
    adaptor().undo();
    expectHelpersVisible(false);
    EXPECT_FALSE(wheel.bHideHelpers);
}

TEST_F(ExtraWheelEventsTest, ReInitializeAsksTheNextStartToReadTheSceneWithoutUndoOrRedraw) {
    // Cleared first, so that the event must be what sets it.
    wheel.bFirstTime = false;
    panelEvent("Re-Initialize ExtraWheel");
    EXPECT_TRUE(wheel.bFirstTime);
    EXPECT_EQ(undoRecords(), 0u);
    EXPECT_EQ(updatedFrames(), 0);
}

// A label the tool does not act on, as a control or a replay delivers it.
struct QuietCase {
    // Names the test, where spaces are not allowed; the label is what is sent and printed.
    std::string name;
    std::string label;
};

void PrintTo(const QuietCase& c, std::ostream* out) {
    *out << c.label;
}

class ExtraWheelQuietEvents : public ExtraWheelEventsTest, public testing::WithParamInterface<QuietCase> {};

TEST_P(ExtraWheelQuietEvents, LeaveTheHelpersTheFlagsAndTheUndoListAlone) {
    // A replayed "Re-Initialize ExtraWheel" taken for a press would set this again.
    wheel.bFirstTime = false;
    panelEvent(GetParam().label);
    EXPECT_FALSE(wheel.bFirstTime);
    EXPECT_FALSE(wheel.bHideHelpers);
    expectHelpersVisible(true);
    EXPECT_EQ(undoRecords(), 0u);
    EXPECT_EQ(updatedFrames(), 0);
}

// Only "Hide Helpers" is ever replayed, so a replayed button label is no press of it.
INSTANTIATE_TEST_SUITE_P(Labels, ExtraWheelQuietEvents,
                         testing::Values(QuietCase{"GravelSmoothness", "Gravel Smoothness"},
                                         QuietCase{"RayMultiplier", "Ray Multiplier"},
                                         QuietCase{"FixateWheel", "Fixate Wheel"},
                                         QuietCase{"UndoOfReInitialize", "REALUNDORe-Initialize ExtraWheel"},
                                         QuietCase{"RedoOfReInitialize", "REALREDORe-Initialize ExtraWheel"},
                                         QuietCase{"ShortPrefix", "REALUND"}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
