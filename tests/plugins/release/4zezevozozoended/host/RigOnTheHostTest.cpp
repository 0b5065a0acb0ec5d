/*
 * Checks the car's rig as the host holds it once the fixture has a built car. Some tests question
 * the host with script commands such as ls and getAttr, others read matrices, meshes and lenses
 * through the tool's nodes, and both compare with fixed numbers. The script commands answer in
 * centimetres while worldOf works in a unit a hundred times larger, so the same body length is
 * 352.2 in one test and 3.522 in the others. The undo test is the one that changes the scene: it
 * hides the helpers inside a bracket and then steps the host's queue back and forth.
 */
#include "CarOnTheHostFixture.h"
#include "RigPoses.h"

#include "4zezevozozoended/CWheelNode.h"

#include "adaptors/maya/adaptor/MayaAdaptorInterface.h"

#include "sdk/CInterface.h"
#include "sdk/CSnapshot_Lens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using RigOnTheHostTest = CarOnTheHostTest;

// One row of expectations. A row's place in the table counts as well: row i must be the i-th
// transform the host lists and its colour is looked up on material lambert(i + 1).
struct HelperCase {
    std::string name;
    // The full path's parents below the scene's root, by node name.
    std::string parents;
    // Channels from 0 to 255, while the host's run from 0 to 1: a 200 here is expected as 200 /
    // 255, about 0.7843.
    int colour[3];
    std::size_t vertexes;
    // The length of the mesh's index list, not the number of its faces: a cube of 12 triangles has
    // 36.
    std::size_t faceIndexes;
};

