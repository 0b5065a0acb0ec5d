/*
 * Sends panel labels to a trailer and checks what reaches the scene helpers, the undo list and the
 * trailer's own flags. The fixture starts each test with an empty undo list and call log, so the
 * counts belong to the test's own events. For Hide Helpers a test first sets the box's field, then
 * sends the label, then walks undo and redo while reading each helper's visibility. The quiet
 * labels are instead checked by comparing two snapshots taken around a single event. The wireframe
 * test calls the setter directly, without an event.
 */
#include "CaseName.h"
#include "ToolSceneTest.h"

#include "trailer/CTrailerObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CTrailerObject;

// A new trailer whose creation has left the undo list.
class TrailerEventsTest : public ToolSceneTest {
protected:
    TrailerEventsTest() : trailer(create<Object>("Trailer")) {
        // Without this flush the creation's own records could stay in the list, and the tests that
        // expect one entry or none would count them too.
        adaptor().flushUndoBuffer();
        adaptor().calls.clear();
    }

    // This overload hides the base class's two-argument one, so the call has to be qualified;
    // unqualified, it would find only this function and not compile.
    void panelEvent(const std::string& label) { ToolSceneTest::panelEvent(trailer, label); }
    // The scene nodes are looked up afresh at each call. Wheels 0 and 1 are named by index, so a
    // trailer with more wheels needs its extra nodes added here, or the visibility and wireframe
    // checks will pass over them.
    std::vector<const ScriptedNode*> helpers() const {
        std::vector<const ScriptedNode*> nodes;
        for (const Object::SceneNode* node : std::vector<const Object::SceneNode*>{
                 &trailer.cBaseNode, &trailer.cGravityDirectionNode, &trailer.cTowingHookNode,
                 &trailer.cBodyNode, &trailer.cWheelNodes[0], &trailer.cWheelCenterNodes[0],
                 &trailer.cWheelNodes[1], &trailer.cWheelCenterNodes[1]}) {
            nodes.push_back(&sceneNodeOf(node->node));
        }
        return nodes;
    }
    void expectHelpersVisible(bool visible) const {
        for (const ScriptedNode* helper : helpers()) {
            EXPECT_EQ(helper->isVisible(), visible) << helper->getNodeName();
        }
    }

    Object& trailer;
};

TEST_F(TrailerEventsTest, HideHelpersIsOneUndoRecordUndoShowsWithTheBoxTickedRedoHides) {
    // The event carries only a label, so the box's new state must be in the field before the event
    // is sent.
    trailer.bHideHelpers = true;
    panelEvent("Hide Helpers");
    ASSERT_EQ(adaptor().undoList.size(), 1u);
    EXPECT_EQ(adaptor().undoList[0].records.size(), 1u);
    expectHelpersVisible(false);
    adaptor().undo();
    expectHelpersVisible(true);
    // Undo brings back the visibility but not the box, which stays ticked while the helpers are
    // shown.
    EXPECT_TRUE(trailer.bHideHelpers);
    adaptor().redo();
    expectHelpersVisible(false);
    EXPECT_TRUE(trailer.bHideHelpers);
    // The event, the undo and the redo together make three updates.
    EXPECT_EQ(updatedFrames(), 3);
}

TEST_F(TrailerEventsTest, UntickingHideHelpersShowsThemAndItsUndoHidesThem) {
    // Hides the helpers without a panel event, so that the undo below takes back the unticking.
    trailer.hideAllHelpers();
    trailer.bHideHelpers = false;
    panelEvent("Hide Helpers");
    expectHelpersVisible(true);
    adaptor().undo();
    expectHelpersVisible(false);
}

// Ticked and unticked: each undo and redo shows the state around its own change, though the box is
// back where it started.
TEST_F(TrailerEventsTest, TwoChangesOfHideHelpersUndoAndRedoInTurn) {
    trailer.bHideHelpers = true;
    panelEvent("Hide Helpers");
    trailer.bHideHelpers = false;
    panelEvent("Hide Helpers");
    expectHelpersVisible(true);
    // The box is unticked by now, yet this undo must hide the helpers. Each record therefore has
    // to carry its own state: one that read the box would show them here.
    adaptor().undo();
    expectHelpersVisible(false);
    adaptor().undo();
    expectHelpersVisible(true);
    adaptor().redo();
    expectHelpersVisible(false);
    adaptor().redo();
    expectHelpersVisible(true);
}

