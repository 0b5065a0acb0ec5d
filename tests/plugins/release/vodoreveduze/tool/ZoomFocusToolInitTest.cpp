/*
 * Checks the zoom-and-focus tool as it stands before a take runs: its registry entry, its inputs
 * and panel, its scene nodes and its shipped profiles. Nearly every test makes its own tool
 * through the fixture and then reads the result through the core, the panel or the recording
 * adaptor rather than calling the tool's own methods. Panel checks go through a map from label to
 * element, and profile checks compare the stored XML as well as the state after loading. The
 * expected tables repeat shipped texts, orders and numbers exactly, so a change to a label, a
 * default or a profile has to be made here too.
 */
#include "ControlIdentityText.h"
#include "ToolInitChecks.h"
#include "ZoomFocusToolFixture.h"

#include "vodoreveduze/CVodoRevedUzePlugin.h"

#include "config/element/CheckBox.h"
#include "config/element/Spinner.h"
#include "runtime/LibraryManager.h"
#include "runtime/Tool.h"
#include "sdk/ToolTable.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::xml::Element;

using ZoomFocusToolInitTest = ZoomFocusToolTest;

// Flattens the panel into a lookup by label. The map holds plain pointers into the panel, so it is
// usable only while the tool that owns the panel lives. Callers use at(), which throws on a
// missing label and so fails the test instead of passing a null on.
std::map<std::string, const PanelElement*> elementsByLabel(const PanelElement& root) {
    std::map<std::string, const PanelElement*> elements;
    for (const PanelElement* element : elementsOf(root)) {
        // A repeated label would replace the earlier element, so the lookup relies on labels being
        // unique across groups, as "Focal Position Speed" and "Zoom Speed" are.
        elements[element->getLabel()] = element;
    }
    return elements;
}

TEST_F(ZoomFocusToolInitTest, TheRegistryListsTheToolUnderCameraFromRowTwentyTwoWithItsOlderName) {
    CCameraPlugin* descriptor = expectBuiltInTool(
        {"RizoZerIzezaDav", 22, "Camera", "vodoreveduze", "Vexlo VodoRevedUze", {"VodoRevedUze"}});
    // Stops here on null because the lines below dereference the descriptor. The later checks are
    // EXPECTs, so a failure among them still reaches destroyMe at the end.
    ASSERT_NE(descriptor, nullptr);
    EXPECT_NE(dynamic_cast<CVodoRevedUzePlugin*>(descriptor), nullptr);
    EXPECT_EQ(descriptor->getAboutText(),
              "Vexlo Vazu&RuvudIru has two major usages. First it has excellent real time zooming "
              "capabilities. Second it has the possibility to change the target distance in a highly "
              "controllable way.");
    // The names replace what the vector held; no other code does anything.
    std::vector<std::string> names = {"stale", "names"};
    EXPECT_EQ(descriptor->execute(16, &names), 0);
    EXPECT_EQ(names, std::vector<std::string>{"VodoRevedUze"});
    // The vector still holds the answer to code 16, so finding it unchanged shows that code 17
    // wrote nothing. The return value cannot tell the two apart, as it is 0 for both.
    EXPECT_EQ(descriptor->execute(17, &names), 0);
    EXPECT_EQ(names, std::vector<std::string>{"VodoRevedUze"});
    descriptor->destroyMe();
}

// The older name only selects the tool: the instance is still named after the registry name, with
// a number added. The expected _01 needs a core that holds no earlier instance of this tool.
TEST_F(ZoomFocusToolInitTest, CreatingByTheOlderNameMakesTheTool) {
    const std::string name = core().createTool("VodoRevedUze");
    EXPECT_EQ(name, "RizoZerIzezaDav_01");
    EXPECT_NE(findZoomFocus(name), nullptr);
}

