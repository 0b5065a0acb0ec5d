/*
 * Checks what a helicopter is at the moment of its creation: its entry in the tool registry, its
 * inputs, its panel, its scene nodes and the profiles shipped with it. Most tests create it
 * through the host's command and read the result back from the scripted scene. One builds the bare
 * object instead, to tell the constructor's settings from what creation adds. The list of input
 * names ties the parts together, since its order gives the property indices, the control ids and
 * the rows of the profiles.
 */
#include "CaseName.h"
#include "HelicopterToolFixture.h"
#include "MeshShape.h"
#include "ToolInitChecks.h"

#include "common/RigMath.h"
#include "helicopter/CHeliCamPlugin.h"

#include "config/Node.h"
#include "runtime/Tool.h"

#include "kiv/unidevice/Property.h"

#include "MathNear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::test::near;
using Quat = util::Quat<double>;

// The order matters: position k here is property k, pcInput[k] of the model and the k-th pair of
// controls in the panel.
const std::vector<std::string> inputNames = {"Forw/Backw Speed", "Right/Left Speed",
                                             "Up/Down Speed",    "Yaw Speed (Right/Left)",
                                             "Brake All",        "Wind Turbulence Strength"};

using HelicopterToolInitTest = HelicopterToolTest;

TEST_F(HelicopterToolInitTest, TheRegistryListsTheHelicopterUnderVehicleFromRowTenAlsoAsHeliCam) {
    CCameraPlugin* descriptor =
        expectBuiltInTool({"Helicopter", 10, "Vehicle", "helicopter", "Vexlo Helicopter", {"HeliCam"}});
    ASSERT_NE(descriptor, nullptr);
    EXPECT_NE(dynamic_cast<CHeliCamPlugin*>(descriptor), nullptr);
    EXPECT_EQ(
        descriptor->getAboutText(),
        "Vexlo Helicopter is a highly accurate helicopter simulator which uses an advanced control system "
        "to aid the pilot while flying making it easy to learn. ");
    std::vector<std::string> names = {"Helicopter", "other"};
    // Code 16 replaces the whole list with the older name instead of adding to it, so the two
    // entries put in beforehand must be gone.
    EXPECT_EQ(descriptor->execute(16, &names), 0);
    EXPECT_EQ(names, std::vector<std::string>{"HeliCam"});
    std::vector<std::string> untouched = {"kept"};
    // A code that is not handled also returns 0, so only the unchanged list shows that nothing was
    // done.
    EXPECT_EQ(descriptor->execute(51, &untouched), 0);
    EXPECT_EQ(untouched, std::vector<std::string>{"kept"});
    descriptor->destroyMe();
}

TEST_F(HelicopterToolInitTest, TheOlderNameMakesAHelicopter) {
    EXPECT_NE(create<CHeliCamObject>("HeliCam").cHelicopterBodyNode.node, nullptr);
}

TEST_F(HelicopterToolInitTest, SixInputsComeFirstWithTheirTypesAndTheYawRespondsLinearly) {
    core::Instance& instance = instanceOf(createHelicopter());
    for (std::size_t index = 0; index < inputNames.size(); ++index) {
        const unidevice::Property* input = instance.getProperty(static_cast<int>(index));
        ASSERT_NE(input, nullptr) << index;
        EXPECT_EQ(input->name, inputNames[index]);
        // The first four inputs differ from the last two by the lowest bit of this mask: 14
        // against 15.
        EXPECT_EQ(input->acceptedTypes, index < 4 ? 14 : 15) << input->name;
        // Yaw, at index 3, is the one input with exponent 1, which makes its response linear; the
        // others are bent by 1.3.
        EXPECT_EQ(input->exponent, index == 3 ? 1.0 : 1.3) << input->name;
        EXPECT_EQ(input->multiplier, 1.0) << input->name;
        EXPECT_EQ(input->deadzone, 0.1) << input->name;
    }
    const std::vector<std::string> spinnerInputs = {"Wind Turbulence Offset Value",
                                                    "Wind Turbulence Irregularity",
                                                    "Main Rotor Rotation Speed", "Tail Rotor Rotation Speed"};
    ASSERT_EQ(instance.getPropertyCount(), 10);
    for (std::size_t index = 0; index < spinnerInputs.size(); ++index) {
        // The spinner properties follow the six inputs, so the first has index 6 and the last
        // index 9, ten in all.
        EXPECT_EQ(instance.getProperty(static_cast<int>(6 + index))->name,
                  "Spinner: " + spinnerInputs[index]);
    }
}

