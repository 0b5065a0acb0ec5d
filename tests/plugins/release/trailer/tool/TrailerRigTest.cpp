/*
 * Checks the scene nodes that a trailer creates: their order, parents, placement, colours and
 * meshes, and how wheels are removed or added later. The fixture creates a trailer before each
 * test body runs, and a scripted adaptor logs the calls and keeps the nodes. Tests then read that
 * log or look nodes up by name. The log already holds the creation calls when a body starts, so a
 * test of later changes has to clear it first.
 */
#include "CaseName.h"
#include "MeshShape.h"
#include "ToolSceneTest.h"

#include "trailer/CTrailerObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CTrailerObject;

class TrailerRigTest : public ToolSceneTest {
protected:
    TrailerRigTest() : trailer(create<Object>("Trailer")) {}

    // A scene lookup needs the owner's name and an underscore before the helper's own name,
    // whereas getNodeName gives the helper's name alone. The result is null when no such node
    // exists, which the removal tests rely on.
    ScriptedNode* node(const std::string& name) const {
        return sceneNode(trailer.host->getOwnerName() + "_" + name);
    }
    // Keeps the logged calls that begin with "create", "select" or "deleteMe", in their logged
    // order. Comparing the whole result with a list therefore also shows that no further call of
    // these kinds was made.
    static std::vector<std::string> madeAndSelected() {
        std::vector<std::string> made;
        std::copy_if(adaptor().calls.begin(), adaptor().calls.end(), std::back_inserter(made),
                     [](const std::string& call) {
                         return call.rfind("create", 0) == 0 || call.rfind("select", 0) == 0 ||
                                call.rfind("deleteMe", 0) == 0;
                     });
        return made;
    }
    static std::vector<std::string> sceneNames() {
        std::vector<std::string> names;
        for (const ScriptedNode* scene : adaptor().nodes) {
            names.push_back(scene->getNodeName());
        }
        return names;
    }

    Object& trailer;
};

// The order matters: it is the order in which the creation calls are expected, with each wheel
// directly followed by its centre marker.
const std::vector<std::string> rigNames = {"TrailerBodyMesh",      "BaseNode",      "WheelMesh00",
                                           "WheelCenterMesh00",    "WheelMesh01",   "WheelCenterMesh01",
                                           "GravityDirectionMesh", "TowingHookMesh"};

TEST_F(TrailerRigTest, TheRigIsMadeInOrderTheHookAskedForItsExtensionAndTheBodySelected) {
    std::vector<std::string> expected;
    for (const std::string& name : rigNames) {
        expected.push_back("createHelper " + name);
    }
    // The select entry carries the full scene name, unlike the createHelper entries above, and
    // must come last, after the whole rig exists.
    expected.push_back("select " + trailer.host->getOwnerName() + "_TrailerBodyMesh");
    EXPECT_EQ(madeAndSelected(), expected);
    EXPECT_EQ(node("TowingHookMesh")->executed, std::vector<int>{57});
    EXPECT_EQ(adaptor().lentViews, 0);
    EXPECT_EQ(adaptor().lentNodes, 0);
}

// Position and scale are world values. A case without a colour expects white and no back-face
// culling, and an empty parent name stands for a node without a parent.
struct HelperCase {
    std::string name;
    std::string parent;
    Vector3 position;
    Vector3 scale;
    std::optional<std::array<int, 3>> colour;
    std::size_t vertexes;
    std::size_t triangles;
};

void PrintTo(const HelperCase& c, std::ostream* out) {
    *out << c.name;
}

class TrailerHelpers : public TrailerRigTest, public testing::WithParamInterface<HelperCase> {};

