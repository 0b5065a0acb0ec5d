/*
 * Checks the observer camera as the host sees it before any take: its registry entry, its inputs,
 * its panel, its nodes and the configuration and input profiles shipped with it. Each test apart
 * from the registry one creates the tool through the core and reads the results from the instance,
 * the panel tree or the scripted scene. The input names and their order are shared by the tests,
 * which derive panel names, ids and ranges from them. The profile tests apply a profile by its
 * name and then read the model or the properties it has set.
 */
#include "ObserverToolFixture.h"
#include "ToolInitChecks.h"

#include "zodorazoriv/CZodorazoRivPlugin.h"

#include "config/Node.h"
#include "runtime/Tool.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::xml::Element;

// The position in this list is the property's index, and the tests depend on its ranges: 0 to 2
// are the linear speeds, 3 to 5 the rotation speeds, and 6 to 11 the feature inputs.
const std::vector<std::string> inputNames = {
    "Forw/Backw Speed",      "Right/Left Speed",        "Up/Down Speed",        "Yaw Speed (Right/Left)",
    "Pitch Speed (Up/Down)", "Roll Speed (Right/Left)", "Cam Shaker Amplitude", "Walk Cycle Amplitude",
    "Transl MemRegulator",   "Orient MemRegulator",     "Save MemReg State",    "Anti-Roll Regulator"};

using ObserverToolInitTest = ObserverToolTest;

TEST_F(ObserverToolInitTest, TheRegistryListsTheObserverUnderCameraFromRowFifteen) {
    CCameraPlugin* descriptor =
        expectBuiltInTool({"ZodorazoRiv", 15, "Camera", "zodorazoriv", "Vexlo ZodorazoRiv"});
    // An assertion, since the lines below call through the pointer.
    ASSERT_NE(descriptor, nullptr);
    EXPECT_NE(dynamic_cast<CZodorazoRivPlugin*>(descriptor), nullptr);
    EXPECT_EQ(
        descriptor->getAboutText(),
        "Vexlo ZodorazoRiv is a camera which can be moved in any direction, at any speed and pointed in any "
        "direction in real time. It can also be used to film from within moving vehicles or from a spline "
        "path. The camera is also equipped with many special features.");
    // The test gives the descriptor back through its own method instead of deleting it.
    descriptor->destroyMe();
}

TEST_F(ObserverToolInitTest, TheTwelveInputsComeInTableOrderWithTheirTypesAndTheResponseExponent) {
    core::Instance& instance = instanceOf(createObserver());
    // Reads the properties by index rather than by name, so that the order is tested together with
    // the names.
    for (std::size_t index = 0; index < inputNames.size(); ++index) {
        const unidevice::Property* input = instance.getProperty(static_cast<int>(index));
        ASSERT_NE(input, nullptr) << index;
        EXPECT_EQ(input->name, inputNames[index]);
        EXPECT_EQ(input->acceptedTypes, index < 6 ? 14 : 15) << input->name;
        EXPECT_EQ(input->exponent, 1.3) << input->name;
    }
    const std::vector<std::string> spinnerInputs = {
        "Relative Scale",       "Shaker Fade Out Factor", "Walk Cycle Fade Out Factor",
        "Walk Cycle Frequency", "Field Of View",          "Target Distance"};
    // The count is the twelve inputs and the six spinners. It is asserted first, so that the
    // indices 12 to 17 used below exist.
    ASSERT_EQ(instance.getPropertyCount(), 18);
    for (std::size_t index = 0; index < spinnerInputs.size(); ++index) {
        const unidevice::Property* input = instance.getProperty(static_cast<int>(12 + index));
        // The prefix tells these properties apart from the panel elements, which carry the same
        // names without it.
        EXPECT_EQ(input->name, "Spinner: " + spinnerInputs[index]);
        EXPECT_EQ(input->acceptedTypes, 14) << input->name;
    }
}

