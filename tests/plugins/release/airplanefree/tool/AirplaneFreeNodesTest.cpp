/*
 * Checks the scene nodes of a newly created free airplane: where its parts hang, which are
 * visible, and how they move. The fixture creates the tool and offers its nodes as two lists, six
 * airplane parts and two cameras, because the two are hidden separately. Parameterised cases reach
 * nodes through functions that take the tool, as their lists are built before a tool exists. The
 * movement tests set inputs on the flight model and then call updateSceneTransform with rising
 * times, without flying the airplane.
 */
#include "AirplaneSceneChecks.h"
#include "CaseName.h"
#include "ToolSceneTest.h"

#include "airplanefree/CAeroFreeCamObject.h"

#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::pi;
using Tool = CAeroFreeCamObject;
using Node = ToolSceneNode<Tool>;

const Quat rightAileronRest(-0.0015845550, 0.1210441691, 0.0990479349, 0.9876919079);
// The mirror image of the right aileron across the airplane's middle plane: the second and third
// components change sign and the others stay.
const Quat leftAileronRest(-0.0015845550, -0.1210441691, -0.0990479349, 0.9876919079);
// Shared by the propeller, rudder, elevator and both ailerons; the body has a colour of its own.
const HelperColour part{140, 147, 105};

// Names the parent in the cases below. It has to be a function because the tool it looks into
// differs from test to test.
Node* body(Tool& tool) {
    return &tool.cPlaneBodyNode;
}

class AirplaneFreeNodesTest : public ToolSceneTest {
protected:
    AirplaneFreeNodesTest() : tool(create<Tool>("AirplaneFree")) {}

    std::vector<CNode*> helpers() {
        return {tool.cPlaneBodyNode.node, tool.cPropellerNode.node,    tool.cRudderNode.node,
                tool.cElevatorNode.node,  tool.cAileronRightNode.node, tool.cAileronLeftNode.node};
    }
    std::vector<CNode*> cameras() { return {tool.cCockpitCamNode.node, tool.cFollowCamNode.node}; }

    Tool& tool;
};

using NodeCase = AirplaneNodeCase<Tool>;

class FreeNodes : public AirplaneFreeNodesTest, public testing::WithParamInterface<NodeCase> {};

TEST_P(FreeNodes, HangBelowTheBodyWherePlacedInTheirColour) {
    expectCreatedAsListed(tool, GetParam());
}

// The body stands alone with a null parent, and the other nodes are placed relative to it. The
// cockpit camera has neither colour nor mesh. The follow camera is left out, since its place
// results from updates and not from a fixed offset; it has its own test.
INSTANTIATE_TEST_SUITE_P(
    Created, FreeNodes,
    testing::Values(NodeCase{"PlaneBody", [](Tool& t) -> Node& { return t.cPlaneBodyNode; }, nullptr, Quat(),
                             Vector3(), HelperColour{200, 210, 150}, builtMesh<CMesh_PlaneBodyMesh>},
                    NodeCase{"Propeller", [](Tool& t) -> Node& { return t.cPropellerNode; }, body, Quat(),
                             Vector3(0, 0, -1.547), part, builtMesh<CMesh_PropellerMesh>},
                    NodeCase{"Rudder", [](Tool& t) -> Node& { return t.cRudderNode; }, body, Quat(),
                             Vector3(0, 0.428, 2.851), part, builtMesh<CMesh_RudderMesh>},
                    NodeCase{"Elevator", [](Tool& t) -> Node& { return t.cElevatorNode; }, body, Quat(),
                             Vector3(0, 0.281, 2.849), part, builtMesh<CMesh_ElevatorMesh>},
                    NodeCase{"AileronRight", [](Tool& t) -> Node& { return t.cAileronRightNode; }, body,
                             rightAileronRest, Vector3(2.51, 0.126, 0.262), part,
                             builtMesh<CMesh_AileronRightMesh>},
                    NodeCase{"AileronLeft", [](Tool& t) -> Node& { return t.cAileronLeftNode; }, body,
                             leftAileronRest, Vector3(-2.51, 0.126, 0.262), part,
                             builtMesh<CMesh_AileronLeftMesh>},
                    NodeCase{"CockpitCam", [](Tool& t) -> Node& { return t.cCockpitCamNode; }, body, Quat(),
                             Vector3(0, 0.6, 0), std::nullopt, nullptr}),
    CaseName());

// The follow camera's hundred updates at creation have brought it behind and above the body,
// looking at it.
TEST_F(AirplaneFreeNodesTest, TheFollowCameraStartsSettledBehindAndAboveLookingAtTheBody) {
    ScriptedNode& camera = sceneNodeOf(tool.cFollowCamNode.node);
    EXPECT_EQ(camera.getParent(), &sceneNodeOf(tool.cPlaneBodyNode.node));
    const Matrix world = camera.getWorldTransform(0.0);
    // The airplane heads along -Z, so a positive z of 15 is behind the body and a y of 2 above it.
    EXPECT_NEAR((world.getTranslation() - Vector3(0, 2, 15)).getLength(), 0, 1e-6);
    // A camera looks along its own negative Z axis, hence the sign.
    const Vector3 looking = -world.getAxis(2);
    // From 15 behind and 2 above, the view must dip by atan(2 / 15), about 7.5946 degrees. The
    // next line repeats the angle as a plain number, independent of the formula.
    EXPECT_NEAR(std::asin(-looking.y) * 180 / pi, std::atan(2.0 / 15) * 180 / pi, 1e-6);
    EXPECT_NEAR(std::asin(-looking.y) * 180 / pi, 7.5946, 1e-4);
    // The body is at the origin, so the negated position points from camera to body. A cross
    // product of length 0 makes the two directions parallel, and the positive dip above rules out
    // looking the opposite way.
    EXPECT_NEAR(looking.cross(-world.getTranslation().normalized()).getLength(), 0, 1e-6);
    // A level X axis means that the camera has no roll.
    EXPECT_NEAR(world.getAxis(0).y, 0, 1e-9) << "upright";
    EXPECT_EQ(camera.fov, 45);
    EXPECT_TRUE(camera.fovKeys.empty());
}

