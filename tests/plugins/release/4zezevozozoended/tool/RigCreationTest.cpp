/*
 * Runs the tool's onCreate on a car whose rig has been removed and inspects the scene it leaves
 * behind. One test compares the adaptor's call log and each helper's parent, colour, mesh size and
 * flags with a table; another checks camera visibility, the final selection and the gauges. The
 * rest compare world or local matrices, and some mesh vertexes, with numbers worked out from the
 * body length 3.522 and the wheel radius 0.26. Options have to be set before onCreate is called,
 * since a case looks at the result of that single call.
 */
#include "CarToolFixture.h"

#include "CaseName.h"
#include "RigPoses.h"

#include "4zezevozozoended/CCarBodyNode.h"
#include "4zezevozozoended/CWheelNode.h"

#include "sdk/ExtensionCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

// The rig made again by the tool's creation on a car whose first rig is gone, so that a case can
// set the tool up before it.
class RigCreationTest : public CarToolTest {
protected:
    RigCreationTest() : car(createCar()) {
        takeTheRigAway(car);
        // Cleared after the first rig is gone, so the log holds just the calls of the creation
        // under test and can be compared as a whole.
        adaptor().calls.clear();
    }

    ScriptedNode& helper(const std::string& name) {
        const auto found = std::find_if(adaptor().nodes.begin(), adaptor().nodes.end(),
                                        [&name](ScriptedNode* node) { return node->getNodeName() == name; });
        EXPECT_NE(found, adaptor().nodes.end()) << name;
        return **found;
    }
    Matrix worldOf(const SceneNode& node) { return car.host->getWorldTransform(node.node, adaptor().time); }
    Matrix localOf(const SceneNode& node) { return car.host->getTransform(node.node, adaptor().time); }
    // The y range of the helper's mesh placed by its world matrix.
    std::pair<double, double> heightsOf(const SceneNode& node) {
        const Matrix world = worldOf(node);
        // Starting from the infinities lets the first vertex replace both bounds; a mesh with no
        // vertexes would return them unchanged.
        double low = INFINITY;
        double high = -INFINITY;
        for (const Vector3& v : sceneNodeOf(node).mesh.vertexes) {
            low = std::min(low, (world * v).y);
            high = std::max(high, (world * v).y);
        }
        return {low, high};
    }

    CCarCamObject& car;
};

struct HelperCase {
    std::string name;
    std::string parent;
    // Red, green and blue from 0 to 255; the node holds them divided by 255.
    int colour[3];
    std::size_t vertexes;
    // Three per triangle: the base box with 36 has 12 triangles, two for each of its six sides.
    std::size_t faceIndexes;
    bool followsWireframe;
    bool leftOutOfTheRecording;
    bool visible;
};

