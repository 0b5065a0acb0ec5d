/*
 * Builds an extended airplane in a scripted scene and checks its nodes from creation to deletion.
 * The fixture gives each test a tool of its own and hands out its nodes as thirteen helpers and
 * two cameras. A table of cases checks where each node is placed, and single tests cover hiding,
 * wireframe and nodes the host refuses. The motion tests set inputs or a speed on cAeroCam, call
 * updateSceneTransform at 25 frames per second and read the poses back from the scripted nodes:
 * propellers settle at a turn per frame, surfaces at an angle about their hinge.
 */
#include "AirplaneSceneChecks.h"
#include "CaseName.h"
#include "ToolSceneTest.h"

#include "airplane/AirplanePartMotion.h"
#include "airplaneextended/CAeroCamObject.h"

#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::pi;
using Tool = CAeroCamObject;
using Node = ToolSceneNode<Tool>;

// In radians, just under half a turn (about 178.2°). Two orientations alone cannot tell a turn of
// more than half a circle from the shorter one the other way, so a propeller that turns further
// than this in a frame is expected to have keys in between, each one such step on from the last.
constexpr double firstKeyStep = 3.1101767270538954;
// About 0.2356 rad: the angle multiplier 0.3 of 45° gives 13.5°.
const double fullDeflection = 0.3 * pi / 4;

// The two rests differ only in the signs of y and z, which is what mirroring across the plane x =
// 0 does to a rotation. Change one and the other has to follow.
const Quat rightAileronRest(-0.0015845550, 0.1210441691, 0.0990479349, 0.9876919079);
const Quat leftAileronRest(-0.0015845550, -0.1210441691, -0.0990479349, 0.9876919079);
// Shared by the propellers, rudders, elevators and ailerons; the body and the two markers have
// colours of their own in the table.
const HelperColour part{140, 147, 105};

// The case table takes the parent as a function and not as a node, because the table is filled
// before any test has made its tool. The parent is looked up on the tool of the running test.
Node* body(Tool& tool) {
    return &tool.cPlaneBodyNode;
}

// Parent of the propellers, the surfaces and both cameras, so these move with the relocator, which
// itself hangs below the body.
Node* relocator(Tool& tool) {
    return &tool.cBodyRelocatorNode;
}

// GoogleTest makes a new fixture object for each test, so each starts from a newly created
// airplane and changes to its inputs or nodes do not reach the next one. The fixture holds only a
// reference to the tool.
class AirplaneExtNodesTest : public ToolSceneTest {
protected:
    AirplaneExtNodesTest() : tool(create<Tool>("AirplaneExt")) {}

    // Reads the node pointers at the time of the call, so a list taken before a node is deleted or
    // made again no longer matches the tool. The count matters too: a new airplane is expected to
    // show all 13.
    std::vector<CNode*> helpers() {
        return {tool.cPlaneBodyNode.node,    tool.cBodyRelocatorNode.node, tool.cTargetNode.node,
                tool.cPropellerNode.node,    tool.cPropellerNode2.node,    tool.cRudderNode.node,
                tool.cRudderNode2.node,      tool.cElevatorNode.node,      tool.cElevatorNode2.node,
                tool.cAileronRightNode.node, tool.cAileronRightNode2.node, tool.cAileronLeftNode.node,
                tool.cAileronLeftNode2.node};
    }
    std::vector<CNode*> cameras() { return {tool.cCockpitCamNode.node, tool.cFollowCamNode.node}; }
    ScriptedNode& scene(const Node& node) { return sceneNodeOf(node.node); }
    // Frames at 25 per second from frame 1 on, each updating the node at its time. A keyed node
    // holds its last key until the frame, as the host's animation does after its last key.
    void frames(Node& node, int count) {
        ScriptedNode& keyed = scene(node);
        for (int frame = 1; frame <= count; ++frame) {
            const double t = frame / 25.0;
            // The pose of the frame before is written at t first, so the update starts from where
            // the node stood and adds its own turn to that. Frame 1 starts from the pose at time
            // 0.
            keyed.setTransform(t, keyed.getTransform(t - 1 / 25.0));
            node.updateSceneTransform(t);
        }
    }

