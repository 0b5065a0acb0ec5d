/*
 * Checks a freshly created AirplaneExt tool from three sides: its registry entry, its inputs, and
 * its settings panel. The panel tests walk the elements below the instance's config root and
 * compare labels, numbers, ranges, tooltips and group order with literal lists. The event tests
 * set the tool's public flags, click through a shown panel or call onEvent directly, and read the
 * same flags back. Input, element and group positions are part of what is checked, so inserting or
 * moving one means updating the expected lists here.
 */
#include "CaseName.h"
#include "ToolInitChecks.h"
#include "ToolSceneTest.h"

#include "airplaneextended/CAeroCamObject.h"
#include "airplaneextended/CAeroCamPlugin.h"

#include "config/element/Spinner.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

// The group labels of a panel's shape, in order: each stands before ":-1 [", after the end of the
// group before it.
std::vector<std::string> groupsOf(const std::string& shape) {
    // Takes flat groups only, because the search for the group's end stops at the first "] ". With
    // "A:-1 [x] B:-1 [y]" the opening is found at 1, giving "A", and start moves to 9, so the
    // opening at 10 gives "B".
    const std::string opening = ":-1 [";
    std::vector<std::string> labels;
    std::size_t start = 0;
    for (std::size_t at = shape.find(opening); at != std::string::npos; at = shape.find(opening, at + 1)) {
        labels.push_back(shape.substr(start, at - start));
        start = shape.find("] ", at);
        // The last group may end the text without a trailing space. Adding 2 to npos would wrap
        // round to 1, so that case is set to the end of the text instead.
        start = start == std::string::npos ? shape.size() : start + 2;
    }
    return labels;
}

// gtest builds a new fixture for each test, so flags that one test changes on its tool do not
// reach the next.
class AirplaneExtToolTest : public ToolSceneTest {
protected:
    AirplaneExtToolTest() : tool(create<CAeroCamObject>("AirplaneExt")) {}

    core::Instance& instance() { return instanceOf(tool); }
    // Maps each label to its element number. Two elements with the same label would collapse into
    // one entry, so a test that counts elements has to walk the list itself.
    std::map<std::string, int> elementIds() {
        std::map<std::string, int> ids;
        for (const PanelElement* element : elementsOf(*instance().getConfigRoot())) {
            ids[element->getLabel()] = element->getID();
        }
        return ids;
    }

    CAeroCamObject& tool;
};

TEST_F(AirplaneExtToolTest, TheRegistryListsItUnderVehicleFromRowThree) {
    CCameraPlugin* descriptor =
        expectBuiltInTool({"AirplaneExt", 3, "Vehicle", "airplaneextended", "Vexlo Airplane Extended"});
    ASSERT_NE(descriptor, nullptr);
    EXPECT_NE(dynamic_cast<CAeroCamPlugin*>(descriptor), nullptr);
    // rfind with position 0 can match only at the very start, which makes this a prefix test: the
    // text after the first sentence is free to change.
    EXPECT_EQ(descriptor->getAboutText().rfind("Vexlo Airplane Extended simulates any type of airplane.", 0),
              0u);
    // Must stay the last use of descriptor, as the checks above still read through it.
    descriptor->destroyMe();
}

