/*
 * Checks what the spline speed controller offers before any take runs: its registration, its
 * inputs, its panel and its starting values. One test works on the registered descriptor, and the
 * others each create their own controller, so no test relies on what another left behind. The
 * panel is examined from three sides: its nesting as one string, a flat table of help texts and
 * callbacks, and a table of spinner ranges. Labels tie these together, so renaming a spinner means
 * editing all three. Texts are compared character by character, spacing included.
 */
#include "SplineToolFixture.h"
#include "ToolInitChecks.h"

#include "splinespeedcontroller/CCameraRailPlugin.h"

#include "config/Node.h"
#include "config/element/Spinner.h"
#include "sdk/ExtensionCode.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using SplineToolInitTest = SplineToolTest;

// The shared helper compares the registry entry with the listed values and hands back the
// descriptor, which this test then examines for what is particular to this tool: its concrete
// class and its about text.
TEST_F(SplineToolInitTest, TheRegistryListsTheControllerUnderAccessoryFromRowNineteen) {
    CCameraPlugin* descriptor = expectBuiltInTool({"Spline Speed-Controller", 19, "Accessory",
                                                   "splinespeedcontroller", "Vexlo Spline Speed-Controller"});
    // Has to stop the test here, because the about text and the final call go through this
    // pointer.
    ASSERT_NE(descriptor, nullptr);
    // The cast yields null for a descriptor of another class, so an entry with the right texts but
    // the wrong plugin type still fails.
    EXPECT_NE(dynamic_cast<CCameraRailPlugin*>(descriptor), nullptr);
    // Adjacent literals join without a separator. The missing space in "precision.Link" is
    // therefore part of the expected text, not an effect of the line break.
    EXPECT_EQ(
        descriptor->getAboutText(),
        "Vexlo Spline Speed-Controller is a simulator which enables you to control the speed of an object on "
        "a spline with high precision.Link/parent the CarriageNode to a spline, create and place out "
        "waypoints along the spline with specified speeds and press Record.");
    // Comes last, after the descriptor's final read.
    descriptor->destroyMe();
}

// Inputs are checked twice: by index for name, type and exponent, then by identity against the
// pointers the tool keeps in its own members.
TEST_F(SplineToolInitTest, TheFourInputsComeInOrderWithTheirTypes) {
    CCameraRailObject& tool = createController();
    core::Instance& instance = instanceOf(tool);
    // A row's position is the property index, so inserting an input in the middle shifts the rows
    // behind it, and the list of kept pointers below has to follow the same order.
    const std::vector<std::pair<std::string, int>> inputs = {
        {"Forward/Backward", 4}, {"Start", 1}, {"Look At Target", 1}, {"Forced Stop", 1}};
    // A fifth input would escape the loop, which runs over the four expected rows; this count
    // catches it.
    ASSERT_EQ(instance.getPropertyCount(), 4);
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        const unidevice::Property* input = instance.getProperty(static_cast<int>(index));
        // Reports the index because there is no property to take a name from when this fails.
        ASSERT_NE(input, nullptr) << index;
        EXPECT_EQ(input->name, inputs[index].first);
        EXPECT_EQ(input->acceptedTypes, inputs[index].second) << input->name;
        EXPECT_EQ(input->exponent, 1.0) << input->name;
    }
    // Comparing addresses catches what names cannot: if the tool stored the "Start" property in
    // its forced stop member, the loop above would still pass.
    const std::vector<unidevice::Property*> kept = {tool.forwardBackwardProperty, tool.startProperty,
                                                    tool.lookAtTargetProperty, tool.forcedStopProperty};
    for (std::size_t index = 0; index < kept.size(); ++index) {
        EXPECT_EQ(kept[index], instance.getProperty(static_cast<int>(index))) << index;
    }
    // Compares the whole vector, so a second extension fails just as a missing one does.
    EXPECT_EQ(tool.getExtensions(), std::vector<int>{ExtensionCode::ComputeControl});
}