    Tool& tool;
};

using NodeCase = AirplaneNodeCase<Tool>;

class ExtendedNodes : public AirplaneExtNodesTest, public testing::WithParamInterface<NodeCase> {};

TEST_P(ExtendedNodes, HangWherePlacedInTheirColour) {
    expectCreatedAsListed(tool, GetParam());
}

// One case for each of the 13 helpers and 2 cameras. A null parent means the top of the scene, and
// the cameras come without colour or mesh. The second node of a pair has the same parent,
// placement and mesh as the first, so a change to one row of a pair belongs in the other as well.
INSTANTIATE_TEST_SUITE_P(
    Created, ExtendedNodes,
    testing::Values(
        NodeCase{"PlaneBody", [](Tool& t) -> Node& { return t.cPlaneBodyNode; }, nullptr, Quat(), Vector3(),
                 HelperColour{200, 210, 150}, builtMesh<CMesh_PlaneBodyMesh>},
        NodeCase{"BodyRelocatorNode", [](Tool& t) -> Node& { return t.cBodyRelocatorNode; }, body, Quat(),
                 Vector3(), HelperColour{224, 143, 87}, nullptr},
        NodeCase{"TargetMesh", [](Tool& t) -> Node& { return t.cTargetNode; }, nullptr, Quat(),
                 Vector3(0, 0, -2), HelperColour{86, 224, 86}, nullptr},
        NodeCase{"Propeller", [](Tool& t) -> Node& { return t.cPropellerNode; }, relocator, Quat(),
                 Vector3(0, 0, -1.547), part, builtMesh<CMesh_PropellerMesh>},
        NodeCase{"Propeller2", [](Tool& t) -> Node& { return t.cPropellerNode2; }, relocator, Quat(),
                 Vector3(0, 0, -1.547), part, builtMesh<CMesh_PropellerMesh>},
        NodeCase{"Rudder", [](Tool& t) -> Node& { return t.cRudderNode; }, relocator, Quat(),
                 Vector3(0, 0.428, 2.851), part, builtMesh<CMesh_RudderMesh>},
        NodeCase{"Rudder2", [](Tool& t) -> Node& { return t.cRudderNode2; }, relocator, Quat(),
                 Vector3(0, 0.428, 2.851), part, builtMesh<CMesh_RudderMesh>},
        NodeCase{"Elevator", [](Tool& t) -> Node& { return t.cElevatorNode; }, relocator, Quat(),
                 Vector3(0, 0.281, 2.849), part, builtMesh<CMesh_ElevatorMesh>},
        NodeCase{"Elevator2", [](Tool& t) -> Node& { return t.cElevatorNode2; }, relocator, Quat(),
                 Vector3(0, 0.281, 2.849), part, builtMesh<CMesh_ElevatorMesh>},
        NodeCase{"AileronRight", [](Tool& t) -> Node& { return t.cAileronRightNode; }, relocator,
                 rightAileronRest, Vector3(2.51, 0.126, 0.262), part, builtMesh<CMesh_AileronRightMesh>},
        NodeCase{"AileronRight2", [](Tool& t) -> Node& { return t.cAileronRightNode2; }, relocator,
                 rightAileronRest, Vector3(2.51, 0.126, 0.262), part, builtMesh<CMesh_AileronRightMesh>},
        NodeCase{"AileronLeft", [](Tool& t) -> Node& { return t.cAileronLeftNode; }, relocator,
                 leftAileronRest, Vector3(-2.51, 0.126, 0.262), part, builtMesh<CMesh_AileronLeftMesh>},
        NodeCase{"AileronLeft2", [](Tool& t) -> Node& { return t.cAileronLeftNode2; }, relocator,
                 leftAileronRest, Vector3(-2.51, 0.126, 0.262), part, builtMesh<CMesh_AileronLeftMesh>},
        NodeCase{"CockpitCam", [](Tool& t) -> Node& { return t.cCockpitCamNode; }, relocator, Quat(),
                 Vector3(0, 0.6, 0), std::nullopt, nullptr},
        NodeCase{"FollowCam", [](Tool& t) -> Node& { return t.cFollowCamNode; }, relocator, Quat(),
                 Vector3(0, 2, 15), std::nullopt, nullptr}),
    CaseName());

