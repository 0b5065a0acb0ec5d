/*
 * Tests the distance a ruler measures between its two nodes and where that distance lies between a
 * minimum and a maximum. The tests place or key the nodes and then ask getDistance, run a take or
 * click the panel's button. A take stores the results in the ruler's members and writes the
 * outputs, while the button updates the members alone. Undo, redo and the panel's lines are
 * covered as well.
 */
#include "UtilityToolTest.h"

#include "utility/distanceruler/CDistanceRulerObject.h"

#include <gtest/gtest.h>

namespace kiv::mrl::addon::test {
namespace {

using Vector = util::Vector3<double>;

class DistanceRulerTest : public UtilityToolTest {
protected:
    DistanceRulerTest() : ruler(create<CDistanceRulerObject>("DistanceRuler")) {}

    CDistanceRulerObject& ruler;
};

TEST_F(DistanceRulerTest, ANewRulerHasAGreenEndAtTheOriginAndARedOneTwoAlongZSelected) {
    ScriptedNode& first = sceneNodeOf(ruler.node1.node);
    ScriptedNode& second = sceneNodeOf(ruler.node2.node);
    EXPECT_EQ(first.getObjectName(), "DistanceRuler_01_Node1");
    EXPECT_EQ(first.mesh.vertexes.size(), 24u);
    EXPECT_EQ(first.mesh.faces.size(), 108u);
    EXPECT_EQ(first.getWorldTransform(0).getTranslation(), Vector(0, 0, 0));
    EXPECT_EQ(second.getWorldTransform(0).getTranslation(), Vector(0, 0, 2));
    EXPECT_FLOAT_EQ(first.color[1], 224.0f / 255);
    EXPECT_EQ(std::vector<float>(second.color, second.color + 3), (std::vector<float>{1, 0, 0}));
    for (ScriptedNode* node : {&first, &second}) {
        EXPECT_TRUE(node->skipsAnimation);
        EXPECT_FALSE(node->wireframe);
    }
    EXPECT_EQ(adaptor().calls.back(), "select DistanceRuler_01_Node2");
    EXPECT_DOUBLE_EQ(ruler.distance, 2.0);
    // With a new ruler's limits of 0 and 4, a distance of 2 lies halfway.
    EXPECT_DOUBLE_EQ(ruler.inLimits, 0.5);
}

// A pose for the first node, a place for the second, the limits and the expected results. inLimits
// is (distance - min) / (max - min) held between 0 and 1, as in (6 - 0) / (10 - 0) = 0.6. The
// maximum trigger needs a distance above the maximum and the minimum trigger one below the
// minimum; standing exactly on a limit sets neither.
struct DistanceCase {
    const char* name;
    util::Matrix<double> first;
    Vector second;
    double minDistance;
    double maxDistance;
    double distance;
    double inLimits;
    double maximumTrigger;
    double minimumTrigger;
};

class DistanceRulerCaseTest : public DistanceRulerTest, public testing::WithParamInterface<DistanceCase> {};

// A frame of a take measures, and the outputs carry the values when it ends.
TEST_P(DistanceRulerCaseTest, AFrameMeasuresAndWritesTheOutputs) {
    const DistanceCase& c = GetParam();
    place(ruler.node1.node, c.first);
    placeAt(ruler.node2.node, c.second);
    ruler.minDistance = c.minDistance;
    ruler.maxDistance = c.maxDistance;
    take(ruler, frames(2));
    EXPECT_NEAR(ruler.distance, c.distance, 1e-12);
    EXPECT_NEAR(ruler.inLimits, c.inLimits, 1e-12);
    EXPECT_NEAR(outputValue(ruler, "Distance value"), c.distance, 1e-12);
    EXPECT_NEAR(outputValue(ruler, "Distance from Min/Max"), c.inLimits, 1e-12);
    EXPECT_EQ(outputValue(ruler, "Maximum Trigger Value"), c.maximumTrigger);
    EXPECT_EQ(outputValue(ruler, "Minimum Trigger Value"), c.minimumTrigger);
}

// The identity: unturned, with scale 1 and no offset.
const util::Matrix<double> origin;

// The first node's scale along Z multiplies the distance whatever the direction: from (1, 1, 1) to
// (1, 4, 1) is 3, doubled to 6, while a scale of 3 along X leaves 3 as it is. Reversed limits keep
// the formula, (2.5 - 3) / (1 - 3) = 0.25, and set both triggers, since 2.5 is above 1 and below
// 3. Equal limits leave no range to divide by, so the result is 0 below them and 1 on or above
// them.
INSTANTIATE_TEST_SUITE_P(
    Distances, DistanceRulerCaseTest,
    testing::Values(DistanceCase{"TwoApart", origin, {0, 0, 2}, 0, 4, 2, 0.5, 0, 0},
                    DistanceCase{"FirstScaledTwoOnZ", pose({}, Vector(1, 1, 2), {1, 1, 1}), {1, 4, 1}, 0, 10, 6,
                                 0.6, 0, 0},
                    DistanceCase{"FirstScaledOnXOnly", pose({}, Vector(3, 1, 1), {}), {3, 0, 0}, 0, 4, 3, 0.75, 0, 0},
                    DistanceCase{"BeyondTheMaximum", origin, {3, 0, 4}, 0, 4, 5, 1, 1, 0},
                    DistanceCase{"OnTheMaximum", origin, {0, 4, 0}, 0, 4, 4, 1, 0, 0},
                    DistanceCase{"BelowTheMinimum", origin, {0.5, 0, 0}, 1, 4, 0.5, 0, 0, 1},
                    DistanceCase{"OnTheMinimum", origin, {1, 0, 0}, 1, 4, 1, 0, 0, 0},
                    DistanceCase{"LimitsReversed", origin, {2.5, 0, 0}, 3, 1, 2.5, 0.25, 1, 1},
                    DistanceCase{"EqualLimitsAbove", origin, {3, 0, 0}, 2, 2, 3, 1, 1, 0},
                    DistanceCase{"EqualLimitsBelow", origin, {1, 0, 0}, 2, 2, 1, 0, 0, 1},
                    DistanceCase{"OnEqualLimits", origin, {2, 0, 0}, 2, 2, 2, 1, 0, 0}),
    [](const testing::TestParamInfo<DistanceCase>& info) { return info.param.name; });

// A node the host lends no snapshot of stands at the origin, the first one unscaled.
TEST_F(DistanceRulerTest, NodesWithoutSnapshotsStandAtTheOrigin) {
    // Were this pose read, the distance would be the square root of 5 times the scale of 5, about
    // 11.2.
    place(ruler.node1.node, pose({}, 5, {1, 0, 0}));
    sceneNodeOf(ruler.node1.node).lendsSnapshots = false;
    EXPECT_DOUBLE_EQ(ruler.getDistance(0), 2.0);
    sceneNodeOf(ruler.node2.node).lendsSnapshots = false;
    EXPECT_DOUBLE_EQ(ruler.getDistance(0), 0.0);
}

// The take's start keeps the measured values in the take's undo step; a frame writes the
// outputs, and the ruler moves nothing.
TEST_F(DistanceRulerTest, ATakeIsUndoneToTheValuesMeasuredAtItsStart) {
    ScriptedNode& second = sceneNodeOf(ruler.node2.node);
    second.keyed = true;
    // Distances of 1 and 3 against the limits 0 and 4 give the 0.25 and 0.75 checked below.
    second.keys = {{0.0, placedAt({0, 0, 1})}, {0.04, placedAt({0, 0, 3})}};
    adaptor().beginUndo("Record");
    take(ruler, frames(2));
    adaptor().acceptUndo();
    EXPECT_DOUBLE_EQ(ruler.distance, 3.0);
    EXPECT_DOUBLE_EQ(ruler.inLimits, 0.75);
    // Still the two keys set above: the take has read the node without keying it.
    EXPECT_EQ(second.keys.size(), 2u);
    adaptor().undo();
    EXPECT_DOUBLE_EQ(ruler.distance, 1.0);
    EXPECT_DOUBLE_EQ(ruler.inLimits, 0.25);
    adaptor().redo();
    EXPECT_DOUBLE_EQ(ruler.distance, 3.0);
}

// "Update Values" measures at the host's time, as one undo step without records, and writes no
// output.
TEST_F(DistanceRulerTest, UpdateValuesMeasuresAtTheHostTime) {
    ScriptedNode& second = sceneNodeOf(ruler.node2.node);
    second.keyed = true;
    second.keys = {{0.0, placedAt({0, 0, 1})}, {1.0, placedAt({0, 0, 3})}};
    // The host stands on the second key, so a measurement at time 0 would show 1 instead of 3.
    adaptor().time = 1.0;
    // Emptied first, so that the list checked at the end holds nothing but the click.
    adaptor().flushUndoBuffer();
    {
        ShownPanel panel(instanceOf(ruler));
        panel.click("Update Values");
        EXPECT_DOUBLE_EQ(panel.shown("Current Distance"), 3.0);
        EXPECT_DOUBLE_EQ(panel.shown("In Limits Distance"), 0.75);
    }
    EXPECT_DOUBLE_EQ(ruler.distance, 3.0);
    // The output still reads 0, because it is a take that writes outputs and not this button.
    EXPECT_EQ(outputValue(ruler, "Distance value"), 0.0);
    ASSERT_EQ(undoLabels(), std::vector<std::string>{"Update Values"});
    EXPECT_TRUE(adaptor().undoList.front().records.empty());
}

TEST_F(DistanceRulerTest, ThePanelShowsTheDistancesAndOneGeneralMode) {
    const std::vector<std::string> expected = {
        "[Distances]",
        "Update Values: Click this button to update the distance values. (tool)",
        spinnerLine("Current Distance", 0, 10000, 0.1, 10, "Shows the distance between the targets."),
        spinnerLine("Max Distance", 0, 10000, 0.1, 10,
                    "If the Current Distance is larger than this value the Maximum Trigger Value will be set to 1."),
        spinnerLine("Min Distance", 0, 10000, 0.1, 10,
                    "If the Current Distance is smaller than this value the Minimum Trigger Value will be set to 1."),
        spinnerLine("In Limits Distance", 0, 10000, 0.1, 10,
                    "Is the node2 position between the Max and Min value. 1 if distance >= Max Value. 0 if distance "
                    "<= Min Value."),
        "[General Modes]",
        "Hide Helpers During Recording: Hide Helpers During Recording"};
    EXPECT_EQ(panelLines(ruler), expected);
    EXPECT_EQ(instanceOf(ruler).getPropertyCount(), 0);
}

} // namespace
} // namespace kiv::mrl::addon::test