TEST_F(AirplaneFreeNodesTest, ANewAirplaneHasItsBodySelectedAndBothCamerasHidden) {
    const std::vector<std::string>& calls = adaptor().calls;
    // Searches the whole call log, so the selection may come at any point of the creation.
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        "select " + sceneNodeOf(tool.cPlaneBodyNode.node).getObjectName()),
              calls.end());
    EXPECT_EQ(visibleAmong(cameras()), 0);
    EXPECT_EQ(visibleAmong(helpers()), 6);
    for (CNode* helper : helpers()) {
        EXPECT_FALSE(sceneNodeOf(helper).skipsAnimation);
    }
}

TEST_F(AirplaneFreeNodesTest, HidingTheHelpersIsOneUndoStep) {
    expectHidingHelpersIsOneUndoStep(tool, helpers(), cameras());
}

TEST_F(AirplaneFreeNodesTest, HidingTheFollowCameraIsOneUndoStep) {
    expectHidingTheFollowCameraIsOneUndoStep(tool, helpers());
}

TEST_F(AirplaneFreeNodesTest, UndoingAWireframeChangeReachesEveryHelper) {
    expectWireframeUndoReachesEveryHelper(tool, helpers());
}

// One input is driven to a raw value of 1, and target is the angle in radians at which the surface
// must come to rest.
struct FreeSurfaceCase {
    std::string name;
    AirplaneSurfaceNode<Tool>& (*surface)(Tool&);
    int input;
    // The horizontal regulator's share of its maximum, 0 for a regulator at rest.
    double regulatorShare;
    double target;
};

void PrintTo(const FreeSurfaceCase& c, std::ostream* out) {
    *out << c.name;
}

class FreeSurfaces : public AirplaneFreeNodesTest, public testing::WithParamInterface<FreeSurfaceCase> {};

// The free airplane's inputs stand in their own order: the rudder answers input 6, the
// horizontal regulator is input 7.
TEST_P(FreeSurfaces, FollowTheirOwnInputs) {
    const FreeSurfaceCase& c = GetParam();
    tool.cAeroCam.pcInput[static_cast<std::size_t>(c.input)].dRawValue = 1;
    AirplaneInput& regulator = tool.cAeroCam.pcInput[7];
    regulator.dRawValue = c.regulatorShare == 0 ? 0 : 1;
    // A maximum other than 1 shows that the surface uses the share and not the bare value. For a
    // share of 0.5 dValue is 1, and 1 / 2 leaves half the elevator's deflection; taken as a share
    // itself, that 1 would leave none.
    regulator.dMaximum = 2;
    regulator.dValue = 2 * c.regulatorShare;
    AirplaneSurfaceNode<Tool>& surface = c.surface(tool);
    // The surface nears its target over several updates, so the times rise in steps of 1/25 up to
    // 3.2, enough to settle within the tolerance below.
    for (int frame = 1; frame <= 80; ++frame) {
        surface.updateSceneTransform(frame / 25.0);
    }
    EXPECT_NEAR(surface.dAngle, c.target, 1e-9);
}

// About 0.2356 radians, or 13.5 degrees.
const double fullDeflection = 0.3 * pi / 4;

// The sign belongs to the surface: a raw value of 1 turns the elevator to the negative side, the
// rudder and left aileron to the positive. The last case drives input 3, the rudder input of
// AirplaneExt, and expects no movement here.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, FreeSurfaces,
    testing::Values(FreeSurfaceCase{"RudderFromInputSix",
                                    [](Tool& t) -> AirplaneSurfaceNode<Tool>& { return t.cRudderNode; }, 6, 0,
                                    fullDeflection},
                    FreeSurfaceCase{"ElevatorFromInputOne",
                                    [](Tool& t) -> AirplaneSurfaceNode<Tool>& { return t.cElevatorNode; }, 1,
                                    0, -fullDeflection},
                    FreeSurfaceCase{"ElevatorHalvedByTheRegulatorOnInputSeven",
                                    [](Tool& t) -> AirplaneSurfaceNode<Tool>& { return t.cElevatorNode; }, 1,
                                    0.5, -fullDeflection / 2},
                    FreeSurfaceCase{"LeftAileronFromInputTwo",
                                    [](Tool& t) -> AirplaneSurfaceNode<Tool>& { return t.cAileronLeftNode; },
                                    2, 0, fullDeflection},
                    FreeSurfaceCase{"RudderIgnoresTheYawOfTheOtherAirplane",
                                    [](Tool& t) -> AirplaneSurfaceNode<Tool>& { return t.cRudderNode; }, 3, 0,
                                    0}),
    CaseName());

// The free propeller has no reverse: a positive speed always turns it the negative way.
TEST_F(AirplaneFreeNodesTest, ThePropellerTurnsTheNegativeWay) {
    tool.cAeroCam.bConstantPropellerRotSpeed = true;
    for (int frame = 1; frame <= 60; ++frame) {
        tool.cPropellerNode.updateSceneTransform(frame / 25.0);
    }
    // dAngle is in radians and is converted for the comparison; the expected angle after 60
    // updates is about -73.77 degrees.
    EXPECT_NEAR(tool.cPropellerNode.dAngle * 180 / pi, -90 / 1.22, 1e-9);
}

} // namespace
} // namespace kiv::mrl::addon::test
