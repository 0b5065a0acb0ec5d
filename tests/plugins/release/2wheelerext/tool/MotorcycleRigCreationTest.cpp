/*
 * Checks the helper and camera nodes that come with a new motorcycle tool: their parents, look,
 * creation order and placement, and how the wheel nodes follow a change of the wheel count. The
 * fixture's constructor creates the tool, so the whole rig stands before a test body begins. Tests
 * then look at the nodes themselves, found by the tool's name and a suffix, or at the adaptor's
 * log of host calls. That log already holds the calls of the creation, so a test interested in
 * later calls has to clear it first.
 */
#include "CaseName.h"
#include "MotorcycleToolFixture.h"
#include "RigNodeLook.h"

#include "common/RigMath.h"

#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Kind = ScriptedNode::Kind;

// A new two-wheeler made by the host's command, with its rig created.
class MotorcycleRigTest : public MotorcycleToolTest {
protected:
    // The tool is made in the initializer list because a reference member must be bound there. The
    // parameterized suites derive from this class and get their rig the same way.
    MotorcycleRigTest() : bike(createMotorcycle()) {}

    // The result is null when the scene has no such node, which the tests use to prove that a node
    // was not made or has been removed.
    ScriptedNode* rigNode(const std::string& name) const { return sceneNode(bike.name + "_" + name); }

    CMotorcycleCamObject& bike;
};

struct RigNodeCase {
    std::string name;
    // The parent's node name; empty for the scene root.
    std::string parent;
    Kind kind;
    // Helpers: colour bytes, wireframe display off as the tool's setting is; none leaves the
    // host's default look.
    std::optional<HelperColour> colour;
    // Both counts are zero for cameras and for BodyBase, which has no mesh; the extents are then
    // left at their defaults.
    std::size_t vertexes;
    std::size_t triangles;
    // The extent of the helper's mesh as shown, after its preparation.
    Vector3 low;
    Vector3 high;
    bool recorded;
    // Cameras: the field of view set at creation.
    double fov;
};

void PrintTo(const RigNodeCase& c, std::ostream* out) {
    *out << c.name;
}

class MotorcycleRigNodes : public MotorcycleRigTest, public testing::WithParamInterface<RigNodeCase> {};

// Runs once for each row of the table below, on a newly created rig each time, so no row depends
// on what another did.
TEST_P(MotorcycleRigNodes, AreCreatedUnderTheirParentsWithTheirLook) {
    const RigNodeCase& c = GetParam();
    ScriptedNode* node = rigNode(c.name);
    // A missing node has to end the test at this point, since the lines below dereference the
    // pointer.
    ASSERT_NE(node, nullptr);
    ScriptedNode* parent = node->getParent();
    // A node under the scene root has no parent to ask for a name, so null is turned into an empty
    // string and matches an empty parent column. Otherwise the tool's name is put in front:
    // BodyRelocatorMesh expects the tool's name followed by "_BodyMesh".
    EXPECT_EQ(parent ? parent->getObjectName() : std::string(),
              c.parent.empty() ? "" : bike.name + "_" + c.parent);
    // The table states the opposite of the node's flag: BodyMesh is recorded and must not skip
    // animation, while TargetMesh is not recorded and must skip it.
    EXPECT_EQ(node->skipsAnimation, !c.recorded);
    expectMadeLike(*node, {c.kind, c.colour, c.vertexes, c.triangles, c.low, c.high, c.fov});
}

// Shared by the body relocator and both wheel relocators, which also have the same vertex and
// triangle counts.
const HelperColour frame{224, 143, 87};