TEST_F(ObserverToolInitTest, ThePanelHoldsThirtyFourElementsInFourGroups) {
    const PanelElement& root = *instanceOf(createObserver()).getConfigRoot();
    std::string inputPairs;
    for (std::size_t index = 0; index < inputNames.size(); ++index) {
        // Every input adds two elements after the ten with ids 0 to 9. Index 3, the yaw speed,
        // gets 10 + 6 = 16 and 17; the last index, 11, gets 32 and 33, which makes 34 elements.
        // The space goes before each pair but the first, so the text can be compared as a whole.
        inputPairs += (index == 0 ? "" : " ") + inputNames[index] +
                      " Response Factor:" + std::to_string(10 + 2 * index) + " " + inputNames[index] +
                      " Maximum:" + std::to_string(11 + 2 * index);
    }
    // The groups carry the id -1, so the ids of the elements run on from 0 without a gap across
    // all four groups.
    EXPECT_EQ(shapeOf(root),
              "General Modes:-1 [Hide Helpers:0 Hide Helpers During Recording:1 Hide Camera:2] "
              "Camera Modes:-1 [Allow Roll:3] "
              "Camera Parameters:-1 [Relative Scale:4 Shaker Fade Out Factor:5 Walk Cycle Fade Out Factor:6 "
              "Walk Cycle Frequency:7 Field Of View:8 Target Distance:9] "
              "Input Property Parameters:-1 [" +
                  inputPairs + "]");
}

TEST_F(ObserverToolInitTest, ElementsCarryTheirRangesStepsTriggerLengthsAndCallbacks) {
    const PanelElement& root = *instanceOf(createObserver()).getConfigRoot();
    // Each case gives the name, the smallest and largest value, the step, the trigger length and
    // whether there is a callback. These six and the two for each input make 30 spinners, which
    // with the four checkboxes cover the panel's 34 elements.
    std::vector<SpinnerCase> cases = {{"Relative Scale", 1e-8, 1e6, 0.001, 1, true},
                                      {"Shaker Fade Out Factor", 1e-8, 1e16, 0.001, 1, true},
                                      {"Walk Cycle Fade Out Factor", 1e-8, 1e16, 0.001, 1, true},
                                      {"Walk Cycle Frequency", 1e-8, 1e16, 0.001, 1, true},
                                      {"Field Of View", 0, 180, 0.01, 1, false},
                                      {"Target Distance", 0, 1e16, 0.01, 1, false}};
    // The linear speeds move the camera: their maxima stop at 1e5 m/s.
    for (std::size_t index = 0; index < inputNames.size(); ++index) {
        const std::string& input = inputNames[index];
        const double largest = index < 3 ? 1e7 : 1e16;
        // The response factor ends at 1 for every input, while the maximum is symmetric, so a
        // negative maximum is allowed.
        cases.push_back({input + " Response Factor", -1e16, 1, 0.001, 10, false});
        cases.push_back({input + " Maximum", -largest, largest, 0.001, 10, false});
    }
    expectSpinners(root, cases);
    // The flag again says whether the element has a callback, as it does for the two boxes that
    // hide nodes at once.
    expectCheckboxes(root, {{"Hide Helpers", true},
                            {"Hide Helpers During Recording", false},
                            {"Hide Camera", true},
                            {"Allow Roll", false}});
}

