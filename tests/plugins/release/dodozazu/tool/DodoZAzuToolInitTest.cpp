/*
 * Checks a newly created zero-gravity camera tool: its registry entry, inputs, panel, scene nodes,
 * shipped configuration profiles and shipped input profiles. All tests but the registry one create
 * the tool through the fixture, then compare what its core::Instance publishes with the tool's own
 * members or with fixed tables. The order of inputNames is shared by the properties, the panel's
 * response and maximum pairs and the bindings, so moving one name shifts the expectations of
 * several tests.
 */
#include "DodoZAzuToolFixture.h"
#include "ToolInitChecks.h"

#include "ControlIdentityText.h"

#include "dodozazu/CDodoZAzuPlugin.h"

#include "runtime/Tool.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::xml::Element;
using DodoZAzuToolInitTest = DodoZAzuToolTest;

// Positions matter as much as names: 0 to 2 are the linear forces, 3 to 5 the turning ones and 6
// to 9 the brakes. The tests below depend on this through index < 3, index < 6 and 6 + brake.
const std::vector<std::string> inputNames = {
    "Forw/Backw Force",      "Right/Left Force",        "Up/Down Force",  "Yaw Force (Right/Left)",
    "Pitch Force (Up/Down)", "Roll Force (Right/Left)", "Airplane Brake", "Brake All",
    "Translational Brake",   "Rotational Brake"};

TEST_F(DodoZAzuToolInitTest, TheRegistryListsTheCameraUnderCameraFromRowTwentyOne) {
    CCameraPlugin* descriptor = expectBuiltInTool({"DodoZAzu", 21, "Camera", "dodozazu", "Vexlo DodoZAzu"});
    ASSERT_NE(descriptor, nullptr);
    // The cast gives null for a descriptor of another class, so this proves the concrete type,
    // which the CCameraPlugin pointer alone does not show.
    EXPECT_NE(dynamic_cast<CDodoZAzuPlugin*>(descriptor), nullptr);
    EXPECT_EQ(
        descriptor->getAboutText(),
        "Vexlo DodoZAzu is modelled as an object moving in zero gravity. Brake functionality has been "
        "added to aid navigation. Vexlo DodoZAzu gives an ultra smooth motion yielding an eerie, almost "
        "liquid feeling to a shoot. ");
    // The test ends the descriptor itself; nothing may use the pointer after this call.
    descriptor->destroyMe();
}

// Six axes, then four brakes that take buttons too, each with the response exponent 1.3; then the
// three spinners published as inputs.
TEST_F(DodoZAzuToolInitTest, TheTenInputsComeInTableOrderWithTheirTypesAndTheResponseExponent) {
    CDodoZAzuObject& tool = createDodoZAzu();
    core::Instance& instance = instanceOf(tool);
    // Ten entries of inputNames and three spinners make 13. The assertion stops the test before
    // the loops index properties that do not exist.
    ASSERT_EQ(instance.getPropertyCount(), 13);
    for (std::size_t index = 0; index < inputNames.size(); ++index) {
        const unidevice::Property* input = instance.getProperty(static_cast<int>(index));
        EXPECT_EQ(input->name, inputNames[index]);
        // 15 is 14 with the lowest bit added, so the brakes accept whatever the axes accept and
        // one type more.
        EXPECT_EQ(input->acceptedTypes, index < 6 ? 14 : 15) << input->name;
        EXPECT_EQ(input->exponent, 1.3) << input->name;
        // Compares addresses, not contents: the tool has to hold the very property that the
        // instance publishes at the same index, or it would read a different input from the one a
        // user binds.
        EXPECT_EQ(tool.pInputProperty[index], input) << input->name;
    }
    const std::vector<std::string> spinners = {"Relative Scale", "Field Of View", "Target Distance"};
    for (std::size_t index = 0; index < spinners.size(); ++index) {
        // The spinners follow the ten inputs directly, at indexes 10, 11 and 12, and their
        // published names carry the "Spinner: " prefix that the panel labels lack.
        const unidevice::Property* input = instance.getProperty(static_cast<int>(10 + index));
        EXPECT_EQ(input->name, "Spinner: " + spinners[index]);
        EXPECT_EQ(input->acceptedTypes, 14) << input->name;
    }
}

