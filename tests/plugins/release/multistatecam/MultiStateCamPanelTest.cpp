/*
 * Pins what the multi-state camera offers outside a take: the order of its inputs, the shape and
 * ids of its settings panel, and what a spinner input, the helper box and the wireframe switch do.
 * One table of labels feeds both the expected input names and the expected panel groups, so
 * wording and order are checked against the same source. The first two tests only read a freshly
 * made tool. The others change it, then look at its numbers or its scene nodes, and two of them
 * step through undo and redo as well.
 */
#include "MultiStateCamToolFixture.h"
#include "ToolInitChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

// The order counts as much as the wording: the inputs are expected in this order, and the panel's
// ids are counted along it in each group.
const std::vector<std::string> spinnerLabels = {"Maximum Translation Velocity (units/sec)",
                                                "Translation Response Factor",
                                                "Maximum Rotation Velocity (degs/sec)",
                                                "Rotation Response Factor",
                                                "FOV Maximum Rate of Change (units/sec)",
                                                "FOV Response Factor",
                                                "Maximum Target Distance Rate of Change (units/sec)",
                                                "Target Distance Response Factor"};

// The ten state inputs take any control; each of the eight spinner labels gives one input, which
// the ten groups' spinners of that label share.
TEST_F(MultiStateCamToolTest, InputsAreTheTenStatesThenOnePerSpinnerLabel) {
    core::Instance& instance = instanceOf(createMultiStateCam());
    std::vector<std::string> expected;
    for (int i = 1; i <= CMultiStateCamObject::stateCount; ++i) {
        expected.push_back(stateName(i));
        // Inputs count from 0 and states from 1, so state 1 is input 0 and state 10 is input 9.
        EXPECT_EQ(instance.getProperty(i - 1)->acceptedTypes, 15) << i;
    }
    // The spinner inputs come after the states, at 10 to 17. Whole lists are compared, so an input
    // that is added, dropped or moved fails the test.
    for (const std::string& label : spinnerLabels) {
        expected.push_back("Spinner: " + label);
    }
    EXPECT_EQ(propertyNamesFrom(instance, 0), expected);
}

TEST_F(MultiStateCamToolTest, PanelHoldsTheGeneralGroupsThenOneGroupPerState) {
    CMultiStateCamObject& tool = createMultiStateCam();
    const PanelElement& root = *instanceOf(tool).getConfigRoot();
    // The three checkboxes take ids 0 to 2, so the first spinner has id 3.
    int id = 3;
    // Captures the id by reference, so each call carries on where the last one stopped. The
    // general group gets 3 to 10, state 1 gets 11 to 18 and state 10 ends at 90. The calls must
    // therefore run in panel order.
    const auto spinnerList = [&] {
        std::string list;
        for (const std::string& label : spinnerLabels) {
            list += (list.empty() ? "" : " ") + label + ":" + std::to_string(id++);
        }
        return list;
    };
    std::string expected = "General Modes:-1 [Hide Helpers:0 Hide Helpers During Recording:1] "
                           "MultiStateCam Parameters:-1 [Use Simplified Settings:2 " +
                           spinnerList() + "]";
    for (int i = 1; i <= CMultiStateCamObject::stateCount; ++i) {
        expected += " " + stateName(i) + ":-1 [" + spinnerList() + "]";
    }
    EXPECT_EQ(shapeOf(root), expected);
    const std::string response =
        "The smaller the value the softer the CurrentState approaches the states. A value "
        "above the scene FPS will yield an instant jump to the chosen state.";
    // One row per label, although each label stands in the panel eleven times: once in the general
    // group and once for each state.
    expectSpinners(
        root,
        {{"Maximum Translation Velocity (units/sec)", 0, 1e8, 0.001, 1, true,
          "Sets the maximum speed of the CurrentState camera. 0.0 will switch off the limiter."},
         {"Translation Response Factor", 0, 1000, 0.001, 1, true, response},
         {"Maximum Rotation Velocity (degs/sec)", 0, 1e8, 0.1, 1, true,
          "Sets the maximum angular speed of the CurrentState camera. 0.0 will switch off the limiter."},
         {"Rotation Response Factor", 0, 1000, 0.001, 1, true, response},
         {"FOV Maximum Rate of Change (units/sec)", 0, 180, 0.1, 1, true,
          "Sets the maximum FOV rate of change of the CurrentState camera. 0.0 will switch off the "
          "limiter."},
         {"FOV Response Factor", 0, 1000, 0.001, 1, true, response},
         {"Maximum Target Distance Rate of Change (units/sec)", 0, 1e8, 0.1, 1, true,
          "Sets the maximum target distance rate of change of the CurrentState camera. 0.0 will switch "
          "off the limiter."},
         {"Target Distance Response Factor", 0, 1000, 0.001, 1, true, response}});
    expectCheckboxes(root, {{"Hide Helpers", true}, {"Hide Helpers During Recording", false}});
}

