/*
 * Checks the scene nodes that come with a new controller, the conversion of a typed speed to
 * metres per second, and the hiding of those nodes during a take. Apart from the mesh test, each
 * test builds a tool with createController, and helperOf finds a node by its short name; in the
 * scene that name follows the tool's owner name and an underscore. The adaptor logs the host
 * calls, so a test that reads the log empties it before the step it measures. The unit and hiding
 * tests run once for each row of their tables.
 */
#include "SplineToolFixture.h"

#include "MeshShape.h"

#include "sdk/ExtensionCode.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using SplineToolNodesTest = SplineToolTest;

// An empty parent stands for the top of the scene. faceIndexes is compared with the size of
// mesh.faces, so it counts the entries of that list.
struct HelperCase {
    std::string name;
    std::string parent;
    std::array<int, 3> colour;
    std::size_t vertexes;
    std::size_t faceIndexes;
    bool leftOutOfTheRecording;
};

// The three helpers: parents, colours, meshes, solid, and only the carriage in the recording; the
// reference frame ends selected.
TEST_F(SplineToolNodesTest, CreationMakesTheFrameTheArrowAndTheCarriage) {
    // With the log emptied here, the last call read at the end of the test has to come from
    // creating the tool.
    adaptor().calls.clear();
    CCameraRailObject& tool = createController();
    const std::string owner = tool.host->getOwnerName();
    const HelperCase cases[] = {
        {"ReferenceFrame", "", {224, 86, 86}, 40, 288, true},
        {"DownDirection", "ReferenceFrame", {224, 224, 86}, 13, 66, true},
        {"CarriageNode", "ReferenceFrame", {224, 86, 86}, 36, 204, false},
    };
    for (const HelperCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptedNode& node = helperOf(tool, c.name);
        EXPECT_EQ(node.getKind(), ScriptedNode::Kind::Helper);
        EXPECT_EQ(node.getParent(), c.parent.empty() ? nullptr : &helperOf(tool, c.parent));
        for (int channel = 0; channel < 3; ++channel) {
            // The expected channel is computed in float, 224 becoming about 0.878, and compared
            // exactly, so a colour stored with another rounding fails.
            EXPECT_EQ(node.color[channel], static_cast<float>(c.colour[channel]) / 255);
        }
        EXPECT_FALSE(node.wireframe);
        EXPECT_EQ(node.mesh.vertexes.size(), c.vertexes);
        EXPECT_EQ(node.mesh.faces.size(), c.faceIndexes);
        EXPECT_EQ(node.skipsAnimation, c.leftOutOfTheRecording);
        EXPECT_EQ(node.getWorldTransform(), Matrix());
        EXPECT_TRUE(node.isVisible());
    }
    // The tool's own pointers must lead to the very nodes found by name, not to equal copies.
    EXPECT_EQ(tool.referenceFrameNode, &helperOf(tool, "ReferenceFrame"));
    EXPECT_EQ(tool.downDirectionNode, &helperOf(tool, "DownDirection"));
    EXPECT_EQ(tool.carriage.node, &helperOf(tool, "CarriageNode"));
    EXPECT_EQ(adaptor().calls.back(), "select " + owner + "_ReferenceFrame");
    EXPECT_EQ(adaptor().lentViews, 0);
}

// A closed body whose faces turn outward, about the body's size, with the nose toward -Z.
TEST_F(SplineToolNodesTest, TheCarriageMeshIsAClosedBodyAlongZ) {
    const CCameraRailObject::CCarriageNode::CMesh_CarriageNode mesh;
    EXPECT_TRUE(isClosedSurface(mesh));
    // The sign carries the direction of the faces: the same body turned inside out would give a
    // negative volume.
    EXPECT_GT(enclosedVolume(mesh), 0.0);
    const MeshExtent extent = extentOf(mesh);
    EXPECT_DOUBLE_EQ(extent.low.z, -1.5);
    EXPECT_DOUBLE_EQ(extent.high.z, 1.5);
    EXPECT_DOUBLE_EQ(extent.high.x, 1.0);
    // Together with the next check this places the origin above the middle of the body: it reaches
    // further down than up.
    EXPECT_LT(extent.high.y, 1.0);
    EXPECT_LT(extent.low.y, -1.0);
}

TEST_F(SplineToolNodesTest, TheCarriageStartsWithItsFirstKeys) {
    CCameraRailObject& tool = createController();
    EXPECT_EQ(tool.carriage.name, "CarriageNode");
    EXPECT_EQ(tool.carriage.onSplinePosition.getKeys().size(), 1u);
    EXPECT_EQ(tool.carriage.stopped(0), false);
    EXPECT_EQ(tool.carriage.speedMem(0), 0.0);
    EXPECT_EQ(tool.carriage.qTransMem.getKeys().size(), 1u);
    EXPECT_EQ(tool.carriage.maxSpeed, 10.0);
    EXPECT_EQ(tool.carriage.speedMult, 1.0);
}

