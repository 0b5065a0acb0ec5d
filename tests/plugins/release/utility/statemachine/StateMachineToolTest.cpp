#include "CaseName.h"
#include "MeshShape.h"
#include "StateMachineToolFixture.h"
#include "ToolInitChecks.h"

#include "common/HelperMeshes.h"
#include "common/sharedmeshes/SharedHelperMeshes.h"
#include "utility/statemachine/CStateMachinePlugin.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/MathConstants.h"
#include "kiv/util/Quat.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Quat = util::Quat<double>;

std::string stateName(int i) {
    return (i < 10 ? "0" : "") + std::to_string(i) + "WantedState";
}

TEST_F(StateMachineToolTest, TheRegistryListsTheToolFromRow36) {
    CCameraPlugin* descriptor =
        expectBuiltInTool({"StateMachine", 36, "Utility", "utility/statemachine", "Vexlo StateMachine"});
    ASSERT_NE(descriptor, nullptr);
    EXPECT_NE(dynamic_cast<CStateMachinePlugin*>(descriptor), nullptr);
    EXPECT_EQ(descriptor->getAboutText(),
              "Vexlo StateMachine enables quick rigging of a machine/system with states "
              "(ie positions and orientations).");
    descriptor->destroyMe();
}

// A node as onCreate leaves it: where it stands in the world, its colour, whether it stays out of
// the recorded animation, and the box its mesh spans.
struct NodeCase {
    std::string name;
    std::string node;
    Vector3 position;
    // About the world Y axis.
    double turnDegrees;
    std::array<float, 3> colour;
    bool skipsAnimation;
    std::string parent;
    MeshExtent mesh;
};

// The box of a mesh drawn that many times its size.
MeshExtent scaledExtent(const util::CMesh& mesh, double scale) {
    const MeshExtent extent = extentOf(mesh);
    return {extent.low * scale, extent.high * scale};
}

void PrintTo(const NodeCase& c, std::ostream* out) {
    *out << c.name;
}

class StateMachineNodeTest : public StateMachineToolTest, public testing::WithParamInterface<NodeCase> {};

TEST_P(StateMachineNodeTest, IsCreatedInPlaceAndDressed) {
    const NodeCase& c = GetParam();
    CStateMachineObject& tool = createStateMachine();
    ScriptedNode& node = nodeOf(tool, c.node);
    const Matrix world = node.getWorldTransform(0);
    EXPECT_NEAR((world.getTranslation() - c.position).getLength(), 0, 1e-12);
    const Quat expected = Quat::fromAxisAngle(Vector3(0, 1, 0), c.turnDegrees * util::pi / 180);
    EXPECT_NEAR(std::abs(Quat(world).dot(expected)), 1, 1e-12);
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_FLOAT_EQ(node.color[channel], c.colour[channel]) << channel;
    }
    EXPECT_TRUE(node.backCull);
    EXPECT_EQ(node.skipsAnimation, c.skipsAnimation);
    const ScriptedNode* parent = node.getParent();
    EXPECT_EQ(parent, c.parent.empty() ? nullptr : &nodeOf(tool, c.parent));
    const MeshExtent extent = extentOf(node.mesh);
    EXPECT_LT((extent.low - c.mesh.low).getLength(), 1e-12);
    EXPECT_LT((extent.high - c.mesh.high).getLength(), 1e-12);
}

constexpr float cage[3] = {224.0F / 255, 86.0F / 255, 86.0F / 255};

// The wanted states draw the dart at its own size, the current state at twice that.
INSTANTIATE_TEST_SUITE_P(StateMachine, StateMachineNodeTest,
                         testing::Values(NodeCase{"Cage",
                                                  "RelativeCageMesh",
                                                  {0, 0, 0},
                                                  0,
                                                  {cage[0], cage[1], cage[2]},
                                                  true,
                                                  "",
                                                  extentOf(CMesh_RelativeCageMesh())},
                                         NodeCase{"CurrentState",
                                                  "CurrentState",
                                                  {0, 0, 0},
                                                  0,
                                                  {86.0F / 255, 224.0F / 255, 86.0F / 255},
                                                  false,
                                                  "RelativeCageMesh",
                                                  scaledExtent(CMesh_AttachToMesh(), 2)},
                                         NodeCase{"State1",
                                                  "01WantedState",
                                                  {0, 0, -5},
                                                  0,
                                                  {1, 1, 0.1F},
                                                  true,
                                                  "RelativeCageMesh",
                                                  extentOf(CMesh_AttachToMesh())},
                                         NodeCase{"State6TurnedHalfRound",
                                                  "06WantedState",
                                                  {0, 0, 5},
                                                  180,
                                                  {4.0F / 9, 4.0F / 9, 0.6F},
                                                  true,
                                                  "RelativeCageMesh",
                                                  extentOf(CMesh_AttachToMesh())},
                                         NodeCase{
                                             "State10",
                                             "10WantedState",
                                             {5 * std::sin(1.8 * util::pi), 0, -5 * std::cos(1.8 * util::pi)},
                                             -324,
                                             {0, 0, 1},
                                             true,
                                             "RelativeCageMesh",
                                             extentOf(CMesh_AttachToMesh())}),
                         CaseName());