TEST_P(TrailerHelpers, StandWhereTheRigSaysAndLookTheirWay) {
    const HelperCase& c = GetParam();
    const ScriptedNode* helper = node(c.name);
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->getParent() ? helper->getParent()->getNodeName() : std::string(), c.parent);
    const Matrix world = helper->getWorldTransform();
    EXPECT_LT((world.getTranslation() - c.position).getLength(), 1e-12);
    EXPECT_LT((world.getScaleVector() - c.scale).getLength(), 1e-12);
    for (int axis = 0; axis < 3; ++axis) {
        // Normalizing takes the scale out of each axis, so the comparison with the identity matrix
        // checks that the helper is not rotated.
        EXPECT_LT((world.getAxis(axis).normalized() - Matrix().getAxis(axis)).getLength(), 1e-12) << axis;
    }
    EXPECT_EQ(helper->mesh.vertexes.size(), c.vertexes);
    // The face list holds three vertex indexes for each triangle, so the body's 171 triangles give
    // 513 entries. The texture face list must be just as long and all zero.
    EXPECT_EQ(helper->mesh.faces.size(), 3 * c.triangles);
    EXPECT_EQ(helper->mesh.tFaces, std::vector<int>(helper->mesh.faces.size(), 0));
    EXPECT_EQ(helper->backCull, c.colour.has_value());
    const std::array<int, 3> white = {255, 255, 255};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        // The comparison is exact, so the expected channel is formed as a float division by 255,
        // not as a double.
        EXPECT_EQ(helper->color[channel], static_cast<float>(c.colour.value_or(white)[channel]) / 255);
    }
    EXPECT_FALSE(helper->wireframe);
    EXPECT_TRUE(helper->isVisible());
}

const std::array<int, 3> wheelColour = {140, 147, 105};
const std::array<int, 3> centreColour = {240, 252, 180};
const std::array<int, 3> red = {224, 86, 86};
// The width is 0.7 of the other two: 0.7 * 0.2712 = 0.18984. The same 0.2712 is the height at
// which the wheels stand.
const Vector3 wheelScale(0.18984, 0.2712, 0.2712);
const Vector3 bodyScale(0.8, 0.8, 0.8);

// As these are world values, BaseNode is expected at the origin with scale 1 although its parent
// stands at 0.48 with scale 0.8.
INSTANTIATE_TEST_SUITE_P(
    Creation, TrailerHelpers,
    testing::Values(
        HelperCase{"TrailerBodyMesh", "", {0, 0.48, 0}, bodyScale, {{200, 210, 150}}, 114, 171},
        HelperCase{"BaseNode", "TrailerBodyMesh", {0, 0, 0}, {1, 1, 1}, std::nullopt, 0, 0},
        HelperCase{"WheelMesh00", "TrailerBodyMesh", {-0.912, 0.2712, 0}, wheelScale, wheelColour, 72, 144},
        HelperCase{
            "WheelCenterMesh00", "TrailerBodyMesh", {-0.912, 0.2712, 0}, bodyScale, centreColour, 18, 32},
        HelperCase{"WheelMesh01", "TrailerBodyMesh", {0.912, 0.2712, 0}, wheelScale, wheelColour, 72, 144},
        HelperCase{
            "WheelCenterMesh01", "TrailerBodyMesh", {0.912, 0.2712, 0}, bodyScale, centreColour, 18, 32},
        HelperCase{"GravityDirectionMesh", "TrailerBodyMesh", {0, 0, 0}, {0.4, 0.4, 0.4}, red, 13, 22},
        HelperCase{"TowingHookMesh", "TrailerBodyMesh", {0, 0.48, -3.2384}, bodyScale, red, 34, 54}),
    CaseName());

// The meshes' boxes, the wheel-centre marker's after its (1, 0.6, 2) scaling.
struct ExtentCase {
    std::string name;
    Vector3 low;
    Vector3 high;
};

void PrintTo(const ExtentCase& c, std::ostream* out) {
    *out << c.name;
}

class TrailerMeshExtents : public TrailerRigTest, public testing::WithParamInterface<ExtentCase> {};