// Closing the scene destroys the tool object; the core, not the tool, owns the helpers.
TEST_F(SplineToolNodesTest, DestroyingTheToolMakesNoHostCall) {
    CCameraRailObject& tool = createController();
    // Copied now because the tool reference dangles once the scene is closed, while the name is
    // still needed to look up the nodes.
    const std::string owner = tool.host->getOwnerName();
    adaptor().calls.clear();
    closeScene();
    EXPECT_EQ(adaptor().calls, std::vector<std::string>{});
    for (const char* helper : {"ReferenceFrame", "DownDirection", "CarriageNode"}) {
        EXPECT_NE(sceneNode(owner + "_" + helper), nullptr) << helper;
    }
}

// The speed is given in the named unit; metresPerSecond is the expected result.
struct UnitCase {
    std::string unit;
    double speed;
    double metresPerSecond;
};

// GoogleTest finds this overload through the namespace of UnitCase and prints the unit in a
// failure message instead of the raw bytes.
void PrintTo(const UnitCase& c, std::ostream* out) {
    *out << c.unit;
}

class SpeedUnitTest : public SplineToolTest, public testing::WithParamInterface<UnitCase> {};

TEST_P(SpeedUnitTest, ConvertsToMetresPerSecond) {
    CCameraRailObject& tool = createController();
    tool.currentlySelectedSpeedUnit = GetParam().unit;
    // The conversion writes its result back into its argument, so it needs a local variable; the
    // parameter itself is const.
    double speed = GetParam().speed;
    tool.convertUserSpeedToMps(speed);
    EXPECT_NEAR(speed, GetParam().metresPerSecond, 1e-9);
}

// The tolerance of 1e-9 pins the mph factor closely: a result of 4.4704 would be 4.1e-9 off and
// fail. For km/h, 36 / 3.6 gives 10.
INSTANTIATE_TEST_SUITE_P(Units, SpeedUnitTest,
                         testing::Values(UnitCase{"mph", 10, 4.4704000041}, UnitCase{"knots", 10, 10},
                                         UnitCase{"km/h", 36, 10}, UnitCase{"cm/s", 250, 2.5},
                                         UnitCase{"inch/s", 100, 2.54}, UnitCase{"m/s", 7, 7}),
                         [](const auto& info) {
                             std::string name;
                             for (char c : info.param.unit) {
                                 // Test names may hold only letters, digits and underscores, so
                                 // "km/h" becomes "km_h". The cast matters because isalnum is
                                 // undefined for negative char values.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// The first two flags are put into the tool, the last two are the expected outcome: hidden in the
// take if either flag is set, hidden afterwards only if helpersHidden is.
struct HidingCase {
    std::string name;
    bool hideDuringRecording;
    bool helpersHidden;
    bool hiddenInTake;
    bool hiddenAfter;
};

void PrintTo(const HidingCase& c, std::ostream* out) {
    *out << c.name;
}

class HelperHidingTest : public SplineToolTest, public testing::WithParamInterface<HidingCase> {};

// The frame, the arrow and the carriage are hidden for a take and shown after it as the two flags say.
TEST_P(HelperHidingTest, FollowsTheFlags) {
    CCameraRailObject& tool = createController();
    tool.hideHelpersDuringRecording = GetParam().hideDuringRecording;
    // The helpers are created visible and only the field is written here, so the take's start has
    // to apply the flag to the nodes.
    tool.helpersHidden = GetParam().helpersHidden;
    const std::vector<const ScriptedNode*> helpers = {
        &helperOf(tool, "ReferenceFrame"), &helperOf(tool, "DownDirection"), &helperOf(tool, "CarriageNode")};
    tool.onStart(0);
    EXPECT_TRUE(tool.bIsRecording);
    for (const ScriptedNode* helper : helpers) {
        EXPECT_EQ(helper->isVisible(), !GetParam().hiddenInTake) << helper->getNodeName();
    }
    tool.onEnd(0);
    EXPECT_FALSE(tool.bIsRecording);
    for (const ScriptedNode* helper : helpers) {
        EXPECT_EQ(helper->isVisible(), !GetParam().hiddenAfter) << helper->getNodeName();
    }
}

// The rows cover all four combinations of the two flags.
INSTANTIATE_TEST_SUITE_P(Flags, HelperHidingTest,
                         testing::Values(HidingCase{"shown", false, false, false, false},
                                         HidingCase{"hiddenForTheTake", true, false, true, false},
                                         HidingCase{"keptHidden", false, true, true, true},
                                         HidingCase{"bothKeepHidden", true, true, true, true}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace kiv::mrl::addon::test