TEST_F(AirplaneExtNodesTest, ANewAirplaneHasItsBodySelectedBothCamerasHiddenAndTheMarkersOutOfTheRecording) {
    const std::vector<std::string>& calls = adaptor().calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "select " + scene(tool.cPlaneBodyNode).getObjectName()),
              calls.end());
    // The cameras exist from the start but are hidden, while all 13 helpers show.
    EXPECT_EQ(visibleAmong(cameras()), 0);
    EXPECT_EQ(visibleAmong(helpers()), 13);
    for (CNode* helper : helpers()) {
        // Only the relocator and the target may skip the animation; the other eleven helpers have
        // to be recorded.
        const bool marker = helper == tool.cBodyRelocatorNode.node || helper == tool.cTargetNode.node;
        EXPECT_EQ(sceneNodeOf(helper).skipsAnimation, marker) << sceneNodeOf(helper).getObjectName();
        EXPECT_FALSE(sceneNodeOf(helper).wireframe);
    }
    // The target has no parent, so its world position equals the placement in the table, 2 units
    // ahead along −z.
    EXPECT_DOUBLE_EQ(scene(tool.cTargetNode).getWorldTransform(0.0).getTranslation().z, -2);
}

// Where the host makes no node the node object stays empty and the creation carries on: the
// parts that hang below a missing relocator come at the top of the scene.
TEST_F(AirplaneExtNodesTest, ANodeTheHostDoesNotMakeStaysEmptyAndTheRestIsMade) {
    // The body and the relocator are both refused, so neither the relocator's own parent nor the
    // parent of the parts is there.
    adaptor().refusedNodes = {"PlaneBody", "BodyRelocatorNode", "FollowCam"};
    Tool& second = create<Tool>("AirplaneExt");
    // Cleared right after the creation, so that the refusal applies to the second airplane's nodes
    // alone.
    adaptor().refusedNodes.clear();
    EXPECT_EQ(second.cPlaneBodyNode.node, nullptr);
    EXPECT_EQ(second.cBodyRelocatorNode.node, nullptr);
    EXPECT_EQ(second.cFollowCamNode.node, nullptr);
    ASSERT_NE(second.cRudderNode2.node, nullptr);
    EXPECT_EQ(scene(second.cRudderNode2).getParent(), nullptr);
    ASSERT_NE(second.cCockpitCamNode.node, nullptr);
    // The follow camera is missing, yet the cockpit camera still has to be made and hidden as
    // usual.
    EXPECT_FALSE(scene(second.cCockpitCamNode).isVisible());
    EXPECT_TRUE(scene(second.cTargetNode).skipsAnimation);
    // The event applies whatever the flag holds, so the flag is set first. Hiding has to pass over
    // the empty node objects and still reach the target.
    second.bHideHelpers = true;
    second.onEvent("Hide Helpers");
    EXPECT_FALSE(scene(second.cTargetNode).isVisible());
    EXPECT_EQ(adaptor().lentViews, 0);
}