// The front wheel's relocator hangs under the steering bars, so it follows their turn, while the
// rear one hangs under the body relocator. Front and rear wheels expect identical meshes; their
// difference in width comes from the node scale, which the placement tests check. A field of view
// of zero belongs to the helpers, where it has no meaning.
INSTANTIATE_TEST_SUITE_P(
    Rig, MotorcycleRigNodes,
    testing::Values(
        RigNodeCase{"BodyMesh",
                    "",
                    Kind::Helper,
                    HelperColour{200, 210, 150},
                    468,
                    232,
                    {-0.11544, 0.00104, -0.34276},
                    {0.11388, 0.52052, 0.65668},
                    true,
                    0},
        RigNodeCase{"BodyRelocatorMesh",
                    "BodyMesh",
                    Kind::Helper,
                    frame,
                    22,
                    32,
                    {-0.476, -0.004, -0.398},
                    {0.459, 0.451, 0.002},
                    false,
                    0},
        RigNodeCase{"SteeringBarsMesh",
                    "BodyRelocatorMesh",
                    Kind::Helper,
                    HelperColour{200, 210, 150},
                    256,
                    132,
                    {-0.19916, -0.48152, -0.19864},
                    {0.19656, 0.13884, 0.09672},
                    true,
                    0},
        RigNodeCase{"TargetMesh",
                    "",
                    Kind::Helper,
                    HelperColour{86, 224, 86},
                    24,
                    36,
                    {-0.3, -0.3, -0.3},
                    {0.3, 0.3, 0.3},
                    false,
                    0},
        RigNodeCase{"WheelRelocatorMesh_Front",
                    "SteeringBarsMesh",
                    Kind::Helper,
                    frame,
                    22,
                    32,
                    {-0.476, -0.010, -1.194},
                    {0.459, 1.127, 0.007},
                    true,
                    0},
        RigNodeCase{"WheelRelocatorMesh_Rear",
                    "BodyRelocatorMesh",
                    Kind::Helper,
                    frame,
                    22,
                    32,
                    {-0.476, -0.010, -1.194},
                    {0.459, 1.127, 0.007},
                    true,
                    0},
        RigNodeCase{"WheelMesh_Front",
                    "WheelRelocatorMesh_Front",
                    Kind::Helper,
                    HelperColour{140, 147, 105},
                    72,
                    144,
                    {-0.514, -1.006, -0.991},
                    {0.514, 1.006, 0.991},
                    true,
                    0},
        RigNodeCase{"WheelMesh_Rear",
                    "WheelRelocatorMesh_Rear",
                    Kind::Helper,
                    HelperColour{140, 147, 105},
                    72,
                    144,
                    {-0.514, -1.006, -0.991},
                    {0.514, 1.006, 0.991},
                    true,
                    0},
        RigNodeCase{"WheelCenterMesh_Front",
                    "WheelRelocatorMesh_Front",
                    Kind::Helper,
                    HelperColour{160, 168, 150},
                    18,
                    32,
                    {-0.050, 0, -0.017},
                    {0.050, 0.236, 0.017},
                    true,
                    0},
        RigNodeCase{"WheelCenterMesh_Rear",
                    "WheelRelocatorMesh_Rear",
                    Kind::Helper,
                    HelperColour{160, 168, 150},
                    18,
                    32,
                    {-0.050, 0, -0.017},
                    {0.050, 0.236, 0.017},
                    true,
                    0},
        RigNodeCase{"BodyBase", "BodyMesh", Kind::Helper, std::nullopt, 0, 0, {}, {}, true, 0},
        RigNodeCase{"ExternalForceMesh",
                    "BodyMesh",
                    Kind::Helper,
                    HelperColour{224, 224, 86},
                    13,
                    22,
                    {-0.05415, -0.05415, -0.2646},
                    {0.05415, 0.05415, 0.0018},
                    false,
                    0},
        RigNodeCase{"GravityDirectionMesh",
                    "BodyMesh",
                    Kind::Helper,
                    HelperColour{224, 86, 86},
                    13,
                    22,
                    {-0.0722, -0.1024, -0.0722},
                    {0.0722, 0.2528, 0.0722},
                    true,
                    0},
        RigNodeCase{
            "TopViewCam", "GravityDirectionMesh", Kind::Camera, std::nullopt, 0, 0, {}, {}, false, 80},
        RigNodeCase{"DriverCam", "BodyRelocatorMesh", Kind::Camera, std::nullopt, 0, 0, {}, {}, false, 90},
        RigNodeCase{"FollowCam", "BodyRelocatorMesh", Kind::Camera, std::nullopt, 0, 0, {}, {}, true, 90}),
    CaseName());