// Order matters as well as content, since the inputs are fetched by index: the two axes are 0 and
// 1, and the spinners follow in panel order from 2. The panel has eight spinners but only seven
// inputs here, because Current FOV has none.
TEST_F(ZoomFocusToolInitTest, TheTwoInputsTakeAxesWithExponentOneAndTheFlaggedSpinnersFollow) {
    core::Instance& instance = instanceOf(createZoomFocus());
    const std::vector<std::string> names = {"Focal Position",
                                            "Zoom",
                                            "Spinner: Maximum FOV",
                                            "Spinner: Minimum FOV",
                                            "Spinner: Integration Speed Exponent",
                                            "Spinner: Focal Position Response Factor",
                                            "Spinner: Focal Position Speed",
                                            "Spinner: Zoom Response Factor",
                                            "Spinner: Zoom Speed"};
    // Has to be an ASSERT: the loop below uses every index up to the size of the list and
    // dereferences what it gets.
    ASSERT_EQ(instance.getPropertyCount(), static_cast<int>(names.size()));
    for (std::size_t index = 0; index < names.size(); ++index) {
        const unidevice::Property* input = instance.getProperty(static_cast<int>(index));
        EXPECT_EQ(input->name, names[index]);
        EXPECT_EQ(input->acceptedTypes, 14) << input->name;
        EXPECT_EQ(input->exponent, 1.0) << input->name;
    }
}

// In the text, each label is followed by its number and a group's content stands in brackets.
// Groups have -1, while the elements count on from 0 across group borders: 3 + 1 + 3 + 8 + 1 gives
// 16, so the last is 15.
TEST_F(ZoomFocusToolInitTest, ThePanelHoldsSixteenElementsInFiveGroups) {
    EXPECT_EQ(shapeOf(*instanceOf(createZoomFocus()).getConfigRoot()),
              "General Modes:-1 [Hide Helpers:0 Hide Helpers During Recording:1 Hide Camera:2] "
              "Focus Parameters:-1 [Use spherical focal surface:3] "
              "Zoom Parameters:-1 [Maximum FOV:4 Minimum FOV:5 Integration Speed Exponent:6] "
              "Input Property Parameters:-1 [Focal Position Response Factor:7 Focal Position Speed:8 "
              "Focal Position Keep Binary State:9 Focal Position Integrate:10 Zoom Response Factor:11 "
              "Zoom Speed:12 Zoom Keep Binary State:13 Zoom Integrate:14] "
              "Current Zoom Values:-1 [Current FOV:15]");
}

// These texts are shared by the focal and the zoom elements, so the tables below require the same
// wording for both inputs.
const std::string responseTooltip = "How quickly to respond to input value changes.";
const std::string speedTooltip = "This parameter limits the rate of change (the velocity) of the input.";
const std::string holdTooltip =
    "If checked the input value is held until activated again by which it returns "
    "to zero. If an analog input is used the trigger value is 0.5 (or -0.5).";
const std::string integrateTooltip = "If checked the input value is integrated (the value is "
                                     "increased/decreased until the input value is zero again).";

// There is no field for the minimum or the trigger length, as those are the same for all the
// spinners and are checked as constants in the loop.
struct TooltipSpinnerCase {
    std::string label;
    double maximum;
    double step;
    std::string tooltip;
};