// The object's settings and switches, the model's settings and body state, and the host's calls.
struct Snapshot {
    // Every number is held as a double, so one exact comparison covers them all; no tolerance is
    // needed, since a quiet event must not touch them.
    std::vector<double> model;
    std::vector<bool> flags;
    std::vector<std::string> calls;

    // The calls are copied, so a later host call shows up only in the later snapshot. The
    // re-initialise flag is left out on purpose: one case changes it, and the test checks it by
    // itself.
    Snapshot(const Object& trailer, const std::vector<std::string>& hostCalls) : calls(hostCalls) {
        const CTrailer& m = trailer.cTrailer;
        // The ray multiplier needs its cast because a braced list does not allow an int variable
        // to narrow to double.
        model = {m.dSpringStiffness,
                 m.dDamping,
                 m.dMassMultiplier,
                 m.dGravelShakeOffset,
                 m.dGravelRoughness,
                 m.dMaximumSideTiltAngle,
                 m.fRelMaxBumperLen,
                 m.cInput.dResponseFactor,
                 m.cInput.dMaximum,
                 m.cTrailerBody.fRelYPos,
                 m.cTrailerBody.fRelZAng,
                 trailer.dDegsPerRay,
                 static_cast<double>(trailer.iRayMultiplier),
                 trailer.dStartTime};
        flags = {trailer.bAlignWheelCenterToGroundNormal,
                 trailer.bAddRaysAtWheelEdges,
                 trailer.bHideHelpersWhileRecording,
                 trailer.bHideHelpers,
                 trailer.bWireframeMode,
                 trailer.cTrailer.bDampersOn};
    }
};

// The last field is the value expected in the re-initialise flag after the event, which starts
// from false.
struct EventCase {
    std::string name;
    std::string label;
    bool reInitializes;
};

void PrintTo(const EventCase& c, std::ostream* out) {
    *out << c.label;
}

class TrailerQuietEvents : public TrailerEventsTest, public testing::WithParamInterface<EventCase> {};

// The re-initialise button only asks the next take to measure the trailer; a spinner's change is
// read when the model runs, so its event does nothing; an undo or redo of another item neither.
TEST_P(TrailerQuietEvents, ChangeNothingButTheirFlag) {
    const EventCase& c = GetParam();
    trailer.bReInitialize = false;
    // A value set by hand, so that a handler which put the stiffness back to some other value
    // would be noticed.
    trailer.cTrailer.dSpringStiffness = 1234;
    const Snapshot before(trailer, adaptor().calls);
    trailer.onEvent(c.label);
    const Snapshot after(trailer, adaptor().calls);
    EXPECT_EQ(trailer.bReInitialize, c.reInitializes);
    EXPECT_EQ(after.model, before.model);
    EXPECT_EQ(after.flags, before.flags);
    EXPECT_EQ(after.calls, before.calls);
    EXPECT_TRUE(adaptor().undoList.empty());
}

// Labels must match in full. The redo label ends in the button's own label yet must not set the
// flag, and the trailing space makes the last label a different one from the Hide Helpers box,
// which would add an undo record.
INSTANTIATE_TEST_SUITE_P(Labels, TrailerQuietEvents,
                         testing::Values(EventCase{"ReInitialize", "Re-Initialize Trailer", true},
                                         EventCase{"Stiffness", "Stiffness", false},
                                         EventCase{"DegreesPerRay", "Degrees Per Ray", false},
                                         EventCase{"UndoOfStiffness", "REALUNDOStiffness", false},
                                         EventCase{"RedoOfReInitialize", "REALREDORe-Initialize Trailer",
                                                   false},
                                         EventCase{"Unknown", "Hide Helpers ", false}),
                         CaseName());

TEST_F(TrailerEventsTest, WireframeModeDrawsEveryHelperAndLeavesTheFlag) {
    trailer.setWireframeMode(true);
    for (const ScriptedNode* helper : helpers()) {
        EXPECT_TRUE(helper->wireframe) << helper->getNodeName();
    }
    // The setter changes how the helpers are drawn but does not write the panel's flag, so a
    // caller must not read the flag to learn the current drawing mode.
    EXPECT_FALSE(trailer.bWireframeMode);
    trailer.setWireframeMode(false);
    for (const ScriptedNode* helper : helpers()) {
        EXPECT_FALSE(helper->wireframe) << helper->getNodeName();
    }
    EXPECT_FALSE(trailer.bWireframeMode);
    EXPECT_EQ(adaptor().lentViews, 0);
}

} // namespace
} // namespace kiv::mrl::addon::test
