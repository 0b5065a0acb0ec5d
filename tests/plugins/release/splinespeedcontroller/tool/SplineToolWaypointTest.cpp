/*
 * Drives the camera rail tool through the same button presses, combo changes and undo steps a user
 * makes, then checks its waypoints. The tests share a fixture that holds one tool. They read the
 * result from the tool's own lists and from the scripted scene nodes behind each waypoint. A
 * waypoint moves between the path list and the removed list as the same object, so tests compare
 * pointers wherever names are rewritten. Selection goes by name, so the combo text has to be right
 * before a button is pressed.
 */
#include "SplineToolFixture.h"

#include "MathNear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::test::near;
using Waypoint = CCameraRailObject::CWaypointNode;

class SplineToolWaypointTest : public SplineToolTest {
protected:
    SplineToolWaypointTest() : tool(createController()) {}

    // Relies on the button leaving the new waypoint selected, since the selection is how the
    // reference is found. The reference stays usable after a removal or an undone creation,
    // because those only move the waypoint to the other list.
    Waypoint& createWaypoint() {
        press(tool, "Create New Waypoint");
        return *tool.getSelectedWaypoint();
    }
    // The name must be set before the event, which takes the combo's text as the choice.
    void select(const std::string& name) {
        tool.comboWaypointName = name;
        tool.onEvent("Waypoints");
    }
    // Collects the names from the waypoints themselves in path order, so they can be compared with
    // the separate name list the combo shows.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const Waypoint* waypoint : tool.waypoints) {
            found.push_back(waypoint->name);
        }
        return found;
    }

    // Not owned here: closing the scene ends the tool, and the reference must not be used
    // afterwards.
    CCameraRailObject& tool;
};

// Each marker sits 3.5 times the carriage's Z scale ahead, along -Z, of the carriage or of the
// marker before it; its target cube rides half a unit above it. Neither is recorded.
TEST_F(SplineToolWaypointTest, MarkersFollowOneAnotherAheadOfTheCarriage) {
    ScriptedNode& carriage = sceneNodeOf(tool.carriage.node);
    carriage.transform.rotate(30, 0, 1, 0);
    carriage.transform.setScale(Vector3(1, 1, 2));
    carriage.transform.setTranslation(Vector3(4, 1, -2));
    const ScriptedNode& first = sceneNodeOf(createWaypoint().node);
    const ScriptedNode& second = sceneNodeOf(createWaypoint().node);
    // The Z scale of 2 gives 3.5 * 2 = 7. Both distances are measured in the local frame of the
    // node before, so the carriage's turn and position drop out.
    const Vector3 ahead(0, 0, -7);
    EXPECT_TRUE(
        near(carriage.getWorldTransform().inverse() * first.getWorldTransform().getTranslation(), ahead));
    EXPECT_TRUE(
        near(first.getWorldTransform().inverse() * second.getWorldTransform().getTranslation(), ahead));

    EXPECT_EQ(first.getParent(), &helperOf(tool, "ReferenceFrame"));
    EXPECT_EQ(first.mesh.vertexes.size(), 26u);
    EXPECT_EQ(first.mesh.faces.size(), 48u * 3);
    EXPECT_TRUE(first.skipsAnimation);
    const ScriptedNode& target = sceneNodeOf(tool.waypoints[0]->target);
    EXPECT_EQ(target.getParent(), &first);
    EXPECT_EQ(target.getTransform(0).getTranslation(), Vector3(0, 0, 0.5));
    EXPECT_EQ(target.mesh.vertexes.size(), 8u);
    EXPECT_TRUE(target.skipsAnimation);
    EXPECT_EQ(colourOf(target), (std::vector<int>{86, 224, 86}));
    EXPECT_EQ(target.getNodeName(), "Waypoint01_lookAtTarget");
    EXPECT_EQ(adaptor().lentViews, 0);
}

// The target moves in the world and stays under its marker; a target the host lends no snapshot of
// reads as the origin and is not moved.
TEST_F(SplineToolWaypointTest, TheTargetIsReadAndPlacedInTheWorld) {
    Waypoint& waypoint = createWaypoint();
    waypoint.setTargetWorldPosition(Vector3(1, 2, 3), 0);
    EXPECT_TRUE(near(waypoint.getTargetWorldPosition(0), Vector3(1, 2, 3)));
    EXPECT_TRUE(near(sceneNodeOf(waypoint.target).getWorldTransform().getTranslation(), Vector3(1, 2, 3)));
    EXPECT_EQ(sceneNodeOf(waypoint.target).getParent(), &sceneNodeOf(waypoint.node));
    // From here the read falls back to the origin and the write of (7, 7, 7) is dropped. Only
    // lending again can show that the old position survived.
    sceneNodeOf(waypoint.target).lendsSnapshots = false;
    waypoint.setTargetWorldPosition(Vector3(7, 7, 7), 0);
    EXPECT_EQ(waypoint.getTargetWorldPosition(0), Vector3());
    sceneNodeOf(waypoint.target).lendsSnapshots = true;
    EXPECT_TRUE(near(waypoint.getTargetWorldPosition(0), Vector3(1, 2, 3)));
    EXPECT_EQ(adaptor().lentViews, 0);
}