// The created nodes, in the order the host was asked for them.
std::vector<std::string> createdNodes(const std::vector<std::string>& calls) {
    // Filters the call log and keeps its order, so the result shows both which nodes were
    // requested and when. The log names nodes without the tool's name in front.
    std::vector<std::string> created;
    for (const std::string& call : calls) {
        for (const std::string prefix : {"createHelper ", "createCamera "}) {
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a prefix test: "createHelper BodyMesh" yields "BodyMesh", while a "select"
            // entry is passed over.
            if (call.rfind(prefix, 0) == 0) {
                created.push_back(call.substr(prefix.size()));
            }
        }
    }
    return created;
}

// Parents come before their children; the wheels' relocators before the wheels, each wheel with
// its centre; the dummy is not made.
TEST_F(MotorcycleRigTest, CreatesItsNodesInTheRigsOrder) {
    // Comparing whole vectors also catches a node that is requested twice or one that is not in
    // the list.
    EXPECT_EQ(createdNodes(adaptor().calls),
              (std::vector<std::string>{"BodyMesh", "BodyRelocatorMesh", "SteeringBarsMesh", "TargetMesh",
                                        "WheelRelocatorMesh_Front", "WheelRelocatorMesh_Rear",
                                        "WheelMesh_Front", "WheelCenterMesh_Front", "WheelMesh_Rear",
                                        "WheelCenterMesh_Rear", "BodyBase", "ExternalForceMesh",
                                        "GravityDirectionMesh", "TopViewCam", "DriverCam", "FollowCam"}));
    EXPECT_EQ(rigNode("DummyMesh"), nullptr);
    EXPECT_EQ(bike.vecWheelNode.size(), 2u);
    // The second entry is looked at because it shows that the owner and the index are set per
    // wheel and not just for the first one.
    EXPECT_EQ(bike.vecWheelNode[1].pcOwner, &bike);
    EXPECT_EQ(bike.vecWheelCenterNode[1].nWheelIndex, 1u);
}

// Comparing element by element lets a failure name the element that is off. The tolerance is an
// absolute difference, not a relative one.
void expectNear(const Matrix& actual, const Matrix& expected, double tolerance) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
    }
}

// The constructor's body height, half the front wheel's distance and vehicle scale place the body;
// the bars stand above and ahead of it, turned 25 degrees about X.
TEST_F(MotorcycleRigTest, PlacesTheRigFromTheModelsConstructionValues) {
    // The factor 1.331 is the vehicle scale, and most numbers below are multiples of it: the bars
    // stand at a height of 0.755 * 1.331 = 1.004905 and at Z -0.8 * 1.331 = -1.0648, with a scale
    // of 1.3 * 1.331 = 1.7303. Ahead is towards negative Z.
    expectNear(rigNode("BodyMesh")->getWorldTransform(),
               movedBy(Vector3(0, 0.299475, -0.687508085)) * scaledBy(1.331), 1e-12);
    const double angle = 25 * util::pi / 180;
    expectNear(rigNode("SteeringBarsMesh")->getWorldTransform(),
               movedBy(Vector3(0, 1.004905, -1.0648)) * turnedAboutX(std::cos(angle), -std::sin(angle)) *
                   scaledBy(1.7303),
               1e-12);
    expectNear(rigNode("DriverCam")->getWorldTransform(), movedBy(Vector3(0, 1.331, 0)), 1e-12);
    // The target floats 0.053 below the body's height and 1.25 vehicle scales ahead of it, which
    // gives Y 0.246475 and Z -2.351258085. Its transform carries no scale, unlike the body's.
    expectNear(rigNode("TargetMesh")->getWorldTransform(),
               movedBy(Vector3(0, 0.299475 - 0.053, -0.687508085 - 1.25 * 1.331)), 1e-12);
    // This marker shares the body's Z and scale but stays at height zero.
    expectNear(rigNode("GravityDirectionMesh")->getWorldTransform(),
               movedBy(Vector3(0, 0, -0.687508085)) * scaledBy(1.331), 1e-12);
    const Vector3 topView = rigNode("TopViewCam")->getWorldTransform().getTranslation();
    // Only the position of the top view camera is compared: seven vehicle scales, or 9.317,
    // straight above the body's place on the base.
    EXPECT_LT((topView - Vector3(0, 7 * 1.331, -0.687508085)).getLength(), 1e-12);
    const Matrix force = rigNode("ExternalForceMesh")->getWorldTransform();
    // The vehicle scale enters twice here: 0.5 * 1.331 * 1.331 = 0.8857805 above the body's
    // height, so Y is 1.1852555.
    EXPECT_NEAR(force.getTranslation().y, 0.299475 + 0.5 * 1.331 * 1.331, 1e-12);
}