TEST_F(ObserverToolInitTest, CreatingPlacesTheCameraAtTheIdentityWithTheFigureBesideItAndSelectsIt) {
    CZodorazoRivObject& tool = createObserver();
    const ScriptedNode& camera = cameraOf(tool);
    const ScriptedNode& figure = figureOf(tool);

    EXPECT_EQ(camera.getKind(), ScriptedNode::Kind::Camera);
    EXPECT_EQ(camera.getParent(), nullptr);
    EXPECT_EQ(camera.getNodeName(), "ZodorazoRiv");
    EXPECT_EQ(camera.transform, Matrix());
    EXPECT_EQ(figure.getKind(), ScriptedNode::Kind::Helper);
    EXPECT_EQ(figure.getNodeName(), "Humanoid");
    EXPECT_EQ(figure.getParent(), &camera);
    // The camera stands at the identity, so this offset is the same whether it is read relative to
    // the camera or to the scene.
    Matrix beside;
    beside.setTranslation(Vector3(1.5, 0, 0.2));
    EXPECT_EQ(figure.transform, beside);
    // Divided in float, as a double quotient could differ from the stored float in its last digits
    // and fail the exact comparison.
    EXPECT_EQ(figure.color[0], 200.0F / 255);
    EXPECT_EQ(figure.color[1], 210.0F / 255);
    EXPECT_EQ(figure.color[2], 150.0F / 255);
    EXPECT_TRUE(figure.backCull);
    EXPECT_TRUE(figure.wireframe);
    EXPECT_EQ(figure.mesh.vertexes.size(), 120u);
    EXPECT_EQ(figure.mesh.faces.size(), 540u);
    const std::vector<std::string>& calls = adaptor().calls;
    // Gives the position of the first matching call, so comparing two results compares the order
    // in which the calls were made.
    const auto at = [&calls](const std::string& call) { return std::find(calls.begin(), calls.end(), call); };
    EXPECT_LT(at("createCamera ZodorazoRiv"), at("createHelper Humanoid"));
    EXPECT_NE(at("select ZodorazoRiv_01_ZodorazoRiv"), calls.end());
    // Until a take reads the lens.
    EXPECT_EQ(tool.cLens.dFieldOfView, 0);
    EXPECT_EQ(tool.cLens.dTargetDistance, 0);
    EXPECT_EQ(adaptor().lentViews, 0);
}

// What one profile is expected to set. The three linear speeds share a response and a maximum. Yaw
// and roll share a response, pitch has its own, and one maximum serves all three rotations.
struct PresetCase {
    std::string name;
    bool allowRoll;
    double fieldOfView;
    double targetDistance;
    double translationResponse;
    double translationMaximum;
    double yawAndRollResponse;
    double pitchResponse;
    double rotationMaximum;
};