TEST_F(HelicopterToolInitTest, ThePanelHoldsTwentyOneControlsInFiveGroups) {
    const PanelElement& root = *instanceOf(createHelicopter()).getConfigRoot();
    // Builds the part of the expected text that repeats for each input. Every input takes two ids
    // from 7 on: input 0 has 7 and 8, input 5 has 17 and 18, and the rotor controls continue at
    // 19.
    std::string inputPairs;
    for (std::size_t index = 0; index < inputNames.size(); ++index) {
        inputPairs += (index == 0 ? "" : " ") + inputNames[index] +
                      " Response Factor:" + std::to_string(7 + 2 * index) + " " + inputNames[index] +
                      " Maximum:" + std::to_string(8 + 2 * index);
    }
    // Groups show -1 while the controls count on across group borders from 0 to 20. Moving or
    // inserting a control therefore shifts all later ids, which the profiles rely on.
    EXPECT_EQ(shapeOf(root),
              "General Modes:-1 [Hide Helpers:0 Hide Helpers During Recording:1 Hide Cockpit Camera:2 "
              "Hide Follow Camera:3] Camera Modes:-1 [FollowCam w all directions:4] "
              "General Parameters:-1 [Wind Turbulence Offset Value:5 Wind Turbulence Irregularity:6] "
              "Input Property Parameters:-1 [" +
                  inputPairs +
                  "] Rotor Parameters:-1 [Main Rotor Rotation Speed:19 Tail Rotor Rotation Speed:20]");
    std::vector<SpinnerCase> cases = {
        {"Wind Turbulence Offset Value", 0, 10, 0.001, 1, true,
         "This value is added to the input device value for 'Wind Turbulence Strength' as an offset."},
        {"Wind Turbulence Irregularity", 0, 1, 0.001, 1, true,
         "The larger this value is the more gusty is the wind turbulence."},
        {"Main Rotor Rotation Speed", -1e16, 1e16, 0.001, 1, true,
         "Sets how fast the Main Rotor rotates (degrees/frame)"},
        {"Tail Rotor Rotation Speed", -1e16, 1e16, 0.001, 1, true,
         "Sets how fast the Tail Rotor rotates (degrees/frame)"}};
    // Adds two spinners per input to the four above, 16 in all. A response factor ends at 1, while
    // a maximum is practically unbounded.
    for (const std::string& input : inputNames) {
        cases.push_back({input + " Response Factor", -1e16, 1, 0.001, 10, false});
        cases.push_back({input + " Maximum", -1e16, 1e16, 0.001, 10, false});
    }
    expectSpinners(root, cases);
}

// A helper or camera of a new helicopter as the scene holds it.
struct NodeCase {
    std::string name;
    // A function, because the node exists only after the test has created its helicopter.
    CNode* (*nodeOf)(const CHeliCamObject&);
    std::string objectName;
    ScriptedNode::Kind kind;
    // Null for the root of the scene.
    ScriptedNode* (*parentOf)(const CHeliCamObject&);
    Vector3 position;
    std::array<int, 3> colour;
    bool visible;
    std::size_t vertexes;
    std::size_t triangles;
    MeshExtent extent;
};

