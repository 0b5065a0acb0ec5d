/*
 * Checks how the four actuator tools stand when new: their row in the registry, the nodes they put
 * in the scene, their panel with its inputs, and what they do with the texts their panel sends.
 * What holds for several tools runs as a parameterised suite with one case struct per suite; what
 * concerns a single tool runs as a plain test. A tool is made through the host's command, then
 * read both through its own members and through the host's nodes, undo list and call log. Event
 * tests empty the undo list before they act, so that its entries are their own.
 */
#include "ActuatorToolFixture.h"
#include "CaseName.h"
#include "ToolInitChecks.h"

#include "razuzedorovider/CRazuzeDorovIderPlugin.h"
#include "utility/1dpositioner/C1DPositionerPlugin.h"
#include "utility/1drotator/C1DRotatorPlugin.h"
#include "utility/dezuzovodiva/C1DScalerPlugin.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Matrix = util::Matrix<double>;

struct RegistryCase {
    std::string name;
    BuiltInTool tool;
    std::string about;
    // A predicate stands in for the descriptor's class, since every row shares this struct while
    // each tool has a class of its own.
    std::function<bool(CCameraPlugin*)> isOwnDescriptor;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would print as raw bytes.
void PrintTo(const RegistryCase& c, std::ostream* out) {
    *out << c.tool.name;
}

// The cast gives null for an unrelated class and for a null descriptor, so both answer false. A
// class derived from Descriptor would answer true.
template <typename Descriptor> std::function<bool(CCameraPlugin*)> descriptorOf() {
    return [](CCameraPlugin* descriptor) { return dynamic_cast<Descriptor*>(descriptor) != nullptr; };
}

class ActuatorRegistryTest : public ActuatorToolTest, public testing::WithParamInterface<RegistryCase> {};

TEST_P(ActuatorRegistryTest, TheRegistryListsTheToolFromItsRow) {
    const RegistryCase& c = GetParam();
    CCameraPlugin* descriptor = expectBuiltInTool(c.tool);
    // Has to stop the test here, because the next lines call through the pointer.
    ASSERT_NE(descriptor, nullptr);
    EXPECT_TRUE(c.isOwnDescriptor(descriptor));
    EXPECT_EQ(descriptor->getAboutText(), c.about);
    // The descriptor is given up through its own method and not by delete. The two checks above do
    // not leave the test when they fail, so this line is reached in that case too.
    descriptor->destroyMe();
}

// The about text is compared whole. Adjacent literals join with nothing between them, so each
// piece but the last must end in its own space.
INSTANTIATE_TEST_SUITE_P(
    Tools, ActuatorRegistryTest,
    testing::Values(
        RegistryCase{
            "RazuzeDorovIder",
            {"RazuzeDorovIder", 8, "Accessory", "razuzedorovider", "Vexlo RazuzeDorovIder"},
            "Vexlo RazuzeDorovIder is a link between an input device to a movement in the scene. Its main "
            "use is either as a camera tool or a tool for controlling and animating objects in the scene in "
            "real time while being attached to another animated object.",
            descriptorOf<CRazuzeDorovIderPlugin>()},
        RegistryCase{
            "Positioner",
            {"1DPositioner", 23, "Utility", "utility/1dpositioner", "Vexlo 1DPositioner"},
            "Vexlo 1DPositioner outputs a movement or velocity from all supported input devices directly to "
            "a dummy in real time. Its main use is for controlling and animating objects in the scene in "
            "real time by parenting/linking your object to the dummy.",
            descriptorOf<C1DPositionerPlugin>()},
        RegistryCase{
            "Rotator",
            {"1DRotator", 24, "Utility", "utility/1drotator", "Vexlo 1DRotator"},
            "Vexlo 1DRotator outputs a rotation or rotational velocity from all supported input devices "
            "directly to a dummy in real time. Its main use is for controlling and animating objects in the "
            "scene in real time by parenting/linking your object to the dummy.",
            descriptorOf<C1DRotatorPlugin>()},
        RegistryCase{
            "DezuzoVodiva",
            {"DezuzoVodiva", 25, "Utility", "utility/dezuzovodiva", "Vexlo DezuzoVodiva"},
            "Vexlo DezuzoVodiva outputs a scaling operation in the xyz-axis from all supported input devices "
            "directly to a dummy in real time. Its main use is for controlling and animating objects in the "
            "scene in real time by parenting/linking your object to the dummy. Eg fire from a nozzle.",
            descriptorOf<C1DScalerPlugin>()}),
    CaseName());

using ActuatorInitTest = ActuatorToolTest;

// The cage is red, at the root and never keyed; the actuator is the dart at its centre; the camera
// keeps the host's lens.
TEST_F(ActuatorInitTest, ANewLinkShowsTheCageAtTheRootWithTheActuatorAndCameraAtItsCentre) {
    // As the first tool of its type in the scene it is numbered _01, which the node name and the
    // select call below spell out.
    CActuatorObject& tool = createActuator("RazuzeDorovIder");
    ScriptedNode& cage = cageOf(tool);
    ScriptedNode& actuator = actuatorOf(tool);
    ScriptedNode& camera = cameraOf(tool);

    EXPECT_EQ(cage.getKind(), ScriptedNode::Kind::Helper);
    EXPECT_EQ(cage.getParent(), nullptr);
    EXPECT_EQ(cage.getObjectName(), "RazuzeDorovIder_01_RelativeCageMesh");
    EXPECT_TRUE(cage.skipsAnimation);
    EXPECT_EQ(cage.mesh.vertexes.size(), 40u);
    EXPECT_EQ(actuator.getKind(), ScriptedNode::Kind::Helper);
    EXPECT_EQ(actuator.getParent(), &cage);
    EXPECT_FALSE(actuator.skipsAnimation);
    EXPECT_EQ(actuator.mesh.vertexes.size(), 22u);
    EXPECT_EQ(actuator.mesh.faces.size(), 96u);
    EXPECT_EQ(camera.getKind(), ScriptedNode::Kind::Camera);
    EXPECT_EQ(camera.getParent(), &actuator);
    EXPECT_FALSE(camera.skipsAnimation);
    EXPECT_EQ(camera.fov, 45);
    EXPECT_EQ(camera.targetDistance, 10);
    // One loop checks three nodes, so the message carries the node's name to tell which of them
    // failed.
    for (const ScriptedNode* node : {&cage, &actuator, &camera}) {
        EXPECT_EQ(node->transform, Matrix()) << node->getNodeName();
        EXPECT_TRUE(node->isVisible()) << node->getNodeName();
    }
    // The colours are compared exactly, so the expected values are formed in float: 224 of 255
    // gives about 0.878. The same quotient taken in double would differ in its last bits and fail.
    const float cageColour[3] = {224.0F / 255, 86.0F / 255, 86.0F / 255};
    const float actuatorColour[3] = {140.0F / 255, 147.0F / 255, 105.0F / 255};
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_EQ(cage.color[channel], cageColour[channel]);
        EXPECT_EQ(actuator.color[channel], actuatorColour[channel]);
    }
    EXPECT_TRUE(cage.backCull && actuator.backCull);
    const std::vector<std::string>& calls = adaptor().calls;
    // The entry is searched for, not expected at a fixed place, so other host calls may come
    // before or after it.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "select RazuzeDorovIder_01_RelativeCageMesh"),
              calls.end());
}