TEST_P(TrailerMeshExtents, SpanTheirBoxes) {
    const ExtentCase& c = GetParam();
    const ScriptedNode* helper = node(c.name);
    ASSERT_NE(helper, nullptr);
    // The box is taken from the mesh alone, so the scale and position of the node do not enter
    // into it.
    const MeshExtent extent = extentOf(helper->mesh);
    // The boxes are given to the thousandth.
    EXPECT_LT((extent.low - c.low).getLength(), 6e-4);
    EXPECT_LT((extent.high - c.high).getLength(), 6e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, TrailerMeshExtents,
    testing::Values(ExtentCase{"TrailerBodyMesh", {-1.385, -0.192, -4.108}, {1.385, 0.256, 0.51}},
                    ExtentCase{"TowingHookMesh", {-0.074, -0.19, -0.719}, {0.073, 0.13, -0.002}},
                    ExtentCase{
                        "WheelCenterMesh00", {-0.156, 0.6 * 0.087, -0.054}, {0.156, 0.6 * 0.742, 0.054}},
                    ExtentCase{"GravityDirectionMesh", {-0.361, -0.512, -0.361}, {0.361, 1.264, 0.361}}),
    CaseName());

// The second wheel shows its tyre turned half about y, so that it faces the other way.
TEST_F(TrailerRigTest, TheSecondWheelIsTheFirstTurnedHalfAboutY) {
    const std::vector<Vector3>& first = node("WheelMesh00")->mesh.vertexes;
    const std::vector<Vector3>& second = node("WheelMesh01")->mesh.vertexes;
    // The loop indexes both lists by the first one's size, so unequal sizes must end the test
    // here.
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // A half turn about y negates x and z together. Negating x alone would mirror the tyre
        // instead of turning it.
        EXPECT_EQ(second[i], Vector3(-first[i].x, first[i].y, -first[i].z)) << i;
    }
}

// The removed names are in the order of their deletion, which is checked; the order of the kept
// names has no meaning.
struct WheelCountCase {
    std::string name;
    unsigned asked;
    unsigned settled;
    std::vector<std::string> removed;
    std::vector<std::string> kept;
};

void PrintTo(const WheelCountCase& c, std::ostream* out) {
    *out << c.name;
}

class TrailerWheelCounts : public TrailerRigTest, public testing::WithParamInterface<WheelCountCase> {};

// Wheels go from the back, the wheel before its centre marker; no count leaves fewer than one.
TEST_P(TrailerWheelCounts, RemoveFromTheBackWheelThenCentre) {
    const WheelCountCase& c = GetParam();
    // Drops the calls logged while the fixture created the trailer, which would otherwise appear
    // among the deletions.
    adaptor().calls.clear();
    EXPECT_EQ(trailer.setNumberOfWheels(c.asked), c.settled);
    EXPECT_EQ(trailer.cWheelNodes.size(), c.settled);
    EXPECT_EQ(trailer.cWheelCenterNodes.size(), c.settled);
    std::vector<std::string> deletions;
    for (const std::string& name : c.removed) {
        deletions.push_back("deleteMe " + trailer.host->getOwnerName() + "_" + name);
    }
    // For a count of two the expected list is empty, so asking for the present number must neither
    // delete nor make a node.
    EXPECT_EQ(madeAndSelected(), deletions);
    for (const std::string& name : c.kept) {
        EXPECT_NE(node(name), nullptr) << name;
    }
    for (const std::string& name : c.removed) {
        EXPECT_EQ(node(name), nullptr) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, TrailerWheelCounts,
    testing::Values(WheelCountCase{"TwoStayTwo", 2, 2, {}, {"WheelMesh01", "WheelCenterMesh01"}},
                    WheelCountCase{"OneRemovesTheSecondPair",
                                   1,
                                   1,
                                   {"WheelMesh01", "WheelCenterMesh01"},
                                   {"WheelMesh00", "WheelCenterMesh00"}},
                    WheelCountCase{"ZeroCountsAsOne",
                                   0,
                                   1,
                                   {"WheelMesh01", "WheelCenterMesh01"},
                                   {"WheelMesh00", "WheelCenterMesh00"}}),
    CaseName());

TEST_F(TrailerRigTest, MoreWheelsAreMadeWithTwoDigitNamesAtLeast) {
    // A count of 101 gives the indexes 0 to 100, just enough to reach a three-digit name: index 2
    // becomes "02", 10 stays "10" and 100 is not cut.
    EXPECT_EQ(trailer.setNumberOfWheels(101), 101u);
    const std::vector<std::string> names = sceneNames();
    for (const char* name : {"WheelMesh02", "WheelCenterMesh09", "WheelMesh10", "WheelCenterMesh10",
                             "WheelMesh99", "WheelMesh100", "WheelCenterMesh100"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    EXPECT_EQ(trailer.cWheelCenterNodes[10].uIndex, 10u);
}

} // namespace
} // namespace kiv::mrl::addon::test