TEST_F(DodoZAzuToolInitTest, ThePanelHoldsTwentySixElementsInThreeGroupsWithTheirRanges) {
    const PanelElement& root = *instanceOf(createDodoZAzu()).getConfigRoot();
    std::string inputPairs;
    std::vector<SpinnerCase> cases = {{"Relative Scale", 1e-8, 1e6, 0.001, 1, true},
                                      {"Field Of View", 0, 180, 0.01, 1, false},
                                      {"Target Distance", 0, 1e16, 0.01, 1, false}};
    for (std::size_t index = 0; index < inputNames.size(); ++index) {
        // Each input takes two consecutive element ids after the six fixed elements 0 to 5. Input
        // 0 gives "Forw/Backw Force Response Factor:6 Forw/Backw Force Maximum:7", and input 9
        // ends with id 25. The separator is left out before the first pair because the whole shape
        // is compared as one string.
        inputPairs += (index == 0 ? "" : " ") + inputNames[index] +
                      " Response Factor:" + std::to_string(6 + 2 * index) + " " + inputNames[index] +
                      " Maximum:" + std::to_string(7 + 2 * index);
        // A response factor may be far below zero but not above 1, whereas a maximum has a range
        // symmetric about zero.
        cases.push_back({inputNames[index] + " Response Factor", -1e16, 1, 0.001, 10, false});
        // The linear forces move the camera: their maxima stop at 1e5 m/s gained per second.
        const double largest = index < 3 ? 1e7 : 1e16;
        cases.push_back({inputNames[index] + " Maximum", -largest, largest, 0.001, 10, false});
    }
    EXPECT_EQ(shapeOf(root), "Hide Modes:-1 [Hide Helpers:0 Hide Helpers During Recording:1 Hide Camera:2] "
                             "Camera Parameters:-1 [Relative Scale:3 Field Of View:4 Target Distance:5] "
                             "Input Property Parameters:-1 [" +
                                 inputPairs + "]");
    // Three checkboxes, three camera spinners and two spinners for each of the ten inputs make 26;
    // the three groups are not counted.
    EXPECT_EQ(elementsOf(root).size(), 26u);
    expectSpinners(root, cases);
    expectCheckboxes(
        root, {{"Hide Helpers", true}, {"Hide Helpers During Recording", false}, {"Hide Camera", true}});
}

// The camera stands at the identity in the world, the figure 1.5 to its right at its height.
TEST_F(DodoZAzuToolInitTest, CreatingPlacesTheCameraAtTheIdentityWithTheFigureToItsRightAndSelectsIt) {
    CDodoZAzuObject& tool = createDodoZAzu();
    const ScriptedNode& camera = cameraOf(tool);
    const ScriptedNode& figure = figureOf(tool);
    EXPECT_EQ(camera.getKind(), ScriptedNode::Kind::Camera);
    EXPECT_EQ(camera.getNodeName(), "DodoZAzu");
    EXPECT_EQ(camera.getParent(), nullptr);
    // A default Matrix is the identity, so the world transform expected of the figure below is
    // simply its offset from its parent, the camera.
    EXPECT_EQ(camera.getWorldTransform(), Matrix());
    EXPECT_EQ(figure.getKind(), ScriptedNode::Kind::Helper);
    EXPECT_EQ(figure.getNodeName(), "Humanoid");
    EXPECT_EQ(figure.getParent(), &camera);
    Matrix beside;
    beside.setTranslation(Vector3(1.5, 0, 0));
    EXPECT_EQ(figure.getWorldTransform(), beside);
    // The float literals keep the division in single precision. These are exact comparisons, so a
    // colour computed in another precision could differ in the last bit.
    EXPECT_EQ(figure.color[0], 200.0F / 255);
    EXPECT_EQ(figure.color[1], 210.0F / 255);
    EXPECT_EQ(figure.color[2], 150.0F / 255);
    EXPECT_TRUE(figure.backCull);
    EXPECT_TRUE(figure.wireframe);
    EXPECT_EQ(figure.mesh.vertexes.size(), 120u);
    EXPECT_EQ(figure.mesh.faces.size(), 540u);
    const std::vector<std::string>& calls = adaptor().calls;
    // The recorded call uses the full scene name, the instance name DodoZAzu_01 joined to the node
    // name, while getNodeName gives only the last part. The search accepts the selection anywhere
    // among the calls and says nothing of their order.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "select DodoZAzu_01_DodoZAzu"), calls.end());
    EXPECT_EQ(tool.cLens.dFieldOfView, 0);
    EXPECT_EQ(tool.cLens.dTargetDistance, 0);
    EXPECT_TRUE(tool.bHideHelpersDuringRecording);
    EXPECT_FALSE(tool.bHideHelpers || tool.bHideCamera);
    EXPECT_EQ(adaptor().lentViews, 0);
}