// Every state's +Z axis points at the cage's origin.
TEST_F(StateMachineToolTest, EveryStateFacesTheOrigin) {
    CStateMachineObject& tool = createStateMachine();
    for (int i = 1; i <= CStateMachineObject::stateCount; ++i) {
        const Matrix world = nodeOf(tool, stateName(i)).getWorldTransform(0);
        const Vector3 towardOrigin = (-world.getTranslation()).normalized();
        EXPECT_NEAR((world.getAxis(2) - towardOrigin).getLength(), 0, 1e-12) << i;
    }
}

// Nodes made while the wireframe switch is on follow it, except the cage, which stays solid.
TEST_F(StateMachineToolTest, OnlyTheCageIsMadeSolidWhateverTheWireframeSwitch) {
    CStateMachineObject& tool = createStateMachine();
    tool.bWireframeMode = true;
    tool.wantedState(2).deleteNode();
    tool.wantedState(2).createNode(2);
    tool.cCurrentStateNode.deleteNode();
    tool.cCurrentStateNode.createNode();
    EXPECT_TRUE(sceneNodeOf(tool.wantedState(2).node).wireframe);
    EXPECT_TRUE(currentStateOf(tool).wireframe);
    tool.cRelativeCageNode.setWireframeMode(true);
    tool.cRelativeCageNode.deleteNode();
    tool.cRelativeCageNode.createNode();
    EXPECT_FALSE(sceneNodeOf(tool.cRelativeCageNode.node).wireframe);
}

TEST_F(StateMachineToolTest, WireframeModeChangesTheCageAndTheCurrentStateOnly) {
    CStateMachineObject& tool = createStateMachine();
    tool.setWireframeMode(true);
    EXPECT_TRUE(nodeOf(tool, "RelativeCageMesh").wireframe);
    EXPECT_TRUE(nodeOf(tool, "CurrentState").wireframe);
    for (int i = 1; i <= CStateMachineObject::stateCount; ++i) {
        EXPECT_FALSE(nodeOf(tool, stateName(i)).wireframe) << i;
    }
    tool.bWireframeMode = true;
    tool.onEvent("REALUNDOWireframe Mode");
    EXPECT_FALSE(nodeOf(tool, "RelativeCageMesh").wireframe);
    EXPECT_FALSE(nodeOf(tool, "CurrentState").wireframe);
}

std::vector<std::string> allNodeNames() {
    std::vector<std::string> names = {"RelativeCageMesh", "CurrentState"};
    for (int i = 1; i <= CStateMachineObject::stateCount; ++i) {
        names.push_back(stateName(i));
    }
    return names;
}

// The box hides all twelve nodes as one undo step; undo shows them again, redo hides them.
TEST_F(StateMachineToolTest, HideHelpersHidesAllTwelveNodesUndoably) {
    CStateMachineObject& tool = createStateMachine();
    ShownPanel panel(instanceOf(tool));
    panel.click("Hide Helpers");
    ASSERT_TRUE(tool.bHideHelpers);
    for (const std::string& name : allNodeNames()) {
        EXPECT_FALSE(nodeOf(tool, name).isVisible()) << name;
    }
    adaptor().undo();
    for (const std::string& name : allNodeNames()) {
        EXPECT_TRUE(nodeOf(tool, name).isVisible()) << name;
    }
    adaptor().redo();
    for (const std::string& name : allNodeNames()) {
        EXPECT_FALSE(nodeOf(tool, name).isVisible()) << name;
    }
}

// Where the host makes no node the node object stays empty, the rest is made, and a take runs on
// what there is: the current state is followed without being written.
TEST_F(StateMachineToolTest, NodesTheHostDoesNotMakeStayEmptyAndATakeRunsWithoutThem) {
    adaptor().refusedNodes = {"CurrentState", "04WantedState"};
    CStateMachineObject& tool = createStateMachine();
    adaptor().refusedNodes.clear();
    EXPECT_EQ(tool.cCurrentStateNode.node, nullptr);
    EXPECT_EQ(tool.wantedState(4).node, nullptr);
    ASSERT_NE(tool.wantedState(5).node, nullptr);
    tool.bHideHelpers = true;
    tool.onEvent("Hide Helpers");
    EXPECT_FALSE(sceneNodeOf(tool.wantedState(5).node).isVisible());
    core().prepare({&instanceOf(tool)}, 0);
    for (int frame = 1; frame <= 5; ++frame) {
        core().tick(frame / 25.0);
    }
    core().finish(5 / 25.0);
    EXPECT_EQ(tool.anqTransStateMem.getKeys().size(), 5u);
    EXPECT_EQ(adaptor().lentViews, 0);
}