// An input bound to a spinner's label moves every spinner of that label, the states' too, and no
// other.
TEST_F(MultiStateCamToolTest, ASpinnerInputMovesEverySpinnerOfItsLabel) {
    CMultiStateCamObject& tool = createMultiStateCam();
    holdSpinnerInputForAFrame(tool, "FOV Response Factor", 0.5);
    // The input adds to the value the spinner has: 0.1 at the start plus 0.5 held for the frame
    // gives 0.6. The neighbouring factors checked below stay at 0.1.
    EXPECT_DOUBLE_EQ(tool.cCurrentStateNode.dFovRespFactor, 0.6);
    EXPECT_DOUBLE_EQ(tool.cCurrentStateNode.dTDistRespFactor, 0.1);
    for (int i = 1; i <= CMultiStateCamObject::stateCount; ++i) {
        EXPECT_DOUBLE_EQ(tool.wantedState(i).dFovRespFactor, 0.6) << i;
        EXPECT_DOUBLE_EQ(tool.wantedState(i).dVelRespFactor, 0.1) << i;
    }
}

// The box hides all twelve nodes as one undo step; undo shows them again, redo hides them.
TEST_F(MultiStateCamToolTest, HideHelpersHidesAllTwelveNodesUndoably) {
    CMultiStateCamObject& tool = createMultiStateCam();
    ShownPanel panel(instanceOf(tool));
    const auto expectShown = [&](bool shown) {
        for (const std::string& name : allNodeNames()) {
            EXPECT_EQ(nodeOf(tool, name).isVisible(), shown) << name;
        }
    };
    panel.click("Hide Helpers");
    // Stops here if the click did not reach the flag, since the visibility checks below would then
    // say nothing about hiding.
    ASSERT_TRUE(tool.bHideHelpers);
    expectShown(false);
    adaptor().undo();
    expectShown(true);
    adaptor().redo();
    expectShown(false);
}

// Only the cage has a helper view to draw as wireframe; the cameras stay as they are. Undoing the
// switch, sent as another caller sends it, draws the cage solid again.
TEST_F(MultiStateCamToolTest, WireframeModeChangesTheCageOnly) {
    CMultiStateCamObject& tool = createMultiStateCam();
    // The expected panel has no box for this flag, so the test sets it and sends the event itself.
    // The flag must be set before the event, which carries only the name of the switch.
    tool.bWireframeMode = true;
    adaptor().beginUndo("Wireframe Mode");
    tool.onEvent("Wireframe Mode");
    adaptor().acceptUndo();
    EXPECT_TRUE(nodeOf(tool, "RelativeCageMesh").wireframe);
    EXPECT_FALSE(nodeOf(tool, "CurrentState").wireframe);
    for (int i = 1; i <= CMultiStateCamObject::stateCount; ++i) {
        EXPECT_FALSE(nodeOf(tool, stateName(i)).wireframe) << i;
    }
    // Undo and redo are judged by the cage's drawn state, not by the flag.
    adaptor().undo();
    EXPECT_FALSE(nodeOf(tool, "RelativeCageMesh").wireframe);
    adaptor().redo();
    EXPECT_TRUE(nodeOf(tool, "RelativeCageMesh").wireframe);
}

} // namespace
} // namespace kiv::mrl::addon::test
