/*
 * Checks what the car tool does when its panel reports a changed element: gauges, re-initializing,
 * visibility and wireframe boxes, the turn base and the stored ground. Tests write the car's
 * fields first and fire the event second, because onEvent receives only a label and takes the
 * values from the car. Events sent through panelEvent sit in an undo bracket, so the adaptor can
 * undo and redo them; tests that need no undo step call onEvent directly. Parameterized suites
 * cover the gauges, the cameras and the ground surfaces.
 */
#include "CarToolFixture.h"

#include "CaseName.h"
#include "RigPoses.h"

#include "kiv/util/CMeshOctaTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

// A square of two triangles in the x-z plane, 2 wide, centred on the origin.
util::CMesh square() {
    util::CMesh mesh;
    mesh.vertexes = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    // Both triangles are wound so that their normals point to +y: for 0, 2, 1 the edges (2, 0, 2)
    // and (2, 0, 0) have the cross product (0, 4, 0). They share the diagonal from vertex 0 to
    // vertex 2.
    mesh.faces = {0, 2, 1, 0, 3, 2};
    mesh.tFaces = {0, 0, 0, 0, 0, 0};
    return mesh;
}

class CarToolEventsTest : public CarToolTest {
protected:
    // The undo list starts empty, without the tool's creation.
    CarToolEventsTest() : car(createCar()) { adaptor().flushUndoBuffer(); }

    // The event as the panel delivers it: inside an undo bracket named after the element.
    void panelEvent(const std::string& label) {
        // The bracket has to be open before the event runs, so that whatever the event registers
        // for undo lands in this one step.
        adaptor().beginUndo(label);
        car.onEvent(label);
        adaptor().acceptUndo();
    }

    // Selects by node kind and not by owner, so helpers a test adds are counted too, while cameras
    // are left out.
    std::vector<ScriptedNode*> helpers() {
        std::vector<ScriptedNode*> nodes;
        for (ScriptedNode* node : adaptor().nodes) {
            if (node->getKind() == ScriptedNode::Kind::Helper) {
                nodes.push_back(node);
            }
        }
        return nodes;
    }

    int visibleHelpers() {
        int visible = 0;
        for (ScriptedNode* node : helpers()) {
            visible += node->isVisible() ? 1 : 0;
        }
        return visible;
    }

    CCarCamObject& car;
};

struct GaugeCase {
    std::string name;
    std::string label;
    double multiplier;
    double acceleration;
    double gasMaximum;
    double bodyLength;
    double maximumVelocity;
    double seconds100;
    double seconds60;
};

class Gauges : public CarToolEventsTest, public testing::WithParamInterface<GaugeCase> {};

// The maximum velocity is multiplier * gas maximum * body length, and the times are 100 or 60
// divided by multiplier * acceleration * body length. For GasMaximum that is 2 * 5 * 2 = 20, 100 /
// (2 * 4 * 2) = 6.25 and 60 / 16 = 3.75. A zero divisor has to give 0 instead of infinity:
// ZeroAcceleration clears both times but keeps its maximum velocity, while FlatBody clears all
// three gauges. EXPECT_EQ compares doubles exactly, so even a reordered multiplication in the tool
// can fail a case.
TEST_P(Gauges, FollowTheMultiplierTheAccelerationTheGasMaximumAndTheBodyLength) {
    const GaugeCase& c = GetParam();
    // Binds the body node to a fresh helper whose scale the test controls; the z scale is what
    // counts as the body length.
    car.cCarBodyNode.node = &addHelper(car, "CarBodyMesh");
    sceneNodeOf(car.cCarBodyNode).transform.setScale(Vector3(1, 1, c.bodyLength));
    car.dVelocityConversionMult = c.multiplier;
    car.cCarCam.dGasPedalMaxRateOfChange = c.acceleration;
    car.cCarCam.pcInput[CCarCam::GAS_PEDAL].dMaximum = c.gasMaximum;
    panelEvent(c.label);
    EXPECT_EQ(car.dMaxVelocityGauge, c.maximumVelocity);
    EXPECT_EQ(car.dAcceleration100Gauge, c.seconds100);
    EXPECT_EQ(car.dAcceleration60Gauge, c.seconds60);
}