// Closing the scene destroys the tool object; the core, not the tool, owns the nodes.
TEST_F(StateMachineToolTest, DestroyingTheToolMakesNoHostCall) {
    CStateMachineObject& tool = createStateMachine();
    const std::string owner = tool.host->getOwnerName();
    adaptor().calls.clear();
    closeScene();
    EXPECT_EQ(adaptor().calls, std::vector<std::string>{});
    for (const std::string& name : allNodeNames()) {
        EXPECT_NE(sceneNode(owner + "_" + name), nullptr) << name;
    }
}

// The ten state inputs take any control; each spinner label gives one input, which the ten
// groups' spinners of that label share.
TEST_F(StateMachineToolTest, InputsAreTheTenStatesThenOnePerSpinnerLabel) {
    core::Instance& instance = instanceOf(createStateMachine());
    std::vector<std::string> expected;
    for (int i = 1; i <= CStateMachineObject::stateCount; ++i) {
        expected.push_back(stateName(i));
        EXPECT_EQ(instance.getProperty(i - 1)->acceptedTypes, 15) << i;
        EXPECT_EQ(instance.getProperty(i - 1)->exponent, 1.0) << i;
    }
    for (const char* label : {"Maximum Linear Velocity (units/sec)", "Maximum Rotation Velocity (Degs/sec)",
                              "Linear Response Factor", "Rotation Response Factor"}) {
        expected.push_back(std::string("Spinner: ") + label);
    }
    EXPECT_EQ(propertyNamesFrom(instance, 0), expected);
}

TEST_F(StateMachineToolTest, PanelHoldsTheGeneralGroupsThenOneGroupPerState) {
    CStateMachineObject& tool = createStateMachine();
    const PanelElement& root = *instanceOf(tool).getConfigRoot();
    const std::vector<std::string> spinners = {"Maximum Linear Velocity (units/sec)",
                                               "Maximum Rotation Velocity (Degs/sec)",
                                               "Linear Response Factor", "Rotation Response Factor"};
    int id = 0;
    const auto spinnerList = [&] {
        std::string list;
        for (const std::string& label : spinners) {
            list += (list.empty() ? "" : " ") + label + ":" + std::to_string(id++);
        }
        return list;
    };
    std::string expected = "General Modes:-1 [Hide Helpers:0 Hide Helpers During Recording:1] "
                           "StateMachine Parameters:-1 [Use Simplified Settings:2 ";
    id = 3;
    expected += spinnerList() + "]";
    for (int i = 1; i <= CStateMachineObject::stateCount; ++i) {
        expected += " " + stateName(i) + ":-1 [" + spinnerList() + "]";
    }
    EXPECT_EQ(shapeOf(root), expected);
    const std::string response =
        "The smaller the value the softer the CurrentState approaches the states. A value "
        "above the scene FPS will yield an instant jump to the chosen state.";
    expectSpinners(root,
                   {{"Maximum Linear Velocity (units/sec)", 0, 1e8, 0.001, 1, true,
                     "Sets the maximum speed of the CurrentState mesh. 0.0 will switch off the limiter."},
                    {"Maximum Rotation Velocity (Degs/sec)", 0, 1e8, 0.1, 1, true,
                     "Sets the maximum angular speed of the CurrentState mesh. 0.0 will switch off the "
                     "limiter."},
                    {"Linear Response Factor", 1e-8, 1, 0.001, 1, true, response},
                    {"Rotation Response Factor", 1e-8, 1, 0.001, 1, true, response}});
    expectCheckboxes(root, {{"Hide Helpers", true}, {"Hide Helpers During Recording", false}});
}

// An input bound to a spinner's label moves every spinner of that label, the states' too.
TEST_F(StateMachineToolTest, ASpinnerInputMovesEverySpinnerOfItsLabel) {
    CStateMachineObject& tool = createStateMachine();
    holdSpinnerInputForAFrame(tool, "Linear Response Factor", 0.5);
    EXPECT_DOUBLE_EQ(tool.cCurrentStateNode.dVelRespFactor, 0.9);
    for (int i = 1; i <= CStateMachineObject::stateCount; ++i) {
        EXPECT_DOUBLE_EQ(tool.wantedState(i).dVelRespFactor, 0.7) << i;
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
