/*
 * Checks the scale ruler by posing its two scene nodes, running a take or clicking its panel, and
 * reading back outputs, fields and panel text. The measured scale is the scaling node's divided by
 * the reference node's, axis by axis, and is then placed between limits that start at 1 and 10.
 * The fixture creates a new ruler for each test, so poses and limits set in one test do not reach
 * the next. The hit sphere mesh is checked on its own, without a ruler.
 */
#include "UtilityToolTest.h"

#include "MeshShape.h"

#include "common/CMesh_HitSphereMesh.h"
#include "utility/scaleruler/CScaleRulerObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kiv::mrl::addon::test {
namespace {

using Vector = util::Vector3<double>;

class ScaleRulerTest : public UtilityToolTest {
protected:
    // The reference has to be bound here, and the base fixture is already constructed at this
    // point, so create can be called.
    ScaleRulerTest() : ruler(create<CScaleRulerObject>("ScaleRuler")) {}

    CScaleRulerObject& ruler;
};

TEST(HitSphereMeshTest, IsAClosedUnitSphereOfSixtyTwoVertexesFacingOutward) {
    const CMesh_HitSphereMesh sphere;
    EXPECT_EQ(sphere.vertexes.size(), 62u);
    // A closed triangle mesh shaped like a sphere has 2V - 4 triangles: 2 * 62 - 4 = 120, and
    // three indexes for each make 360.
    EXPECT_EQ(sphere.faces.size(), 360u);
    EXPECT_EQ(sphere.tFaces, std::vector<std::int32_t>(360, 0));
    EXPECT_TRUE(sphere.texCoords.empty());
    for (const Vector& vertex : sphere.vertexes) {
        EXPECT_NEAR(vertex.getLength(), 1.0, 1e-12);
    }
    EXPECT_EQ(sphere.vertexes.front(), Vector(0, 0, 1));
    EXPECT_EQ(sphere.vertexes.back(), Vector(0, 0, -1));
    EXPECT_TRUE(isClosedSurface(sphere));
    // Between the inscribed octahedron's 4/3 and the sphere's 4.19.
    EXPECT_GT(enclosedVolume(sphere), 3.5);
    // A solid with its corners on the unit sphere and flat faces between them stays below the
    // sphere's volume, however fine the mesh.
    EXPECT_LT(enclosedVolume(sphere), 4 * 3.141592653589793 / 3);
}

TEST_F(ScaleRulerTest, ANewRulerHasTwoSpheresTheRedOneTwoAlongXSelected) {
    ScriptedNode& reference = sceneNodeOf(ruler.referenceNode.node);
    ScriptedNode& scaling = sceneNodeOf(ruler.scalingNode.node);
    EXPECT_EQ(reference.getObjectName(), "ScaleRuler_01_ReferenceNode");
    EXPECT_EQ(reference.mesh.vertexes.size(), 62u);
    EXPECT_EQ(scaling.getWorldTransform(0).getTranslation(), Vector(2, 0, 0));
    EXPECT_FLOAT_EQ(reference.color[1], 224.0f / 255);
    EXPECT_FLOAT_EQ(scaling.color[0], 1.0f);
    EXPECT_TRUE(reference.skipsAnimation && scaling.skipsAnimation);
    // Reading back() requires the selection to be the last host call of the creation, so a call
    // added after it fails here.
    EXPECT_EQ(adaptor().calls.back(), "select ScaleRuler_01_ScalingNode");
}

struct ScaleCase {
    const char* name;
    Vector reference;
    Vector scaling;
    Vector scale;
    // (scale - 1) / (10 - 1) for the starting limits, held between 0 and 1: a scale of 5 gives
    // 4/9, 20 gives 1 and 0.5 gives 0.
    Vector inLimits;
    // The axes whose maximum and minimum trigger values are 1.
    std::vector<const char*> maximumTriggered;
    std::vector<const char*> minimumTriggered;
};

// WithParamInterface supplies GetParam, while the base keeps the same ruler set-up as the plain
// tests.
class ScaleRulerCaseTest : public ScaleRulerTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleRulerCaseTest, AFrameMeasuresAndWritesTheTwelveOutputs) {
    const ScaleCase& c = GetParam();
    place(ruler.referenceNode.node, pose({}, c.reference, {}));
    place(ruler.scalingNode.node, pose({}, c.scaling, {2, 0, 0}));
    take(ruler, frames(2));
    const double scale[3] = {c.scale.x, c.scale.y, c.scale.z};
    const double inLimits[3] = {c.inLimits.x, c.inLimits.y, c.inLimits.z};
    const std::string axes[3] = {"X", "Y", "Z"};
    // The searched value is a std::string, so std::find compares the text and not the addresses of
    // the literals.
    const auto triggered = [](const std::vector<const char*>& list, const std::string& axis) {
        return std::find(list.begin(), list.end(), axis) != list.end() ? 1.0 : 0.0;
    };
    for (int axis = 0; axis < 3; ++axis) {
        const std::string& a = axes[axis];
        EXPECT_NEAR(outputValue(ruler, a + " Scale Value"), scale[axis], 1e-12) << a;
        EXPECT_NEAR(outputValue(ruler, "Percentage from " + a + " Min/Max"), inLimits[axis], 1e-12) << a;
        EXPECT_EQ(outputValue(ruler, "Maximum " + a + " Trigger Value"), triggered(c.maximumTriggered, a)) << a;
        EXPECT_EQ(outputValue(ruler, "Minimum " + a + " Trigger Value"), triggered(c.minimumTriggered, a)) << a;
    }
}