INSTANTIATE_TEST_SUITE_P(
    Events, Gauges,
    testing::Values(GaugeCase{"MilesPerHour", "Multiplier", 2.2369, 2.0, 3.0, 1, 2.2369 * 3.0,
                              100 / 2.2369 / 2.0, 60 / 2.2369 / 2.0},
                    GaugeCase{"StartProfileBody", "Acceleration (scale relative)", 3.6, 2.0, 3.0, 3.522,
                              38.0376, 3.943466464761184, 2.3660798788567106},
                    GaugeCase{"GasMaximum", "Gas Pedal (Forw/Backw) Maximum", 2, 4, 5, 2, 20, 6.25, 3.75},
                    GaugeCase{"ZeroMultiplier", "Multiplier", 0, 2.0, 3.0, 1, 0, 0, 0},
                    GaugeCase{"ZeroAcceleration", "Acceleration (scale relative)", 3.6, 0, 3.0, 1, 3.6 * 3.0,
                              0, 0},
                    GaugeCase{"FlatBody", "Multiplier", 3.6, 2.0, 3.0, 0, 0, 0, 0}),
    CaseName());

// With the body node unbound, the length factor falls back to 1. The factors 3.0 and 2.0 are the
// gas maximum and acceleration a new car starts with, as the test sets neither.
TEST_F(CarToolEventsTest, GaugesWithoutABodyHelperTakeLengthScaleOne) {
    takeTheRigAway(car);
    car.dVelocityConversionMult = 2.2369;
    car.onEvent("Multiplier");
    EXPECT_EQ(car.dMaxVelocityGauge, 2.2369 * 3.0);
    EXPECT_EQ(car.dAcceleration60Gauge, 60 / 2.2369 / 2.0);
}

TEST_F(CarToolEventsTest, ReInitializingArmsTheNextStartAndZeroesTheVelocities) {
    car.bFirstTime = false;
    car.dInitialVelocity = 40;
    car.dCurrentVelocityGauge = 12;
    car.dCurrentVelocityPercentGauge = 30;
    // A value the event must leave alone, which shows that re-initializing does not recompute the
    // gauges.
    car.dMaxVelocityGauge = 38;
    panelEvent("Re-Initialize Car Attributes");
    EXPECT_TRUE(car.bFirstTime);
    EXPECT_EQ(car.dInitialVelocity, 0);
    EXPECT_EQ(car.dCurrentVelocityGauge, 0);
    EXPECT_EQ(car.dCurrentVelocityPercentGauge, 0);
    EXPECT_EQ(car.dMaxVelocityGauge, 38);
}

TEST_F(CarToolEventsTest, SwitchingTheFastRayCastOffSwitchesStoringTheGroundOff) {
    // The event runs twice with the same label, and only bUseStaticMesh differs. While it is on,
    // the storing flag survives; once it is off, the event clears the flag.
    car.bStoreGroundMeshData = true;
    car.bUseStaticMesh = true;
    car.onEvent("Use Fast Ray Cast");
    EXPECT_TRUE(car.bStoreGroundMeshData);
    car.bUseStaticMesh = false;
    car.onEvent("Use Fast Ray Cast");
    EXPECT_FALSE(car.bStoreGroundMeshData);
}