// The markers: the target stretched to its tip at -1.990432 and the relocator enlarged 1.5 times.
TEST_F(AirplaneExtNodesTest, TheTargetIsStretchedForwardAndTheRelocatorEnlarged) {
    // The search starts at 0, so it finds the lowest coordinate only in a mesh that reaches below
    // its own origin; otherwise it gives 0. Axis 0 reads x and any other number reads z.
    const auto lowest = [](const util::CMesh& mesh, int axis) {
        double low = 0;
        for (const Vector3& v : mesh.vertexes) {
            low = std::min(low, axis == 0 ? v.x : v.z);
        }
        return low;
    };
    // The four figures belong together: 0.475971 × 1.5 = 0.7139565 and 0.995216 × 1.5 = 1.492824
    // for the relocator, while the target keeps 0.475971 in x and reaches 2 × 0.995216 = 1.990432
    // along −z.
    EXPECT_NEAR(lowest(scene(tool.cTargetNode).mesh, 2), -1.990432, 1e-12);
    EXPECT_NEAR(lowest(scene(tool.cTargetNode).mesh, 0), -0.475971, 1e-12);
    EXPECT_NEAR(lowest(scene(tool.cBodyRelocatorNode).mesh, 2), -1.492824, 1e-12);
    EXPECT_NEAR(lowest(scene(tool.cBodyRelocatorNode).mesh, 0), -0.7139565, 1e-12);
}

// Nodes made while the wireframe flag is on start as wireframe, all but the target.
TEST_F(AirplaneExtNodesTest, NodesMadeInWireframeModeStartAsWireframeButTheTarget) {
    tool.cBodyRelocatorNode.deleteNode();
    tool.cTargetNode.deleteNode();
    // The flag is set before the nodes are made, since this is about the state they start in and
    // not about switching existing ones.
    tool.bWireframeMode = true;
    // The relocator comes before the propeller, which is expected to find it as its parent again.
    tool.cBodyRelocatorNode.createNode();
    tool.cTargetNode.createNode();
    tool.cPropellerNode.createNode();
    tool.cAileronLeftNode2.createNode();
    EXPECT_TRUE(scene(tool.cBodyRelocatorNode).wireframe);
    EXPECT_TRUE(scene(tool.cPropellerNode).wireframe);
    EXPECT_TRUE(scene(tool.cAileronLeftNode2).wireframe);
    EXPECT_FALSE(scene(tool.cTargetNode).wireframe);
    EXPECT_EQ(scene(tool.cPropellerNode).getParent(), &scene(tool.cBodyRelocatorNode));
}

// Multiplying by the mirror on both sides flips x in the space of the parent and in that of the
// aileron, so the result is a proper rotation again and not a reflection. The place follows too: x
// = 2.51 on the right becomes −2.51 on the left.
TEST_F(AirplaneExtNodesTest, TheLeftAileronIsTheRightOneMirroredAcrossTheMiddle) {
    const Matrix right = scene(tool.cAileronRightNode).getTransform(0.0);
    const Matrix left = scene(tool.cAileronLeftNode).getTransform(0.0);
    Matrix mirror;
    mirror.m[0] = -1;
    const Matrix mirrored = mirror * right * mirror;
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(left.m[i], mirrored.m[i], 1e-9) << "element " << i;
    }
}

TEST_F(AirplaneExtNodesTest, HidingTheHelpersIsOneUndoStep) {
    expectHidingHelpersIsOneUndoStep(tool, helpers(), cameras());
}

TEST_F(AirplaneExtNodesTest, HidingTheFollowCameraIsOneUndoStep) {
    expectHidingTheFollowCameraIsOneUndoStep(tool, helpers());
}

TEST_F(AirplaneExtNodesTest, UndoingAWireframeChangeReachesEveryHelper) {
    expectWireframeUndoReachesEveryHelper(tool, helpers());
}

// ---- motion ----

// The turn about z from the key before to this one, in radians.
double turnBetween(const Matrix& before, const Matrix& after) {
    const Matrix turn = before.inverse() * after;
    // The result lies between −π and π, so whole turns are lost: 445.5° reads as 85.5°. Expected
    // values have to be brought into that range before they are compared.
    return std::atan2(turn.m[1], turn.m[0]);
}