// Every shipped configuration profile covers every element and sets its own values; the
// feature inputs and the camera parameters keep their construction values in all of them.
TEST_F(ObserverToolInitTest, EveryShippedConfigurationProfileLoadsWithItsValues) {
    CZodorazoRivObject& tool = createObserver();
    core::Instance& instance = instanceOf(tool);
    const core::Tool::ConfigProfileManager& store = instance.getTool()->configProfileManager;
    const std::vector<PresetCase> presets = {
        {"Normal - Allow roll", true, 0.0, 0.0, 0.2, 5.0, 0.2, 0.1, 1.0},
        {"Very Smooth", false, 45.0, 160.0, 0.1, 5.0, 0.1, 0.1, 0.5},
        {"Only Rotation", true, 50.0, 1.0, 0.2, 0.0, 0.4, 0.4, 0.5},
        {"Smooth", false, 45.0, 160.0, 0.2, 5.0, 0.2, 0.1, 1.0},
        {"Immediate (3dx)", false, 54.432228088378906, 35.0, 0.0, 1.0, 0.0, 0.0, 1.0},
        {"Quick", false, 45.0, 160.0, 0.5, 10.0, 0.5, 0.5, 1.0}};
    // The factory settings serve as the measure of completeness: the 34 elements of the panel.
    // Every other profile must list as many.
    const std::size_t elements = itemsOf(store.getElement("Factory Settings")).size();
    ASSERT_EQ(elements, 34u);
    // A newly constructed model supplies the values expected for the feature inputs.
    const CZodorazoRiv defaults;
    // Only the values that differ between profiles are in the table. Only Rotation, for example,
    // has a translation maximum of 0 with a response of 0.2, so the linear speeds are switched off
    // by their maximum and not by their response.
    for (const PresetCase& c : presets) {
        SCOPED_TRACE(c.name);
        // All passes use the same tool, so what the previous profile set is spoiled first.
        // Otherwise a profile that sets nothing could pass on values left over from the one
        // before.
        tool.bHideHelpers = tool.bHideCamera = true;
        tool.bHideHelpersDuringRecording = false;
        tool.cZodorazoRiv.cRelativeScale.value = 7;
        // This spoils the feature inputs too. Their match with the defaults further down therefore
        // shows that the profile writes them and does not merely leave them alone.
        for (CZodorazoRiv::CInput& input : tool.cZodorazoRiv.pcInput) {
            input.dResponseFactor = input.dMaximum = -1;
        }
        EXPECT_EQ(itemsOf(store.getElement(c.name)).size(), elements);
        core().loadProfile(instance.getName(), c.name);
        // The instance must also remember which profile it is using, not just take over its
        // values.
        EXPECT_EQ(instance.getCurrentConfigProfileName(), c.name);

        const CZodorazoRiv& model = tool.cZodorazoRiv;
        // Both flags were set to true above, so each has to be cleared by the profile.
        EXPECT_FALSE(tool.bHideHelpers || tool.bHideCamera);
        EXPECT_TRUE(tool.bHideHelpersDuringRecording);
        EXPECT_EQ(model.cAllowRoll.value, c.allowRoll);
        EXPECT_EQ(tool.cLens.dFieldOfView, c.fieldOfView);
        EXPECT_EQ(tool.cLens.dTargetDistance, c.targetDistance);
        EXPECT_EQ(model.cRelativeScale.value, 1.0);
        EXPECT_EQ(model.cShakerFadeOutFactor.value, 0.2);
        EXPECT_EQ(model.cWalkCycleFadeOutFactor.value, 0.3);
        EXPECT_EQ(model.cWalkCycleFrequency.value, 1.0);
        // Runs over the three linear speeds, the last one included, and relies on the inputs being
        // numbered in the order of the panel.
        for (int input = CZodorazoRiv::FORW_BACKW_SPEED; input <= CZodorazoRiv::UP_DOWN_SPEED; ++input) {
            EXPECT_EQ(model.pcInput[input].dResponseFactor, c.translationResponse) << input;
            EXPECT_EQ(model.pcInput[input].dMaximum, c.translationMaximum) << input;
        }
        EXPECT_EQ(model.pcInput[CZodorazoRiv::YAW_SPEED].dResponseFactor, c.yawAndRollResponse);
        EXPECT_EQ(model.pcInput[CZodorazoRiv::ROLL_SPEED].dResponseFactor, c.yawAndRollResponse);
        EXPECT_EQ(model.pcInput[CZodorazoRiv::PITCH_SPEED].dResponseFactor, c.pitchResponse);
        // Pitch lies between yaw and roll, so this range covers it as well: its response differs
        // in some profiles, but its maximum does not.
        for (int input = CZodorazoRiv::YAW_SPEED; input <= CZodorazoRiv::ROLL_SPEED; ++input) {
            EXPECT_EQ(model.pcInput[input].dMaximum, c.rotationMaximum) << input;
        }
        // INPUT_COUNT is one past the last input, hence the exclusive bound here, unlike in the
        // two loops above.
        for (int input = CZodorazoRiv::CAM_SHAKER_AMPLITUDE; input < CZodorazoRiv::INPUT_COUNT; ++input) {
            EXPECT_EQ(model.pcInput[input].dResponseFactor, defaults.pcInput[input].dResponseFactor) << input;
            EXPECT_EQ(model.pcInput[input].dMaximum, defaults.pcInput[input].dMaximum) << input;
        }
    }
}