// The expected string gives each element as label:number, with a group's children in brackets and
// -1 as the group's number. The other numbers run from 0 to 38 in layout order, 39 in all: 38
// controls and the label, which has no text and so appears as ":2". Groups nest, as the tensions
// sit inside "Selected Waypoint", itself inside "Waypoints". A control added in the middle raises
// each number behind it.
TEST_F(SplineToolInitTest, ThePanelHoldsThirtyEightControlsAndTheLabelInEightGroups) {
    const PanelElement& root = *instanceOf(createController()).getConfigRoot();
    EXPECT_EQ(
        shapeOf(root),
        "General Modes:-1 [Input Mode Only:0 Hide Helpers During Recording:1 :2] Waypoints:-1 [Create New "
        "Waypoint:3 Remove Current Waypoint:4 Make all waypoints equal to Waypoint01:5 Use Simplified "
        "Parameters:6 Snap Waypoints to Spline/Redraw Vexlo Curve:7 Waypoints:8 Selected Waypoint:-1 [Vexlo "
        "Curve CV Tensions:-1 [Tension In:9 Tension Out:10] Position on Spline (in Percent):11 Speed:12 Time "
        "Delay (frames):13 Time Delay (seconds):14 Stop Mode:15 Look at Target:16 Look at Target When "
        "Braking:17 Gyro Mode only:18 Yaw Mode only:19 Acceleration Response Factor:20 Maximum "
        "Acceleration:21 Rotation Response Factor:22 Rotation Max Rate Of Change:23 Brake Softner:24 Brake "
        "Percent:25]] Carriage Properties:-1 [Initialize Carriage:26 Snap Carriage to closest point on "
        "Curve:27 Gravity Strength:28 Banking Factor:29 Loop:30] Vexlo Curve Generation:-1 [Use Vexlo Curve "
        "Generation:31 Create Curve:32 Remove Curve:33 Closed Curve:34 End Curve Straight:35] Input "
        "Properties:-1 [Forward/Backward Maximum Speed:36] Speed Units:-1 [Selected Speed Units:37 Speed "
        "Multiplier:38]");
}

// One row per panel element that is not a group. A row's index equals the number that element has
// in the shape string, so "Create New Waypoint" is row 3 in both.
struct ControlCase {
    std::string label;
    std::string help;
    // True when the element has a callback at all; which function it is stays unchecked.
    bool reports;
};