// Every helper in the order the tool makes it, below its parent, with its colour (the host's
// materials are made in the same order) and the mesh the host gives back; then the three cameras.
TEST_F(RigOnTheHostTest, HelpersAreMadeInOrderBelowTheirParentsWithTheirColoursAndMeshes) {
    const HelperCase cases[] = {
        {"CarBodyMesh", "", {200, 210, 150}, 1570, 8070},
        {"ChassisRelocatorMesh", "CarBodyMesh", {224, 143, 87}, 22, 96},
        {"TargetMesh", "", {86, 224, 86}, 24, 108},
        {"WheelRelocatorMesh_FL", "CarBodyMesh|ChassisRelocatorMesh", {224, 143, 87}, 22, 96},
        {"WheelMesh_FL", "CarBodyMesh|ChassisRelocatorMesh|WheelRelocatorMesh_FL", {140, 147, 105}, 432, 2592},
        {"WheelCenterSuspensionMesh_FL", "CarBodyMesh|ChassisRelocatorMesh|WheelRelocatorMesh_FL", {240, 252, 180}, 18, 96},
        {"WheelCenterMesh_FL", "CarBodyMesh|ChassisRelocatorMesh|WheelRelocatorMesh_FL", {240, 252, 180}, 18, 96},
        {"WheelRelocatorMesh_FR", "CarBodyMesh|ChassisRelocatorMesh", {224, 143, 87}, 22, 96},
        {"WheelMesh_FR", "CarBodyMesh|ChassisRelocatorMesh|WheelRelocatorMesh_FR", {140, 147, 105}, 432, 2592},
        {"WheelCenterSuspensionMesh_FR", "CarBodyMesh|ChassisRelocatorMesh|WheelRelocatorMesh_FR", {240, 252, 180}, 18, 96},
        {"WheelCenterMesh_FR", "CarBodyMesh|ChassisRelocatorMesh|WheelRelocatorMesh_FR", {240, 252, 180}, 18, 96},
        {"WheelRelocatorMesh_BL", "CarBodyMesh|ChassisRelocatorMesh", {224, 143, 87}, 22, 96},
        {"WheelMesh_BL", "CarBodyMesh|ChassisRelocatorMesh|WheelRelocatorMesh_BL", {140, 147, 105}, 432, 2592},
        {"WheelCenterSuspensionMesh_BL", "CarBodyMesh|ChassisRelocatorMesh|WheelRelocatorMesh_BL", {240, 252, 180}, 18, 96},
        {"WheelCenterMesh_BL", "CarBodyMesh|ChassisRelocatorMesh|WheelRelocatorMesh_BL", {240, 252, 180}, 18, 96},
        {"WheelRelocatorMesh_BR", "CarBodyMesh|ChassisRelocatorMesh", {224, 143, 87}, 22, 96},
        {"WheelMesh_BR", "CarBodyMesh|ChassisRelocatorMesh|WheelRelocatorMesh_BR", {140, 147, 105}, 432, 2592},
        {"WheelCenterSuspensionMesh_BR", "CarBodyMesh|ChassisRelocatorMesh|WheelRelocatorMesh_BR", {240, 252, 180}, 18, 96},
        {"WheelCenterMesh_BR", "CarBodyMesh|ChassisRelocatorMesh|WheelRelocatorMesh_BR", {240, 252, 180}, 18, 96},
        {"TurnBaseMesh", "CarBodyMesh", {140, 147, 105}, 86, 492},
        {"SteeringWheelMesh", "CarBodyMesh", {180, 189, 135}, 238, 1362},
        {"GravityDirectionMesh", "", {224, 86, 86}, 13, 66},
        {"CarBodyBaseMesh", "CarBodyMesh", {224, 224, 86}, 8, 36},
        {"ExternalForceMesh", "CarBodyMesh", {224, 224, 86}, 13, 66},
    };
    // Builds the long path the host prints: each parent is mapped to its transform's name and
    // joined with a leading bar. Empty parents skip the loop, so a node below the root gets one
    // bar and its own name.
    const auto hostPath = [this](const std::string& parents, const std::string& node) {
        std::string path;
        std::istringstream names(parents);
        for (std::string name; std::getline(names, name, '|');) {
            path += "|" + transformOf(name);
        }
        return path + "|" + transformOf(node);
    };
    // Paths are separated by one space with none after the last, since the whole answer is
    // compared as one string. A missing, additional or reordered transform therefore fails the
    // test.
    std::string expected;
    for (const HelperCase& c : cases) {
        expected += hostPath(c.parents, c.name) + " ";
    }
    expected += hostPath("CarBodyMesh", "TopViewCam") + " " +
                hostPath("CarBodyMesh|ChassisRelocatorMesh", "DriverCam") + " " +
                hostPath("CarBodyMesh|ChassisRelocatorMesh", "FollowCam");
    EXPECT_EQ(resultOf("ls -long -type transform"), expected);

    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const HelperCase& c = cases[index];
        SCOPED_TRACE(c.name);
        // Material numbers start at 1, so the body in row 0 is checked against lambert1 and the
        // external force mesh in row 23 against lambert24.
        const std::string material = "lambert" + std::to_string(index + 1);
        const std::vector<double> colour = {numbersOf("getAttr " + material + ".colorR")[0],
                                            numbersOf("getAttr " + material + ".colorG")[0],
                                            numbersOf("getAttr " + material + ".colorB")[0]};
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(colour[channel], c.colour[channel] / 255.0, 1e-6) << channel;
        }
        CNode* node = car->host->getNode(c.name);
        // The mesh is read from this node next, so a helper that can't be found ends the test
        // here.
        ASSERT_NE(node, nullptr);
        const util::CMesh mesh = meshOf(node);
        EXPECT_EQ(mesh.vertexes.size(), c.vertexes);
        EXPECT_EQ(mesh.faces.size(), c.faceIndexes);
    }
}

// The body's scale in the host is its length in centimetres; the cameras keep the fields of view
// the tool gave them, to the single precision the host's lens converts in.
TEST_F(RigOnTheHostTest, TheHostShowsTheBodysLengthAndTheCamerasFieldsOfView) {
    // Compared exactly, unlike the matrices below: 3.522 times 100 has to arrive as 352.2 on all
    // three axes.
    EXPECT_EQ(numbersOf("getAttr " + transformOf("CarBodyMesh") + ".scale"),
              (std::vector<double>{352.2, 352.2, 352.2}));
    const struct {
        const SceneNode* camera;
        double fov;
    } cameras[] = {{&car->cTopViewCamNode, 80}, {&car->cDriverCamNode, 90}, {&car->cFollowCamNode, 45}};
    for (const auto& c : cameras) {
        SCOPED_TRACE(c.camera->name);
        // The lens is borrowed from the host and has to be given back with release before the next
        // camera's turn. The assertion can leave the loop early only when there is no lens to
        // return.
        CSnapshot_Lens* lens = car->host->acquireLens(c.camera->node, 0);
        ASSERT_NE(lens, nullptr);
        EXPECT_NEAR(lens->getFov(), c.fov, 1e-4);
        car->host->release(lens);
    }
}