TEST_F(ObserverToolInitTest, TheShippedInputProfilesComeInOrderWithTheKeyboardAndJoystickBindings) {
    core::Instance& instance = instanceOf(createObserver());
    // The position is part of the expectation, and that includes the entry in square brackets at
    // index 6.
    const std::vector<std::string> examples = {"Example: keyboard",
                                               "Example: 3dxmouse",
                                               "Example: gamepad",
                                               "Example: Vexlo Gamepad",
                                               "Example: Vexlo Gamepad with zoom & roll",
                                               "Example: joystick",
                                               "[current]",
                                               "Example: gamepad with zoom & roll",
                                               "Example: joystick with zoom & roll",
                                               "Example: Logitech Gamepad",
                                               "Example: Logitech Gamepad with zoom & roll",
                                               "Example - Yaw Pitch and MemRegulator only"};
    const std::vector<core::XMLFileManager::Entry>& entries =
        instance.getTool()->inputProfileManager.getEntries();
    // More profiles may follow, so the list only has to be long enough for the indices below; the
    // first twelve places are fixed.
    ASSERT_GE(entries.size(), examples.size());
    for (std::size_t index = 0; index < examples.size(); ++index) {
        EXPECT_EQ(entries[index].first, examples[index]);
    }

    // The six speeds are each driven by a pair of keys, one for either direction. The last two
    // numbers of an entry are the exponent and the dead zone, the same 1.3 and 0.1 for all of
    // them.
    std::vector<Binding> keyboard = {
        {inputNames[0], keyPair("Up", 16777235, "Down", 16777237), 1, 1.3, 0.1},
        {inputNames[1], keyPair("right", 16777236, "Left", 16777234), 1, 1.3, 0.1},
        {inputNames[2], keyPair("1", '1', "0", '0'), 1, 1.3, 0.1},
        {inputNames[3], keyPair("6", '6', "4", '4'), 1, 1.3, 0.1},
        {inputNames[4], keyPair("8", '8', "5", '5'), 1, 1.3, 0.1},
        {inputNames[5], keyPair("9", '9', "7", '7'), 1, 1.3, 0.1}};
    // The feature inputs are appended in a loop because their entries differ only in the name,
    // which brings the list to all twelve inputs.
    for (std::size_t input = 6; input < inputNames.size(); ++input) {
        keyboard.push_back({inputNames[input], "", 1, 1.3, 0.1});
    }
    // The 18 is the number of all properties of the tool, so the six spinners are counted although
    // the list names only the twelve inputs.
    expectBindings(instance, "Example: keyboard", keyboard, 18);

    // Two entries carry -1, the axes 1 and 6, and axis 6 also has the wider dead zone of 0.2.
    // Button 1 appears twice on purpose: it drives the translation and the orientation regulator
    // together.
    expectBindings(instance, "Example: joystick",
                   {{inputNames[0], stick("Axis", 1), -1, 1.3, 0.1},
                    {inputNames[1], stick("Axis", 0), 1, 1.3, 0.1},
                    {inputNames[2], stick("Axis", 6), -1, 1.3, 0.2},
                    {inputNames[3], stick("Axis", 5), 1, 1.3, 0.1},
                    {inputNames[4], stick("Hat", 1), 1, 1.3, 0.1},
                    {inputNames[5], stick("Hat", 0), 1, 1.3, 0.1},
                    {inputNames[6], stick("Button", 0), 1, 1.3, 0.1},
                    {inputNames[7], stick("Button", 2), 1, 1.3, 0.1},
                    {inputNames[8], stick("Button", 1), 1, 1.3, 0.1},
                    {inputNames[9], stick("Button", 1), 1, 1.3, 0.1},
                    {inputNames[10], stick("Button", 3), 1, 1.3, 0.1},
                    {inputNames[11], stick("Button", 4), 1, 1.3, 0.1}},
                   18);
}

// The six speed inputs of the 3D mouse example pass the device's values on as they are.
TEST_F(ObserverToolInitTest, TheThreeDMouseExampleTakesTheSpeedsUnshaped) {
    core::Instance& instance = instanceOf(createObserver());
    // The profile is handed to the instance directly as an element of the tool's store, so no
    // lookup by instance name is involved.
    instance.setCurrentInputProfile(instance.getTool()->inputProfileManager.getElement("Example: 3dxmouse"));
    for (int index = 0; index < 12; ++index) {
        const unidevice::Property* input = instance.getProperty(index);
        // An exponent of 1 keeps a value as it is, whereas 0.5 raised to 1.3 would shrink to about
        // 0.41. The feature inputs at 6 to 11 keep the usual 1.3 and 0.1, so the profile must
        // treat the two groups differently.
        EXPECT_EQ(input->exponent, index < 6 ? 1 : 1.3) << input->name;
        EXPECT_EQ(input->deadzone, index < 6 ? 0 : 0.1) << input->name;
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