// Undo and redo texts replay only the visibility boxes; for any other element they do nothing.
TEST_F(CarToolEventsTest, UndoAndRedoTextsOfOtherElementsDoNothing) {
    // Each starting value differs from what the live event would leave. A real Multiplier event
    // would move the gauge away from 0, and a real re-initialization would set bFirstTime and zero
    // the velocity, so an undo text handled by mistake shows up. The list also holds a bare prefix
    // with no element name and one with only the beginning of a visibility label.
    car.bFirstTime = false;
    car.dMaxVelocityGauge = 0;
    car.dVelocityConversionMult = 2.2369;
    car.dInitialVelocity = 40;
    car.bUseStaticMesh = false;
    car.bStoreGroundMeshData = true;
    for (const char* label :
         {"REALUNDOMultiplier", "REALREDOMultiplier", "REALUNDORe-Initialize Car Attributes",
          "REALREDOUse Fast Ray Cast", "REALUNDOTurn Base (Back Wheel Relative)",
          "REALUNDOStore Ground Mesh Data", "REALUNDO", "REALREDOHide"}) {
        car.onEvent(label);
        EXPECT_FALSE(car.bFirstTime) << label;
        EXPECT_EQ(car.dMaxVelocityGauge, 0) << label;
        EXPECT_EQ(car.dInitialVelocity, 40) << label;
        EXPECT_TRUE(car.bStoreGroundMeshData) << label;
        EXPECT_TRUE(car.bTurnBaseFirstEvent) << label;
    }
    EXPECT_TRUE(adaptor().calls.end() ==
                std::find(adaptor().calls.begin(), adaptor().calls.end(), std::string("updateFrame")));
    EXPECT_TRUE(adaptor().undoList.empty());
}

TEST_F(CarToolEventsTest, HidingTheHelpersIsOneUndoStepAndTheUndoShowsThemWithTheBoxStillOn) {
    // Puts the camera in a known visible state, so that the check after hiding proves the event
    // passed it by.
    sceneNodeOf(car.cDriverCamNode).show();
    const int rigHelpers = static_cast<int>(helpers().size());
    // Eight single helpers plus four for each of the four wheels make 24. With the base box
    // hidden, 23 are visible at first.
    ASSERT_EQ(rigHelpers, 8 + 4 * 4);
    EXPECT_EQ(visibleHelpers(), rigHelpers - 1) << "the base box starts hidden";
    car.bHideHelpers = true;
    panelEvent("Hide Helpers");
    EXPECT_EQ(visibleHelpers(), 0);
    EXPECT_FALSE(sceneNodeOf(car.cFollowCamNode).isVisible()) << "hidden since its creation";
    EXPECT_TRUE(sceneNodeOf(car.cDriverCamNode).isVisible()) << "a camera is no helper";
    ASSERT_EQ(adaptor().undoList.size(), 1u);
    EXPECT_EQ(adaptor().undoList[0].label, "Hide Helpers");

    // Undo performs the opposite of the event and does not restore each node's earlier state. All
    // 24 helpers are visible afterwards, including the base box that was hidden before the event.
    adaptor().undo();
    EXPECT_TRUE(car.bHideHelpers);
    EXPECT_EQ(visibleHelpers(), rigHelpers);
    adaptor().redo();
    EXPECT_EQ(visibleHelpers(), 0);

    car.bHideHelpers = false;
    panelEvent("Hide Helpers");
    EXPECT_EQ(visibleHelpers(), rigHelpers);
}

// Pairs a panel label with the flag it stands for and the camera it controls. The flag is a
// pointer to member, so one test body can set any of the three; the camera is reached through a
// plain function pointer, to which the captureless lambdas in the table convert.
struct CameraCase {
    std::string name;
    std::string label;
    bool CCarCamObject::*flag;
    SceneNode& (*camera)(CCarCamObject&);
};

class CameraBoxes : public CarToolEventsTest, public testing::WithParamInterface<CameraCase> {};