// One row of expected values for a shipped profile. The force response covers the three linear
// inputs, moveMaximum the first two of them and upDownMaximum the third; turnMaximum covers yaw,
// pitch and roll. Responses of the turning inputs and the brakes have no field because they are 1
// in all three profiles.
struct PresetCase {
    std::string name;
    double fieldOfView;
    double targetDistance;
    double forceResponse;
    double moveMaximum;
    double upDownMaximum;
    double turnMaximum;
    std::array<double, 4> brakeMaxima;
};

// Every element of the panel, the brakes included, takes the profile's value.
TEST_F(DodoZAzuToolInitTest, TheShippedConfigurationProfilesLoadTheirValues) {
    CDodoZAzuObject& tool = createDodoZAzu();
    core::Instance& instance = instanceOf(tool);
    const core::Tool::ConfigProfileManager& store = instance.getTool()->configProfileManager;
    ASSERT_EQ(itemsOf(store.getElement("Factory Settings")).size(), 26u);
    for (const PresetCase& c :
         {PresetCase{"Space Shuttle", 0, 0, 1, 0.5, 0.2, 0.2, {0.003, 0.002, 0.002, 0.003}},
          PresetCase{"Smooth", 45, 160, 0.5, 0.5, 0.2, 0.2, {0.003, 0.002, 0.002, 0.003}},
          PresetCase{"Fast", 45, 160, 1, 2, 1, 1.5, {0.003, 0.004, 0.004, 0.004}}}) {
        SCOPED_TRACE(c.name);
        // Sets values that none of the three profiles holds before each load. Without this, an
        // element skipped by "Smooth" could still pass on the value left by "Space Shuttle", since
        // both expect, for instance, the same brake maxima.
        tool.bHideHelpers = tool.bHideCamera = true;
        tool.bHideHelpersDuringRecording = false;
        tool.cDodoZAzu.cRelativeScale.value = 7;
        for (CDodoZAzu::CInput& input : tool.cDodoZAzu.pcInput) {
            input.dResponseFactor = input.dMaximum = -1;
        }
        // The stored profile needs an item for each of the 26 panel elements; an element without
        // one would keep its previous value on loading.
        EXPECT_EQ(itemsOf(store.getElement(c.name)).size(), 26u);

        core().loadProfile(instance.getName(), c.name);

        const CDodoZAzu& model = tool.cDodoZAzu;
        EXPECT_FALSE(tool.bHideHelpers || tool.bHideCamera);
        EXPECT_TRUE(tool.bHideHelpersDuringRecording);
        EXPECT_EQ(model.cRelativeScale.value, 1);
        EXPECT_EQ(tool.cLens.dFieldOfView, c.fieldOfView);
        EXPECT_EQ(tool.cLens.dTargetDistance, c.targetDistance);
        const std::vector<double> responses = {c.forceResponse, c.forceResponse, c.forceResponse, 1, 1, 1};
        // For "Fast" this becomes 2, 2, 1, 1.5, 1.5, 1.5, in the order of the first six inputs.
        const std::vector<double> maxima = {c.moveMaximum, c.moveMaximum, c.upDownMaximum,
                                            c.turnMaximum, c.turnMaximum, c.turnMaximum};
        for (std::size_t input = 0; input < responses.size(); ++input) {
            EXPECT_EQ(model.pcInput[input].dResponseFactor, responses[input]) << input;
            EXPECT_EQ(model.pcInput[input].dMaximum, maxima[input]) << input;
        }
        for (std::size_t brake = 0; brake < c.brakeMaxima.size(); ++brake) {
            // The brake inputs are consecutive from AIRPLANE_BRAKE, in the order of brakeMaxima.
            // "Fast" therefore expects 0.003 at that index and 0.004 at the three after it.
            const std::size_t input = CDodoZAzu::AIRPLANE_BRAKE + brake;
            EXPECT_EQ(model.pcInput[input].dResponseFactor, 1) << input;
            EXPECT_EQ(model.pcInput[input].dMaximum, c.brakeMaxima[brake]) << input;
        }
    }
}