// A case without exactTurn uses speedSetting and runs until the speed has settled; a case with it
// searches for a setting that gives that turn and starts at full speed.
struct PropellerCase {
    std::string name;
    bool reverseFirst;
    // Degrees per frame, or the turn per frame to hold from the start when set: to the last bit
    // when exactly is set.
    double speedSetting;
    std::optional<double> exactTurn;
    // When false, the turn may miss exactTurn by up to 1e-12. Only the case right at the step
    // needs the exact bits, since the last bit there could decide whether a key is added.
    bool exactly;
    double firstTurnDegrees;
    double secondTurnDegrees;
    // The keys in between the last two frames, as (fraction of the frame before its end, turn from
    // the frame before).
    std::vector<std::pair<double, double>> keysBetween;
};

// GoogleTest finds this by the type of its argument and prints the name in messages, in place of
// the raw bytes of the struct.
void PrintTo(const PropellerCase& c, std::ostream* out) {
    *out << c.name;
}

class PropellerSpin : public AirplaneExtNodesTest, public testing::WithParamInterface<PropellerCase> {
protected:
    // A speed setting whose target turn per frame is exactly turn.
    double settingFor(double turn) {
        // Inverts the relation turn = −setting / 1.22 in degrees per frame; rounding can leave the
        // result a few bits off.
        double setting = -turn * 1.22 * 180 / pi;
        // Steps through neighbouring doubles, at most 64 of them. The turn falls as the setting
        // rises, so a target below the wanted turn needs a smaller setting. Without a match the
        // last setting is returned, and the caller's assertions decide whether it is close enough.
        for (int tries = 0; tries < 64; ++tries) {
            tool.cAeroCam.dPropRotSpeed = setting;
            const double target = propellerTarget(tool.cAeroCam, 1);
            if (target == turn) {
                break;
            }
            setting = std::nextafter(setting, target < turn ? -1e9 : 1e9);
        }
        return setting;
    }
};

TEST_P(PropellerSpin, SettlesAtTheSpeedAndKeysInBetweenOnlyPastTheStep) {
    const PropellerCase& c = GetParam();
    tool.cAeroCam.bConstantPropellerRotSpeed = true;
    // Only the first propeller is reversed; the second has to keep its direction whatever this
    // flag says.
    tool.cPropellerNode.bReverseDirection = c.reverseFirst;
    tool.cAeroCam.dPropRotSpeed = c.exactTurn ? settingFor(*c.exactTurn) : c.speedSetting;
    if (c.exactTurn) {
        const double turn = propellerTarget(tool.cAeroCam, 1);
        if (c.exactly) {
            ASSERT_EQ(turn, *c.exactTurn);
        }
        ASSERT_NEAR(turn, *c.exactTurn, 1e-12);
        // dAngle is the turn per frame reached so far. Starting it at the target skips the run-up,
        // so 2 frames are enough where the other cases take 60 to settle.
        tool.cPropellerNode.dAngle = turn;
        tool.cPropellerNode2.dAngle = turn;
    }
    ScriptedNode& first = scene(tool.cPropellerNode);
    ScriptedNode& second = scene(tool.cPropellerNode2);
    // Set before the frames run, because the checks below look at the pose one frame before the
    // last and at the single keys.
    first.keyed = true;
    second.keyed = true;
    const int count = c.exactTurn ? 2 : 60;
    frames(tool.cPropellerNode, count);
    frames(tool.cPropellerNode2, count);
    const double t = count / 25.0;
    const double step = 1 / 25.0;
    EXPECT_NEAR(turnBetween(first.getTransform(t - step), first.getTransform(t)) * 180 / pi,
                c.firstTurnDegrees, 1e-3);
    EXPECT_NEAR(turnBetween(second.getTransform(t - step), second.getTransform(t)) * 180 / pi,
                c.secondTurnDegrees, 1e-3);
    std::vector<std::pair<double, double>> between;
    for (const auto& [time, key] : first.keys) {
        // The margin leaves out the keys on the two frames themselves, whose times may be off by a
        // rounding error.
        if (time > t - step + 1e-12 && time < t - 1e-12) {
            between.emplace_back((t - time) / step, turnBetween(first.getTransform(t - step), key));
        }
    }
    ASSERT_EQ(between.size(), c.keysBetween.size());
    for (std::size_t i = 0; i < between.size(); ++i) {
        EXPECT_NEAR(between[i].first, c.keysBetween[i].first, 1e-9) << "key " << i;
        // Compared modulo a full turn: two steps make 356.4°, which turnBetween reports as −3.6°.
        EXPECT_NEAR(std::remainder(between[i].second - c.keysBetween[i].second, 2 * pi), 0, 1e-9)
            << "key " << i;
    }
}