TEST_F(ActuatorInitTest, TheOneDimensionalToolsMakeNoCameraAndKeepTheirCameraFlagSet) {
    // The three types share one scene, and each tool is the first of its type in it. The trace
    // names the type when a check in the loop fails.
    for (const char* type : {"1DPositioner", "1DRotator", "DezuzoVodiva"}) {
        SCOPED_TRACE(type);
        CActuatorObject& tool = createActuator(type);
        EXPECT_EQ(actuatorOf(tool).getParent(), &cageOf(tool));
        // Read from the member itself, because cameraOf returns a reference and so cannot stand
        // for a missing node.
        EXPECT_EQ(tool.cCameraNode.node, nullptr);
        EXPECT_TRUE(tool.bHideCamera);
        // The lookup by name also finds a camera that was put in the scene without being stored in
        // the tool.
        EXPECT_EQ(sceneNode(instanceOf(tool).getName() + "_Camera"), nullptr);
    }
}

// The panel's numbered entries and the instance's inputs in registration order: the channels, then
// one "Spinner: " input per spinner in panel order.
struct PanelCase {
    std::string name;
    std::string type;
    std::size_t entries;
    std::vector<std::string> inputs;
};

void PrintTo(const PanelCase& c, std::ostream* out) {
    *out << c.type;
}