struct ColourCase {
    std::string name;
    double frameDelay;
    bool stopMode;
    std::vector<int> colour;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type.
void PrintTo(const ColourCase& c, std::ostream* out) {
    *out << c.name;
}

class WaypointColourTest : public SplineToolWaypointTest, public testing::WithParamInterface<ColourCase> {};

TEST_P(WaypointColourTest, ShowsStopAndDelay) {
    // Both panel values are set before the creation, because the marker's colour is read straight
    // after it with no further event.
    tool.waypointFrameDelay = GetParam().frameDelay;
    tool.waypointStopModeOn = GetParam().stopMode;
    EXPECT_EQ(colourOf(sceneNodeOf(createWaypoint().node)), GetParam().colour);
}

// Stop mode outranks the delay: a delay of 2 gives orange by itself but red with stop on. The case
// names become test name suffixes, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Markers, WaypointColourTest,
                         testing::Values(ColourCase{"goes", 0, false, {0, 255, 0}},
                                         ColourCase{"waits", 2, false, {255, 165, 0}},
                                         ColourCase{"stops", 0, true, {255, 0, 0}},
                                         ColourCase{"stopsWhateverTheDelay", 2, true, {255, 0, 0}}),
                         [](const auto& info) { return info.param.name; });

// Ten creations give ten names in order; removing the third renames the later ones and selects the
// one that followed it, and the next creation takes the first free name.
TEST_F(SplineToolWaypointTest, NamesFollowTheListOrder) {
    for (int count = 0; count < 10; ++count) {
        createWaypoint();
    }
    const std::vector<std::string> ten = {"Waypoint01", "Waypoint02", "Waypoint03", "Waypoint04",
                                          "Waypoint05", "Waypoint06", "Waypoint07", "Waypoint08",
                                          "Waypoint09", "Waypoint10"};
    EXPECT_EQ(names(), ten);
    EXPECT_EQ(tool.waypointNames, ten);
    EXPECT_EQ(tool.nrWaypoints, 10);
    // Names are rewritten by position, so only the pointer can prove that the new "Waypoint03" is
    // the former fourth.
    Waypoint* fourth = tool.waypoints[3];
    select("Waypoint03");
    press(tool, "Remove Current Waypoint");
    EXPECT_EQ(names(), std::vector<std::string>(ten.begin(), ten.end() - 1));
    EXPECT_EQ(tool.waypoints[2], fourth);
    EXPECT_EQ(tool.comboWaypointName, "Waypoint03");
    EXPECT_EQ(tool.selectedWaypointName, "Waypoint03");
    EXPECT_EQ(tool.nrWaypoints, 9);
    EXPECT_EQ(tool.removedWaypoints.size(), 1u);
    select("Waypoint09");
    EXPECT_EQ(createWaypoint().name, "Waypoint10");
}

struct RemovalCase {
    std::string name;
    int waypoints;
    std::string removed;
    std::string selectedAfter;
};

void PrintTo(const RemovalCase& c, std::ostream* out) {
    *out << c.name;
}

class WaypointRemovalTest : public SplineToolWaypointTest, public testing::WithParamInterface<RemovalCase> {};

TEST_P(WaypointRemovalTest, SelectsTheNextOne) {
    for (int count = 0; count < GetParam().waypoints; ++count) {
        createWaypoint();
    }
    select(GetParam().removed);
    press(tool, "Remove Current Waypoint");
    EXPECT_EQ(tool.comboWaypointName, GetParam().selectedAfter);
    EXPECT_EQ(tool.nrWaypoints, GetParam().waypoints - 1);
}

// In the "first" case the name is the same before and after, yet it now stands for the former
// second waypoint. Removing the last falls back to the one before it, and removing the only one
// leaves the combo empty.
INSTANTIATE_TEST_SUITE_P(Selections, WaypointRemovalTest,
                         testing::Values(RemovalCase{"last", 3, "Waypoint03", "Waypoint02"},
                                         RemovalCase{"first", 3, "Waypoint01", "Waypoint01"},
                                         RemovalCase{"only", 1, "Waypoint01", ""}),
                         [](const auto& info) { return info.param.name; });

