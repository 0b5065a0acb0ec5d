/*
 * Works the tool through its panel by the visible labels and checks what arrives in the waypoints,
 * the marker colours, the message boxes and the undo list. A new waypoint becomes the selected
 * one, and a parameter edit goes to the waypoint named in comboWaypointName, so the order of
 * creating, choosing and editing decides which waypoint changes. Two flags of the tool limit what
 * a click does: eventsBlocked stops the handling of events, and bIsRecording stops the edits of
 * the path but not those of a parameter.
 */
#include "SplineToolFixture.h"

#include "sdk/ExtensionCode.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Waypoint = CCameraRailObject::CWaypointNode;

// The panel shown as the configuration window shows it, used as the user uses it.
class SplineToolPanelTest : public SplineToolTest {
protected:
    // The panel is opened on the tool's instance, so tool must stay declared before panel: members
    // are initialised in the order of declaration, whatever the order written here.
    SplineToolPanelTest() : tool(createController()), panel(instanceOf(tool)) {}

    // Relies on the new waypoint being selected by the click. The result is dereferenced
    // unchecked, so use this only where the creation is expected to succeed.
    Waypoint& createWaypoint() {
        panel.click("Create New Waypoint");
        return *tool.getSelectedWaypoint();
    }
    std::vector<int> markerColour(const Waypoint& waypoint) const {
        return colourOf(sceneNodeOf(waypoint.node));
    }

    CCameraRailObject& tool;
    ShownPanel panel;
};

// Marker colours as red, green and blue from 0 to 255: orange for a delay, red for a stop, green
// for a waypoint with neither.
const std::vector<int> orange = {255, 165, 0};
const std::vector<int> red = {255, 0, 0};
const std::vector<int> green = {0, 255, 0};

// A delay in seconds becomes frames and shows orange even over a stop; ticking the stop then shows
// red.
TEST_F(SplineToolPanelTest, DelayAndStopColourTheSelectedWaypoint) {
    Waypoint& waypoint = createWaypoint();
    panel.click("Stop Mode");
    EXPECT_EQ(markerColour(waypoint), red);
    panel.type("Time Delay (seconds)", "2");
    // The scene runs at 25 frames a second here, so 2 seconds make 50 frames.
    EXPECT_EQ(waypoint.frameDelay, 50.0);
    EXPECT_EQ(panel.shown("Time Delay (frames)"), 50.0);
    // The stop from the first click is still on, so with both set the edit made last decides the
    // colour.
    EXPECT_EQ(markerColour(waypoint), orange);
    // This switches the stop off; the remaining delay keeps the marker orange instead of letting
    // it go back to green.
    panel.click("Stop Mode");
    EXPECT_FALSE(waypoint.stopModeOn);
    EXPECT_EQ(markerColour(waypoint), orange);
    panel.click("Stop Mode");
    EXPECT_EQ(markerColour(waypoint), red);
}

// Choosing a waypoint copies its parameters into the panel, its place in percent.
TEST_F(SplineToolPanelTest, ChoosingAWaypointShowsItsParameters) {
    createWaypoint();
    Waypoint& second = createWaypoint();
    createWaypoint();
    // Written straight into the waypoint, past the panel, so the panel can show these values only
    // by reading them when the waypoint is chosen.
    second.speed = 42;
    second.onSplinePosition = 0.25;
    second.gyroMode = true;
    // Going by way of the first waypoint fills the panel with other values, so the 42 and the 25
    // below must come from the second choice.
    panel.choose("Waypoints", "Waypoint01");
    panel.choose("Waypoints", "Waypoint02");
    EXPECT_EQ(tool.selectedWaypointName, "Waypoint02");
    EXPECT_EQ(panel.shown("Speed"), 42.0);
    EXPECT_EQ(panel.shown("Position on Spline (in Percent)"), 25.0);
    EXPECT_TRUE(tool.waypointGyroMode);
    panel.type("Brake Percent", "30");
    EXPECT_EQ(second.brakePercentage, 30.0);
    // An edit of one parameter must leave the others alone; a stale speed in the panel would show
    // up here.
    EXPECT_EQ(second.speed, 42.0);
}

// Without a selection an edit reaches no waypoint.
TEST_F(SplineToolPanelTest, AnEditWithoutSelectionOnlyRefreshesThePanel) {
    Waypoint& waypoint = createWaypoint();
    // The waypoint stays in the tool's list; only the name that leads an edit to it is gone.
    tool.comboWaypointName.clear();
    panel.type("Speed", "70");
    panel.click("Stop Mode");
    // 10 is the speed a waypoint is created with.
    EXPECT_EQ(waypoint.speed, 10.0);
    EXPECT_FALSE(waypoint.stopModeOn);
}

// answer is the button pressed in the question box, copied whether the second waypoint should then
// carry the first one's values.
struct OverwriteCase {
    std::string name;
    QMessageBox::StandardButton answer;
    bool copied;
};

void PrintTo(const OverwriteCase& c, std::ostream* out) {
    *out << c.name;
}

class OverwriteTest : public SplineToolPanelTest, public testing::WithParamInterface<OverwriteCase> {};