// Each helper, as the tool's creation makes it with "Wireframe Mode" on: its parent, look, mesh and
// flags; the cameras come last, the follow camera after the body is selected.
TEST_F(RigCreationTest, HelpersAreCreatedInOrderWithTheirParentsLooksAndMeshes) {
    // The order of the rows matters, because the expected call log is built from them. A parent
    // stands above its children, and each wheel's relocator above the three helpers it carries.
    const HelperCase cases[] = {
        {"CarBodyMesh", "", {200, 210, 150}, 1570, 8070, true, false, true},
        {"ChassisRelocatorMesh", "CarBodyMesh", {224, 143, 87}, 22, 96, true, true, true},
        {"TargetMesh", "", {86, 224, 86}, 24, 108, false, true, true},
        {"WheelRelocatorMesh_FL", "ChassisRelocatorMesh", {224, 143, 87}, 22, 96, true, false, true},
        {"WheelMesh_FL", "WheelRelocatorMesh_FL", {140, 147, 105}, 432, 2592, true, false, true},
        {"WheelCenterSuspensionMesh_FL", "WheelRelocatorMesh_FL", {240, 252, 180}, 18, 96, true, false, true},
        {"WheelCenterMesh_FL", "WheelRelocatorMesh_FL", {240, 252, 180}, 18, 96, true, false, true},
        {"WheelRelocatorMesh_FR", "ChassisRelocatorMesh", {224, 143, 87}, 22, 96, true, false, true},
        {"WheelMesh_FR", "WheelRelocatorMesh_FR", {140, 147, 105}, 432, 2592, true, false, true},
        {"WheelCenterSuspensionMesh_FR", "WheelRelocatorMesh_FR", {240, 252, 180}, 18, 96, true, false, true},
        {"WheelCenterMesh_FR", "WheelRelocatorMesh_FR", {240, 252, 180}, 18, 96, true, false, true},
        {"WheelRelocatorMesh_BL", "ChassisRelocatorMesh", {224, 143, 87}, 22, 96, true, false, true},
        {"WheelMesh_BL", "WheelRelocatorMesh_BL", {140, 147, 105}, 432, 2592, true, false, true},
        {"WheelCenterSuspensionMesh_BL", "WheelRelocatorMesh_BL", {240, 252, 180}, 18, 96, true, false, true},
        {"WheelCenterMesh_BL", "WheelRelocatorMesh_BL", {240, 252, 180}, 18, 96, true, false, true},
        {"WheelRelocatorMesh_BR", "ChassisRelocatorMesh", {224, 143, 87}, 22, 96, true, false, true},
        {"WheelMesh_BR", "WheelRelocatorMesh_BR", {140, 147, 105}, 432, 2592, true, false, true},
        {"WheelCenterSuspensionMesh_BR", "WheelRelocatorMesh_BR", {240, 252, 180}, 18, 96, true, false, true},
        {"WheelCenterMesh_BR", "WheelRelocatorMesh_BR", {240, 252, 180}, 18, 96, true, false, true},
        {"TurnBaseMesh", "CarBodyMesh", {140, 147, 105}, 86, 492, true, false, true},
        {"SteeringWheelMesh", "CarBodyMesh", {180, 189, 135}, 238, 1362, true, false, true},
        {"GravityDirectionMesh", "", {224, 86, 86}, 13, 66, true, true, true},
        {"CarBodyBaseMesh", "CarBodyMesh", {224, 224, 86}, 8, 36, true, false, false},
        {"ExternalForceMesh", "CarBodyMesh", {224, 224, 86}, 13, 66, true, true, true},
    };
    // Switched on so that the wireframe column tells something: TargetMesh is the one helper that
    // must stay solid.
    car.bWireframeMode = true;
    EXPECT_EQ(car.onCreate(), 0);

    std::vector<std::string> created;
    for (const HelperCase& c : cases) {
        created.push_back("createHelper " + c.name);
    }
    // The selection falls between the second and the third camera, and it uses the name with the
    // owner's prefix, whereas the helpers are created under their bare names.
    created.insert(created.end(),
                   {"createCamera TopViewCam", "createCamera DriverCam",
                    "select " + car.host->getOwnerName() + "_CarBodyMesh", "createCamera FollowCam"});
    EXPECT_EQ(adaptor().calls, created);
    // 24 helpers and 3 cameras make 27 nodes, so a helper made twice or left over from the first
    // rig fails here.
    ASSERT_EQ(adaptor().nodes.size(), std::size(cases) + 3);
    for (const HelperCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptedNode& node = helper(c.name);
        EXPECT_EQ(node.getParent() ? node.getParent()->getNodeName() : std::string(), c.parent);
        for (int channel = 0; channel < 3; ++channel) {
            // An exact comparison in float, so 200 has to become the same float as 200.0f / 255; a
            // quotient taken in double would not match.
            EXPECT_EQ(node.color[channel], static_cast<float>(c.colour[channel]) / 255);
        }
        EXPECT_TRUE(node.backCull);
        EXPECT_EQ(node.wireframe, c.followsWireframe);
        EXPECT_EQ(node.mesh.vertexes.size(), c.vertexes);
        EXPECT_EQ(node.mesh.faces.size(), c.faceIndexes);
        EXPECT_EQ(node.skipsAnimation, c.leftOutOfTheRecording);
        EXPECT_EQ(node.isVisible(), c.visible);
        // With position 0, rfind can match just at the start of the name, so this is a prefix
        // test; ChassisRelocatorMesh does not pass it.
        const bool relocator = c.name.rfind("WheelRelocatorMesh", 0) == 0;
        // The list must match completely: a wheel relocator gets its one code, a helper left out
        // of the recording gets SkipAnimation, and the others get nothing.
        EXPECT_EQ(node.executed,
                  relocator ? std::vector<int>{57}
                            : (c.leftOutOfTheRecording ? std::vector<int>{ExtensionCode::SkipAnimation}
                                                       : std::vector<int>{}));
    }
    EXPECT_EQ(adaptor().lentViews, 0);
}