// The front wheel stands on the bars' axis one radius above the base; the rear one at its rest
// point; both relocators at the wheels' radius.
TEST_F(MotorcycleRigTest, PlacesTheWheelsOneRadiusAboveTheBase) {
    // The radius is read from the model, so the expectations below follow its construction value
    // instead of repeating it.
    const double r = bike.cMotorcycleCam.pdWheelGeom[CMotorcycleCam::REAR].dRadius;
    const Matrix rear = rigNode("WheelMesh_Rear")->getWorldTransform();
    EXPECT_EQ(rear.getTranslation(), Vector3(0, r, 0));
    // The X scale sets the width of the wheel. The rear takes half the radius and the front only
    // 0.3 of it, so the same mesh gives a narrower front wheel.
    EXPECT_NEAR(rear.getScaleVector().x, 0.5 * r, 1e-12);
    EXPECT_NEAR(rigNode("WheelRelocatorMesh_Rear")->getWorldTransform().getScaleVector().y, r, 1e-12);
    const Matrix front = rigNode("WheelMesh_Front")->getWorldTransform();
    EXPECT_NEAR(front.getTranslation().y, r, 1e-12);
    EXPECT_NEAR(front.getScaleVector().x, 0.3 * r, 1e-12);
    const Matrix bars = rigNode("SteeringBarsMesh")->getWorldTransform();
    const Vector3 fromBars = front.getTranslation() - bars.getTranslation();
    // The cross product with a unit vector has the length of the distance from the wheel's centre
    // to the line along the bars' Y axis. The axis must be normalized first, or the bars' scale of
    // 1.7303 would multiply the distance. The model's offset may be negative while a length
    // cannot, hence the absolute value.
    EXPECT_NEAR(fromBars.cross(bars.getAxis(1).normalized()).getLength(),
                std::fabs(bike.cMotorcycleCam.dWheelAxisZDistToSteeringBars_init), 1e-12);
    // The front centre marker takes the bars' turn with the body's scale.
    const Matrix marker = rigNode("WheelCenterMesh_Front")->getWorldTransform();
    EXPECT_EQ(marker.getTranslation(), front.getTranslation());
    EXPECT_NEAR(marker.getScaleVector().y, 1.331, 1e-12);
}

// The body is checked as visible as well, so a rig that is hidden as a whole would not pass for
// one with only its cameras hidden.
TEST_F(MotorcycleRigTest, SelectsTheBodyAndHidesTheCamerasAsTheBoxesSay) {
    EXPECT_NE(std::find(adaptor().calls.begin(), adaptor().calls.end(), "select " + bike.name + "_BodyMesh"),
              adaptor().calls.end());
    for (const char* camera : {"DriverCam", "TopViewCam", "FollowCam"}) {
        EXPECT_FALSE(rigNode(camera)->isVisible()) << camera;
    }
    EXPECT_TRUE(rigNode("BodyMesh")->isVisible());
}