// The eleven inputs first, the switch-like ones also for buttons, then one input per spinner.
TEST_F(AirplaneExtToolTest, TheInputsRespondWithExponentOnePointThreeAndEverySpinnerHasOne) {
    // The position in this list is the index passed to getProperty and the index into
    // pInputProperty, so the order matters as much as the names.
    const std::vector<std::string> inputs = {"Forw/Backw Speed",
                                             "Right/Left Speed",
                                             "Up/Down Speed",
                                             "Rudder (Yaw Right/Left)",
                                             "Elevator (Pitch Up/Down)",
                                             "Aileron (Roll Right/Left)",
                                             "Horizontal Regulator",
                                             "Turbulence Amplitude",
                                             "Shaker Amplitude",
                                             "Brake All",
                                             "AfterBurner"};
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        const unidevice::Property* input = instance().getProperty(static_cast<int>(index));
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->name, inputs[index]);
        // Indices 0 to 5, from "Forw/Backw Speed" to "Aileron (Roll Right/Left)", expect 14;
        // indices 6 to 10 expect 15, which adds the lowest bit.
        EXPECT_EQ(input->acceptedTypes, index < 6 ? 14 : 15) << input->name;
        EXPECT_EQ(input->exponent, 1.3) << input->name;
        // Compares addresses: the tool has to keep the very object the instance hands out, not an
        // equal copy.
        EXPECT_EQ(tool.pInputProperty[index], input);
    }
    std::vector<std::string> spinnerInputs;
    // Continues where the fixed inputs stop. With 11 of them and 45 spinners the indices run from
    // 11 to 55.
    for (int index = static_cast<int>(inputs.size()); index < instance().getPropertyCount(); ++index) {
        spinnerInputs.push_back(instance().getProperty(index)->name);
    }
    EXPECT_EQ(spinnerInputs.size(), 45u);
    EXPECT_EQ(spinnerInputs.front(), "Spinner: Initital Velocity (% of max)");
    EXPECT_EQ(spinnerInputs.back(), "Spinner: Shaker Roughness");
}

// The label is the key into elementIds() and id the number expected there. The separate name is a
// plain identifier, since gtest does not accept the spaces and brackets of the labels in test
// names.
struct ElementCase {
    std::string name;
    std::string label;
    int id;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ElementCase; otherwise a failure would print the raw bytes of the case.
void PrintTo(const ElementCase& c, std::ostream* out) {
    *out << c.label;
}

// Adds only the parameter interface, because the fixture already brings gtest's Test base and
// TestWithParam would add a second one.
class AirplaneExtPanel : public AirplaneExtToolTest, public ::testing::WithParamInterface<ElementCase> {};

TEST_P(AirplaneExtPanel, NumbersTheElementInDeclarationOrder) {
    const std::map<std::string, int> ids = elementIds();
    // Stops here when the label is missing, as at() would throw on the next line.
    ASSERT_EQ(ids.count(GetParam().label), 1u);
    EXPECT_EQ(ids.at(GetParam().label), GetParam().id);
}

// The cases sit mostly at the edges of groups, so an element added or removed shifts the ones
// after it. The input parameters start at 31 with two per input, response factor before maximum:
// the elevator is input 4, so its maximum is 31 + 2 * 4 + 1 = 40, and that of input 10 is 52.
INSTANTIATE_TEST_SUITE_P(
    Elements, AirplaneExtPanel,
    ::testing::Values(ElementCase{"FirstGauge", "Initital Velocity (% of max)", 0},
                      ElementCase{"Initialize", "Initialize", 4},
                      ElementCase{"FirstGeneralBox", "Hide Helpers", 5},
                      ElementCase{"RealisticControl", "Realistic Airplane Control", 10},
                      ElementCase{"Autonomous", "Enable Autonomous Mode", 12},
                      ElementCase{"LastAutonomous", "Auto-Steering Response Factor", 19},
                      ElementCase{"FirstParameter", "Shake Offset Value", 20},
                      ElementCase{"VirtualMass", "Virtual Mass", 23},
                      ElementCase{"LastParameter", "Turbulence Frequency", 26},
                      ElementCase{"FirstActuator", "Rudder Angle Mult", 27},
                      ElementCase{"FirstInputParameter", "Forw/Backw Speed Response Factor", 31},
                      ElementCase{"InputWithoutHelp", "Elevator (Pitch Up/Down) Maximum", 40},
                      ElementCase{"LastInputParameter", "AfterBurner Maximum", 52},
                      ElementCase{"ConstantPropeller", "Use constant Propeller Speed", 53},
                      ElementCase{"ShakerRoughness", "Shaker Roughness", 56}),
    CaseName());

TEST_F(AirplaneExtToolTest, EightGroupsHoldFiftySevenElementsAndNoRelativeScale) {
    const std::map<std::string, int> ids = elementIds();
    EXPECT_EQ(ids.count("Relative Scale"), 0u);
    const PanelElement& root = *instance().getConfigRoot();
    EXPECT_EQ(groupsOf(shapeOf(root)),
              (std::vector<std::string>{"Gauges", "General Modes", "Airplane Modes", "Autonomous Mode",
                                        "Airplane Parameters", "Actuator Multipliers",
                                        "Input Property Parameters", "Miscellaneous Parameters"}));
    // Collected from the elements rather than from ids, so that a repeated label still counts and
    // the order of the panel is kept.
    std::vector<int> numbers;
    for (const PanelElement* element : elementsOf(root)) {
        numbers.push_back(element->getID());
    }
    ASSERT_EQ(numbers.size(), 57u);
    // Together with the size check this demands the numbers 0 to 56 in panel order, with no gap
    // and no repeat.
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        EXPECT_EQ(numbers[index], static_cast<int>(index));
    }
}