struct CameraHidingCase {
    std::string name;
    bool driver;
    bool topView;
    bool follow;
};

class CameraHiding : public RigCreationTest, public testing::WithParamInterface<CameraHidingCase> {};

// Each camera whose box says so is hidden; the creation ends with the body selected and the three
// gauges filled from the body length, "Multiplier", the acceleration and the gas maximum.
TEST_P(CameraHiding, FollowsTheBoxesAndTheBodyEndsSelected) {
    const CameraHidingCase& c = GetParam();
    car.bHideDriverCam = c.driver;
    car.bHideTopViewCam = c.topView;
    car.bHideFollowCam = c.follow;
    // Zeroed so that the values checked at the end can only come from onCreate.
    car.dMaxVelocityGauge = 0;
    car.dAcceleration100Gauge = 0;
    car.dAcceleration60Gauge = 0;
    car.onCreate();
    EXPECT_EQ(sceneNodeOf(car.cDriverCamNode).isVisible(), !c.driver);
    EXPECT_EQ(sceneNodeOf(car.cTopViewCamNode).isVisible(), !c.topView);
    EXPECT_EQ(sceneNodeOf(car.cFollowCamNode).isVisible(), !c.follow);
    std::vector<std::string> selected;
    // Comparing the filtered list with a single entry proves both that the body is selected and
    // that nothing else is selected at any point.
    for (const std::string& call : adaptor().calls) {
        if (call.rfind("select ", 0) == 0) {
            selected.push_back(call);
        }
    }
    EXPECT_EQ(selected, std::vector<std::string>{"select " + car.host->getOwnerName() + "_CarBodyMesh"});
    // Compared exactly, so even a change in the last digits shows. 38.0376 is 3.522 * 10.8, and
    // the 60 gauge is six tenths of the 100 gauge.
    EXPECT_EQ(car.dMaxVelocityGauge, 38.0376);
    EXPECT_EQ(car.dAcceleration100Gauge, 3.943466464761184);
    EXPECT_EQ(car.dAcceleration60Gauge, 2.3660798788567106);
}

INSTANTIATE_TEST_SUITE_P(Boxes, CameraHiding,
                         testing::Values(CameraHidingCase{"AllHidden", true, true, true},
                                         CameraHidingCase{"NoneHidden", false, false, false},
                                         CameraHidingCase{"OnlyTheFollowCamera", false, false, true}),
                         CaseName());

TEST_F(RigCreationTest, TheBodyStandsAtItsLengthLiftedByItsOffsetTiltedNoseDown) {
    car.onCreate();
    // The matrix carries no turn: the tilt is in the mesh's vertexes, which the end of this test
    // checks.
    EXPECT_EQ(worldOf(car.cCarBodyNode), pose(Quat(), Vector3(3.522, 3.522, 3.522), Vector3(0, 0.15, 0)));
    const auto [lowest, highest] = heightsOf(car.cCarBodyNode);
    // The factors are the tilted mesh's lowest and highest y at length 1: 0.15 - 0.1390 = 0.0110
    // and 0.15 + 0.9393 = 1.0893, the rounded heights tested below.
    EXPECT_NEAR(lowest, 0.15 - 0.0394704 * 3.522, 1e-6);
    EXPECT_NEAR(highest, 0.15 + 0.266682 * 3.522, 1e-6);
    EXPECT_NEAR(lowest, 0.011, 0.0005);
    EXPECT_NEAR(highest, 1.089, 0.0005);
    // Tilted, the nose (-z) dips: the mesh's first vertex lies where the tilt puts it.
    const Vector3 raw = CCarBodyNode::CMesh_CarBodyMesh().vertexes[0];
    const Vector3 shown = sceneNodeOf(car.cCarBodyNode).mesh.vertexes[0];
    // Half a degree about the x axis. A point at y 0 and z -1 gets y = -sin(0.5 degrees), about
    // -0.0087, so the front goes down and the back comes up.
    const double a = 0.5 * pi / 180;
    EXPECT_TRUE(near(shown, Vector3(raw.x, raw.y * std::cos(a) + raw.z * std::sin(a),
                                    raw.z * std::cos(a) - raw.y * std::sin(a))));
}