class ActuatorPanelTest : public ActuatorToolTest, public testing::WithParamInterface<PanelCase> {};

TEST_P(ActuatorPanelTest, EntriesAndInputsComeInTheirOrder) {
    const PanelCase& c = GetParam();
    // The tool is not kept by name here; createActuator returns a reference, so the instance lives
    // on past this statement.
    core::Instance& instance = instanceOf(createActuator(c.type));
    EXPECT_EQ(elementsOf(*instance.getConfigRoot()).size(), c.entries);
    std::vector<std::string> names;
    for (int index = 0; index < instance.getPropertyCount(); ++index) {
        const unidevice::Property* input = instance.getProperty(index);
        names.push_back(input->name);
        // Channels and spinners are held to the same values, and the input's name tells which one
        // differs.
        EXPECT_EQ(input->acceptedTypes, 14) << input->name;
        EXPECT_EQ(input->exponent, 1.0) << input->name;
    }
    // Comparing the whole lists makes a missing, an extra and a swapped input fail alike.
    EXPECT_EQ(names, c.inputs);
}

// Prefixes each name the way the panel registers it: channel "Up/Down Transl" with suffix "
// Maximum" gives "Spinner: Up/Down Transl Maximum". The suffix brings its own leading space, as
// none is added here.
std::vector<std::string> spinnerInputs(const std::string& channel, const std::vector<std::string>& suffixes) {
    std::vector<std::string> inputs;
    for (const std::string& suffix : suffixes) {
        inputs.push_back("Spinner: " + channel + suffix);
    }
    return inputs;
}

// Flattens the parts in the order given, so that a case can mix channel names written out with
// lists from spinnerInputs. An empty part adds nothing.
std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The order within each list is the panel's order and is part of what is tested. The scaler's list
// has Minimum in addition, placed before Maximum.
const std::vector<std::string> moving = {" Response Factor", " Maximum", " Change Limit"};
const std::vector<std::string> scaling = {" Response Factor", " Minimum", " Maximum", " Change Limit"};

// The inputs are channels plus spinners: 6 + 6 x 3 = 24 for the link, 1 + 3 = 4 for the positioner
// and the rotator, 3 + 3 x 4 = 15 for the scaler. The entry counts are higher because some entries
// have no input: of the positioner's 7, only 3 are spinners.
INSTANTIATE_TEST_SUITE_P(
    Tools, ActuatorPanelTest,
    testing::Values(
        PanelCase{"RazuzeDorovIder", "RazuzeDorovIder", 33,
                  joined({{"Forw/Backw Transl", "Right/Left Transl", "Up/Down Transl", "Yaw (Right/Left)",
                           "Pitch (Up/Down)", "Roll (Right/Left)"},
                          spinnerInputs("Forw/Backw Transl", moving),
                          spinnerInputs("Right/Left Transl", moving),
                          spinnerInputs("Up/Down Transl", moving),
                          {"Spinner: Yaw (Right/Left) Response Factor", "Spinner: Yaw (Right/Left) Maximum",
                           "Spinner: Yaw (Right/Left) Change Limit"},
                          spinnerInputs("Pitch (Up/Down)", moving),
                          spinnerInputs("Roll (Right/Left)", moving)})},
        PanelCase{"Positioner",
                  "1DPositioner",
                  7,
                  {"Forw/Backw Transl", "Spinner: Forw/Backw Transl Response Factor",
                   "Spinner: Forw/Backw Transl Maximum", "Spinner: Forw/Backw Transl Change Limit"}},
        PanelCase{"Rotator",
                  "1DRotator",
                  7,
                  {"Roll (Right/Left)", "Spinner: Roll (Right/Left) Response Factor",
                   "Spinner: Roll (Right/Left) Maximum", "Spinner: Roll (Right/Left) Change Limit"}},
        PanelCase{"DezuzoVodiva", "DezuzoVodiva", 17,
                  joined({{"Forw/Backw Scale", "Right/Left Scale", "Up/Down Scale"},
                          spinnerInputs("Forw/Backw Scale", scaling),
                          spinnerInputs("Right/Left Scale", scaling),
                          {"Spinner: Up/Down Scale Response Factor", "Spinner: Up/Down Scale Minimum",
                           "Spinner: Up/Down Scale Maximum", "Spinner: Up/Down Scale Change Limit"}})}),
    CaseName());

