/*
 * Checks the scene nodes a new 4WheelerFree car builds: their order of creation, parents, world
 * placement, looks and meshes, and how the wheel nodes follow a change of the wheel count. The
 * fixture makes a car, and the tests read the result back from the adaptor's node list and call
 * log by name. Sizes hang on one body length, by which most of the helpers and two of the cameras
 * are scaled. The body mesh is checked by itself, without a scene.
 */
#include "CaseName.h"
#include "MeshShape.h"
#include "ToolSceneTest.h"

#include "4wheelerfree/CCarCamFreeObject.h"

#include "sdk/ExtensionCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CCarCamFreeObject;

class FreeCarRigTest : public ToolSceneTest {
protected:
    // The call log is left as the creation filled it, since creationCalls() reads the making of
    // the rig from it.
    FreeCarRigTest() : car(create<Object>("4WheelerFree")) {}

    static ScriptedNode& node(const std::string& name) {
        const auto found = std::find_if(adaptor().nodes.begin(), adaptor().nodes.end(),
                                        [&name](ScriptedNode* node) { return node->getNodeName() == name; });
        EXPECT_NE(found, adaptor().nodes.end()) << name;
        return **found;
    }
    // The calls that made the rig, in order.
    static std::vector<std::string> creationCalls() {
        // Other calls in the log are dropped, so the order test does not depend on what else
        // happens during creation.
        std::vector<std::string> made;
        std::copy_if(adaptor().calls.begin(), adaptor().calls.end(), std::back_inserter(made),
                     [](const std::string& call) {
                         // rfind() with position 0 can match only at the start of the text, which
                         // makes it a prefix test; "create" takes in helpers and cameras alike.
                         return call.rfind("create", 0) == 0 || call.rfind("select", 0) == 0;
                     });
        return made;
    }
    // Reads the scene and not cWheelNodes, so a node left behind by a removed wheel, or made in
    // the wrong order, shows up.
    std::vector<std::string> wheelNames() const {
        std::vector<std::string> names;
        for (const ScriptedNode* scene : adaptor().nodes) {
            if (scene->getNodeName().rfind("WheelMesh", 0) == 0) {
                names.push_back(scene->getNodeName());
            }
        }
        return names;
    }

    Object& car;
};

// What one node must look like right after creation. An empty parent stands for a node without
// one.
struct HelperCase {
    std::string name;
    std::string parent;
    // In world space, also for children of the body: the base mesh is expected at height 0
    // although its parent stands at 0.18.
    Vector3 position;
    Vector3 scale;
    // Empty for the cameras. Colour, culling, wireframe and vertex count are then not compared, so
    // the 0 vertexes in those rows mean nothing.
    std::optional<std::array<int, 3>> colour;
    std::size_t vertexes;
    bool visible;
    bool leftOutOfTheRecording;
};

void PrintTo(const HelperCase& c, std::ostream* out) {
    *out << c.name;
}

const double length = 3.522;

TEST_F(FreeCarRigTest, TheRigIsMadeInOrderWithTheBodySelectedBeforeTheFollowCamera) {
    // The selection goes by the full name with the owner in front, while the node lookup in this
    // fixture uses the short one.
    const std::string body = car.host->getOwnerName() + "_CarBodyMesh";
    // The body comes first because the wheels, the base and the cameras become its children. The
    // selection stands directly before the follow camera, and moving either call breaks the
    // expected order.
    EXPECT_EQ(creationCalls(), (std::vector<std::string>{
                                   "createHelper CarBodyMesh", "createHelper WheelMesh_FL",
                                   "createHelper WheelMesh_FR", "createHelper WheelMesh_BL",
                                   "createHelper WheelMesh_BR", "createHelper GravityDirectionMesh",
                                   "createHelper CarBodyBaseMesh", "createCamera TopViewCam",
                                   "createCamera DriverCam", "select " + body, "createCamera FollowCam"}));
    EXPECT_EQ(adaptor().lentViews, 0);
    EXPECT_EQ(adaptor().lentNodes, 0);
}

class RigHelpers : public FreeCarRigTest, public testing::WithParamInterface<HelperCase> {};