// Unscaled sits exactly on the minimum of 1 and triggers nothing, so the comparison is strict.
// ReferenceFlatOnY would divide 3 by 0; the expected scale is 0 there, which lies below 1 and
// triggers the minimum. The case names become part of the test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Scales, ScaleRulerCaseTest,
    testing::Values(ScaleCase{"Unscaled", {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {}, {}},
                    ScaleCase{"ScaledPerAxis", {1, 1, 1}, {2, 5, 20}, {2, 5, 20}, {1.0 / 9, 4.0 / 9, 1}, {"Z"}, {}},
                    ScaleCase{"HalfOnY", {1, 1, 1}, {1, 0.5, 1}, {1, 0.5, 1}, {0, 0, 0}, {}, {"Y"}},
                    ScaleCase{"ReferenceScaledTwo", {2, 2, 2}, {1, 1, 1}, {0.5, 0.5, 0.5}, {0, 0, 0}, {}, {"X", "Y", "Z"}},
                    ScaleCase{"ReferenceFlatOnY", {1, 0, 1}, {3, 3, 3}, {3, 0, 3}, {2.0 / 9, 0, 2.0 / 9}, {}, {"Y"}}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

// The scaling node grows during the take and the limits are changed after it: undoing the take
// brings back the four vectors as they were at its start.
TEST_F(ScaleRulerTest, UndoingATakeRestoresTheFourVectors) {
    ScriptedNode& scaling = sceneNodeOf(ruler.scalingNode.node);
    scaling.keyed = true;
    scaling.keys = {{0.0, pose({}, 2, {2, 0, 0})}, {0.04, pose({}, 4, {2, 0, 0})}};
    adaptor().beginUndo("Record");
    take(ruler, frames(2));
    // The limits change after the take but before acceptUndo. Redo has to bring back 20, so the
    // state it restores cannot be the one at the end of the take.
    ruler.maxScale = Vector(20, 20, 20);
    ruler.minScale = Vector(3, 3, 3);
    adaptor().acceptUndo();
    EXPECT_EQ(ruler.scale, Vector(4, 4, 4));
    adaptor().undo();
    // The take's start has already measured the key at time 0, so undo leads back to scale 2, with
    // (2 - 1) / 9 = 1/9 in the limits.
    EXPECT_EQ(ruler.scale, Vector(2, 2, 2));
    EXPECT_NEAR((ruler.inLimits - Vector(1.0 / 9, 1.0 / 9, 1.0 / 9)).getLength(), 0, 1e-15);
    EXPECT_EQ(ruler.maxScale, Vector(10, 10, 10));
    EXPECT_EQ(ruler.minScale, Vector(1, 1, 1));
    adaptor().redo();
    EXPECT_EQ(ruler.scale, Vector(4, 4, 4));
    EXPECT_EQ(ruler.maxScale, Vector(20, 20, 20));
}

TEST_F(ScaleRulerTest, UpdateValuesShowsTheScalesAtTheHostTime) {
    place(ruler.scalingNode.node, pose({}, Vector(1, 2, 3), {}));
    ShownPanel panel(instanceOf(ruler));
    // No take runs in this test: the click alone has to measure the nodes and refresh the
    // spinners.
    panel.click("Update Values");
    EXPECT_DOUBLE_EQ(panel.shown("Current Y Scale"), 2.0);
    EXPECT_DOUBLE_EQ(panel.shown("Current Z Scale"), 3.0);
    EXPECT_NEAR(panel.shown("Percentage from Z Min/Max"), 2.0 / 9, 1e-4);
}

TEST_F(ScaleRulerTest, ThePanelNamesEachAxisInItsLabelsAndTooltips) {
    std::vector<std::string> expected = {"[Scales]", "Update Values: Click this button to update the Scale Values. (tool)"};
    const std::vector<std::pair<std::string, std::string>> kinds = {
        {"Current X Scale", "Shows the X scale between the Reference Node and the ScalingNode."},
        {"Max X Scale", "If the Current X Scale is larger than this value the Maximum X Trigger Value will be set to 1."},
        {"Min X Scale", "If the Current X Scale is smaller than this value the Minimum X Trigger Value will be set to 1."},
        {"Percentage from X Min/Max",
         "Is the X scale between the Max and Min value. Ex. 1 if Scale >= Max Value. 0 if Angle <= Min Value."}};
    for (const auto& [label, tooltip] : kinds) {
        for (const char axis : {'X', 'Y', 'Z'}) {
            std::string named = label;
            std::string tip = tooltip;
            // Every capital X is replaced, so a template may use it only for the axis. The small x
            // in "Max" and "Ex." stays as it is.
            std::replace(named.begin(), named.end(), 'X', axis);
            std::replace(tip.begin(), tip.end(), 'X', axis);
            expected.push_back(spinnerLine(named, 0, 10000, 0.1, 10, tip));
        }
    }
    expected.push_back("[General Modes]");
    expected.push_back("Hide Helpers During Recording: Hide Helpers During Recording");
    EXPECT_EQ(panelLines(ruler), expected);
    EXPECT_EQ(instanceOf(ruler).getPropertyCount(), 0);
}

} // namespace
} // namespace kiv::mrl::addon::test