// The follow camera starts settled behind and above the base, which stands at the origin.
TEST_F(MotorcycleRigTest, SettlesTheFollowCameraBehindTheBase) {
    // With a vehicle scale of 1.331 the wanted place is 1.1979 up and 3.993 towards positive Z,
    // which is behind. No time step is run first, so creation alone has to bring the camera there.
    const Vector3 wanted(0, 0.9 * 1.331, 3 * 1.331);
    EXPECT_LT((rigNode("FollowCam")->getWorldTransform().getTranslation() - wanted).getLength(), 1e-9);
}

struct WheelCountCase {
    std::string name;
    // The count asked for and the count kept differ only when zero is asked, because at least one
    // wheel remains.
    unsigned asked;
    unsigned kept;
    // The wheel nodes made, in order, and those that left the scene.
    std::vector<std::string> created;
    std::vector<std::string> destroyed;
};

void PrintTo(const WheelCountCase& c, std::ostream* out) {
    *out << c.name;
}

class MotorcycleWheelCount : public MotorcycleRigTest, public testing::WithParamInterface<WheelCountCase> {};

TEST_P(MotorcycleWheelCount, GrowsAndShrinksTheWheelNodes) {
    const WheelCountCase& c = GetParam();
    // Without this the log would still hold the sixteen nodes of the rig's creation, and they
    // would be taken for new ones.
    adaptor().calls.clear();
    EXPECT_EQ(bike.setNumberOfWheels(c.asked), c.kept);
    EXPECT_EQ(createdNodes(adaptor().calls), c.created);
    // Relocator, wheel and centre are kept in three parallel vectors that share one index, so all
    // of them must grow and shrink together.
    EXPECT_EQ(bike.vecWheelRelocatorNode.size(), c.kept);
    EXPECT_EQ(bike.vecWheelNode.size(), c.kept);
    EXPECT_EQ(bike.vecWheelCenterNode.size(), c.kept);
    for (const std::string& name : c.destroyed) {
        // The names are looked up in the scene, since a shorter vector alone would not show that
        // the nodes themselves are gone. The order of removal is not checked.
        EXPECT_EQ(rigNode(name), nullptr) << name;
    }
    for (std::size_t index = 0; index < c.kept; ++index) {
        EXPECT_NE(bike.vecWheelNode[index].pcNode, nullptr);
        // Each remaining entry must still know its own position in the vector, after growing as
        // well as after shrinking.
        EXPECT_EQ(bike.vecWheelNode[index].nWheelIndex, index);
    }
}

// Only the first two wheels carry a _Front or _Rear suffix, so the third uses the bare names. Its
// relocator is requested first because the wheel and its centre hang under it. Asking for none
// gives the same outcome as asking for one: the front wheel stays and the rear's three nodes go.
INSTANTIATE_TEST_SUITE_P(
    Wheels, MotorcycleWheelCount,
    testing::Values(
        WheelCountCase{"TwoKeepsThem", 2, 2, {}, {}},
        WheelCountCase{
            "ThreeAddsOneWithoutSuffix", 3, 3, {"WheelRelocatorMesh", "WheelMesh", "WheelCenterMesh"}, {}},
        WheelCountCase{"OneDropsTheRear",
                       1,
                       1,
                       {},
                       {"WheelMesh_Rear", "WheelCenterMesh_Rear", "WheelRelocatorMesh_Rear"}},
        WheelCountCase{"NoneCountsAsOne",
                       0,
                       1,
                       {},
                       {"WheelMesh_Rear", "WheelCenterMesh_Rear", "WheelRelocatorMesh_Rear"}}),
    CaseName());

// An added wheel is attached like the rear one and not like the front one, so it does not turn
// with the steering bars.
TEST_F(MotorcycleRigTest, AThirdWheelHangsUnderTheBodyRelocator) {
    bike.setNumberOfWheels(3);
    EXPECT_EQ(rigNode("WheelRelocatorMesh")->getParent(), rigNode("BodyRelocatorMesh"));
    EXPECT_EQ(rigNode("WheelMesh")->getParent(), rigNode("WheelRelocatorMesh"));
}

} // namespace
} // namespace kiv::mrl::addon::test