TEST_F(ZoomFocusToolInitTest, SpinnersCarryTheirRangesStepsAndTooltipsAndNotifyNobody) {
    const std::map<std::string, const PanelElement*> elements =
        elementsByLabel(*instanceOf(createZoomFocus()).getConfigRoot());
    const std::vector<TooltipSpinnerCase> cases = {
        {"Maximum FOV", 179, 0.01, "The maximum value of the camera's Field of View (the minimum zoom)."},
        {"Minimum FOV", 179, 0.01, "The minimum value of the camera's Field of View (the maximum zoom)."},
        {"Integration Speed Exponent", 10000000, 0.01, "Change Speed = c*Input*(180-curr_FOV)^exponent."},
        {"Focal Position Response Factor", 100, 0.001, responseTooltip},
        {"Focal Position Speed", 1000, 0.01, speedTooltip},
        {"Zoom Response Factor", 100, 0.001, responseTooltip},
        {"Zoom Speed", 1000, 0.01, speedTooltip},
        {"Current FOV", 179, 0.01, "The current Field of View value of the camera."}};
    for (const TooltipSpinnerCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto* spinner =
            dynamic_cast<const core::configadaptor::element::Spinner*>(elements.at(c.label));
        // The cast gives null if the label belongs to another kind of element, and the assertion
        // then ends the test before the layout is read.
        ASSERT_NE(spinner, nullptr);
        // Kept as a copy, so the attribute reads below do not depend on how long the layout
        // returned by getLayout lives.
        const Element control = spinner->getLayout().find("spinner");
        EXPECT_EQ(std::stod(control.getAttribute("min")), 0);
        EXPECT_EQ(std::stod(control.getAttribute("max")), c.maximum);
        EXPECT_EQ(std::stod(control.getAttribute("step")), c.step);
        EXPECT_EQ(std::stoi(control.getAttribute("triggerlength")), 1);
        // Without a callback, an edit only stores its value, and the tool picks it up at the next
        // frame.
        EXPECT_EQ(spinner->getCallback(), nullptr);
        EXPECT_EQ(spinner->getTooltip(), c.tooltip);
    }
}

struct BoxCase {
    std::string label;
    bool notifies;
    std::string tooltip;
};

// Only the two boxes that change node visibility at once need a callback. Hide Helpers During
// Recording has none although its name is close, and the panel test confirms that clicking it
// leaves the nodes visible.
TEST_F(ZoomFocusToolInitTest, OnlyTheVisibilityBoxesNotifyTheTool) {
    const std::map<std::string, const PanelElement*> elements =
        elementsByLabel(*instanceOf(createZoomFocus()).getConfigRoot());
    const std::vector<BoxCase> cases = {
        {"Hide Helpers", true, "Hide Helpers"},
        {"Hide Helpers During Recording", false, "Hide Helpers During Recording"},
        {"Hide Camera", true, "Hide Camera"},
        {"Use spherical focal surface", false,
         "When checked the focal distance is equal to the distance from the camera to the CurrFocalPoint. "
         "When "
         "unchecked the focus is located in a plane orthogonal to the front direction of the camera."},
        {"Focal Position Keep Binary State", false, holdTooltip},
        {"Focal Position Integrate", false, integrateTooltip},
        {"Zoom Keep Binary State", false, holdTooltip},
        {"Zoom Integrate", false, integrateTooltip}};
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.label);
        const PanelElement* box = elements.at(c.label);
        EXPECT_NE(dynamic_cast<const core::configadaptor::element::CheckBox*>(box), nullptr);
        EXPECT_EQ(box->getCallback() != nullptr, c.notifies);
        EXPECT_EQ(box->getTooltip(), c.tooltip);
    }
}