// A setting of 90 gives 90 / 1.22 ≈ 73.77° per frame, well below the step, so no key is added. At
// 2.5 steps per frame one step takes 0.4 of the frame: the keys fall 0.4 and 0.8 into it, which is
// 0.6 and 0.2 before its end. A turn of exactly one step still adds none.
INSTANTIATE_TEST_SUITE_P(
    Propellers, PropellerSpin,
    testing::Values(
        PropellerCase{
            "ConstantSpeedSettlesBelowTheStep", false, 90, std::nullopt, false, -90 / 1.22, -90 / 1.22, {}},
        PropellerCase{
            "TheFirstTurnsTheOtherWayWhenReversed", true, 90, std::nullopt, false, 90 / 1.22, -90 / 1.22, {}},
        PropellerCase{"TwoAndAHalfStepsKeyTwiceInBetween",
                      false,
                      0,
                      2.5 * firstKeyStep,
                      false,
                      2.5 * firstKeyStep * 180 / pi - 360,
                      std::remainder(2.5 * firstKeyStep * 180 / pi, 360),
                      {{0.6, firstKeyStep}, {0.2, 2 * firstKeyStep}}},
        PropellerCase{"ExactlyAStepNeedsNoKeyInBetween",
                      false,
                      0,
                      firstKeyStep,
                      true,
                      firstKeyStep * 180 / pi,
                      std::remainder(firstKeyStep * 180 / pi, 360),
                      {}}),
    CaseName());

// Pairs a surface with its twin, the index of the input in pcInput that drives both, and the hinge
// in the surface's own axes. The sign of settledAngle, in radians, tells whether the surface turns
// with its input or against it.
struct SurfaceCase {
    std::string name;
    AirplaneSurfaceNode<Tool>& (*surface)(Tool&);
    AirplaneTwinSurfaceNode<Tool>& (*twin)(Tool&);
    int input;
    Vector3 hinge;
    double settledAngle;
};

void PrintTo(const SurfaceCase& c, std::ostream* out) {
    *out << c.name;
}

class SurfaceDeflection : public AirplaneExtNodesTest, public testing::WithParamInterface<SurfaceCase> {};

// Input +1 with the multiplier 0.3 deflects by up to 0.3 × π/4 about the hinge; the twin follows
// by the same angle the same frame.
TEST_P(SurfaceDeflection, ApproachesItsDeflectionAboutItsHingeWithItsTwin) {
    const SurfaceCase& c = GetParam();
    tool.cAeroCam.pcInput[static_cast<std::size_t>(c.input)].dRawValue = 1;
    AirplaneSurfaceNode<Tool>& surface = c.surface(tool);
    AirplaneTwinSurfaceNode<Tool>& twin = c.twin(tool);
    // Taken before the first update, as the angle is measured from this pose.
    const Matrix rest = scene(surface).getTransform(0.0);
    // The surface closes in on its angle step by step; 80 frames bring it within the 1e-9 asked
    // for below. It is updated before its twin in every frame.
    for (int frame = 1; frame <= 80; ++frame) {
        surface.updateSceneTransform(frame / 25.0);
        twin.updateSceneTransform(frame / 25.0);
    }
    EXPECT_NEAR(surface.dAngle, c.settledAngle, 1e-9);
    // The turn is multiplied on the right, so it is about the hinge in the surface's own axes,
    // which matters for the ailerons with their tilted rest. The twin is held to the same matrix
    // because both start from the same pose.
    const Matrix expected = rest * Quat::fromAxisAngle(c.hinge, c.settledAngle).getTransform();
    const Matrix turned = scene(surface).getTransform(80 / 25.0);
    const Matrix twinTurned = scene(twin).getTransform(80 / 25.0);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(turned.m[i], expected.m[i], 1e-9) << "element " << i;
        EXPECT_NEAR(twinTurned.m[i], expected.m[i], 1e-9) << "twin element " << i;
    }
}