// Nothing selected: the counter stays, nothing moves to the removed list.
TEST_F(SplineToolWaypointTest, RemovingWithoutSelectionOnlySorts) {
    createWaypoint();
    // Cleared directly, without an event, so the button itself has to cope with a name that
    // matches no waypoint.
    tool.comboWaypointName.clear();
    press(tool, "Remove Current Waypoint");
    EXPECT_EQ(tool.waypoints.size(), 1u);
    EXPECT_EQ(tool.nrWaypoints, 1);
    EXPECT_TRUE(tool.removedWaypoints.empty());
}

// Every press is one step; undoing a removal brings the waypoint back with its parameters (ordered
// by index it shares its index with the one that took its place), redo takes it out again.
TEST_F(SplineToolWaypointTest, UndoingARemovalBringsTheWaypointBack) {
    createWaypoint();
    Waypoint& second = createWaypoint();
    createWaypoint();
    select("Waypoint02");
    // The speed event writes to the selected waypoint, so the selection above must come first.
    tool.waypointSpeed = 33;
    tool.onEvent("Speed");
    press(tool, "Remove Current Waypoint");
    // Selecting and changing the speed add no label of their own.
    EXPECT_EQ(undoLabels(),
              (std::vector<std::string>{"Creating instance", "Create New Waypoint", "Create New Waypoint",
                                        "Create New Waypoint", "Remove Current Waypoint"}));
    adaptor().undo();
    ASSERT_EQ(tool.waypoints.size(), 3u);
    // Searched for instead of indexed, since two waypoints with an equal index have no settled
    // order.
    EXPECT_NE(std::find(tool.waypoints.begin(), tool.waypoints.end(), &second), tool.waypoints.end());
    EXPECT_EQ(second.speed, 33.0);
    EXPECT_TRUE(tool.removedWaypoints.empty());
    EXPECT_EQ(tool.nrWaypoints, 3);
    adaptor().redo();
    EXPECT_EQ(names(), (std::vector<std::string>{"Waypoint01", "Waypoint02"}));
    EXPECT_EQ(tool.removedWaypoints, std::vector<Waypoint*>{&second});
    EXPECT_EQ(tool.nrWaypoints, 2);
}

TEST_F(SplineToolWaypointTest, UndoingACreationTakesTheWaypointOffThePath) {
    Waypoint& created = createWaypoint();
    adaptor().undo();
    EXPECT_TRUE(tool.waypoints.empty());
    EXPECT_EQ(tool.removedWaypoints, std::vector<Waypoint*>{&created});
    EXPECT_EQ(tool.nrWaypoints, 0);
    EXPECT_EQ(tool.selectedWaypointName, "No Waypoint selected.");
    adaptor().redo();
    EXPECT_EQ(tool.waypoints, std::vector<Waypoint*>{&created});
    EXPECT_TRUE(tool.removedWaypoints.empty());
}

// The list is shorter than the place the waypoint last held: it comes back at the end.
TEST_F(SplineToolWaypointTest, AReturnBeyondTheListAppends) {
    createWaypoint();
    createWaypoint();
    Waypoint& third = createWaypoint();
    using Move = CCameraRailObject::WaypointUndo;
    // Constructing a record already performs the move, from the second list given into the first.
    auto* thirdOff = new Move(&tool, &tool.removedWaypoints, &tool.waypoints, &third);
    auto* secondOff = new Move(&tool, &tool.removedWaypoints, &tool.waypoints, tool.waypoints[1]);
    // Sorting renumbers only the one waypoint left on the path, so the third keeps index 2, beyond
    // a list of size 1.
    tool.sortWaypoints();
    ASSERT_EQ(third.currentIndex, 2);
    auto* back = new Move(&tool, &tool.waypoints, &tool.removedWaypoints, &third);
    ASSERT_EQ(tool.waypoints.size(), 2u);
    EXPECT_EQ(tool.waypoints.back(), &third);
    back->undo(true);
    EXPECT_EQ(tool.waypoints.size(), 1u);
    EXPECT_EQ(tool.removedWaypoints.back(), &third);
    back->redo();
    EXPECT_EQ(tool.waypoints.back(), &third);
    EXPECT_EQ(tool.removedWaypoints.size(), 1u);
    // Made with new in this test, so the test has to end them itself.
    for (Move* record : {back, secondOff, thirdOff}) {
        record->destroyMe();
    }
}

// A waypoint in both lists is freed once, and the tool's end makes no host call.
TEST_F(SplineToolWaypointTest, DestructionFreesEachWaypointOnce) {
    createWaypoint();
    createWaypoint();
    tool.removedWaypoints.push_back(tool.waypoints[0]);
    // Drops the calls made while creating, so that only those from closing count.
    adaptor().calls.clear();
    closeScene();
    EXPECT_EQ(adaptor().calls, std::vector<std::string>{});
}

} // namespace
} // namespace kiv::mrl::addon::test