struct SpinnerRangeCase {
    std::string label;
    double minimum;
    double maximum;
    double step;
};

// Every spinner reports to the tool and takes one frame to trigger; its range is its member's.
TEST_F(AirplaneExtToolTest, SpinnersCarryTheirRangesAndReportToTheTool) {
    std::map<std::string, const PanelElement*> elements;
    for (const PanelElement* element : elementsOf(*instance().getConfigRoot())) {
        elements[element->getLabel()] = element;
    }
    // Spinners of one kind need not share a range: "AfterBurner Maximum" ends at 100, the speed
    // maxima at 1e4 and "Shaker Amplitude Maximum" at 1e16. That is why similar labels are listed
    // separately.
    const std::vector<SpinnerRangeCase> cases = {{"Initital Velocity (% of max)", 0, 1000, 1},
                                                 {"Multiplier", 0.001, 1e7, 0.001},
                                                 {"Current Velocity (% of max)", -1e7, 1e7, 0.01},
                                                 {"Follow Strength Response Factor", 0.0001, 1, 0.001},
                                                 {"Shake Offset Value", 0, 1, 0.00001},
                                                 {"Virtual Mass", 0, 1e4, 0.001},
                                                 {"Forw/Backw Speed Maximum", 0, 1e4, 0.001},
                                                 {"Right/Left Speed Maximum", 0, 1e4, 0.001},
                                                 {"Up/Down Speed Maximum", 0, 1e4, 0.001},
                                                 {"AfterBurner Maximum", 0, 100, 0.001},
                                                 {"Turbulence Frequency", 1e-8, 1e16, 0.001},
                                                 {"Left Aileron Angle Mult", 0, 3, 0.001},
                                                 {"Shaker Amplitude Response Factor", 1e-8, 1, 0.001},
                                                 {"Shaker Amplitude Maximum", 0, 1e16, 0.001},
                                                 {"Propeller Rotation Speed", -1e16, 1e16, 0.001},
                                                 {"Shaker Roughness", 0, 1e16, 0.001}};
    for (const SpinnerRangeCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A label missing from the map yields a null pointer, and dynamic_cast passes null
        // through, so the assertion below catches both an absent element and one that is no
        // Spinner.
        const auto* spinner = dynamic_cast<const core::configadaptor::element::Spinner*>(elements[c.label]);
        ASSERT_NE(spinner, nullptr);
        const util::xml::Element control = spinner->getLayout().find("spinner");
        // The attributes are text. Comparing the parsed numbers accepts any spelling of the same
        // value, such as 10000000 for 1e7.
        EXPECT_EQ(std::stod(control.getAttribute("min")), c.minimum);
        EXPECT_EQ(std::stod(control.getAttribute("max")), c.maximum);
        EXPECT_EQ(std::stod(control.getAttribute("step")), c.step);
        EXPECT_EQ(std::stoi(control.getAttribute("triggerlength")), 1);
        EXPECT_EQ(spinner->getCallback(), &tool);
    }
}