// Both ailerons read input 5 but settle at opposite angles, as a roll needs: −0.2356 rad on the
// right and +0.2356 rad on the left.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, SurfaceDeflection,
    testing::Values(
        SurfaceCase{"RudderYawsAboutY", [](Tool& t) -> AirplaneSurfaceNode<Tool>& { return t.cRudderNode; },
                    [](Tool& t) -> AirplaneTwinSurfaceNode<Tool>& { return t.cRudderNode2; }, 3,
                    Vector3(0, 1, 0), fullDeflection},
        SurfaceCase{"ElevatorAgainstItsInputAboutX",
                    [](Tool& t) -> AirplaneSurfaceNode<Tool>& { return t.cElevatorNode; },
                    [](Tool& t) -> AirplaneTwinSurfaceNode<Tool>& { return t.cElevatorNode2; }, 4,
                    Vector3(1, 0, 0), -fullDeflection},
        SurfaceCase{"RightAileronAgainstTheRoll",
                    [](Tool& t) -> AirplaneSurfaceNode<Tool>& { return t.cAileronRightNode; },
                    [](Tool& t) -> AirplaneTwinSurfaceNode<Tool>& { return t.cAileronRightNode2; }, 5,
                    Vector3(1, 0, 0), -fullDeflection},
        SurfaceCase{"LeftAileronWithTheRoll",
                    [](Tool& t) -> AirplaneSurfaceNode<Tool>& { return t.cAileronLeftNode; },
                    [](Tool& t) -> AirplaneTwinSurfaceNode<Tool>& { return t.cAileronLeftNode2; }, 5,
                    Vector3(1, 0, 0), fullDeflection}),
    CaseName());

// An input's Maximum of 0 leaves the regulator's factor at 1 instead of dividing by it.
TEST_F(AirplaneExtNodesTest, AZeroMaximumLeavesTheFullDeflection) {
    tool.cAeroCam.bRealisticControl = false;
    tool.cAeroCam.pcInput[4].dRawValue = 1;
    tool.cAeroCam.pcInput[4].dValue = 2;
    tool.cAeroCam.pcInput[4].dMaximum = 0;
    EXPECT_DOUBLE_EQ(surfaceTarget(tool.cAeroCam, SurfaceKind::Elevator, 0.3), -fullDeflection);
    // Now the value 2 out of a maximum of 4 gives the factor 0.5, so the elevator goes to about
    // −0.1178 rad.
    tool.cAeroCam.pcInput[4].dMaximum = 4;
    EXPECT_DOUBLE_EQ(surfaceTarget(tool.cAeroCam, SurfaceKind::Elevator, 0.3), -fullDeflection / 2);
}