void PrintTo(const NodeCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class NewHelicopterNode : public HelicopterToolTest, public testing::WithParamInterface<NodeCase> {};

TEST_P(NewHelicopterNode, StandsWhereItBelongsDressedAndShownOrHidden) {
    const NodeCase& c = GetParam();
    const CHeliCamObject& tool = createHelicopter();
    ScriptedNode& node = sceneNodeOf(c.nodeOf(tool));
    EXPECT_EQ(node.getKind(), c.kind);
    EXPECT_EQ(node.getObjectName(), c.objectName);
    EXPECT_EQ(node.getParent(), c.parentOf(tool));
    // Compared with a tolerance because the follow camera's place is given to six decimals.
    EXPECT_TRUE(near(node.transform.getTranslation(), c.position, 1e-6));
    EXPECT_EQ(node.isVisible(), c.visible);
    // The checks below concern mesh helpers. For the cameras the colour, counts and extent in the
    // table are placeholders and are not compared.
    if (c.kind != ScriptedNode::Kind::Helper) {
        return;
    }
    // Exact equality: a helper is only moved, neither turned nor scaled.
    EXPECT_EQ(node.transform, movedBy(c.position));
    for (std::size_t channel = 0; channel < 3; ++channel) {
        // Divides in float, so the result matches the stored float channel exactly; a division in
        // double would differ in the last digits.
        EXPECT_EQ(node.color[channel], static_cast<float>(c.colour[channel]) / 255) << channel;
    }
    EXPECT_TRUE(node.backCull);
    EXPECT_FALSE(node.wireframe);
    EXPECT_EQ(node.mesh.vertexes.size(), c.vertexes);
    // Faces are a flat list with three indices per triangle, so the body's 529 triangles make 1587
    // entries.
    EXPECT_EQ(node.mesh.faces.size(), 3 * c.triangles);
    // The texture face list has the same length as the face list and is all zeros, although there
    // are no texture coordinates.
    EXPECT_EQ(node.mesh.tFaces, std::vector<std::int32_t>(node.mesh.faces.size(), 0));
    EXPECT_TRUE(node.mesh.texCoords.empty());
    EXPECT_TRUE(node.mesh.hasValidIndices());
    const MeshExtent extent = extentOf(node.mesh);
    // The corners in the table are rounded to two decimals, hence the coarse tolerance.
    EXPECT_TRUE(near(extent.low, c.extent.low, 0.01));
    EXPECT_TRUE(near(extent.high, c.extent.high, 0.01));
}

// Fits the parentOf signature for the body, which hangs directly under the scene root and so has
// no parent node.
ScriptedNode* root(const CHeliCamObject&) {
    return nullptr;
}

ScriptedNode* body(const CHeliCamObject& tool) {
    return static_cast<ScriptedNode*>(tool.cHelicopterBodyNode.node);
}

const std::array<int, 3> bodyColour = {200, 210, 150};
// Each channel is 0.7 times the body's: 200 becomes 140, 210 becomes 147 and 150 becomes 105.
const std::array<int, 3> rotorColour = {140, 147, 105};

// The lambdas capture nothing, which lets them convert to the plain function pointer in NodeCase.
INSTANTIATE_TEST_SUITE_P(
    HelicopterToolInitTest, NewHelicopterNode,
    testing::Values(NodeCase{"Body",
                             [](const CHeliCamObject& tool) { return tool.cHelicopterBodyNode.node; },
                             "Helicopter_01_MainBodyMesh",
                             ScriptedNode::Kind::Helper,
                             root,
                             Vector3(),
                             bodyColour,
                             true,
                             273,
                             529,
                             {Vector3(-1.03, -1.24, -1.76), Vector3(1.03, 0.47, 4.45)}},
                    NodeCase{"MainRotor",
                             [](const CHeliCamObject& tool) { return tool.cMainRotorNode.node; },
                             "Helicopter_01_MainRotorMesh",
                             ScriptedNode::Kind::Helper,
                             body,
                             Vector3(0, 0.596, 0),
                             rotorColour,
                             true,
                             127,
                             232,
                             {Vector3(-2.71, -0.36, -2.72), Vector3(2.72, 0.29, 2.72)}},
                    NodeCase{"TailRotor",
                             [](const CHeliCamObject& tool) { return tool.cTailRotorNode.node; },
                             "Helicopter_01_TailRotorMesh",
                             ScriptedNode::Kind::Helper,
                             body,
                             Vector3(0.253, 0.058, 4.208),
                             rotorColour,
                             true,
                             40,
                             76,
                             {Vector3(-0.04, -0.51, -0.52), Vector3(0.04, 0.52, 0.51)}},
                    NodeCase{"CockpitCam",
                             [](const CHeliCamObject& tool) { return tool.cCockpitCamNode.node; },
                             "Helicopter_01_CockpitCam",
                             ScriptedNode::Kind::Camera,
                             body,
                             Vector3(),
                             {},
                             false,
                             0,
                             0,
                             {}},
                    NodeCase{"FollowCam",
                             [](const CHeliCamObject& tool) { return tool.cFollowCamNode.node; },
                             "Helicopter_01_FollowCam",
                             ScriptedNode::Kind::Camera,
                             body,
                             Vector3(0, 6.452457, 13.541263),
                             {},
                             false,
                             0,
                             0,
                             {}}),
    CaseName());

TEST_F(HelicopterToolInitTest, TheFollowCamSettlesBehindAndAboveTheBodyLookingDownFifteenDegrees) {
    const CHeliCamObject& tool = createHelicopter();
    const ScriptedNode& camera = followCamOf(tool);
    EXPECT_EQ(camera.fov, 90);
    // The camera is a child of the body, but a new body stands at the origin without a turn, so
    // the world position equals the local one in the table above.
    const Matrix world = camera.getWorldTransform();
    EXPECT_TRUE(near(world.getTranslation(), Vector3(0, 6.452457, 13.541263), 1e-6));
    // Positive z is behind the body, where the tail rotor sits at 4.208. The camera looks forward
    // along negative z, and a negative turn about x lowers its view.
    EXPECT_TRUE(near(Quat(world), aboutX(-15 * util::pi / 180), 1e-9));
    // Creation has already stored one key of the camera's filter memory, in contrast to the bare
    // object in the next test.
    EXPECT_EQ(tool.ancFollowCamNodeqTransFilterMem.getKeys().size(), 1u);
    // Searches all recorded host calls, so the selection may come at any point of the creation.
    EXPECT_NE(std::find(adaptor().calls.begin(), adaptor().calls.end(), "select Helicopter_01_MainBodyMesh"),
              adaptor().calls.end());
}

TEST_F(HelicopterToolInitTest, AFreshObjectHasNoKeysAndTheSettingsOfItsConstruction) {
    CCamera::CreateParam param(100, nullptr, "fresh");
    // Made without the host's command, so nothing beyond the constructor has run. The checks below
    // all use EXPECT, which lets the test reach destroyMe even after a failure.
    auto* tool = new CHeliCamObject(&param);
    EXPECT_EQ(tool->nLoadedDataLayout, 0);
    EXPECT_TRUE(tool->bFirstTime);
    EXPECT_TRUE(tool->bHideCockpitCam && tool->bHideFollowCam && tool->bFollowCamAllDirections);
    EXPECT_FALSE(tool->bHideHelpers || tool->bHideHelpersDuringRecording || tool->bWireframeMode);
    for (std::size_t k = 0; k < tool->ancHeliCampcInput.size(); ++k) {
        EXPECT_TRUE(tool->ancHeliCampcInput[k].getKeys().empty());
        EXPECT_TRUE(tool->ancHeliCampcInputFilterMem[k].getKeys().empty());
    }
    EXPECT_TRUE(tool->ancFollowCamNodeqTransFilterMem.getKeys().empty());
    // With no keys, the default value is what the filter starts from, and it must be the default
    // transform.
    EXPECT_EQ(tool->ancFollowCamNodeqTransFilterMem.getDefaultValue(), util::QTransform<double>());
    tool->destroyMe();
}

// The shipped profile names the panel's twenty-one controls by their ids and labels.
TEST_F(HelicopterToolInitTest, TheShippedRcHelicopterProfileSetsEveryControl) {
    CHeliCamObject& tool = createHelicopter();
    core::Instance& instance = instanceOf(tool);
    const core::Tool::ConfigProfileManager& store = instance.getTool()->configProfileManager;
    // Equal item counts show that the profile leaves out no control that the factory settings
    // have; a missing one would keep its previous value on loading.
    EXPECT_EQ(itemsOf(store.getElement("RC Helicopter")).size(),
              itemsOf(store.getElement("Factory Settings")).size());
    core().loadProfile(instance.getName(), "RC Helicopter");
    EXPECT_EQ(instance.getCurrentConfigProfileName(), "RC Helicopter");
    // The follow camera flag starts as true in a new object, so finding it false shows that the
    // profile was really applied.
    EXPECT_FALSE(tool.bHideHelpers || tool.bHideHelpersDuringRecording || tool.bFollowCamAllDirections);
    EXPECT_TRUE(tool.bHideCockpitCam && tool.bHideFollowCam);
    const CHeliCam& model = tool.cHeliCam;
    EXPECT_EQ(model.dTurbulenceOffset, 0.2);
    EXPECT_EQ(model.dTurbulenceIrregularity, 0.05);
    // Response factor and maximum for each input, in the order of inputNames. The comparisons are
    // exact because both sides come from the same decimal numbers.
    const std::vector<std::pair<double, double>> inputs = {{0.3, 6},   {0.3, 5},   {0.2, 3},
                                                           {0.6, 1.5}, {0.05, 50}, {0.1, 2}};
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        EXPECT_EQ(model.pcInput[k].dResponseFactor, inputs[k].first) << k;
        EXPECT_EQ(model.pcInput[k].dMaximum, inputs[k].second) << k;
    }
    EXPECT_EQ(model.dMainRotorSpeed, 120);
    EXPECT_EQ(model.dTailRotorSpeed, 150);
}