// The camera at the scene's origin; the second target 5 ahead of it, the first target and the
// marker 10 ahead, all 2 below and following the camera.
TEST_F(ZoomFocusToolInitTest, ANewToolShowsTheCameraWithItsTargetsAndMarkerAheadAndSelectsIt) {
    // No frame has run yet, so everything checked here is a starting value. During a take, frames
    // key the target distance from the marker and the field of view from the zoom input.
    CVodoRevedUzeObject& tool = createZoomFocus();
    ScriptedNode& camera = cameraOf(tool);
    EXPECT_EQ(camera.getKind(), ScriptedNode::Kind::Camera);
    EXPECT_EQ(camera.getParent(), nullptr);
    EXPECT_EQ(camera.getObjectName(), "RizoZerIzezaDav_01_Camera");
    EXPECT_EQ(camera.transform, Matrix());
    EXPECT_EQ(camera.targetDistance, 5);
    EXPECT_EQ(camera.fov, 50);
    EXPECT_TRUE(camera.isVisible()) << "the ticked Hide Camera acts only when changed";
    // The box and the node disagree on purpose at this point: the flag is true while the camera is
    // visible. The panel test therefore clicks this box once to clear it before it starts
    // comparing.
    EXPECT_TRUE(tool.bHideCamera);
    EXPECT_FALSE(camera.skipsAnimation);

    // Holds the node by reference, so the table must not outlive the tool. The recorded flag is
    // the inverse of skipsAnimation: the marker is moved by frames and must be animated, while the
    // two targets are not.
    struct HelperCase {
        const ScriptedNode& node;
        std::string name;
        Vector3 position;
        float colour[3];
        std::size_t vertexes;
        bool recorded;
    };
    // The marker starts at the first target's position, which is where a focal value of 0 puts it;
    // a value of 1 would put it on the second target, at depth 5.
    const HelperCase helpers[] = {
        {firstTargetOf(tool), "FocalTarget_1", Vector3(0, -2, -10), {0.7F, 0.3F, 0.3F}, 24, false},
        {secondTargetOf(tool), "FocalTarget_2", Vector3(0, -2, -5), {0.7F, 0.3F, 0.3F}, 24, false},
        {markerOf(tool),
         "CurrFocalPoint",
         Vector3(0, -2, -10),
         {200.0F / 255, 210.0F / 255, 150.0F / 255},
         22,
         true}};
    for (const HelperCase& c : helpers) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.node.getKind(), ScriptedNode::Kind::Helper);
        EXPECT_EQ(c.node.getNodeName(), c.name);
        EXPECT_EQ(c.node.getParent(), &camera);
        // World positions equal the offsets from the camera only because the camera is at the
        // origin, unturned and unscaled, as checked above.
        EXPECT_EQ(c.node.getWorldTransform().getTranslation(), c.position);
        EXPECT_EQ(c.node.getWorldTransform().getScaleVector(), Vector3(1, 1, 1));
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_EQ(c.node.color[channel], c.colour[channel]) << channel;
        }
        EXPECT_TRUE(c.node.backCull);
        EXPECT_FALSE(c.node.wireframe);
        EXPECT_EQ(c.node.mesh.vertexes.size(), c.vertexes);
        EXPECT_EQ(c.node.skipsAnimation, !c.recorded);
        EXPECT_TRUE(c.node.isVisible());
    }

    const std::vector<std::string>& calls = adaptor().calls;
    // Gives the position of a call in the adaptor's log, or end() if it was never made. An absent
    // earlier call therefore fails the less-than checks below, since end() is not before anything.
    const auto at = [&calls](const std::string& call) { return std::find(calls.begin(), calls.end(), call); };
    // The camera has to come first because the three helpers are its children.
    EXPECT_LT(at("createCamera Camera"), at("createHelper FocalTarget_1"));
    EXPECT_LT(at("createHelper FocalTarget_1"), at("createHelper FocalTarget_2"));
    EXPECT_LT(at("createHelper FocalTarget_2"), at("createHelper CurrFocalPoint"));
    EXPECT_NE(at("select RizoZerIzezaDav_01_Camera"), calls.end());
    EXPECT_EQ(adaptor().lentViews, 0);
}

// Holds only what differs between the two profiles; values common to both are written out in the
// loop. Current FOV is a panel element, so a profile stores it too, and it differs here besides
// the focal settings.
struct PresetCase {
    std::string name;
    double focalResponse;
    double focalSpeed;
    double currentFieldOfView;
};