// Where each helper stands at creation, how it looks and whether the recording leaves it out.
TEST_P(RigHelpers, StandWhereTheirPartsSayAndLookTheirWay) {
    const HelperCase& c = GetParam();
    const ScriptedNode& helper = node(c.name);
    EXPECT_EQ(helper.getParent() ? helper.getParent()->getNodeName() : std::string(), c.parent);
    const Matrix world = helper.getWorldTransform();
    // A small tolerance is needed because the world transform is computed from parent and child.
    // The scale check below also shows that the body's 3.522 does not carry over: a wheel keeps
    // 0.28 in the world.
    EXPECT_LT((world.getTranslation() - c.position).getLength(), 1e-12);
    EXPECT_LT((world.getScaleVector() - c.scale).getLength(), 1e-12);
    if (c.colour) {
        for (std::size_t channel = 0; channel < 3; ++channel) {
            // The division is done in float, because the comparison is exact and a quotient
            // computed in double could differ in the last digits.
            EXPECT_EQ(helper.color[channel], static_cast<float>((*c.colour)[channel]) / 255);
        }
        EXPECT_TRUE(helper.backCull);
        EXPECT_FALSE(helper.wireframe);
        EXPECT_EQ(helper.mesh.vertexes.size(), c.vertexes);
    }
    EXPECT_EQ(helper.isVisible(), c.visible);
    EXPECT_EQ(helper.skipsAnimation, c.leftOutOfTheRecording);
}

const std::array<int, 3> wheelColour = {140, 147, 105};
// A wheel is 0.7 * 0.28 = 0.196 along x, the direction across the car, and 0.28 along the other
// two axes.
const Vector3 wheelScale(0.7 * 0.28, 0.28, 0.28);

// The camera places follow from the length: the driver camera is at height 0.18 + 0.25 * 3.522 =
// 1.0605 and the top view camera at 0.18 + 5 * 3.522 = 17.79. The follow camera has fixed numbers
// and scale 1 instead.
INSTANTIATE_TEST_SUITE_P(
    Creation, RigHelpers,
    testing::Values(
        HelperCase{
            "CarBodyMesh", "", {0, 0.18, 0}, {length, length, length}, {{200, 210, 150}}, 94, true, false},
        HelperCase{
            "WheelMesh_FL", "CarBodyMesh", {-0.642, 0.28, -1.014}, wheelScale, wheelColour, 72, true, false},
        HelperCase{
            "WheelMesh_FR", "CarBodyMesh", {0.642, 0.28, -1.014}, wheelScale, wheelColour, 72, true, false},
        HelperCase{
            "WheelMesh_BL", "CarBodyMesh", {-0.642, 0.28, 1.112}, wheelScale, wheelColour, 72, true, false},
        HelperCase{
            "WheelMesh_BR", "CarBodyMesh", {0.642, 0.28, 1.112}, wheelScale, wheelColour, 72, true, false},
        HelperCase{"GravityDirectionMesh",
                   "",
                   {0, 0, 3.5},
                   {length, length, length},
                   {{224, 86, 86}},
                   13,
                   true,
                   true},
        HelperCase{"CarBodyBaseMesh",
                   "CarBodyMesh",
                   {0, 0, 0},
                   {length, length, length},
                   {{224, 224, 86}},
                   8,
                   false,
                   false},
        HelperCase{"FollowCam", "CarBodyMesh", {0, 1.8, 6}, {1, 1, 1}, std::nullopt, 0, false, false},
        HelperCase{"DriverCam",
                   "CarBodyMesh",
                   {-0.05 * length, 0.18 + 0.25 * length, 0},
                   {length, length, length},
                   std::nullopt,
                   0,
                   false,
                   true},
        HelperCase{"TopViewCam",
                   "CarBodyMesh",
                   {0, 0.18 + 5 * length, 5 * 6.123233995736766e-17 * length},
                   {length, length, length},
                   std::nullopt,
                   0,
                   false,
                   true}),
    CaseName());

// The right-hand wheels show their tyre turned half about y, so that it faces outward.
TEST_F(FreeCarRigTest, TheRightHandWheelsAreTurnedHalfAboutY) {
    const util::CMesh tyre = Object::CWheelNode::CMesh_WheelMesh();
    for (const char* name : {"WheelMesh_FL", "WheelMesh_BL"}) {
        // The left wheels use the tyre as it is, so their vertexes must be exactly equal.
        EXPECT_EQ(node(name).mesh.vertexes, tyre.vertexes) << name;
    }
    for (const char* name : {"WheelMesh_FR", "WheelMesh_BR"}) {
        const std::vector<Vector3>& turned = node(name).mesh.vertexes;
        // Must stop the test on a mismatch, as the loop uses one index for both lists.
        ASSERT_EQ(turned.size(), tyre.vertexes.size());
        for (std::size_t i = 0; i < turned.size(); ++i) {
            // Half a turn about y negates x and z and keeps y. Being a rotation and not a mirror
            // image, it leaves the winding of the faces as it was. The tolerance allows for the
            // sine of pi, which is not exactly 0 in doubles.
            EXPECT_LT((turned[i] - Vector3(-tyre.vertexes[i].x, tyre.vertexes[i].y, -tyre.vertexes[i].z))
                          .getLength(),
                      1e-15);
        }
    }
}

