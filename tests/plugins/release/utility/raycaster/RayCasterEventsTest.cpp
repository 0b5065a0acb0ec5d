/*
 * Drives a ray caster through its panel events and through the start and end of a take, then
 * checks the scene nodes, the undo list and the count of updated frames. The fixture creates the
 * tool and then empties the undo buffer and the call log. Tests set the tool's public fields
 * before they send an event, since the event itself carries only a label. Two parameterized suites
 * share the fixture: one covers the combinations of the two hiding boxes, the other sends labels
 * that must change nothing.
 */
#include "CaseName.h"
#include "ToolSceneTest.h"

#include "utility/raycaster/CRayCasterObject.h"

#include "common/RigMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CRayCasterObject;

// A new ray caster whose creation has left the undo list.
class RayCasterEventsTest : public ToolSceneTest {
protected:
    RayCasterEventsTest() : caster(create<Object>("RayCaster")) {
        adaptor().flushUndoBuffer();
        adaptor().calls.clear();
    }

    // The base class must be named here: this overload hides the inherited one that takes a tool,
    // so an unqualified call would not compile.
    void panelEvent(const std::string& label) { ToolSceneTest::panelEvent(caster, label); }
    void expectHelpersVisible(bool visible) const {
        for (const Object::SceneNode* node : std::vector<const Object::SceneNode*>{
                 &caster.cRayHitNode, &caster.cRayOriginNode, &caster.cHitSurfaceChildNode}) {
            EXPECT_EQ(sceneNodeOf(node->node).isVisible(), visible) << node->name;
        }
    }
    Vector3 hitPosition() const {
        return sceneNodeOf(caster.cRayHitNode.node).getWorldTransform(0).getTranslation();
    }

    Object& caster;
};

TEST_F(RayCasterEventsTest, HideHelpersIsOneUndoRecordUndoShowsWithTheBoxTickedRedoHides) {
    caster.bHideHelpers = true;
    panelEvent("Hide Helpers");
    ASSERT_EQ(adaptor().undoList.size(), 1u);
    EXPECT_EQ(adaptor().undoList[0].records.size(), 1u);
    expectHelpersVisible(false);
    adaptor().undo();
    expectHelpersVisible(true);
    // Undo brings the helpers back but leaves the flag as it was, so the flag and the visibility
    // disagree until the redo.
    EXPECT_TRUE(caster.bHideHelpers);
    adaptor().redo();
    expectHelpersVisible(false);
    EXPECT_TRUE(caster.bHideHelpers);
    EXPECT_EQ(updatedFrames(), 3);
}

TEST_F(RayCasterEventsTest, InitializeCastsAtTheHostsTimeAndRedrawsWithoutAnUndoRecordOfItsOwn) {
    // Cleared first so that the flag being true afterwards can only come from the event.
    caster.bFirstTime = false;
    adaptor().time = 0.4;
    // The two arguments are the cosine and sine of the turn, so this quarter turn points the
    // origin's z axis along +y. The ray runs against that axis, so from (1.5, 2, -1) it meets the
    // ground at (1.5, 0, -1).
    sceneNodeOf(caster.cRayOriginNode.node).transform = movedBy(Vector3(1.5, 2, -1)) * turnedAboutX(0, 1);
    panelEvent("Initialize RayCaster");
    EXPECT_TRUE(caster.bFirstTime);
    EXPECT_LT((hitPosition() - Vector3(1.5, 0, -1)).getLength(), 1e-12);
    EXPECT_EQ(undoRecords(), 0u);
    EXPECT_EQ(updatedFrames(), 1);
}

// Both boxes decide at a take's start whether the helpers hide, and at its end whether they show.
struct RecordingCase {
    std::string name;
    bool hideHelpers;
    bool hideDuringRecording;
    bool hiddenDuringTake;
    bool hiddenAfterTake;
};

void PrintTo(const RecordingCase& c, std::ostream* out) {
    *out << c.name;
}

class RayCasterRecordingVisibility : public RayCasterEventsTest,
                                     public testing::WithParamInterface<RecordingCase> {};

TEST_P(RayCasterRecordingVisibility, FollowsTheTwoBoxes) {
    const RecordingCase& c = GetParam();
    caster.bHideHelpers = c.hideHelpers;
    caster.bHideHelpersDuringRecording = c.hideDuringRecording;
    // The flags were set without a panel event, so the helpers are still visible here and any
    // hiding is the work of onStart.
    caster.onStart(0);
    expectHelpersVisible(!c.hiddenDuringTake);
    caster.onEnd(0.04);
    expectHelpersVisible(!c.hiddenAfterTake);
}

// During the take the helpers are hidden if either box is ticked; afterwards they stay hidden only
// if the first one is.
INSTANTIATE_TEST_SUITE_P(Boxes, RayCasterRecordingVisibility,
                         testing::Values(RecordingCase{"Neither", false, false, false, false},
                                         RecordingCase{"DuringRecordingOnly", false, true, true, false},
                                         RecordingCase{"Both", true, true, true, true},
                                         RecordingCase{"HideOnly", true, false, true, true}),
                         CaseName());

// A label the tool does not act on, as a control or a replay delivers it.
struct QuietCase {
    std::string name;
    std::string label;
};

void PrintTo(const QuietCase& c, std::ostream* out) {
    *out << c.label;
}

class RayCasterQuietEvents : public RayCasterEventsTest, public testing::WithParamInterface<QuietCase> {};

TEST_P(RayCasterQuietEvents, LeaveTheMarkerTheFlagsAndTheUndoListAlone) {
    caster.bFirstTime = false;
    // With the origin 2 above the ground, a cast limited to 0.5 would leave the marker at y 1.5,
    // so a marker still at zero proves that no cast ran.
    caster.cRayHitNode.dMaxRayDistance = 0.5;
    panelEvent(GetParam().label);
    EXPECT_FALSE(caster.bFirstTime);
    EXPECT_EQ(hitPosition(), Vector3(0, 0, 0));
    expectHelpersVisible(true);
    EXPECT_EQ(undoRecords(), 0u);
    EXPECT_EQ(updatedFrames(), 0);
}

// The maximum distance is read at the next ray test; only "Hide Helpers" is ever replayed.
INSTANTIATE_TEST_SUITE_P(Labels, RayCasterQuietEvents,
                         testing::Values(QuietCase{"MaximumRayDistance", "Maximum Ray Distance"},
                                         QuietCase{"UndoOfInitialize", "REALUNDOInitialize RayCaster"},
                                         QuietCase{"RedoOfInitialize", "REALREDOInitialize RayCaster"},
                                         QuietCase{"ShortPrefix", "REALUND"}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