// Both shipped configuration profiles cover every element; they differ in the focal input only.
TEST_F(ZoomFocusToolInitTest, BothShippedConfigurationProfilesLoadWithTheirValues) {
    CVodoRevedUzeObject& tool = createZoomFocus();
    core::Instance& instance = instanceOf(tool);
    const core::Tool::ConfigProfileManager& store = instance.getTool()->configProfileManager;
    // The factory profile serves as the yardstick for completeness: a shipped profile with fewer
    // items would leave some elements at whatever they were before loading.
    const std::size_t elements = itemsOf(store.getElement("Factory Settings")).size();
    ASSERT_EQ(elements, 16u);
    for (const PresetCase& c : {PresetCase{"Free Focal Position", 0.2, 20, 50},
                                PresetCase{"Instant Focal Position Change", 0, 0, 51.44553738502437}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(itemsOf(store.getElement(c.name)).size(), elements);
        // Sets these flags to the opposite of what both profiles hold, so that the checks after
        // loading cannot pass on leftovers from the start or from the previous round.
        tool.bHideHelpers = tool.bHideHelpersDuringRecording = tool.cCameraNode.bUseSphericalFocus = true;
        tool.bHideCamera = false;
        for (CVodoRevedUze::CInput& input : tool.cVodoRevedUze.cDILpcInput) {
            // For the focal input, which does not integrate, this gives true, and loading must
            // clear it again.
            input.bIsTrinaryStateValue = !input.bIsIntegratedValue;
            // Neither profile holds -1, so a response factor or speed that was not loaded would
            // show up.
            input.fResponseFactor = input.fChangeLimit = -1;
        }
        core().loadProfile(instance.getName(), c.name);
        EXPECT_EQ(instance.getCurrentConfigProfileName(), c.name);

        EXPECT_FALSE(tool.bHideHelpers || tool.bHideHelpersDuringRecording ||
                     tool.cCameraNode.bUseSphericalFocus);
        EXPECT_TRUE(tool.bHideCamera);
        EXPECT_EQ(tool.cCameraNode.maxFOV, 60);
        EXPECT_EQ(tool.cCameraNode.minFOV, 30);
        EXPECT_EQ(tool.cCameraNode.dIntegrationSpeedExponent, 5);
        EXPECT_EQ(tool.cCameraNode.dCurrentFOV, c.currentFieldOfView);
        const CVodoRevedUze::CInput& focal = tool.cVodoRevedUze.cDILpcInput[CVodoRevedUze::FOCAL_POSITION];
        const CVodoRevedUze::CInput& zoom = tool.cVodoRevedUze.cDILpcInput[CVodoRevedUze::ZOOM];
        // The second profile's 0 for both response and speed means no filter and no limit, so the
        // marker follows the input within one frame, as the frame test shows with the same two
        // settings.
        EXPECT_EQ(focal.fResponseFactor, c.focalResponse);
        EXPECT_EQ(focal.fChangeLimit, c.focalSpeed);
        EXPECT_FALSE(focal.bIsTrinaryStateValue || focal.bIsIntegratedValue);
        EXPECT_EQ(zoom.fResponseFactor, 0.7);
        // In the frame test, a full input crosses the fifth roots of the range at 0.3 per second.
        // At that rate the 30 to 60 degrees set here, with roots of about 1.974 and 2.268, take
        // about one second.
        EXPECT_EQ(zoom.fChangeLimit, 0.3);
        EXPECT_FALSE(zoom.bIsTrinaryStateValue);
        EXPECT_TRUE(zoom.bIsIntegratedValue);
    }
}

// The focal and zoom fields hold the identity text of the bound control, and the multiplier
// applies to those two inputs only. Spinners are listed in profile order without the "Spinner: "
// prefix, which the loop adds.
struct ProfileCase {
    std::string name;
    std::string focal;
    std::string zoom;
    double multiplier;
    std::vector<std::string> spinners;
};

// Builds the identity text of a joystick axis: stick(1) gives "Generic Joystick /
// Controller/Axis/1".
std::string stick(int axis, const std::string& device = "Generic Joystick / Controller") {
    return device + "/Axis/" + std::to_string(axis);
}

// Each example binds the two inputs with exponent 1, dead zone 0.1 and offset 0, and lists spinner
// inputs of the panel without a control.
TEST_F(ZoomFocusToolInitTest, TheSixShippedInputProfilesBindBothInputsInOrder) {
    core::Instance& instance = instanceOf(createZoomFocus());
    // Leaves out Integration Speed Exponent, which only the last profile in the table lists.
    const std::vector<std::string> sixSpinners = {
        "Maximum FOV",          "Minimum FOV",          "Focal Position Response Factor",
        "Focal Position Speed", "Zoom Response Factor", "Zoom Speed"};
    const std::vector<ProfileCase> cases = {
        {"example: Joystick", stick(1), stick(2), -1, sixSpinners},
        {"example: 3dxmouse", stick(4), stick(1), -1, sixSpinners},
        {"example: Keyboard",
         "TrinaryEmulator/control/0 [Keyboard/Left/16777234 positive, Keyboard/right/16777236 negative]",
         "TrinaryEmulator/control/0 [Keyboard/Up/16777235 positive, Keyboard/Down/16777237 negative]", 1,
         sixSpinners},
        {"example: Vexlo gamepad", stick(6), stick(1), -1, sixSpinners},
        {"exemple: gamepad", stick(5), stick(1), -1, sixSpinners},
        {"example: Logitech Gamepad",
         stick(5, "Logitech Dual Action"),
         stick(1, "Logitech Dual Action"),
         -1,
         {"Maximum FOV", "Minimum FOV", "Integration Speed Exponent", "Focal Position Response Factor",
          "Focal Position Speed", "Zoom Response Factor", "Zoom Speed"}}};
    const core::Tool::InputProfileManager& store = instance.getTool()->inputProfileManager;
    const std::vector<core::XMLFileManager::Entry>& entries = store.getEntries();
    // The store may hold further entries after these, so only a shortage is an error; it would
    // send the index below past the end.
    ASSERT_GE(entries.size(), cases.size());
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const ProfileCase& c = cases[index];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entries[index].first, c.name);
        const Element& profile = store.getElement(c.name);
        // Two inputs plus six spinners make 8 properties, and the last profile has 9. Asserting
        // the count also keeps the spinner index, property - 2, within its list.
        ASSERT_EQ(profile.findCount("property"), static_cast<int>(2 + c.spinners.size()));
        for (int property = 0; property < profile.findCount("property"); ++property) {
            const Element& input = profile.find("property", property);
            const std::string name = input.getAttribute("name");
            SCOPED_TRACE(name);
            EXPECT_EQ(name, property == 0 ? "Focal Position"
                            : property == 1
                                ? "Zoom"
                                : "Spinner: " + c.spinners[static_cast<std::size_t>(property - 2)]);
            EXPECT_EQ(std::stod(input.find("multiplier").getText()), property < 2 ? c.multiplier : 1);
            EXPECT_EQ(std::stod(input.find("exponent").getText()), 1);
            EXPECT_EQ(std::stod(input.find("deadzone").getText()), 0.1);
            EXPECT_EQ(std::stod(input.find("offset").getText()), 0);
            // An input without a control yields an empty text, which is what the spinners are
            // expected to have. The count is checked first so that find is not asked for an
            // element that is not there.
            const std::string bound =
                input.findCount("control") ? core::test::identityOf(input.find("control")) : "";
            EXPECT_EQ(bound, property == 0 ? c.focal : property == 1 ? c.zoom : "");
        }
    }
    // Applying one binds what it names and writes it back as it reads.
    instance.setCurrentInputProfile(store.getElement("example: Keyboard"));
    // Reads the bindings back from the live inputs rather than from the store. Property 1 is Zoom,
    // and cases[2] must remain the keyboard row for the comparison to hold.
    const Element written = instance.getCurrentInputProfile();
    EXPECT_EQ(core::test::identityOf(written.find("property", 1).find("control")), cases[2].zoom);
    EXPECT_EQ(instance.getProperty("Zoom")->multiplier, 1);
}

} // namespace
} // namespace kiv::mrl::addon::test