TEST_F(HelicopterToolInitTest, TheShippedInputProfilesBindTheKeyboardAndAStick) {
    core::Instance& instance = instanceOf(createHelicopter());
    // The last three numbers of a row are multiplier, exponent and dead zone, the same values a
    // new helicopter has. Yaw keeps its exponent of 1 here too, so loading a profile doesn't bend
    // its response.
    expectBindings(instance, "Example: keyboard",
                   {{inputNames[0], keyPair("Up", 16777235, "Down", 16777237), 1, 1.3, 0.1},
                    {inputNames[1], keyPair("right", 16777236, "Left", 16777234), 1, 1.3, 0.1},
                    {inputNames[2], keyPair("9", '9', "3", '3'), 1, 1.3, 0.1},
                    {inputNames[3], keyPair("6", '6', "4", '4'), 1, 1, 0.1},
                    {inputNames[4], "Keyboard/Control/16777249", 1, 1.3, 0.1},
                    {inputNames[5], "", 1, 1.3, 0.1}},
                   10);
    // Axes 1 and 3 get the multiplier -1, which reverses their direction for forward speed and
    // climb. The sideways and yaw axes keep their own sign, and the last two inputs are on
    // buttons.
    expectBindings(instance, "Example: joystick",
                   {{inputNames[0], stick("Axis", 1), -1, 1.3, 0.1},
                    {inputNames[1], stick("Axis", 0), 1, 1.3, 0.1},
                    {inputNames[2], stick("Axis", 3), -1, 1.3, 0.1},
                    {inputNames[3], stick("Axis", 2), 1, 1, 0.1},
                    {inputNames[4], stick("Button", 0), 1, 1.3, 0.1},
                    {inputNames[5], stick("Button", 1), 1, 1.3, 0.1}},
                   10);
}

} // namespace
} // namespace kiv::mrl::addon::test