// Yes copies every parameter of the first waypoint but its name, place and index; No nothing.
TEST_P(OverwriteTest, CopiesTheFirstWaypointOnYes) {
    Waypoint& first = createWaypoint();
    Waypoint& second = createWaypoint();
    // Each parameter set here differs from its value at creation, for example 5 against 10 for the
    // speed, so a missed copy cannot pass unnoticed.
    first.speed = 5;
    first.frameDelay = 3;
    first.tension_in = 0.5;
    first.yawMode = false;
    first.maxAccel = 7;
    first.onSplinePosition = 0.1;
    second.onSplinePosition = 0.2;
    // messagesDuring answers the box and returns each one seen as its title, a colon and its text;
    // comparing the whole list also demands that there is just one.
    EXPECT_EQ(
        messagesDuring([&] { panel.click("Make all waypoints equal to Waypoint01"); }, GetParam().answer),
        std::vector<std::string>{
            "Overwrite?: This will overwrite and set all waypoint parameters to Waypoint01 "
            "parameters. Do you wish to continue?"});
    const bool copied = GetParam().copied;
    EXPECT_EQ(second.speed, copied ? 5.0 : 10.0);
    EXPECT_EQ(second.frameDelay, copied ? 3.0 : 0.0);
    EXPECT_EQ(second.tension_in, copied ? 0.5 : 1.0);
    EXPECT_EQ(second.yawMode, !copied);
    EXPECT_EQ(second.maxAccel, copied ? 7.0 : 100.0);
    // The copied delay of 3 frames must also recolour the marker, not just change the field.
    EXPECT_EQ(markerColour(second), copied ? orange : green);
    EXPECT_EQ(second.onSplinePosition, 0.2);
    EXPECT_EQ(second.name, "Waypoint02");
    // The index counts from 0 while the names count from 01.
    EXPECT_EQ(second.currentIndex, 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, OverwriteTest,
                         testing::Values(OverwriteCase{"yes", QMessageBox::Yes, true},
                                         OverwriteCase{"no", QMessageBox::No, false}),
                         [](const auto& info) { return info.param.name; });

// A click the tool cannot carry out tells the user so, in a box titled with the tool's name.
struct RefusedClickCase {
    std::string name;
    // Names of nodes the adaptor refuses to create; with an empty list the refusal comes from the
    // tool itself.
    std::vector<std::string> refusedNodes;
    bool ownCurve;
    std::string label;
    std::string message;
};

void PrintTo(const RefusedClickCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedClickTest : public SplineToolPanelTest, public testing::WithParamInterface<RefusedClickCase> {};

TEST_P(RefusedClickTest, NamesTheTool) {
    const RefusedClickCase& c = GetParam();
    // With the own curve switched off the carriage depends on a host spline, and no row gives it
    // one.
    tool.useCCurve = c.ownCurve;
    adaptor().refusedNodes = c.refusedNodes;
    const std::vector<std::string> seen = messagesDuring([&] { panel.click(c.label); });
    adaptor().refusedNodes.clear();
    EXPECT_EQ(seen, std::vector<std::string>{"Spline Speed-Controller_01: " + c.message});
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, RefusedClickTest,
    testing::Values(
        RefusedClickCase{
            "WaypointWithoutMarker", {"Waypoint01"}, true, "Create New Waypoint", "No Waypoint created"},
        RefusedClickCase{"InitializeWithoutSpline",
                         {},
                         false,
                         "Initialize Carriage",
                         "The CarriageNode needs to be Linked/Parented to a Spline."},
        RefusedClickCase{"SnapWithoutSpline",
                         {},
                         false,
                         "Snap Carriage to closest point on Curve",
                         "The CarriageNode needs to be Linked/Parented to a Spline."}),
    [](const auto& info) { return info.param.name; });

// During a take the actions that change the path do nothing; a parameter edit still lands.
TEST_F(SplineToolPanelTest, ATakeIgnoresThePathEdits) {
    createWaypoint();
    createWaypoint();
    // Set by hand rather than through onStart, which would also choose a path and could show
    // messages.
    tool.bIsRecording = true;
    const std::size_t steps = adaptor().undoList.size();
    for (const char* label : {"Create New Waypoint", "Remove Current Waypoint", "Initialize Carriage",
                              "Create Curve", "Remove Curve"}) {
        panel.click(label);
        EXPECT_EQ(tool.waypoints.size(), 2u) << label;
        EXPECT_FALSE(tool.curveInformation.curveInitialized) << label;
    }
    // Each of the five clicks still adds its undo step, but the step must hold no record, so
    // undoing it changes nothing.
    EXPECT_EQ(adaptor().undoList.size(), steps + 5);
    for (std::size_t step = steps; step < adaptor().undoList.size(); ++step) {
        EXPECT_TRUE(adaptor().undoList[step].records.empty()) << adaptor().undoList[step].label;
    }
    panel.type("Speed", "12");
    // The second waypoint was created last and is therefore the selected one.
    EXPECT_EQ(tool.waypoints[1]->speed, 12.0);
    tool.bIsRecording = false;
}

// The core's after-create step opens the panel to events; before it none acts.
TEST_F(SplineToolPanelTest, EventsActOnlyAfterTheAfterCreateStep) {
    EXPECT_FALSE(tool.eventsBlocked);
    // Puts the tool back into its state before the after-create step, which createController has
    // already run.
    tool.eventsBlocked = true;
    panel.click("Create New Waypoint");
    EXPECT_TRUE(tool.waypoints.empty());
    EXPECT_EQ(tool.nrWaypoints, 0);
    tool.execute(ExtensionCode::AfterCreate, nullptr);
    // The same click as before now succeeds, which shows that the block alone had held it back.
    panel.click("Create New Waypoint");
    EXPECT_EQ(tool.waypoints.size(), 1u);
}

} // namespace
} // namespace kiv::mrl::addon::test