TEST_F(FreeCarRigTest, TheCamerasGetTheirFieldsOfView) {
    EXPECT_EQ(node("FollowCam").fov, 90);
    EXPECT_EQ(node("DriverCam").fov, 90);
    EXPECT_EQ(node("TopViewCam").fov, 80);
    // Axis 1 of the camera points along -z, towards the FL and FR wheels at z = -1.014. The tiny y
    // part is the cosine of a quarter turn in doubles, and the exact comparison needs it in place
    // of 0.
    EXPECT_EQ(node("TopViewCam").transform.getAxis(1), Vector3(0, 6.123233995736766e-17, -1));
}

// A start count, the count asked for and the one settled on, with the wheel nodes then expected in
// the scene.
struct WheelCountCase {
    std::string name;
    unsigned before;
    unsigned asked;
    unsigned settled;
    std::vector<std::string> wheels;
};

void PrintTo(const WheelCountCase& c, std::ostream* out) {
    *out << c.name;
}

class WheelCounts : public FreeCarRigTest, public testing::WithParamInterface<WheelCountCase> {};

// Wheels come and go at the back; the model holds four wheel records, so no count goes beyond them.
TEST_P(WheelCounts, StayBetweenThreeAndFour) {
    const WheelCountCase& c = GetParam();
    // A start without wheels has to be made by hand, because setNumberOfWheels() does not go below
    // three. The scene nodes are deleted before the list is cleared, while the wheels that know
    // them still exist.
    if (c.before == 0) {
        for (Object::CWheelNode& wheel : car.cWheelNodes) {
            wheel.deleteNode();
        }
        car.cWheelNodes.clear();
    } else {
        car.setNumberOfWheels(c.before);
    }
    // Remembers the scene nodes from before the change, to prove below that wheels which stay keep
    // their node and are not made anew.
    std::vector<CNode*> kept;
    for (const Object::CWheelNode& wheel : car.cWheelNodes) {
        kept.push_back(wheel.pcNode);
    }
    // The return value is the count settled on, not the one asked for: 0, 1 and 2 give 3, and 9
    // gives 4.
    EXPECT_EQ(car.setNumberOfWheels(c.asked), c.settled);
    ASSERT_EQ(car.cWheelNodes.size(), c.settled);
    EXPECT_EQ(wheelNames(), c.wheels);
    for (std::size_t i = 0; i < car.cWheelNodes.size(); ++i) {
        EXPECT_EQ(car.cWheelNodes[i].iWheelIndex, i);
        // A wheel beyond the old count has no earlier node to compare. Going from three to nine,
        // wheels 0 to 2 are compared and the new wheel 3 is checked for its index alone.
        if (i < kept.size()) {
            EXPECT_EQ(car.cWheelNodes[i].pcNode, kept[i]) << i;
        }
    }
}

// Going down to three takes away the last wheel, BR, and leaves BL as the only one at the back;
// going up again brings BR back at the end.
const std::vector<std::string> threeWheels = {"WheelMesh_FL", "WheelMesh_FR", "WheelMesh_BL"};
const std::vector<std::string> fourWheels = {"WheelMesh_FL", "WheelMesh_FR", "WheelMesh_BL", "WheelMesh_BR"};

INSTANTIATE_TEST_SUITE_P(Counts, WheelCounts,
                         testing::Values(WheelCountCase{"NoneAskedOnNone", 0, 0, 3, threeWheels},
                                         WheelCountCase{"OneAskedOnNone", 0, 1, 3, threeWheels},
                                         WheelCountCase{"TwoAskedOnNone", 0, 2, 3, threeWheels},
                                         WheelCountCase{"ThreeAskedOnFour", 4, 3, 3, threeWheels},
                                         WheelCountCase{"FourAskedOnFour", 4, 4, 4, fourWheels},
                                         WheelCountCase{"NineAskedOnThree", 3, 9, 4, fourWheels}),
                         CaseName());

// Needs no scene and no car, as the mesh can be built by itself.
TEST(CarBodyMeshTest, IsAClosedBodyOfItsExtentWoundOutward) {
    const Object::CCarBodyNode::CMesh_CarBodyMesh mesh;
    expectClosedDisplayMesh(mesh, 94, 552);
    const MeshExtent extent = extentOf(mesh);
    // In the mesh's own units, before the node scales it by 3.522: z then reaches about 1.765 to
    // either side. The low y is 0, so the node's height of 0.18 is also that of the body's
    // underside.
    EXPECT_EQ(extent.low, Vector3(-0.194, 0, -0.501));
    EXPECT_EQ(extent.high, Vector3(0.194, 0.283, 0.501));
}

} // namespace
} // namespace kiv::mrl::addon::test