TEST_F(RigCreationTest, TheBaseBoxIsAHiddenCubeOfEdgeOneSixthOfAMetrePerMetreAtTheOrigin) {
    car.onCreate();
    EXPECT_FALSE(car.cBaseMeshNode.isVisible());
    // The box hangs below the body, which stands 0.15 up, yet its world position is the origin, so
    // its local offset has to cancel that lift.
    EXPECT_TRUE(
        near(worldOf(car.cBaseMeshNode), pose(Quat(), Vector3(3.522, 3.522, 3.522), Vector3()), 1e-12));
    const Matrix world = worldOf(car.cBaseMeshNode);
    Vector3 low(INFINITY, INFINITY, INFINITY);
    Vector3 high(-INFINITY, -INFINITY, -INFINITY);
    for (const Vector3& v : sceneNodeOf(car.cBaseMeshNode).mesh.vertexes) {
        const Vector3 p = world * v;
        low = Vector3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = Vector3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    // The edge is 0.06 of the body length: 0.06 * 3.522 = 0.21132 on each axis.
    EXPECT_TRUE(near(high - low, Vector3(0.21132, 0.21132, 0.21132), 1e-12));
    // Opposite bounds that add up to zero mean the box is centred on the origin and does not
    // merely stand on it.
    EXPECT_TRUE(near(high + low, Vector3(), 1e-12));
}

TEST_F(RigCreationTest, GizmosStandWhereTheirNodesPutThem) {
    car.onCreate();
    const double s = 3.522;
    // Read back from the scene by the creation, for the follow camera.
    EXPECT_NEAR(car.cTurnBaseNode.dUniformScale, 0.8805, 1e-12);
    // The scale is a quarter of the body length, 3.522 / 4 = 0.8805, and z 1.044 is the line of
    // the rear wheels.
    EXPECT_TRUE(near(worldOf(car.cTurnBaseNode),
                     pose(Quat(), Vector3(0.8805, 0.8805, 0.8805), Vector3(0, 0, 1.044)), 1e-12));
    // Local values, which the body's scale still multiplies: 0.08 becomes 0.08 * 3.522 = 0.2818 in
    // the world, on top of the body's own 0.15.
    EXPECT_TRUE(
        near(localOf(car.cChassisRelocatorNode), pose(Quat(), Vector3(1, 1, 1), Vector3(0, 0.08, 0)), 1e-12));
    // The target has no parent and keeps scale 1, but its distance grows with the body: 1.005 *
    // 3.522 = 3.540 ahead, the front being -z.
    EXPECT_TRUE(
        near(worldOf(car.cTargetNode), pose(Quat(), Vector3(1, 1, 1), Vector3(0, 0.3, -1.005 * s)), 1e-12));
    EXPECT_TRUE(near(worldOf(car.cGravityDirectionNode),
                     pose(Quat(), Vector3(s, s, s), Vector3(0, 0, -0.755 * s)), 1e-12));
    Matrix arrow = Matrix().rotate(170, 1, 0, 0);
    // Replaces the translation alone and leaves the turn of 170 degrees as it is. The values are
    // in the body's space, so its scale applies to them once more in the world.
    arrow.setTranslation(Vector3(0, s / 10, 0.3));
    EXPECT_TRUE(near(localOf(car.cExternalForceNode), arrow, 1e-12));
    // The arrow's mesh points along +z, its tip just ahead of the origin.
    double tip = -INFINITY;
    for (const Vector3& v : sceneNodeOf(car.cExternalForceNode).mesh.vertexes) {
        tip = std::max(tip, v.z);
    }
    // As the largest z is almost 0, the rest of the arrow lies behind its origin, and the node's
    // position is practically the point the tip touches.
    EXPECT_NEAR(tip, 0.000945, 1e-6);
}

// Relocators stand at (x, r, z) of their wheel at scale r, the front ones leaning 7 degrees about
// their own x axis; the wheels sit at their relocators, the right ones' tyres turned half round;
// the markers start at the wheel centres, turned and scaled like the body. A front relocator leans
// once its wheel is made, and what hangs below it leans with it.
TEST_F(RigCreationTest, WheelsStandAtTheirGeometry) {
    car.onCreate();
    const double lean = 7 * pi / 180;
    Matrix leaning;
    // The y axis tips towards +z, the rear: with sin(7 degrees) = 0.1219, the top of a front
    // wheel, 0.26 above its centre, moves back by about 0.032.
    leaning.setAxis(1, Vector3(0, std::cos(lean), std::sin(lean)));
    leaning.setAxis(2, Vector3(0, -std::sin(lean), std::cos(lean)));
    // In the order front left, front right, back left, back right. So an index below 2 is a front
    // wheel and an odd one a right wheel, which the tests in the loop rely on.
    const Vector3 places[4] = {
        {-0.64, 0.26, -1.05}, {0.64, 0.26, -1.05}, {-0.64, 0.26, 1.044}, {0.64, 0.26, 1.044}};
    const util::CMesh tyre = CWheelNode::CMesh_WheelMesh();
    for (unsigned wheel = 0; wheel < 4; ++wheel) {
        SCOPED_TRACE(wheel);
        const Matrix upright = pose(Quat(), Vector3(0.26, 0.26, 0.26), places[wheel]);
        // Going into the relocator's space, leaning there and coming back makes the lean turn
        // about the wheel's centre and not the world's origin. Put on the left of an upright world
        // matrix, it gives the leaned one for the relocator and for whatever hangs below it. Back
        // wheels keep the identity.
        const Matrix leaned = wheel < 2 ? upright * leaning * upright.inverse() : Matrix();
        EXPECT_TRUE(near(worldOf(car.vWheelRelocatorNodes[wheel]), leaned * upright, 1e-12));
        // The tyre is narrower along its axle: 0.7 * 0.26 = 0.182 in x against 0.26 in y and z.
        EXPECT_TRUE(near(worldOf(car.vWheelNodes[wheel]),
                         leaned * pose(Quat(), Vector3(0.7 * 0.26, 0.26, 0.26), places[wheel]), 1e-12));
        EXPECT_EQ(car.vWheelNodes[wheel].CurrDelta, 0.26);
        EXPECT_EQ(car.vWheelNodes[wheel].CurrDeltaW, 0.26);
        const std::vector<Vector3>& shown = sceneNodeOf(car.vWheelNodes[wheel]).mesh.vertexes;
        const bool right = wheel % 2 == 1;
        // Samples every 37th vertex, which gives 12 of the 432, from 0 to 407.
        for (std::size_t i = 0; i < shown.size(); i += 37) {
            const Vector3& v = tyre.vertexes[i];
            // A half turn about y negates both x and z. Negating x alone would mirror the tyre and
            // turn its faces inside out.
            EXPECT_TRUE(near(shown[i], right ? Vector3(-v.x, v.y, -v.z) : v, 1e-12)) << i;
        }
        // The two marker lists hold different types, so the pointers are cast to their common base
        // to share one loop.
        for (const SceneNode* marker :
             {static_cast<const SceneNode*>(&car.vWheelCenterSuspensionNodes[wheel]),
              static_cast<const SceneNode*>(&car.vWheelCenterNodes[wheel])}) {
            // The markers have the body's scale although their parent has 0.26, so their local
            // scale must make up for it: 3.522 / 0.26 is about 13.55.
            EXPECT_TRUE(near(worldOf(*marker),
                             leaned * pose(Quat(), Vector3(3.522, 3.522, 3.522), places[wheel]), 1e-12));
        }
    }
    // Wheel 3 is a right one: its vertexes are turned, but the face order stays as in the source
    // mesh, because a turn, unlike a mirroring, keeps the winding.
    EXPECT_EQ(sceneNodeOf(car.vWheelNodes[3]).mesh.faces, tyre.faces);
}

} // namespace
} // namespace kiv::mrl::addon::test