TEST_F(ActuatorInitTest, ThePositionersPanelHoldsItsTwoGroups) {
    // The groups carry -1 and take no number, so the numbering runs on from the first group into
    // the second. It goes from 0 to 6, which makes the 7 entries of the positioner's case above.
    EXPECT_EQ(shapeOf(*instanceOf(createActuator("1DPositioner")).getConfigRoot()),
              "General Modes:-1 [Hide Helpers:0 Hide Helpers During Recording:1] "
              "Input Property Parameters:-1 [Forw/Backw Transl Response Factor:2 Forw/Backw Transl Maximum:3 "
              "Forw/Backw Transl Change Limit:4 Forw/Backw Transl Keep Trinary State:5 "
              "Forw/Backw Transl Integrate:6]");
}

// The scaler's minimum and maximum stay above 0, a translation's maximum within 1e5 m; no spinner
// reaches the tool.
TEST_F(ActuatorInitTest, SpinnersCarryTheirRangesAndNotifyNobody) {
    // A translation's limit of 1e7 in the panel is the 1e5 m named above, which makes 100 panel
    // units to the metre. The yaw's maximum has the far wider limit of 1e16.
    const PanelElement& link = *instanceOf(createActuator("RazuzeDorovIder")).getConfigRoot();
    const std::string response = "How quickly the to respond to input value changes.";
    const std::string limit = "This parameter limits the rate of change (the velocity) of the input.";
    expectSpinners(
        link,
        {{"Yaw (Right/Left) Response Factor", 0, 1, 0.001, 1, false, response},
         {"Yaw (Right/Left) Maximum", 0, 1e16, 0.001, 1, false, "The maximum/minimum value of the input."},
         {"Up/Down Transl Maximum", 0, 1e7, 0.001, 1, false, "The maximum/minimum value of the input."},
         {"Roll (Right/Left) Change Limit", 0, 1000, 0.01, 1, false, limit}});
    expectCheckboxes(
        link, {{"Hide Helpers", true}, {"Hide Helpers During Recording", false}, {"Hide Camera", true}});
    const PanelElement& scaler = *instanceOf(createActuator("DezuzoVodiva")).getConfigRoot();
    expectSpinners(scaler,
                   {{"Up/Down Scale Minimum", 1e-8, 1e16, 0.001, 1, false, "The minimum value of the input."},
                    {"Up/Down Scale Maximum", 1e-8, 1e16, 0.001, 1, false, "The maximum value of the input."},
                    {"Forw/Backw Scale Change Limit", 0, 1000, 0.01, 1, false, limit}});
}

class ActuatorEventsTest : public ActuatorToolTest {
protected:
    // Making the tool is itself work the host may record, so the undo list is flushed once the
    // link exists and before a test body runs.
    ActuatorEventsTest() : link(createActuator("RazuzeDorovIder")) { adaptor().flushUndoBuffer(); }

    CActuatorObject& link;
};

// The actuator goes with the cage; the camera stays.
TEST_F(ActuatorEventsTest, HidingTheHelpersAndTheCameraAreUndoableStepsThatKeepTheirBoxes) {
    ShownPanel panel(instanceOf(link));
    // The first node passed is the one the box hides, the second the one it must leave alone. The
    // second call below swaps the two.
    expectUndoableVisibilityBox(panel, "Hide Helpers", link.bHideHelpers, cageOf(link), cameraOf(link));
    // The call above looks at the cage and the camera only, so the actuator needs a click of its
    // own.
    panel.click("Hide Helpers");
    EXPECT_FALSE(actuatorOf(link).isVisible());
    // Shows the helpers again. The camera's half needs the cage visible from the start, and the
    // last check needs the actuator visible.
    panel.click("Hide Helpers");
    expectUndoableVisibilityBox(panel, "Hide Camera", link.bHideCamera, cameraOf(link), cageOf(link));
    EXPECT_TRUE(actuatorOf(link).isVisible());
}