TEST_F(DodoZAzuToolInitTest, TheShippedInputProfilesComeInOrderWithTheirBindings) {
    core::Instance& instance = instanceOf(createDodoZAzu());
    const std::vector<std::string> examples = {"Example: keyboard", "Example: joystick", "Example: 3dxmouse",
                                               "Example: Gamepad"};
    const std::vector<core::XMLFileManager::Entry>& entries =
        instance.getTool()->inputProfileManager.getEntries();
    // Further profiles may follow the examples, but the four must come first. The assertion also
    // keeps the loop from indexing past the end of a shorter list.
    ASSERT_GE(entries.size(), examples.size());
    for (std::size_t index = 0; index < examples.size(); ++index) {
        EXPECT_EQ(entries[index].first, examples[index]);
    }

    // Rows are given for the ten tool inputs only, while the final 13 equals the full property
    // count, spinners included. The digit keys are given by character literal, so the code
    // expected for "1" is that of the character and not the number 1.
    expectBindings(instance, "Example: keyboard",
                   {{inputNames[0], keyPair("Up", 16777235, "Down", 16777237), 1, 1.3, 0.1},
                    {inputNames[1], keyPair("right", 16777236, "Left", 16777234), 1, 1.3, 0.1},
                    {inputNames[2], keyPair("1", '1', "0", '0'), 1, 1.3, 0.1},
                    {inputNames[3], keyPair("6", '6', "4", '4'), 1, 1.3, 0.1},
                    {inputNames[4], keyPair("8", '8', "5", '5'), 1, 1.3, 0.1},
                    {inputNames[5], keyPair("9", '9', "7", '7'), 1, 1.3, 0.1},
                    {inputNames[6], "", 1, 1.3, 0.1},
                    {inputNames[7], "Keyboard/Return/16777220", 1, 1.3, 0.1},
                    {inputNames[8], "", 1, 1.3, 0.1},
                    {inputNames[9], "", 1, 1.3, 0.1}},
                   13);
    // The forward and backward force is the one row with -1 where the others have 1. Buttons 1 and
    // 0 are crossed on purpose in this table: "Airplane Brake" takes button 1 and "Brake All"
    // takes button 0.
    expectBindings(instance, "Example: joystick",
                   {{inputNames[0], stick("Axis", 6), -1, 1.3, 0.1},
                    {inputNames[1], stick("Hat", 0), 1, 1.3, 0.1},
                    {inputNames[2], stick("Hat", 1), 1, 1.3, 0.1},
                    {inputNames[3], stick("Axis", 5), 1, 1.3, 0.1},
                    {inputNames[4], stick("Axis", 1), 1, 1.3, 0.1},
                    {inputNames[5], stick("Axis", 0), 1, 1.3, 0.1},
                    {inputNames[6], stick("Button", 1), 1, 1.3, 0.1},
                    {inputNames[7], stick("Button", 0), 1, 1.3, 0.1},
                    {inputNames[8], stick("Button", 2), 1, 1.3, 0.1},
                    {inputNames[9], stick("Button", 3), 1, 1.3, 0.1}},
                   13);
    // The gamepad example binds every input, the brakes to the first four buttons.
    instance.setCurrentInputProfile(instance.getTool()->inputProfileManager.getElement("Example: Gamepad"));
    // Reads the profile back from the instance after it was made current, so the checks see what
    // the instance took over and not merely the stored profile.
    const Element written = instance.getCurrentInputProfile();
    for (int index = 0; index < 6; ++index) {
        EXPECT_EQ(written.find("property", index).findCount("control"), 1) << index;
    }
    // Indexed by brake, not by button: entry 0 is "Airplane Brake" on button 1, the same crossing
    // as in the joystick example.
    const std::array<int, 4> brakeButtons = {1, 0, 2, 3};
    for (int brake = 0; brake < 4; ++brake) {
        const Element& property = written.find("property", 6 + brake);
        // Exactly one control must exist before its identity is read on the next line.
        ASSERT_EQ(property.findCount("control"), 1) << brake;
        EXPECT_EQ(core::test::identityOf(property.find("control")), stick("Button", brakeButtons[brake]))
            << brake;
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
