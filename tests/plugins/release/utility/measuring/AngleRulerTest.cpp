/*
 * Tests the angle that a ruler measures at its base node between the arms to two other nodes, and
 * how fast that angle changes. The tests place or key the nodes, then ask the ruler directly or
 * run a take, which stores the results in the ruler's members and writes its outputs. Angles are
 * in radians and frames lie 0.04 s apart. The last tests cover undoing a take and the panel's
 * lines.
 */
#include "UtilityToolTest.h"

#include "utility/angleruler/CAngleRulerObject.h"

#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv::mrl::addon::test {
namespace {

using Vector = util::Vector3<double>;

using kiv::util::pi;

class AngleRulerTest : public UtilityToolTest {
protected:
    AngleRulerTest() : ruler(create<CAngleRulerObject>("AngleRuler")) {}

    CAngleRulerObject& ruler;
};

TEST_F(AngleRulerTest, ANewRulerMeasuresTheStraightAngleAtAGreenBase) {
    EXPECT_EQ(sceneNodeOf(ruler.node1.node).getWorldTransform(0).getTranslation(), Vector(2, 0, 0));
    EXPECT_EQ(sceneNodeOf(ruler.node2.node).getWorldTransform(0).getTranslation(), Vector(-2, 0, 0));
    EXPECT_EQ(sceneNodeOf(ruler.baseNode.node).getWorldTransform(0).getTranslation(), Vector(0, 0, 0));
    EXPECT_FLOAT_EQ(sceneNodeOf(ruler.node1.node).color[1], 0.0f);
    EXPECT_FLOAT_EQ(sceneNodeOf(ruler.baseNode.node).color[1], 224.0f / 255);
    EXPECT_EQ(adaptor().calls.back(), "select AngleRuler_01_Node2");
    EXPECT_DOUBLE_EQ(ruler.getAngle(0), pi);
    EXPECT_DOUBLE_EQ(ruler.maxAngle, 2 * pi);
}

// Where the two nodes stand, with the base left at the origin, and what a frame must write.
// inLimits is the angle's share of the range from 0 to maxAngle, held to at most 1: a right angle
// out of 2 pi gives 0.25, while against a maximum of 1.0 its 1.57 gives 1 and sets the trigger.
struct AngleCase {
    const char* name;
    Vector first;
    Vector second;
    double maxAngle;
    double angle;
    double inLimits;
    double maximumTrigger;
};

class AngleRulerCaseTest : public AngleRulerTest, public testing::WithParamInterface<AngleCase> {};

TEST_P(AngleRulerCaseTest, AFrameMeasuresAndWritesTheOutputs) {
    const AngleCase& c = GetParam();
    placeAt(ruler.node1.node, c.first);
    placeAt(ruler.node2.node, c.second);
    ruler.maxAngle = c.maxAngle;
    take(ruler, frames(2));
    EXPECT_NEAR(outputValue(ruler, "Angle value"), c.angle, 1e-12);
    EXPECT_NEAR(outputValue(ruler, "Distance from Min/Max"), c.inLimits, 1e-12);
    EXPECT_EQ(outputValue(ruler, "Maximum Trigger Value"), c.maximumTrigger);
    EXPECT_EQ(outputValue(ruler, "Minimum Trigger Value"), 0.0);
    // Nothing moves between the two times, so the velocity is 0.
    EXPECT_EQ(outputValue(ruler, "Angular Velocity"), 0.0);
}

// An arm of no length is replaced by the up direction. With the second arm also pointing up the
// angle is 0; a zero vector left as it is would give a dot product of 0 and so pi / 2.
INSTANTIATE_TEST_SUITE_P(
    Angles, AngleRulerCaseTest,
    testing::Values(AngleCase{"Straight", {2, 0, 0}, {-2, 0, 0}, 2 * pi, pi, 0.5, 0},
                    AngleCase{"Right", {2, 0, 0}, {0, 2, 0}, 2 * pi, pi / 2, 0.25, 0},
                    AngleCase{"RightPastAMaximumOfOne", {2, 0, 0}, {0, 2, 0}, 1.0, pi / 2, 1, 1},
                    AngleCase{"FirstOnTheBaseCountsAsUp", {0, 0, 0}, {0, 2, 0}, 2 * pi, 0, 0, 0},
                    AngleCase{"BothOnTheBase", {0, 0, 0}, {0, 0, 0}, 2 * pi, 0, 0, 0}),
    [](const testing::TestParamInfo<AngleCase>& info) { return info.param.name; });

// Arms along one direction at many lengths: rounding can carry the dot product past 1, which
// would make the arc cosine no number.
TEST_F(AngleRulerTest, ParallelArmsMeasureZeroAndOppositeArmsPi) {
    for (int step = 1; step < 200; ++step) {
        const Vector direction(0.1 * step, 0.37 * step, -0.73);
        placeAt(ruler.node1.node, direction);
        placeAt(ruler.node2.node, direction * 3.1);
        // Near 1 the arc cosine magnifies rounding: an error of 1e-16 in the dot product becomes
        // about 1.4e-8 in the angle, hence the tolerance of 1e-7.
        EXPECT_NEAR(ruler.getAngle(0), 0.0, 1e-7) << step;
        placeAt(ruler.node2.node, direction * -1.7);
        EXPECT_NEAR(ruler.getAngle(0), pi, 1e-7) << step;
    }
}

// The second arm turns 0.1 rad per frame at 25 frames per second, either way.
TEST_F(AngleRulerTest, TheAngularVelocityIsTheTurnPerStepWhicheverWay) {
    placeAt(ruler.node1.node, {2, 0, 0});
    ScriptedNode& second = sceneNodeOf(ruler.node2.node);
    second.keyed = true;
    for (const double sense : {1.0, -1.0}) {
        second.keys.clear();
        for (int frame = 0; frame < 6; ++frame) {
            // Going from 1.0 to 1.5 or to 0.5 keeps the angle clear of 0 and pi, where it would
            // fold back and no longer grow or shrink evenly.
            const double angle = 1.0 + sense * 0.1 * frame;
            second.keys.emplace_back(frame * 0.04, placedAt({2 * std::cos(angle), 2 * std::sin(angle), 0}));
        }
        for (const double t : frames(6)) {
            if (t > 0) {
                // A turn of 0.1 rad in 0.04 s is 2.5 rad per second, positive for either sense.
                EXPECT_NEAR(ruler.getAngularVelocity(t), 2.5, 1e-9) << t;
            }
        }
        take(ruler, frames(6));
        EXPECT_NEAR(outputValue(ruler, "Angular Velocity"), 2.5, 1e-9);
        EXPECT_NEAR(ruler.angle, 1.0 + sense * 0.5, 1e-9);
    }
}

TEST_F(AngleRulerTest, ATakeIsUndoneToTheValuesMeasuredAtItsStart) {
    ScriptedNode& second = sceneNodeOf(ruler.node2.node);
    second.keyed = true;
    // Before its keys the node stands where it stood at the first.
    second.transform = placedAt({0, 2, 0});
    // A right angle at the start, then a straight one: the turn of pi / 2 in 0.04 s is the
    // velocity of 25 * pi / 2 expected below.
    second.keys = {{0.0, placedAt({0, 2, 0})}, {0.04, placedAt({-2, 0, 0})}};
    adaptor().beginUndo("Record");
    take(ruler, frames(2));
    adaptor().acceptUndo();
    EXPECT_DOUBLE_EQ(ruler.angle, pi);
    EXPECT_NEAR(ruler.angularVelocity, 25 * pi / 2, 1e-9);
    // Undo brings back what the start of the take measured: pi / 2 is a quarter of the 2 pi range,
    // hence 0.25.
    adaptor().undo();
    EXPECT_DOUBLE_EQ(ruler.angle, pi / 2);
    EXPECT_DOUBLE_EQ(ruler.angularVelocity, 0.0);
    EXPECT_DOUBLE_EQ(ruler.inLimits, 0.25);
}

TEST_F(AngleRulerTest, ThePanelLimitsTheAnglesToPi) {
    const std::vector<std::string> expected = {
        "[Angles]",
        "Update Values: Click this button to update the Angle Values. (tool)",
        spinnerLine("Current Angle", 0, pi, 0.1, 10, "Shows the angle between node1 and node2."),
        spinnerLine("Angular Velocity", 0, pi, 0.1, 10, "Shows the angular velocity between node1 and node2."),
        spinnerLine("Max Angle", 0, pi, 0.1, 10,
                    "If the Current Angle is larger than this value the Maximum Trigger Value will be set to 1."),
        spinnerLine("Min Angle", 0, pi, 0.1, 10,
                    "If the Current Angle is smaller than this value the Minimum Trigger Value will be set to 1."),
        spinnerLine("In Limits Distance", 0, 10000, 0.1, 10,
                    "Is the angle between the Max and Min value. 1 if Angle >= Max Value. 0 if Angle <= Min Value."),
        "[General Modes]",
        "Hide Helpers During Recording: Hide Helpers During Recording"};
    // Compared as one list, so the order of the lines counts too.
    EXPECT_EQ(panelLines(ruler), expected);
}

} // namespace
} // namespace kiv::mrl::addon::test