TEST_F(ActuatorEventsTest, HideHelpersDuringRecordingActsOnlyInATake) {
    ShownPanel panel(instanceOf(link));
    panel.click("Hide Helpers During Recording");
    EXPECT_TRUE(link.bHideHelpersDuringRecording);
    EXPECT_TRUE(cageOf(link).isVisible());
    // Ticking this box changes a flag and no node, so whatever undo entries exist must hold no
    // records.
    for (const ScriptedAdaptor::UndoEntry& entry : adaptor().undoList) {
        EXPECT_TRUE(entry.records.empty()) << entry.label;
    }
    // The take starts and ends at time 0 with no frame between. The helpers must therefore vanish
    // in the preparation of the take and return in its finish, without waiting for a tick.
    start(link, 0);
    EXPECT_FALSE(cageOf(link).isVisible() || actuatorOf(link).isVisible());
    EXPECT_TRUE(cameraOf(link).isVisible());
    end(0);
    EXPECT_TRUE(cageOf(link).isVisible() && actuatorOf(link).isVisible());
}

struct IgnoredCase {
    std::string name;
    std::string type;
    std::string text;
};

void PrintTo(const IgnoredCase& c, std::ostream* out) {
    *out << c.name;
}

class ActuatorIgnoredEventTest : public ActuatorToolTest, public testing::WithParamInterface<IgnoredCase> {};

// Sent with every box ticked: nothing is hidden, recorded or redrawn.
TEST_P(ActuatorIgnoredEventTest, DoesNothing) {
    CActuatorObject& tool = createActuator(GetParam().type);
    // The flags are set directly, which hides nothing by itself. A text wrongly taken for a label
    // would now hide a node and be noticed.
    tool.bHideHelpers = tool.bHideCamera = true;
    adaptor().flushUndoBuffer();
    adaptor().calls.clear();
    // An undo step is open while the event runs, so a record made by it would land in an entry
    // that the loop below reads.
    adaptor().beginUndo("event");
    tool.onEvent(GetParam().text);
    adaptor().acceptUndo();
    for (const ScriptedAdaptor::UndoEntry& entry : adaptor().undoList) {
        EXPECT_TRUE(entry.records.empty()) << entry.label;
    }
    // Only the helpers are checked, because the one-dimensional tools among the cases have no
    // camera node.
    EXPECT_TRUE(cageOf(tool).isVisible() && actuatorOf(tool).isVisible());
    EXPECT_EQ(std::count(adaptor().calls.begin(), adaptor().calls.end(), "updateFrame"), 0);
}

// A text counts only with a full label in its exact case, with or without a replay prefix, and
// only if the tool has that box. The camera's label is therefore tried on two tools that make no
// camera.
INSTANTIATE_TEST_SUITE_P(
    Texts, ActuatorIgnoredEventTest,
    testing::Values(IgnoredCase{"UndoPrefixAlone", "RazuzeDorovIder", "REALUNDO"},
                    IgnoredCase{"LabelInLowerCase", "RazuzeDorovIder", "hide helpers"},
                    IgnoredCase{"ReplayInLowerCase", "1DRotator", "REALREDOhide helpers"},
                    IgnoredCase{"HideCameraToThePositioner", "1DPositioner", "Hide Camera"},
                    IgnoredCase{"HideCameraReplayToTheScaler", "DezuzoVodiva", "REALUNDOHide Camera"}),
    CaseName());

// A node the host did not create is skipped; the other helper still goes.
TEST_F(ActuatorEventsTest, HidingSkipsANodeTheHostDidNotCreate) {
    ScriptedNode& cage = cageOf(link);
    // Null pointers play the part of nodes that were never created. The cage keeps its node and
    // shows that the event still runs to its end.
    link.cActuatorNode.node = nullptr;
    link.cCameraNode.node = nullptr;
    link.bHideHelpers = link.bHideCamera = true;
    link.onEvent("Hide Helpers");
    link.onEvent("Hide Camera");
    EXPECT_FALSE(cage.isVisible());
    // The prefix turns the label's effect round: the flag was set to true above, yet this replay
    // shows the cage. It too has to pass over the actuator's missing node.
    link.onEvent("REALUNDOHide Helpers");
    EXPECT_TRUE(cage.isVisible());
}

} // namespace
} // namespace kiv::mrl::addon::test