TEST_F(RigOnTheHostTest, TheBodyStandsAtItsLengthLiftedByItsOffset) {
    // The scale is the body's length, 3.522, and the lift of 0.15 is in world units, not
    // multiplied by that scale.
    EXPECT_TRUE(near(worldOf(car->cCarBodyNode), pose(Quat(), 3.522, Vector3(0, 0.15, 0)), 1e-12));
    const Matrix world = worldOf(car->cCarBodyNode);
    double lowest = INFINITY;
    double highest = -INFINITY;
    // Mesh vertexes are in the node's own space, so each goes through the world matrix before its
    // height counts. The infinite starting values make the first vertex set both limits.
    for (const Vector3& v : meshOf(car->cCarBodyNode.node).vertexes) {
        lowest = std::min(lowest, (world * v).y);
        highest = std::max(highest, (world * v).y);
    }
    // The lift is part of these heights: in the mesh's own units the lowest point is (0.011 -
    // 0.15) / 3.522, about -0.039, so the mesh reaches below its origin.
    EXPECT_NEAR(lowest, 0.011, 0.0005);
    EXPECT_NEAR(highest, 1.089, 0.0005);
}

TEST_F(RigOnTheHostTest, TheBaseBoxIsAHiddenCubeAtTheOrigin) {
    EXPECT_FALSE(car->cBaseMeshNode.isVisible());
    EXPECT_EQ(numbersOf("getAttr _" + toolName + "_CarBodyBaseMesh.visibility"), std::vector<double>{0});
    // The box hangs below the body and shares its scale of 3.522, yet its world place is the
    // origin: the body's lift of 0.15 must not reach it.
    const Matrix world = worldOf(car->cBaseMeshNode);
    EXPECT_TRUE(near(world, pose(Quat(), 3.522, Vector3()), 1e-12));
    Vector3 low(INFINITY, INFINITY, INFINITY);
    Vector3 high(-INFINITY, -INFINITY, -INFINITY);
    for (const Vector3& v : meshOf(car->cBaseMeshNode.node).vertexes) {
        const Vector3 p = world * v;
        low = Vector3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = Vector3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    // Equal extents on all axes make it a cube. An edge of 0.21132 is 0.06 in the mesh's own units
    // times the scale of 3.522.
    EXPECT_TRUE(near(high - low, Vector3(0.21132, 0.21132, 0.21132), 1e-9));
}

TEST_F(RigOnTheHostTest, TheTurnBaseStandsOverTheBackAxle) {
    // The scale is a quarter of the body's length, 3.522 / 4 = 0.8805, and z is the 1.044 at which
    // the back wheels stand. Changing either the length or the back wheels' place changes this
    // pose.
    EXPECT_TRUE(near(worldOf(car->cTurnBaseNode), pose(Quat(), 0.8805, Vector3(0, 0, 1.044)), 1e-12));
}

// Relocators at (x, r, z) of their wheel at scale r, only the front ones leaning 7 degrees; the
// right tyres' meshes turned half round.
TEST_F(RigOnTheHostTest, WheelsStandAtTheirGeometry) {
    const double lean = 7 * pi / 180;
    // In the order front left, front right, back left, back right: the front is toward -z and the
    // left toward -x, so an index below 2 is a front wheel and an odd one a right wheel.
    const Vector3 places[4] = {{-0.64, 0.26, -1.05}, {0.64, 0.26, -1.05}, {-0.64, 0.26, 1.044}, {0.64, 0.26, 1.044}};
    for (unsigned wheel = 0; wheel < 4; ++wheel) {
        SCOPED_TRACE(wheel);
        const Quat turn = wheel < 2 ? about(Vector3(1, 0, 0), lean) : Quat();
        EXPECT_TRUE(near(worldOf(car->vWheelRelocatorNodes[wheel]), pose(turn, 0.26, places[wheel]), 1e-12));
        const util::CMesh tyre = meshOf(car->vWheelNodes[wheel].node);
        // The tyre as the tool builds it, before any turn for its side. Equal vertex counts are
        // required first, because the loop indexes both meshes with the same i.
        const util::CMesh built = CWheelNode::CMesh_WheelMesh();
        ASSERT_EQ(tyre.vertexes.size(), built.vertexes.size());
        // A step of 37 samples 12 of the 432 vertexes, spread over the whole tyre.
        for (std::size_t i = 0; i < built.vertexes.size(); i += 37) {
            const Vector3& v = built.vertexes[i];
            // Negating x and z together is a half turn about y. Negating x alone would be a mirror
            // image, which reverses the winding of the triangles.
            EXPECT_TRUE(near(tyre.vertexes[i], wheel % 2 == 1 ? Vector3(-v.x, v.y, -v.z) : v, 1e-12)) << i;
        }
    }
}

TEST_F(RigOnTheHostTest, TheDriverAndTopViewCamerasSitOnTheBody) {
    EXPECT_TRUE(near(localOf(car->cDriverCamNode), pose(Quat(), 1, Vector3(-0.091, 0.125, 0.02)), 1e-12));
    // The cosine of a quarter turn in double precision, which is not quite 0; the z of the
    // translation below is twice this value, from the camera's height of 2.
    const double c = 6.123233995736766e-17;
    Matrix top;
    top.setAxis(1, Vector3(0, c, -1));
    top.setAxis(2, Vector3(0, 1, c));
    top.setTranslation(Vector3(0, 2, 1.2246467991473532e-16));
    EXPECT_TRUE(near(localOf(car->cTopViewCamNode), top, 1e-12));
    // A camera looks along its own -z, so a z axis pointing up means that it looks down. The axis
    // is normalised because it carries the scale of the nodes above.
    EXPECT_TRUE(near(worldOf(car->cTopViewCamNode).getAxis(2).normalized(), Vector3(0, 1, 0), 1e-12));
}

TEST_F(RigOnTheHostTest, TheFollowCameraStartsBehindAndAboveTheTurnBase) {
    const Matrix turnBase = worldOf(car->cTurnBaseNode);
    const double s = turnBase.getScaleVector().y;
    // With the turn base at scale 0.8805 and z 1.044 the camera is expected at about (0, 1.2327,
    // 7.2075). The offset is scaled but not turned here, which holds because the turn base starts
    // without rotation.
    EXPECT_TRUE(near(worldOf(car->cFollowCamNode), pose(Quat(), 1, turnBase.getTranslation() + Vector3(0, 1.4, 7) * s),
                     1e-12));
}

// "Hide Helpers" is one step of the host's undo queue: undo shows every helper again, the base box
// too, and redo hides them; the cameras are no helpers.
TEST_F(RigOnTheHostTest, HidingTheHelpersIsOneHostUndoStep) {
    // One wheel of each of the four kinds of wheel node stands for the rest, each from a different
    // wheel. Pointers are kept so that every count reads the nodes' present state.
    const std::vector<const SceneNode*> helpers = {
        &car->cCarBodyNode,  &car->cChassisRelocatorNode, &car->cTargetNode,        &car->cTurnBaseNode,
        &car->cSteeringWheelNode, &car->cGravityDirectionNode, &car->cBaseMeshNode, &car->cExternalForceNode,
        &car->vWheelNodes[3], &car->vWheelCenterNodes[0], &car->vWheelRelocatorNodes[2],
        &car->vWheelCenterSuspensionNodes[1]};
    const auto visibleHelpers = [&helpers] {
        int visible = 0;
        for (const SceneNode* helper : helpers) {
            visible += helper->isVisible() ? 1 : 0;
        }
        return visible;
    };
    // There are 12 helpers in the list, so 11 are visible at first, none after hiding and all 12
    // after undo.
    const int count = static_cast<int>(helpers.size());
    ASSERT_EQ(visibleHelpers(), count - 1) << "the base box starts hidden";
    // Shown before the bracket opens, so that this change is no part of the step undone below and
    // the later checks start from a visible camera.
    car->cDriverCamNode.show();
    // As the panel's check box does it: the tool's event inside a bracket named after the box.
    adaptor::maya::MayaAdaptorInterface& adaptor = *adaptor::maya::MayaAdaptorInterface::instance();
    car->bHideHelpers = true;
    // Everything the event hides has to fall between beginUndo and acceptUndo; a change outside
    // would not come back with the single undo that follows.
    adaptor.beginUndo("Hide Helpers");
    car->onEvent("Hide Helpers");
    adaptor.acceptUndo();
    EXPECT_EQ(visibleHelpers(), 0);
    EXPECT_TRUE(car->cDriverCamNode.isVisible());

    ASSERT_TRUE(run("undo"));
    EXPECT_EQ(visibleHelpers(), count);
    ASSERT_TRUE(run("redo"));
    EXPECT_EQ(visibleHelpers(), 0);
    EXPECT_TRUE(car->cDriverCamNode.isVisible());
}

} // namespace
} // namespace kiv::mrl::addon::test