// Every control in panel order, the label included: its help text and whether its changes reach
// the tool.
TEST_F(SplineToolInitTest, ControlsCarryTheirHelpTextsAndCallbacks) {
    // Long help texts are split over several literals that join into one, so "is " followed by
    // "off." reads "is off.". Spaces at the breaks belong to the text.
    const std::vector<ControlCase> cases = {
        {"Input Mode Only",
         "Check this to disable all waypoints, allowing complete control with an input device.", true},
        {"Hide Helpers During Recording", "Hide Helpers During Recording", false},
        {"", "", false},
        {"Create New Waypoint", "Creates a new waypoint", true},
        {"Remove Current Waypoint", "Removes the current waypoint.", true},
        {"Make all waypoints equal to Waypoint01",
         "Copies the first waypoint parameters to all the other waypoints.", true},
        {"Use Simplified Parameters",
         "Overrides the waypoint specific parameters and uses the first waypoint values for all waypoint.",
         true},
        {"Snap Waypoints to Spline/Redraw Vexlo Curve",
         "Snaps all waypoints to the Spline, or if using Vexlo Curve redraws the curve.", true},
        {"Waypoints", "The currently available waypoints", true},
        {"Tension In", "A tension in to the Waypoint, only used when using Vexlo Curve generation.", true},
        {"Tension Out", "A tension out from the Waypoint, only used when using Vexlo Curve generation.",
         true},
        {"Position on Spline (in Percent)",
         "The Waypoint position on Spline in Percent. 0 % = Start of Spline, 100 % = End of Spline.", true},
        {"Speed", "The speed the carriage should have when passing this waypoint", true},
        {"Time Delay (frames)",
         "The number of frames the carriage will stand still at selected waypoint. Only applies if StopMode "
         "is "
         "off.",
         true},
        {"Time Delay (seconds)", "Time delay in seconds", true},
        {"Stop Mode", "If checked, the user must use input to make carriage travel further when stopped.",
         true},
        {"Look at Target",
         "If checked, the carriage will look at the target instead of following the spline.", true},
        {"Look at Target When Braking",
         "If checked, the carriage will look at the next target when it starts braking. Only used when "
         "LookAtTarget is checked.",
         true},
        {"Gyro Mode only", "If checked, the carriage will not yaw or pitch at the current waypoint.", true},
        {"Yaw Mode only", "If checked, the carriage will only yaw at the current waypoint.", true},
        {"Acceleration Response Factor", "Softens the acceleration of the Carriage from the waypoint.", true},
        {"Maximum Acceleration", "Set the maximum acceleration for the Carriage at the current waypoint.",
         true},
        {"Rotation Response Factor",
         "Make rotations more soft with lower value. Applies at the current waypoint.", true},
        {"Rotation Max Rate Of Change",
         "A maximum rate of change in rotation (radians/sec) at the current waypoint.", true},
        {"Brake Softner", "Softens the brake of the Carriage to the waypoint.", true},
        {"Brake Percent",
         "The Carriage will start braking after passing this percentage value (Percentage of the distance "
         "between "
         "previous Waypoint and next Waypoint).",
         true},
        {"Initialize Carriage",
         "Moves the Carriage to the starting position of the spline and moves Waypoints to their spline "
         "positions "
         "(or creates the curve around the waypoints)",
         true},
        {"Snap Carriage to closest point on Curve",
         "Moves the Carriage to the closest point on the spline and moves Waypoints to their spline "
         "positions(or "
         "creates the curve around the waypoints).",
         true},
        {"Gravity Strength",
         "Adds a gravity to the carriage, so it acts more like a rollercoaster. Zero value disables.", false},
        {"Banking Factor", "Adds gravity dependent banking to the carriage. Zero value disables.", false},
        {"Loop", "If checked, the carriage will continue from start of the spline if it reaches the end.",
         false},
        {"Use Vexlo Curve Generation",
         "if checked, a curve will automatically be created using in/out tension of the waypoints.", true},
        {"Create Curve", "Creates a curve using the waypoints.", true},
        {"Remove Curve", "Removes the curve from the scene.", true},
        {"Closed Curve", "If checked, the curve will be closed.", false},
        {"End Curve Straight", "If checked, the curve will straighten out to the last waypoint.", false},
        {"Forward/Backward Maximum Speed", "Sets the maximum speed of the carriage", false},
        {"Selected Speed Units",
         "The speeds used in the simulation will be in the selected units. Regardless of scale of the "
         "Carriage or "
         "Reference Frame.",
         true},
        {"Speed Multiplier", "Adds a multiplier to the Carriage speed. Useful when scaling a clone.", false},
    };
    // The flat list has to leave out the eight groups, or its size could not match the 39 rows.
    const std::vector<const PanelElement*> elements =
        elementsOf(*instanceOf(createController()).getConfigRoot());
    // Guards the loop, which indexes the elements by the table's size and would read past the end
    // of a shorter list.
    ASSERT_EQ(elements.size(), cases.size());
    for (std::size_t index = 0; index < cases.size(); ++index) {
        // Names the row in failures from the three checks below; for the label row this name is
        // empty.
        SCOPED_TRACE(cases[index].label);
        EXPECT_EQ(elements[index]->getLabel(), cases[index].label);
        EXPECT_EQ(elements[index]->getTooltip(), cases[index].help);
        EXPECT_EQ(elements[index]->getCallback() != nullptr, cases[index].reports);
    }
}

// The first three numbers are compared with the spinner's layout, the last with what the shown
// panel displays.
struct RangeCase {
    std::string label;
    double minimum;
    double maximum;
    double step;
    double shown;
};