// A take's start reads the deflection recorded at its time and takes the rest from the orientation
// the surface has then, not a step before, so an unchanged deflection leaves it standing as it
// stood; the twin reads the first surface's channel.
TEST_F(AirplaneExtNodesTest, ATakesStartKeepsTheSurfacesWhereTheyStood) {
    const double t = 2;
    const double deflection = 0.2;
    tool.ancElevatorNodegetAngle.set(t, deflection);
    // The axis (0, 0.6, 0.8) has length 1 and is not the elevator's hinge, so the pose cannot be
    // mistaken for a mere deflection.
    Matrix stood = Quat::fromAxisAngle(Vector3(0, 0.6, 0.8), 0.7).getTransform();
    stood.setTranslation(Vector3(0, 0.281, 2.849));
    for (Node* surface : std::initializer_list<Node*>{&tool.cElevatorNode, &tool.cElevatorNode2}) {
        scene(*surface).keyed = true;
        // An unturned pose one frame earlier: a rest taken from there would show as a wrong
        // orientation after the update.
        scene(*surface).setTransform(t - 0.04, Matrix());
        scene(*surface).setTransform(t, stood);
        surface->initialize(t);
    }
    EXPECT_EQ(tool.cElevatorNode.dAngle, deflection);
    EXPECT_EQ(tool.cElevatorNode2.dAngle, deflection);
    // The elevator turns against its input, so −0.2 / 0.2356 ≈ −0.849 asks for just the 0.2 rad
    // already recorded, and the update has nothing left to turn.
    tool.cAeroCam.pcInput[4].dRawValue = -deflection / fullDeflection;
    tool.cElevatorNode.updateSceneTransform(t);
    tool.cElevatorNode2.updateSceneTransform(t);
    for (Node* surface : std::initializer_list<Node*>{&tool.cElevatorNode, &tool.cElevatorNode2}) {
        const Matrix now = scene(*surface).getTransform(t);
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(now.m[i], stood.m[i], 1e-12) << surface->name << " element " << i;
        }
    }
}

// The scale is 2 in x and 3 in y. The update rebuilds the rotation without it, while the
// translation has to come back exactly.
TEST_F(AirplaneExtNodesTest, AScaledSurfaceLosesItsScaleButKeepsItsPlace) {
    Matrix scaled;
    scaled.m[0] = 2;
    scaled.m[5] = 3;
    scaled.setTranslation(Vector3(1, 2, 3));
    scene(tool.cRudderNode).setTransform(0.04, scaled);
    tool.cRudderNode.updateSceneTransform(0.04);
    const Matrix after = scene(tool.cRudderNode).getTransform(0.04);
    EXPECT_NEAR(after.getScaleVector().x, 1, 1e-12);
    EXPECT_NEAR(after.getScaleVector().y, 1, 1e-12);
    EXPECT_EQ(after.getTranslation(), Vector3(1, 2, 3));
}

// From right above, the line to the airplane is vertical and gives an upright camera no heading to
// turn to. The orientation it had, looking straight down, has to stay, while the target position
// still moves on to the usual place at (0, 2, 15).
TEST_F(AirplaneExtNodesTest, StraightAboveTheAirplaneTheUprightFollowCameraKeepsItsOrientation) {
    AirplaneFollowCam& camera = tool.cFollowCamNode;
    const Quat kept = Quat::fromAxisAngle(Vector3(1, 0, 0), -pi / 2);
    camera.qTransOut = util::QTransform<double>(kept.getTransform());
    camera.qTransOut.translation = Vector3(0, 5, 0);
    camera.qTransTarget.rotation = kept;
    tool.cFollowCamNode.updateSceneTransform(0.04);
    EXPECT_EQ(camera.qTransTarget.rotation, kept);
    EXPECT_EQ(camera.qTransTarget.translation, Vector3(0, 2, 15));
}

TEST_F(AirplaneExtNodesTest, ADeletedNodeWritesNothing) {
    // Full rudder input, so that the rudder would have a turn to write if its node were still
    // there.
    tool.cAeroCam.pcInput[3].dRawValue = 1;
    const std::size_t before = adaptor().nodes.size();
    for (Node* node : std::initializer_list<Node*>{&tool.cPropellerNode, &tool.cRudderNode,
                                                   &tool.cRudderNode2, &tool.cFollowCamNode}) {
        node->deleteNode();
        EXPECT_EQ(node->node, nullptr);
        // An update without a node reports 1. The calls after it must also cope with the null
        // pointer.
        EXPECT_EQ(node->updateSceneTransform(0.04), 1) << node->name;
        node->show();
        node->hide();
        node->setWireframeMode(true);
    }
    EXPECT_LT(adaptor().nodes.size(), before);
    EXPECT_EQ(adaptor().lentViews, 0);
}

} // namespace
} // namespace kiv::mrl::addon::test