TEST_P(CameraBoxes, HideOrShowTheirCameraOnlyAndUndoTheOpposite) {
    const CameraCase& c = GetParam();
    ScriptedNode& camera = sceneNodeOf(c.camera(car));
    // Taken before the event, to show that a camera box leaves the number of visible helpers as it
    // was.
    const int helpersShown = visibleHelpers();
    car.*c.flag = true;
    panelEvent(c.label);
    EXPECT_FALSE(camera.isVisible());
    EXPECT_EQ(visibleHelpers(), helpersShown);
    adaptor().undo();
    EXPECT_TRUE(camera.isVisible());
    adaptor().redo();
    EXPECT_FALSE(camera.isVisible());
    car.*c.flag = false;
    panelEvent(c.label);
    EXPECT_TRUE(camera.isVisible());
    EXPECT_NE(std::find(adaptor().calls.begin(), adaptor().calls.end(), std::string("updateFrame")),
              adaptor().calls.end());

    // Each step shows the state around its own change, though the box is back where it started.
    adaptor().undo();
    EXPECT_FALSE(camera.isVisible());
    adaptor().undo();
    EXPECT_TRUE(camera.isVisible());
    adaptor().redo();
    EXPECT_FALSE(camera.isVisible());
    adaptor().redo();
    EXPECT_TRUE(camera.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraBoxes,
    testing::Values(CameraCase{"Driver", "Hide Driver Camera", &CCarCamObject::bHideDriverCam,
                               [](CCarCamObject& car) -> SceneNode& { return car.cDriverCamNode; }},
                    CameraCase{"TopView", "Hide TopView Camera", &CCarCamObject::bHideTopViewCam,
                               [](CCarCamObject& car) -> SceneNode& { return car.cTopViewCamNode; }},
                    CameraCase{"Follow", "Hide Follow Camera", &CCarCamObject::bHideFollowCam,
                               [](CCarCamObject& car) -> SceneNode& { return car.cFollowCamNode; }}),
    CaseName());

TEST_F(CarToolEventsTest, WireframeModeReachesEveryHelperAndItsUndoTheOpposite) {
    car.bWireframeMode = true;
    panelEvent("Wireframe Mode");
    for (ScriptedNode* helper : helpers()) {
        EXPECT_TRUE(helper->wireframe) << helper->getObjectName();
    }
    // bWireframeMode is still true here, so the undo has to take its direction from the step and
    // not from the box.
    adaptor().undo();
    for (ScriptedNode* helper : helpers()) {
        EXPECT_FALSE(helper->wireframe) << helper->getObjectName();
    }
}

// The turn base stands on the turn-base helper's rotation and the base box's position, at the
// back-left wheel shifted forward by the setting in half body lengths, at its own y scale.
TEST_F(CarToolEventsTest, OnlyTurnBaseEventsAfterTheFirstPlaceTheTurnBase) {
    // The first event only clears bTurnBaseFirstEvent and leaves the helper where it stands; the
    // second one moves it. The three source poses differ in height and scale, so a value taken
    // from the wrong node misses the expected matrix: the height must be the base box's 0.2 and
    // not the body's 0.5, and the scale the turn base's 0.8 and not 3.522.
    const double t = 2;
    adaptor().time = t;
    const Quat turn = Quat::fromAxisAngle(Vector3(0, 1, 0), 0.5);
    const Matrix body = pose(turn, 3.522, Vector3(1, 0.5, -3));
    car.host->setWorldTransform(car.cCarBodyNode.node, t, body);
    const Matrix start = pose(turn, 0.8, Vector3(2, 0.3, -1));
    car.host->setWorldTransform(car.cTurnBaseNode.node, t, start);
    car.host->setWorldTransform(car.cBaseMeshNode.node, t, pose(Quat(), 1, Vector3(1, 0.2, -3)));
    car.cCarCam.dRelTurnBase = 0.5;

    car.onEvent("Turn Base (Back Wheel Relative)");
    EXPECT_TRUE(near(car.host->getWorldTransform(car.cTurnBaseNode.node, t), start, 1e-12));
    EXPECT_FALSE(car.bTurnBaseFirstEvent);

    car.onEvent("Turn Base (Back Wheel Relative)");
    // Half the body length is 1.761, and the setting 0.5 takes 0.8805 of it, which leaves 0.1635
    // along the local z axis. The turn rotation then carries this offset into world space before
    // it is added to the base box's position.
    const double pivot = 1.044 - 3.522 / 2 * 0.5;
    const Matrix expected = pose(turn, 0.8, Vector3(1, 0.2, -3) + turn * Vector3(0, 0, pivot));
    EXPECT_TRUE(near(car.host->getWorldTransform(car.cTurnBaseNode.node, t), expected, 1e-12));
    EXPECT_TRUE(near(car.cTurnBaseNode.mWorld, expected, 1e-12));
    EXPECT_TRUE(near(car.cCarBodyNode.mWorld, body, 1e-12));
    EXPECT_TRUE(near(car.cCarCam.qGroundBaseRot, turn, 1e-12));
    EXPECT_TRUE(near(car.cCarCam.vGroundBasePoint, Vector3(1, 0.2, -3), 1e-12));
    EXPECT_NEAR(car.cTurnBaseNode.dUniformScale, 0.8, 1e-12);
}

enum class Surface { None, AtTheRoot, NotAMesh, TooFewIndices, NaNVertex, InfiniteTexCoord, Square };

// An empty message marks a case in which storing must succeed without a message box.
struct StoreCase {
    std::string name;
    Surface surface;
    std::string message;
};

class StoringTheGround : public CarToolEventsTest, public testing::WithParamInterface<StoreCase> {
protected:
    // The gravity arrow, under the surface the case gives it.
    void makeGround(Surface surface) {
        // The rig goes first, so that for Surface::None the gravity node stays unbound. The other
        // surfaces get a new arrow at the end, and AtTheRoot gives it a null parent.
        takeTheRigAway(car);
        if (surface == Surface::None) {
            return;
        }
        ScriptedNode* parent = nullptr;
        if (surface == Surface::NotAMesh) {
            parent = static_cast<ScriptedNode*>(car.host->createCamera("Ground", nullptr, nullptr));
        } else if (surface != Surface::AtTheRoot) {
            parent = &addHelper(car, "Ground");
            parent->mesh = square();
            if (surface == Surface::TooFewIndices) {
                // Two indices cannot form a triangle.
                parent->mesh.faces = {0, 1};
            } else if (surface == Surface::NaNVertex) {
                parent->mesh.vertexes[1].y = std::nan("");
            } else if (surface == Surface::InfiniteTexCoord) {
                // The coordinates get one valid entry per vertex, and tFaces reuses the vertex
                // indices, so the infinite number is the only thing wrong with this mesh.
                parent->mesh.texCoords.assign(parent->mesh.vertexes.size(), Vector3(0, 0, 0));
                parent->mesh.tFaces = parent->mesh.faces;
                parent->mesh.texCoords[2].x = std::numeric_limits<double>::infinity();
            }
            // A placement other than identity, so the test can tell the mesh's own coordinates
            // from world coordinates.
            parent->transform = pose(Quat(), 2, Vector3(0, -1, 0));
        }
        car.cGravityDirectionNode.createNode();
        sceneNodeOf(car.cGravityDirectionNode).setParent(parent);
    }
};

TEST_P(StoringTheGround, KeepsTheSurfaceOrTellsWhyNot) {
    const StoreCase& c = GetParam();
    makeGround(c.surface);
    // Filled in advance, so that the failing cases prove that an older surface is dropped and not
    // kept.
    car.cMesh_storedGroundMesh = square();
    car.bStoreGroundMeshData = true;
    car.bUseStaticMesh = false;
    // Has to exist before the event, since a message box holds onEvent up until someone answers
    // it.
    MessageBoxUser user;
    car.onEvent("Store Ground Mesh Data");
    if (c.message.empty()) {
        EXPECT_TRUE(user.seen.empty());
        EXPECT_TRUE(car.bStoreGroundMeshData);
        // The vertices are stored in the mesh's own coordinates; scale 2 and the shift of -1 are
        // kept apart in mBulletGroundMesh.
        EXPECT_EQ(car.cMesh_storedGroundMesh.vertexes, square().vertexes);
        EXPECT_EQ(car.cMesh_storedGroundMesh.faces, square().faces);
        EXPECT_EQ(car.mBulletGroundMesh, pose(Quat(), 2, Vector3(0, -1, 0)));
        double t = 0;
        // The ray starts at height 5 and meets the square at y = 0, so the distance is 5. Had the
        // tree been built in world coordinates, the surface would lie at y = -1 and the distance
        // would be 6. The point (0.5, 0.5) is on the diagonal both triangles share.
        EXPECT_TRUE(car.cGroundOctaTree.intersectRay({0.5, 5, 0.5}, {0, -1, 0}, &t, nullptr));
        EXPECT_EQ(t, 5);
    } else {
        ASSERT_EQ(user.seen.size(), 1u);
        EXPECT_EQ(user.seen[0].text, c.message);
        EXPECT_EQ(user.seen[0].title, firstCarName);
        EXPECT_FALSE(car.bStoreGroundMeshData);
        EXPECT_TRUE(car.cMesh_storedGroundMesh.vertexes.empty());
        EXPECT_TRUE(car.cMesh_storedGroundMesh.faces.empty());
    }
    // Checked on the failing paths as well: no view may still be lent out once the event has
    // returned.
    EXPECT_EQ(adaptor().lentViews, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, StoringTheGround,
    testing::Values(StoreCase{"NoGravityArrow", Surface::None, "No ground mesh available"},
                    StoreCase{"ArrowAtTheRoot", Surface::AtTheRoot, "No ground mesh available"},
                    StoreCase{"ParentIsNoMesh", Surface::NotAMesh, "Surface not a mesh"},
                    StoreCase{"MeshOfTwoIndices", Surface::TooFewIndices, "Mesh Invalid"},
                    StoreCase{"NaNVertex", Surface::NaNVertex, "Mesh Invalid"},
                    StoreCase{"InfiniteTexCoord", Surface::InfiniteTexCoord, "Mesh Invalid"},
                    StoreCase{"Square", Surface::Square, ""}),
    CaseName());

// With bUseStaticMesh on, the surface is stored as usual but the octree stays empty. The ray is
// the one that hits at distance 5 in the Square case, so the miss here comes from the missing tree
// and not from the aim.
TEST_F(CarToolEventsTest, TheFastRayCastKeepsTheStoredSurfaceWithoutATree) {
    ScriptedNode& ground = addHelper(car, "Ground");
    ground.mesh = square();
    sceneNodeOf(car.cGravityDirectionNode).setParent(&ground);
    car.bUseStaticMesh = true;
    car.bStoreGroundMeshData = true;
    car.onEvent("Store Ground Mesh Data");
    EXPECT_TRUE(car.bStoreGroundMeshData);
    EXPECT_EQ(car.cMesh_storedGroundMesh.faces, square().faces);
    EXPECT_FALSE(car.cGroundOctaTree.intersectRay({0.5, 5, 0.5}, {0, -1, 0}, nullptr, nullptr));
}

// Nothing is placed under the gravity arrow here, as switching off only has to empty the stored
// mesh.
TEST_F(CarToolEventsTest, SwitchingStoringOffDropsTheStoredSurface) {
    car.cMesh_storedGroundMesh = square();
    car.bStoreGroundMeshData = false;
    car.onEvent("Store Ground Mesh Data");
    EXPECT_TRUE(car.cMesh_storedGroundMesh.vertexes.empty());
}

} // namespace
} // namespace kiv::mrl::addon::test