// Each spinner's range and step as laid out, its trigger length 10, and the value a fresh tool
// shows; the unit and the empty waypoint selection of a fresh tool.
TEST_F(SplineToolInitTest, SpinnersCarryTheirRangesAndAFreshToolsValues) {
    // Rows are found by label, so their order is free. A spinner without a row is not checked
    // here, so a new one needs its own.
    const std::vector<RangeCase> cases = {
        {"Tension In", -100, 100, 0.1, 1.0},
        {"Tension Out", -100, 100, 0.1, 1.0},
        {"Position on Spline (in Percent)", 0, 100, 0.01, 0.0},
        {"Speed", 0, 1000, 0.1, 10.0},
        {"Time Delay (frames)", 0, 1000, 0.1, 0.0},
        {"Time Delay (seconds)", 0, 10000, 0.1, 0.0},
        {"Acceleration Response Factor", 0, 10, 0.01, 0.1},
        {"Maximum Acceleration", 0, 10000, 0.01, 100.0},
        {"Rotation Response Factor", 0, 10, 0.01, 0.1},
        {"Rotation Max Rate Of Change", 0, 10, 0.01, 2.0},
        {"Brake Softner", 0, 100, 0.1, 0.9},
        {"Brake Percent", 0, 100, 0.1, 10.0},
        {"Gravity Strength", -10000, 10000, 0.01, 0.0},
        {"Banking Factor", -10000, 10000, 0.0001, 0.0},
        {"Forward/Backward Maximum Speed", 0, 1000, 0.1, 10.0},
        {"Speed Multiplier", 0, 1000, 0.01, 1.0},
    };
    CCameraRailObject& tool = createController();
    // Shows the same tool whose layout is read below, so ranges and displayed values belong to one
    // instance.
    ShownPanel panel(instanceOf(tool));
    const std::vector<const PanelElement*> elements = elementsOf(*instanceOf(tool).getConfigRoot());
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Takes the first element whose whole label matches: "Speed" does not stop at "Speed
        // Multiplier", but two equal labels would hide the second.
        const auto found = std::find_if(elements.begin(), elements.end(), [&](const PanelElement* element) {
            return element->getLabel() == c.label;
        });
        // Must precede the dereference; a label that matches nothing ends the test here, leaving
        // the later rows unchecked.
        ASSERT_NE(found, elements.end());
        // Gives null when the element with this label is another kind of control.
        const auto* spinner = dynamic_cast<const core::configadaptor::element::Spinner*>(*found);
        ASSERT_NE(spinner, nullptr);
        const util::xml::Element control = spinner->getLayout().find("spinner");
        // Exact equality works for fractions too: the text "0.1" and the literal 0.1 both convert
        // to the same nearest double. Text that is no number makes std::stod throw, which fails
        // the test.
        EXPECT_EQ(std::stod(control.getAttribute("min")), c.minimum);
        EXPECT_EQ(std::stod(control.getAttribute("max")), c.maximum);
        EXPECT_EQ(std::stod(control.getAttribute("step")), c.step);
        EXPECT_EQ(std::stoi(control.getAttribute("triggerlength")), 10);
        // Allows only a few units in the last place, so a 0.1 that had passed through a float,
        // about 0.1000000015, would fail.
        EXPECT_DOUBLE_EQ(panel.shown(c.label), c.shown);
    }
    EXPECT_EQ(panel.shownText("Selected Speed Units"), "m/s");
    // With no waypoint yet the names are empty, while the selection holds a message instead of a
    // name. The spinners above still show values, such as a speed of 10.
    EXPECT_TRUE(tool.waypointNames.empty());
    EXPECT_EQ(tool.comboWaypointName, "");
    EXPECT_EQ(tool.selectedWaypointName, "No Waypoint selected.");
    // Four flags that start switched on; a failure reports the condition as a whole, not which
    // flag was off.
    EXPECT_TRUE(tool.waypointYawMode && tool.useCCurve && tool.curveInformation.closed &&
                tool.curveInformation.endStraight);
    // The order counts as well as the names, and the first entry is the unit the panel showed as
    // selected above.
    EXPECT_EQ(tool.speedUnitNames, (std::vector<std::string>{"m/s", "cm/s", "km/h", "mph", "inch/s"}));
}

} // namespace
} // namespace kiv::mrl::addon::test