// An input without help text gets the bare suffixes.
TEST_F(AirplaneExtToolTest, InputParameterTooltipsFollowTheInputsHelp) {
    std::map<std::string, std::string> tooltips;
    for (const PanelElement* element : elementsOf(*instance().getConfigRoot())) {
        tooltips[element->getLabel()] = element->getTooltip();
    }
    // A tooltip is the input's help text followed by ": Response Factor" or ": Maximum", so
    // without help it begins with the colon.
    EXPECT_EQ(tooltips["Right/Left Speed Response Factor"], ": Response Factor");
    EXPECT_EQ(tooltips["Elevator (Pitch Up/Down) Maximum"], ": Maximum");
    EXPECT_EQ(tooltips["Brake All Maximum"], "Brake the airplane in mid air.: Maximum");
}

TEST_F(AirplaneExtToolTest, OnlyTheBoxesWithSideEffectsReportToTheTool) {
    // The flag beside each label says whether that box is expected to report to the tool.
    expectCheckboxes(*instance().getConfigRoot(), {{"Hide Helpers", true},
                                                   {"Hide Helpers During Recording", false},
                                                   {"Hide Cockpit Camera", true},
                                                   {"Hide Follow Camera", true},
                                                   {"Realistic Airplane Control", true}});
}

TEST_F(AirplaneExtToolTest, InitializeMakesTheNextStartAFirstStartWithoutAnUndoStep) {
    // Both flags are cleared first, so finding them true afterwards can only come from the click.
    tool.bFirstTime = false;
    tool.bStartWithNonzeroInitialVelocity = false;
    ShownPanel panel(instance());
    panel.click("Initialize");
    EXPECT_TRUE(tool.bFirstTime);
    EXPECT_TRUE(tool.bStartWithNonzeroInitialVelocity);
    // The core brackets every panel event as a step; the press adds nothing to undo in it.
    ASSERT_EQ(undoLabels().back(), "Initialize");
    // An empty record list means that the step named "Initialize" holds no change to the tool's
    // flags that undo could take back.
    EXPECT_TRUE(adaptor().undoList.back().records.empty());
}

// The first click shows that the realistic control can be switched off while rolling is off.
// Switching rolling on then forces it back on, and a further click on its own box no longer clears
// it.
TEST_F(AirplaneExtToolTest, RollingWithTheTargetKeepsTheRealisticControlOn) {
    ShownPanel panel(instance());
    panel.click("Realistic Airplane Control");
    EXPECT_FALSE(tool.cAeroCam.bRealisticControl);
    panel.click("Roll with the Target");
    EXPECT_TRUE(tool.bRollWithTarget);
    EXPECT_TRUE(tool.cAeroCam.bRealisticControl);
    panel.click("Realistic Airplane Control");
    EXPECT_TRUE(tool.cAeroCam.bRealisticControl);
}

// Replays of undo records and labels too short for a replay prefix are no presses.
TEST_F(AirplaneExtToolTest, OnlyThePanelsOwnInitializeCounts) {
    tool.bFirstTime = false;
    tool.bStartWithNonzeroInitialVelocity = false;
    // "Initia" has 6 characters, fewer than the 8 of "REALUNDO" or "REALREDO", so it covers a
    // label from which no whole prefix can be cut.
    for (const std::string label :
         {"REALUNDOInitialize", "REALREDOInitialize", "Initia", "REALUNDORoll with the Target"}) {
        // Set again for each label: with rolling on and the realistic control off, a replay
        // mistaken for a press of "Roll with the Target" would turn the control on and fail the
        // last check.
        tool.bRollWithTarget = true;
        tool.cAeroCam.bRealisticControl = false;
        tool.onEvent(label);
        EXPECT_FALSE(tool.bFirstTime) << label;
        EXPECT_FALSE(tool.bStartWithNonzeroInitialVelocity) << label;
        EXPECT_FALSE(tool.cAeroCam.bRealisticControl) << label;
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
