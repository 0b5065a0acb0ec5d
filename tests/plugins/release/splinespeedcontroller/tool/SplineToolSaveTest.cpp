/*
 * Tests how the spline tool is written into a scene's save data and made again from it. A test
 * creates a controller, saves the scene to an Element, may edit the tool's DataChunk tree inside
 * it, closes the scene, adds the state back and looks the tool up by name. Parameterised suites
 * run that path over tables: full layouts, absent children, version numbers, old keys and damaged
 * trees. What is compared has to be copied out before the scene closes, because the reopened tool
 * is another object.
 */
#include "CaseName.h"
#include "SaveTreeLayout.h"
#include "SavedToolState.h"
#include "SplineToolFixture.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::DataChunk;
using util::xml::Element;
using Waypoint = CCameraRailObject::CWaypointNode;

// The name under which the first controller of a scene is found. It addresses the tool's save
// data, and with a suffix such as "_Waypoint01" its nodes. A second controller in the same scene
// is looked up with the ending "_02".
const std::string toolName = "Spline Speed-Controller_01";

// Shared steps of the suites below. References into a tool hold until closeScene; after that a
// test has to go through restored() and its new waypoints.
class SplineToolSaveTest : public SplineToolTest {
protected:
    // Gives null when no tool of that name is in the scene. The refusal tests count on that, the
    // others assert on it before they use the pointer.
    static CCameraRailObject* restored() { return find<CCameraRailObject>(toolName); }
    // Presses the panel's button instead of building a Waypoint by hand, so that the tool makes
    // the nodes and the selection as it does for a user. The new waypoint is at the end of the
    // list, which is why back() is the one just made.
    static Waypoint& addWaypoint(CCameraRailObject& tool) {
        press(tool, "Create New Waypoint");
        return *tool.waypoints.back();
    }
    // The tool saved, the scene closed and the tool made again from what was saved, the panel's
    // values from the save data alone.
    static CCameraRailObject* reopen() {
        // The order matters: the panel values are taken out of the state before it is added, and
        // the scene is closed first so that restored() cannot find the tool that was saved instead
        // of the one that was loaded.
        Element state = saveState();
        leaveOutThePanelValues(state, toolName);
        closeScene();
        addState(state);
        return restored();
    }
};

// Every panel value, carriage value and history away from what a new tool has.
void giveUnusualSettings(CCameraRailObject& tool) {
    // A value that equals a new tool's would pass the round trip even if it were never saved. A
    // field added here also belongs in settingsOf, which is what the tests compare; the speed unit
    // is text and is compared on its own.
    tool.waypointTimeDelayD = 1.5;
    tool.waypointSpeed = 12.5;
    tool.waypointFrameDelay = 4;
    tool.waypointTensionIn = 0.75;
    tool.waypointTensionOut = 1.25;
    tool.waypointAccelSoftner = 0.35;
    tool.waypointBrakeSoftner = 0.45;
    tool.waypointPercentage = 22;
    tool.waypointPositionPercentage = 33;
    tool.waypointStartPercentage = 44;
    tool.waypointGyroMode = true;
    tool.waypointYawMode = false;
    tool.waypointMaxAccel = 55;
    tool.waypointMaxRateOfChange = 3.5;
    tool.waypointRotRespFactor = 0.65;
    tool.useSimpleParameters = true;
    tool.bInputMode = true;
    // AbsentChild turns this back on, because a tree without the child gives 0 and the saved value
    // has to differ from that.
    tool.useCCurve = false;
    // No waypoints are made for this count. The reopened tool has to show 9 all the same, so the
    // number comes from its own child and not from the length of the waypoint list.
    tool.nrWaypoints = 9;
    tool.waypointStopModeOn = true;
    tool.waypointLookAtTarget = true;
    tool.waypointLookWhenBraking = true;
    tool.currentlySelectedSpeedUnit = "km/h";
    tool.hideHelpersDuringRecording = true;
    tool.helpersHidden = true;
    tool.curveInformation.closed = false;
    tool.curveInformation.endStraight = false;
    CCameraRailObject::CCarriageNode& carriage = tool.carriage;
    carriage.directionForward = false;
    carriage.stopTime = 2.25;
    carriage.inputResponseFactor = 0.3;
    carriage.maxSpeed = 17;
    carriage.loop = true;
    carriage.delay = -1;
    carriage.initialized = true;
    carriage.gravityStrength = 0.5;
    carriage.bankingFactor = 0.125;
    carriage.speedMult = 2;
    // The histories get their key at 0.04, the time at which settingsOf samples them. With another
    // time here the comparison would no longer look at the value that was set.
    carriage.currentSpeed.set(0.04, 3);
    carriage.dCurrentCarriageSpeed_Avar.set(0.04, 2.5);
    carriage.onSplinePosition.set(0.04, 0.25);
    carriage.framesAtWaypoint.set(0.04, 6);
    carriage.stopped.set(0.04, true);
    // The rotation has length 1, since 0.6 * 0.6 + 0.8 * 0.8 = 0.36 + 0.64 = 1, so that it is a
    // valid rotation as it stands.
    carriage.qTransMem.set(0.04,
                           util::QTransform<double>(Vector3(1, 2, 3), util::Quat<double>(0, 0.6, 0, 0.8)));
    carriage.speedMem.set(0.04, 1.5);
}

// Flattens the settings into one list of numbers, flags as 0 or 1, so that a single exact
// comparison covers them and a failure shows the position of the value that differs. The order is
// free as long as both sides of a comparison come from here. The damaged-save test uses the same
// list to look for values that are not finite.
std::vector<double> settingsOf(const CCameraRailObject& tool) {
    const CCameraRailObject::CCarriageNode& carriage = tool.carriage;
    // One sample stands for the stored transform: of the position (1, 2, 3) the list takes y,
    // which is 2, and of the rotation its y as well. The layout tests further down compare the
    // history as a whole.
    const util::QTransform<double> memory = carriage.qTransMem(0.04);
    return {tool.waypointTimeDelayD,
            tool.waypointSpeed,
            tool.waypointFrameDelay,
            tool.waypointTensionIn,
            tool.waypointTensionOut,
            tool.waypointAccelSoftner,
            tool.waypointBrakeSoftner,
            tool.waypointPercentage,
            tool.waypointPositionPercentage,
            tool.waypointStartPercentage,
            double(tool.waypointGyroMode),
            double(tool.waypointYawMode),
            tool.waypointMaxAccel,
            tool.waypointMaxRateOfChange,
            tool.waypointRotRespFactor,
            double(tool.useSimpleParameters),
            double(tool.bInputMode),
            double(tool.useCCurve),
            double(tool.nrWaypoints),
            double(tool.waypointStopModeOn),
            double(tool.waypointLookAtTarget),
            double(tool.waypointLookWhenBraking),
            double(tool.hideHelpersDuringRecording),
            double(tool.helpersHidden),
            double(tool.curveInformation.closed),
            double(tool.curveInformation.endStraight),
            double(carriage.directionForward),
            carriage.stopTime,
            carriage.inputResponseFactor,
            carriage.maxSpeed,
            double(carriage.loop),
            carriage.delay,
            double(carriage.initialized),
            carriage.gravityStrength,
            carriage.bankingFactor,
            carriage.speedMult,
            carriage.currentSpeed(0.04),
            carriage.dCurrentCarriageSpeed_Avar(0.04),
            carriage.onSplinePosition(0.04),
            carriage.framesAtWaypoint(0.04),
            double(carriage.stopped(0.04)),
            memory.translation.y,
            memory.rotation.y,
            carriage.speedMem(0.04)};
}

// The numbers and flags of one waypoint for an exact comparison. The speed has to stay second,
// because the waypoint test reads it as parameters[2][1]. Names, node and target are not in the
// list and are checked beside it.
std::vector<double> parametersOf(const Waypoint& waypoint) {
    return {waypoint.onSplinePosition,
            waypoint.speed,
            double(waypoint.stopModeOn),
            double(waypoint.lookAtTarget),
            double(waypoint.lookWhenBraking),
            waypoint.accelSoftner,
            waypoint.frameDelay,
            waypoint.initTime,
            waypoint.brakePercentage,
            waypoint.brakeSoftner,
            waypoint.tension_in,
            waypoint.tension_out,
            double(waypoint.currentIndex),
            waypoint.rotRespFactor,
            waypoint.maxRateOfChange,
            waypoint.maxAccel,
            double(waypoint.gyroMode),
            double(waypoint.yawMode)};
}

// The index makes the waypoints differ, so that two of them swapped on load would show. Index 0, 1
// and 2 give positions 0.1, 0.3 and 0.5 and speeds 4, 5 and 6, while the stop flag is set on 1,
// the target flag on 2 and the braking flag on 0.
void giveUnusualParameters(Waypoint& waypoint, int index) {
    const double offset = index;
    waypoint.onSplinePosition = 0.1 + 0.2 * offset;
    waypoint.speed = 4 + offset;
    waypoint.stopModeOn = index == 1;
    waypoint.lookAtTarget = index == 2;
    waypoint.lookWhenBraking = index == 0;
    waypoint.accelSoftner = 0.2 + offset / 10;
    waypoint.frameDelay = offset;
    waypoint.brakePercentage = 30 + offset;
    waypoint.brakeSoftner = 0.6 - offset / 10;
    waypoint.tension_in = 0.5 + offset;
    waypoint.tension_out = 1.5 + offset;
    waypoint.rotRespFactor = 0.05 * (offset + 1);
    waypoint.maxRateOfChange = 1 + offset;
    waypoint.maxAccel = 80 - offset;
    waypoint.gyroMode = index != 1;
    waypoint.yawMode = index == 1;
}

// The child no longer answers to its name.
void removeChild(DataChunk& chunk, const std::string& name) {
    // Renaming keeps the child and its payload in the tree, so the load meets a chunk of an
    // unknown name as well as the absence of the known one. The child has to exist under the given
    // name beforehand.
    chunk[name].name = "gone";
}

// Looks one level deep and keeps order and duplicates, so a comparison with a fixed list also
// catches a child written twice or in another place. Nested chunks need a call of their own.
std::vector<std::string> childNames(const DataChunk& chunk) {
    std::vector<std::string> names;
    for (const DataChunk& child : chunk.children) {
        names.push_back(child.name);
    }
    return names;
}

using Tool = CCameraRailObject;
using Child = TreeChild<Tool>;
using Keys = std::vector<std::pair<double, double>>;

// Binds the tool type, so that a row of the layout needs just the child's name, the way to the
// member and two values. The two values have to differ, or a row could not tell a loaded member
// from an untouched one. The accessors take auto& and return auto&, so one lambda reaches the
// member itself in a const tool and in one that can be changed.
template <typename Value, typename At> Child setting(const std::string& name, At at, Value value, Value other) {
    return member<Tool>(name, at, value, other);
}

// One waypoint's chunk: the names of its nodes as the scene holds them, then its values, each its
// own and told apart by the waypoint's place.
Child waypointChild(std::size_t place, const Waypoint& saved) {
    // Looks the waypoint up by its place in whichever tool it is handed. Holding on to the
    // Waypoint given here would be wrong after a reopen, because the loaded tool has waypoint
    // objects of its own.
    auto at = [place](auto& tool) -> auto& { return *tool.waypoints[place]; };
    const double offset = static_cast<double>(place);
    // The second value is always half a unit away from the first, so the pair differs for every
    // field: a speed of 4.25 is paired with 4.75.
    auto number = [at](const char* name, double Waypoint::*field, double value) {
        return member<Tool>(name, [at, field](auto& tool) -> auto& { return at(tool).*field; }, value, value + 0.5);
    };
    // For a flag the second value can only be the opposite one.
    auto flag = [at](const char* name, bool Waypoint::*field, bool value) {
        return member<Tool>(name, [at, field](auto& tool) -> auto& { return at(tool).*field; }, value, !value);
    };
    // The node names are copied into strings while the nodes are alive. The checks below run on a
    // reopened scene and compare names, since the node pointers of this scene mean nothing there.
    const std::string marker = SaveTreeScene::sceneNodeOf(saved.node).getNodeName();
    const std::string target = SaveTreeScene::sceneNodeOf(saved.target).getNodeName();
    // Names and the index use fixed children because they cannot be invented: a node name has to
    // lead to a node of the scene, and the index has to match the place in the list. The numbers
    // are free and follow the place, for example positions 0.125, 0.375 and 0.625 and top
    // accelerations 80.5, 79.5 and 78.5 for places 0, 1 and 2.
    return record<Tool>(
        "", {fixed<Tool>("name", nameBytes(marker),
                         [at, marker](const Tool& tool, const std::string& path) {
                             // The check follows the loaded pointer to its node and asks for its
                             // name, so it shows that the saved name was bound to a node again and
                             // not just read. An unbound node would have no name to give.
                             EXPECT_EQ(SaveTreeScene::sceneNodeOf(at(tool).node).getNodeName(), marker) << path;
                         }),
             fixed<Tool>("target", nameBytes(target),
                         [at, target](const Tool& tool, const std::string& path) {
                             EXPECT_EQ(SaveTreeScene::sceneNodeOf(at(tool).target).getNodeName(), target) << path;
                         }),
             fixed<Tool>("baseName", nameBytes(saved.name),
                         [at, name = saved.name](const Tool& tool, const std::string& path) {
                             EXPECT_EQ(at(tool).name, name) << path;
                         }),
             number("onSplinePosition", &Waypoint::onSplinePosition, 0.125 + 0.25 * offset),
             number("speed", &Waypoint::speed, 4.25 + offset),
             flag("stopModeOn", &Waypoint::stopModeOn, place == 1),
             flag("lookAtTarget", &Waypoint::lookAtTarget, place == 2),
             flag("lookWhenBraking", &Waypoint::lookWhenBraking, place == 0),
             number("accelSoftner", &Waypoint::accelSoftner, 0.21 + offset / 10),
             number("frameDelay", &Waypoint::frameDelay, 7 + offset),
             number("initTime", &Waypoint::initTime, 0.04 * (offset + 1)),
             number("brakePercentage", &Waypoint::brakePercentage, 31 + offset),
             number("brakeSoftner", &Waypoint::brakeSoftner, 0.61 - offset / 10),
             number("tension_in", &Waypoint::tension_in, 0.55 + offset),
             number("tension_out", &Waypoint::tension_out, 1.65 + offset),
             fixed<Tool>("currentIndex", int32Bytes(static_cast<std::int32_t>(place)),
                         [at, place](const Tool& tool, const std::string& path) {
                             // The index is laid out as a 32-bit number and has to come back equal
                             // to the waypoint's place, so waypoint 2 of the list reads 2.
                             EXPECT_EQ(at(tool).currentIndex, static_cast<int>(place)) << path;
                         }),
             number("rotRespFactor", &Waypoint::rotRespFactor, 0.05 * (offset + 1)),
             number("maxRateOfChange", &Waypoint::maxRateOfChange, 1.75 + offset),
             number("maxAccel", &Waypoint::maxAccel, 80.5 - offset),
             flag("gyroMode", &Waypoint::gyroMode, place != 1),
             flag("yawMode", &Waypoint::yawMode, place == 1)});
}

// A scene saved during a take reopens with editing free.
Child reopensNotRecording(Child child) {
    // Replaces just the expectation. The child keeps its value true in the laid-out tree, so the
    // load does meet a running take and has to drop it.
    child.expect = [](const Tool& t, bool, const std::string& path) { EXPECT_FALSE(t.bIsRecording) << path; };
    return child;
}

// A loaded curve is fitted through the waypoints again; without two of them it is not built.
Child builtOnlyThroughWaypoints(Child child, bool withoutWaypoints) {
    // With waypoints the member's own check stays and the saved true has to come back. Without
    // them the tree still says true, but the expectation turns to false, as there is nothing to
    // fit the curve through.
    if (withoutWaypoints) {
        child.expect = [](const Tool& t, bool, const std::string& path) {
            EXPECT_FALSE(t.curveInformation.curveInitialized) << path;
        };
    }
    return child;
}

// The tree as the save-data description lays it out, every value its own and inside the panel's
// ranges. With waypoints the panel shows the selected one after a load, so that the root's panel
// values are then laid out but not checked.
SaveTreeLayout<Tool> splineLayout(const Tool& tool) {
    // Decided from the tool as it stands, so the waypoints have to be added before the layout is
    // built.
    const bool panelChecked = tool.waypoints.empty();
    auto panel = [panelChecked](Child child) {
        if (!panelChecked) {
            // An empty function stands for no check. The value itself remains in the tree, so
            // names, order and sizes stay the same for both kinds of tool.
            child.expect = {};
        }
        return child;
    };
    std::vector<Child> waypoints;
    for (std::size_t place = 0; place < tool.waypoints.size(); ++place) {
        // The chunks follow the order of the tool's list. Each takes its names from the live
        // waypoint, while its numbers come from the place alone.
        waypoints.push_back(waypointChild(place, *tool.waypoints[place]));
    }
    // Two transforms that share neither position nor rotation, both with a rotation of length 1.
    // They are also keyed at different times, 0.04 and 0.08, so a history left over from the other
    // set would show in its key as well as its value.
    const util::QTransform<double> memory(Vector3(1, 2, 3), util::Quat<double>(0, 0.6, 0, 0.8));
    const util::QTransform<double> otherMemory(Vector3(-3, 0.5, 2), util::Quat<double>(0.8, 0, 0.6, 0));
    // The name has to fit the tool: the waypoint added last is the selected one, and with no
    // waypoints the tool holds this text in place of a name. A name without a waypoint behind it
    // could not be expected back.
    const std::string selected = panelChecked ? "No Waypoint selected." : tool.waypoints.back()->name;
    // The rows stand in the order in which the tool writes its children, and the save test depends
    // on it, so a new child goes where the writer puts it and not at the end. The histories come
    // in two sets that mostly differ in length too: the speed has keys at 0 and 0.04 with 3.25 and
    // 3.5 in one, and a single key with 1.25 in the other.
    return SaveTreeLayout<Tool>(
        "CameraRailplugin20203",
        {panel(setting("waypointTimeDelayD", [](auto& t) -> auto& { return t.waypointTimeDelayD; }, 1.5, 1.75)),
         panel(setting("waypointSpeed", [](auto& t) -> auto& { return t.waypointSpeed; }, 12.5, 13.5)),
         panel(setting("waypointFrameDelay", [](auto& t) -> auto& { return t.waypointFrameDelay; }, 4.0, 5.0)),
         panel(setting("waypointTensionIn", [](auto& t) -> auto& { return t.waypointTensionIn; }, 0.75, 0.8)),
         panel(setting("waypointTensionOut", [](auto& t) -> auto& { return t.waypointTensionOut; }, 1.25, 1.3)),
         panel(setting("waypointAccelSoftner", [](auto& t) -> auto& { return t.waypointAccelSoftner; }, 0.35, 0.4)),
         panel(setting("waypointBrakeSoftner", [](auto& t) -> auto& { return t.waypointBrakeSoftner; }, 0.45, 0.55)),
         panel(setting("waypointPercentage", [](auto& t) -> auto& { return t.waypointPercentage; }, 22.0, 23.0)),
         panel(setting("waypointPositionPercentage",
                       [](auto& t) -> auto& { return t.waypointPositionPercentage; }, 33.0, 34.0)),
         panel(setting("waypointStartPercentage", [](auto& t) -> auto& { return t.waypointStartPercentage; }, 44.0,
                       45.0)),
         panel(setting("waypointGyroMode", [](auto& t) -> auto& { return t.waypointGyroMode; }, true, false)),
         panel(setting("waypointYawMode", [](auto& t) -> auto& { return t.waypointYawMode; }, true, false)),
         panel(setting("waypointMaxAccel", [](auto& t) -> auto& { return t.waypointMaxAccel; }, 55.0, 56.0)),
         panel(setting("waypointMaxRateOfChange", [](auto& t) -> auto& { return t.waypointMaxRateOfChange; }, 3.5,
                       3.25)),
         panel(setting("waypointRotRespFactor", [](auto& t) -> auto& { return t.waypointRotRespFactor; }, 0.65, 0.7)),
         setting("useSimpleParameters", [](auto& t) -> auto& { return t.useSimpleParameters; }, true, false),
         setting("bInputMode", [](auto& t) -> auto& { return t.bInputMode; }, true, false),
         setting("useCCurve", [](auto& t) -> auto& { return t.useCCurve; }, true, false),
         setting("nrWaypoints", [](auto& t) -> auto& { return t.nrWaypoints; }, 9, 11),
         panel(setting("waypointStopModeOn", [](auto& t) -> auto& { return t.waypointStopModeOn; }, true, false)),
         panel(setting("waypointLookAtTarget", [](auto& t) -> auto& { return t.waypointLookAtTarget; }, true, false)),
         panel(setting("waypointLookWhenBraking", [](auto& t) -> auto& { return t.waypointLookWhenBraking; }, true,
                       false)),
         fixed<Tool>("selectedWaypointName", nameBytes(selected),
                     [selected](const Tool& t, const std::string& path) {
                         // The plain text is compared here for both kinds of tool, since it stays
                         // in force even where the panel rows around it are not checked.
                         EXPECT_EQ(t.selectedWaypointName, selected) << path;
                     }),
         setting<std::string>("currentlySelectedSpeedUnit",
                              [](auto& t) -> auto& { return t.currentlySelectedSpeedUnit; }, "km/h", "mph"),
         reopensNotRecording(setting("bIsRecording", [](auto& t) -> auto& { return t.bIsRecording; }, true, false)),
         flagRecord<Tool>("sDataChunkSaveStruct", {&Tool::hideHelpersDuringRecording, &Tool::helpersHidden},
                          {false, true}, {true, true}),
         record<Tool>(
             "carriage",
             {setting("directionForward", [](auto& t) -> auto& { return t.carriage.directionForward; }, false, true),
              setting("stopTime", [](auto& t) -> auto& { return t.carriage.stopTime; }, 2.25, 2.5),
              setting("inputResponseFactor", [](auto& t) -> auto& { return t.carriage.inputResponseFactor; }, 0.3,
                      0.2),
              setting("maxSpeed", [](auto& t) -> auto& { return t.carriage.maxSpeed; }, 17.0, 18.0),
              setting("loop", [](auto& t) -> auto& { return t.carriage.loop; }, true, false),
              setting("delay", [](auto& t) -> auto& { return t.carriage.delay; }, 6.5, -1.0),
              setting("initialized", [](auto& t) -> auto& { return t.carriage.initialized; }, true, false),
              setting("gravityStrength", [](auto& t) -> auto& { return t.carriage.gravityStrength; }, 0.5, 0.55),
              setting("bankingFactor", [](auto& t) -> auto& { return t.carriage.bankingFactor; }, 0.125, 0.15),
              setting("speedMult", [](auto& t) -> auto& { return t.carriage.speedMult; }, 2.0, 3.0),
              track<Tool>("currentSpeed", [](auto& t) -> auto& { return t.carriage.currentSpeed; },
                          Keys{{0, 3.25}, {0.04, 3.5}}, Keys{{0, 1.25}}),
              track<Tool>("dCurrentCarriageSpeed_Avar",
                          [](auto& t) -> auto& { return t.carriage.dCurrentCarriageSpeed_Avar; },
                          Keys{{0, 2.75}, {0.04, 2.5}}, Keys{{0, 0.75}}),
              track<Tool>("onSplinePosition", [](auto& t) -> auto& { return t.carriage.onSplinePosition; },
                          Keys{{0, 0.125}, {0.04, 0.375}}, Keys{{0, 0.625}}),
              track<Tool>("framesAtWaypoint", [](auto& t) -> auto& { return t.carriage.framesAtWaypoint; },
                          Keys{{0, 5}, {0.04, 6}}, Keys{{0, 8}}),
              track<Tool>("stopped", [](auto& t) -> auto& { return t.carriage.stopped; },
                          std::vector<std::pair<double, bool>>{{0, false}, {0.04, true}},
                          std::vector<std::pair<double, bool>>{{0, true}}),
              track<Tool>("qTransMem", [](auto& t) -> auto& { return t.carriage.qTransMem; },
                          std::vector<std::pair<double, util::QTransform<double>>>{{0.04, memory}},
                          std::vector<std::pair<double, util::QTransform<double>>>{{0.08, otherMemory}}),
              track<Tool>("speedMem", [](auto& t) -> auto& { return t.carriage.speedMem; },
                          Keys{{0, 1.5}, {0.04, 1.75}}, Keys{{0, 4.5}})}),
         record<Tool>("waypoints", std::move(waypoints)),
         record<Tool>(
             "ccurvedata",
             {fixed<Tool>("name", nameBytes("NoName"),
                          [](const Tool& t, const std::string& path) {
                              // "NoName" is what the tree holds where there is no node, so the
                              // curve's pointer has to be null after the load.
                              EXPECT_EQ(t.curveInformation.node, nullptr) << path;
                          }),
              builtOnlyThroughWaypoints(
                  setting("initialized", [](auto& t) -> auto& { return t.curveInformation.curveInitialized; }, true,
                          false),
                  panelChecked),
              setting("closedcurve", [](auto& t) -> auto& { return t.curveInformation.closed; }, false, true),
              setting("straightcurve", [](auto& t) -> auto& { return t.curveInformation.endStraight; }, false,
                      true)})});
}

// The parameter is the number of waypoints the tool has when its layout is made.
class SplineSaveTree : public SplineToolSaveTest, public testing::WithParamInterface<int> {
protected:
    // Both tests need the waypoints in place before they call splineLayout, which reads their
    // number, their names and the names of their nodes from this tool. Adding one afterwards would
    // leave the layout a chunk short.
    CCameraRailObject& controllerWithItsWaypoints() {
        CCameraRailObject& tool = createController();
        for (int index = 0; index < GetParam(); ++index) {
            addWaypoint(tool);
        }
        return tool;
    }
};

// Every child laid out from the description, each with its own value, comes back into its own
// member of the reopened tool.
TEST_P(SplineSaveTree, ATreeLaidOutChildByChildLoadsEveryMemberFromItsOwnChild) {
    CCameraRailObject& tool = controllerWithItsWaypoints();
    expectTheLayoutLoads(splineLayout(tool), toolName);
}

// A tool whose every saved member holds its own value saves the tree child by child in the
// description's names and order.
TEST_P(SplineSaveTree, EveryMemberIsSavedIntoItsOwnChild) {
    CCameraRailObject& tool = controllerWithItsWaypoints();
    SaveTreeLayout<Tool> layout = splineLayout(tool);
    expectTheLayoutIsSaved(layout, tool);
}

// The two counts cover the two branches of the layout. With 0 the panel's rows are checked and the
// curve stays unbuilt. With 3 the waypoint chunks are checked, and three is enough for each of the
// place-dependent flags to be on for one waypoint: braking for 0, stop for 1, target for 2.
INSTANTIATE_TEST_SUITE_P(Waypoints, SplineSaveTree, testing::Values(0, 3),
                         [](const testing::TestParamInfo<int>& info) {
                             // The test framework takes letters, digits and underscores in these
                             // names, so the count is spelled out as words.
                             return info.param == 0 ? std::string("WithoutWaypoints") : std::string("WithThree");
                         });

// Pins the format of a tool without waypoints by total size, names and order. A change to any of
// them fails here first and means that the trees written from then on differ from those saved
// before.
TEST_F(SplineToolSaveTest, ANewToolSavesItsTreeOf1850BytesAndTheSameAfterAReload) {
    createController();
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, toolName);
    // Asserted before the parse, so that a changed size is reported as such and not as a list of
    // odd names.
    ASSERT_EQ(bytes.size(), 1850u);
    DataChunk root;
    // The parse returns the place where it stopped. Only when that is the end of the buffer has
    // the tree used all the bytes, with nothing left behind it.
    ASSERT_EQ(root.parse(bytes.data(), bytes.size()), bytes.data() + bytes.size());
    EXPECT_EQ(root.name, "CameraRailplugin20203");
    // This list covers the root's own children. The carriage and the curve are listed separately
    // below, because childNames does not go into nested chunks.
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"waypointTimeDelayD",
                                                          "waypointSpeed",
                                                          "waypointFrameDelay",
                                                          "waypointTensionIn",
                                                          "waypointTensionOut",
                                                          "waypointAccelSoftner",
                                                          "waypointBrakeSoftner",
                                                          "waypointPercentage",
                                                          "waypointPositionPercentage",
                                                          "waypointStartPercentage",
                                                          "waypointGyroMode",
                                                          "waypointYawMode",
                                                          "waypointMaxAccel",
                                                          "waypointMaxRateOfChange",
                                                          "waypointRotRespFactor",
                                                          "useSimpleParameters",
                                                          "bInputMode",
                                                          "useCCurve",
                                                          "nrWaypoints",
                                                          "waypointStopModeOn",
                                                          "waypointLookAtTarget",
                                                          "waypointLookWhenBraking",
                                                          "selectedWaypointName",
                                                          "currentlySelectedSpeedUnit",
                                                          "bIsRecording",
                                                          "sDataChunkSaveStruct",
                                                          "carriage",
                                                          "waypoints",
                                                          "ccurvedata"}));
    EXPECT_EQ(
        childNames(root["carriage"]),
        (std::vector<std::string>{"directionForward", "stopTime", "inputResponseFactor", "maxSpeed", "loop",
                                  "delay", "initialized", "gravityStrength", "bankingFactor", "speedMult",
                                  "currentSpeed", "dCurrentCarriageSpeed_Avar", "onSplinePosition",
                                  "framesAtWaypoint", "stopped", "qTransMem", "speedMem"}));
    EXPECT_EQ(childNames(root["ccurvedata"]),
              (std::vector<std::string>{"name", "initialized", "closedcurve", "straightcurve"}));

    // The reopen makes its own save and removes the panel values from it, so the second save below
    // can be equal only if the tree alone carried them over.
    ASSERT_NE(reopen(), nullptr);
    Element again = saveState();
    // Comparing bytes catches what a comparison of members cannot, such as a child written in
    // another order or a number that changed in its last digit.
    EXPECT_EQ(saveDataOf(again, toolName), bytes);
}

TEST_F(SplineToolSaveTest, AReopenedSceneRestoresThePanelAndTheCarriage) {
    CCameraRailObject& tool = createController();
    giveUnusualSettings(tool);
    // Copied out now, because the reopen closes the scene and the reference to the tool ends with
    // it.
    const std::vector<double> settings = settingsOf(tool);

    CCameraRailObject* loaded = reopen();

    ASSERT_NE(loaded, nullptr);
    // Exact equality is right even for values like 0.35: the numbers are stored as the raw bytes
    // of a double, so no digit is lost on the way.
    EXPECT_EQ(settingsOf(*loaded), settings);
    EXPECT_EQ(loaded->currentlySelectedSpeedUnit, "km/h");
    // Compares the pointer and not just a name: the carriage has to ride the helper node that
    // belongs to the reopened tool.
    EXPECT_EQ(loaded->carriage.node, &helperOf(*loaded, "CarriageNode"));
    // These two helpers also have to be left out of the animation again, a mark that is not among
    // the settings compared above.
    for (const char* helper : {"ReferenceFrame", "DownDirection"}) {
        EXPECT_TRUE(helperOf(*loaded, helper).skipsAnimation) << helper;
    }
}

// The waypoints come back in their order with their nodes bound again and left out of the
// animation again; the waypoint selected when saving, the last one added, is selected again.
TEST_F(SplineToolSaveTest, AReopenedSceneRestoresTheWaypoints) {
    CCameraRailObject& tool = createController();
    for (int index = 0; index < 3; ++index) {
        // The parameters are written to the waypoint after the button has made it, past the panel.
        // The panel therefore does not hold them at this point, which gives the last check of this
        // test its meaning.
        giveUnusualParameters(addWaypoint(tool), index);
    }
    std::vector<std::vector<double>> parameters;
    std::vector<std::string> markers;
    for (const Waypoint* waypoint : tool.waypoints) {
        parameters.push_back(parametersOf(*waypoint));
        markers.push_back(sceneNodeOf(waypoint->node).getNodeName());
    }
    // A precondition of the checks on the selection below: the waypoint added last is the selected
    // one at the time of saving.
    ASSERT_EQ(tool.comboWaypointName, "Waypoint03");

    CCameraRailObject* loaded = reopen();

    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->waypoints.size(), 3u);
    for (std::size_t index = 0; index < 3; ++index) {
        // The place in the list is the identity of a waypoint here. If the load changed the order,
        // the parameters and the marker names of two places would no longer fit.
        const Waypoint& waypoint = *loaded->waypoints[index];
        SCOPED_TRACE(waypoint.name);
        EXPECT_EQ(parametersOf(waypoint), parameters[index]);
        EXPECT_EQ(sceneNodeOf(waypoint.node).getNodeName(), markers[index]);
        EXPECT_TRUE(sceneNodeOf(waypoint.node).skipsAnimation);
        ASSERT_NE(waypoint.target, nullptr);
        // The target has to hang below the node of its own waypoint, not below that of a neighbour
        // or at the top of the scene.
        EXPECT_EQ(sceneNodeOf(waypoint.target).getParent(), &sceneNodeOf(waypoint.node));
        EXPECT_TRUE(sceneNodeOf(waypoint.target).skipsAnimation);
    }
    EXPECT_EQ(loaded->waypointNames, (std::vector<std::string>{"Waypoint01", "Waypoint02", "Waypoint03"}));
    EXPECT_EQ(loaded->comboWaypointName, "Waypoint03");
    // The third waypoint was given the speed 4 + 2 = 6 directly, so the panel can show 6 only by
    // taking it from the waypoint that is selected again after the load.
    EXPECT_EQ(loaded->waypointSpeed, parameters[2][1]) << "the panel shows the selected waypoint";
}

// A waypoint saved without a node gets new ones, left out of the animation, at the reference
// frame when the carriage rides no host spline.
TEST_F(SplineToolSaveTest, AWaypointSavedWithoutANodeGetsNewOnes) {
    CCameraRailObject& tool = createController();
    // The position is the one thing this test leaves intact in the chunk. Finding 0.5 again at the
    // end shows that the rest of a waypoint is still read when its nodes are not there.
    addWaypoint(tool).onSplinePosition = 0.5;
    Element state = saveState();
    // The helper takes the saved bytes, lets the lambda change the tree and gives back bytes,
    // which replace the tool's data in the state. The nodes saved in the scene beside it are not
    // touched.
    setSaveData(state, toolName, editedSaveData(saveDataOf(state, toolName), [](DataChunk& root) {
                    DataChunk& waypoint = root["waypoints"].children.at(0);
                    static constexpr char noName[] = "NoName";
                    // The payload includes the closing zero, since sizeof counts it: six letters
                    // and one zero make 7 bytes. A text without its end would be refused, as the
                    // refusal cases show for the speed unit.
                    waypoint["name"].payload.assign(noName, noName + sizeof noName);
                    // The two node entries are made void in different ways, one by the text that
                    // stands for no node and one by not being there at all. New nodes have to come
                    // out of both.
                    removeChild(waypoint, "target");
                    waypoint["baseName"].payload.assign(noName, noName + sizeof noName);
                }));
    closeScene();

    addState(state);

    CCameraRailObject* loaded = restored();
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->waypoints.size(), 1u);
    const Waypoint& made = *loaded->waypoints[0];
    ASSERT_NE(made.node, nullptr);
    // The marker has to be a node of its own. Picking up the node with the usual name would mean
    // that the entry in the tree was passed over.
    EXPECT_NE(&sceneNodeOf(made.node), sceneNode(toolName + "_Waypoint01"));
    EXPECT_TRUE(sceneNodeOf(made.node).skipsAnimation);
    // Nothing in this test moves the tool, so its reference frame stands at the origin. The
    // position is asked at the waypoint's own time because a node's transform depends on the time.
    EXPECT_EQ(sceneNodeOf(made.node).getWorldTransform(made.initTime).getTranslation(), Vector3());
    ASSERT_NE(made.target, nullptr);
    EXPECT_TRUE(sceneNodeOf(made.target).skipsAnimation);
    EXPECT_EQ(made.onSplinePosition, 0.5);
}

// One tree of an older writer: edit turns a freshly saved tree into it, check looks at the tool
// loaded from it. The name becomes part of the test's name.
struct LoadCase {
    std::string name;
    std::function<void(DataChunk&)> edit;
    std::function<void(CCameraRailObject&)> check;
};

// The test framework finds this by argument lookup and uses it to print the parameter. Without it,
// a failure would show the bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

// Leaves a payload of exactly 8 bytes whatever was there before, so it also turns a child that
// held a flag or text into one with a number. It is used for valid values and for the one that is
// no number.
void putNumber(DataChunk& chunk, double value) {
    chunk.payload.resize(sizeof value);
    std::memcpy(chunk.payload.data(), &value, sizeof value);
}

// For keys that a current tree does not have: putNumber changes a child that is there, this makes
// one to be appended to a chunk.
DataChunk numberChunk(const std::string& name, double value) {
    return DataChunk(name, &value, sizeof value);
}

// Older writers: the version ladder, the keys they wrote that no field stands for any more, and a
// tree saved while a take ran.
class OlderSaveData : public SplineToolSaveTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(OlderSaveData, LoadsWhatItHolds) {
    CCameraRailObject& tool = createController();
    // The cases that expect "m/s" need another unit in the tree. Otherwise a load that wrongly
    // read the unit would pass as well.
    tool.currentlySelectedSpeedUnit = "km/h";
    Element state = saveState();
    setSaveData(state, toolName, editedSaveData(saveDataOf(state, toolName), GetParam().edit));
    // Comes after the edit and before the state is added, so that a panel value kept elsewhere in
    // the state cannot stand in for one the edited tree should supply.
    leaveOutThePanelValues(state, toolName);
    closeScene();

    addState(state);

    CCameraRailObject* loaded = restored();
    ASSERT_NE(loaded, nullptr);
    GetParam().check(*loaded);
}

// Two things decide how an old tree is read, and the cases keep them apart: the number at the end
// of the root's name, and which children are present. Cases that change the root's name go by the
// first, the others keep the current number and go by the second.
INSTANTIATE_TEST_SUITE_P(
    SplineToolSaveTest, OlderSaveData,
    testing::Values(LoadCase{"Version8102ReadsTheStopSoftnerAsAcceleration",
                             [](DataChunk& root) {
                                 root.name = "CameraRailplugin8102";
                                 // A decoy. The child is present with 0.9, so the test fails if
                                 // version 8102 is read like a later one.
                                 putNumber(root["waypointAccelSoftner"], 0.9);
                                 root << numberChunk("waypointStopSoftner", 0.3);
                             },
                             [](CCameraRailObject& loaded) {
                                 // The value comes from the stop softner turned round, 1 - 0.3 =
                                 // 0.7, and not from the 0.9 beside it. It is a computed number,
                                 // so the comparison allows for rounding.
                                 EXPECT_DOUBLE_EQ(loaded.waypointAccelSoftner, 0.7);
                                 EXPECT_EQ(loaded.currentlySelectedSpeedUnit, "m/s");
                             }},
                    LoadCase{"WaypointOfTheOldestWritersTakesFallbacks",
                             [](DataChunk& root) {
                                 // A waypoint with a single child and no nodes, names or index.
                                 // The root keeps its current version, so the fallbacks below
                                 // follow from the absence of the children alone.
                                 DataChunk waypoint("", nullptr, 0);
                                 waypoint << numberChunk("stopSoftner", 0.3);
                                 root["waypoints"] << waypoint;
                             },
                             [](CCameraRailObject& loaded) {
                                 ASSERT_EQ(loaded.waypoints.size(), 1u);
                                 const Waypoint& waypoint = *loaded.waypoints[0];
                                 // The same turn as for the root's value: a stop softner of 0.3
                                 // gives 1 - 0.3 = 0.7, although the root's version is a current
                                 // one here.
                                 EXPECT_DOUBLE_EQ(waypoint.accelSoftner, 0.7);
                                 EXPECT_EQ(waypoint.brakePercentage, 50);
                                 EXPECT_EQ(waypoint.brakeSoftner, 0.5);
                                 // Waypoints are made before the root's panel values are read, so
                                 // this is what the panel of a newly made tool holds. AbsentChild
                                 // relies on the same order for its waypoint rows.
                                 EXPECT_EQ(waypoint.tension_out, 1.0)
                                     << "the panel's value before the tree's";
                                 ASSERT_NE(waypoint.node, nullptr);
                                 EXPECT_TRUE(static_cast<ScriptedNode*>(waypoint.node)->skipsAnimation);
                             }},
                    LoadCase{"Version8103ShowsMetresPerSecond",
                             [](DataChunk& root) {
                                 root.name = "CameraRailplugin8103";
                                 // The same decoy value as for 8102, but at 8103 the child itself
                                 // counts, so 0.9 comes back. Together the two cases mark the step
                                 // between the versions.
                                 putNumber(root["waypointAccelSoftner"], 0.9);
                             },
                             [](CCameraRailObject& loaded) {
                                 EXPECT_EQ(loaded.currentlySelectedSpeedUnit, "m/s");
                                 EXPECT_EQ(loaded.waypointAccelSoftner, 0.9);
                             }},
                    LoadCase{"NoSpeedUnitShowsMetresPerSecond",
                             [](DataChunk& root) { root["currentlySelectedSpeedUnit"].name = "unknown"; },
                             [](CCameraRailObject& loaded) {
                                 // The version is current, so the unit would be read if it were
                                 // there. The saved "km/h" lies in the tree under another name and
                                 // must not be picked up.
                                 EXPECT_EQ(loaded.currentlySelectedSpeedUnit, "m/s");
                             }},
                    LoadCase{"PrefixWithoutDigitsIsVersion0",
                             [](DataChunk& root) {
                                 // A bare prefix is accepted and counts as version 0, unlike a
                                 // root name shorter than the prefix, which is among the refused
                                 // cases.
                                 root.name = "CameraRailplugin";
                                 putNumber(root["waypointTensionIn"], 0.25);
                             },
                             [](CCameraRailObject& loaded) {
                                 EXPECT_TRUE(loaded.legacySave);
                                 // 0.25 is in the tree but belongs to a version that does not have
                                 // the child, so the value of a new tool stays. That differs from
                                 // a current tree without the child, for which AbsentChild expects
                                 // 2.0.
                                 EXPECT_EQ(loaded.waypointTensionIn, 1.0) << "not read below 8103";
                                 EXPECT_EQ(loaded.currentlySelectedSpeedUnit, "m/s");
                             }},
                    LoadCase{"DelayAsTextFromTheOldestWriters",
                             [](DataChunk& root) {
                                 // The rename has to come first, since the next step looks the
                                 // child up by its old-style name. It also takes the numeric child
                                 // away, so 2.5 can only come from the text.
                                 root["waypointTimeDelayD"].name = "waypointTimeDelay";
                                 static constexpr char text[] = "2.5";
                                 root["waypointTimeDelay"].payload.assign(text, text + sizeof text);
                             },
                             [](CCameraRailObject& loaded) { EXPECT_EQ(loaded.waypointTimeDelayD, 2.5); }},
                    LoadCase{"SavedDuringATakeEditsNormally",
                             [](DataChunk& root) { root["bIsRecording"].payload.at(0) = 1; },
                             [](CCameraRailObject& loaded) {
                                 // The flag was set in the tree by its first byte. Besides looking
                                 // at the member, the case makes a waypoint through the tool's own
                                 // event, which shows that editing really is possible.
                                 EXPECT_FALSE(loaded.bIsRecording);
                                 loaded.onEvent("Create New Waypoint");
                                 EXPECT_EQ(loaded.waypoints.size(), 1u);
                             }}),
    CaseName());

// A tree without one child: the value the save data description gives for it, or, where it keeps
// the value, a new tool's (for a waypoint, the value a new tool's panel has).
enum class Holder { Root, Carriage, Curve, Waypoint };

struct AbsentCase {
    // A holder prefix, an underscore and then the child's name. The test cuts at the first
    // underscore to learn which child to remove, so a prefix must not contain one, while a child's
    // name may.
    std::string name;
    Holder holder;
    // Reads the member from the tool that was saved, to make sure it differs, and from the loaded
    // one, to check it. For a waypoint it needs a tool that has one.
    std::function<double(const CCameraRailObject&)> value;
    // None where the value is kept.
    std::optional<double> fallback;
    // Read from the new tool when there is no fallback, so a case without a fallback has to supply
    // it. Calling an empty function would throw.
    std::function<double(const CCameraRailObject&)> kept = {};
};

void PrintTo(const AbsentCase& c, std::ostream* out) {
    *out << c.name;
}

// Finds the chunk that the child is removed from. A waypoint case needs a tool saved with a
// waypoint, or at(0) throws. The root breaks out to the last return, so the function returns a
// chunk on every path.
DataChunk& holderOf(DataChunk& root, Holder holder) {
    switch (holder) {
    case Holder::Carriage:
        return root["carriage"];
    case Holder::Curve:
        return root["ccurvedata"];
    case Holder::Waypoint:
        return root["waypoints"].children.at(0);
    case Holder::Root:
        break;
    }
    return root;
}

class AbsentChild : public SplineToolSaveTest, public testing::WithParamInterface<AbsentCase> {};

TEST_P(AbsentChild, GivesTheDescribedValue) {
    const AbsentCase& absent = GetParam();
    CCameraRailObject& tool = createController();
    // Taken while the tool is still new. After the next line the kept value would be the unusual
    // one, and the test would then expect what it has just removed from the tree.
    const double expected = absent.fallback ? *absent.fallback : absent.kept(tool);
    giveUnusualSettings(tool);
    // The unusual settings turn this off, which equals the 0 expected for a tree without the
    // child. It has to be on to be told apart.
    tool.useCCurve = true;
    if (absent.holder == Holder::Waypoint) {
        Waypoint& waypoint = addWaypoint(tool);
        giveUnusualParameters(waypoint, 2);
        // Overrides what index 2 gives, where the stop and braking flags are off. The flags now
        // stand opposite to what a waypoint takes from a new tool's panel, which the assertion
        // below checks for each case.
        waypoint.stopModeOn = waypoint.lookAtTarget = waypoint.lookWhenBraking = waypoint.gyroMode = true;
        waypoint.yawMode = false;
    }
    ASSERT_NE(absent.value(tool), expected) << "the saved value must differ from the one its absence gives";
    Element state = saveState();
    setSaveData(state, toolName, editedSaveData(saveDataOf(state, toolName), [&absent](DataChunk& root) {
                    // For "waypoint_tension_in" the first underscore is the one after the prefix,
                    // so the child is "tension_in". Cutting at the last one would leave "in" and
                    // find nothing.
                    removeChild(holderOf(root, absent.holder), absent.name.substr(absent.name.find('_') + 1));
                }));
    leaveOutThePanelValues(state, toolName);
    closeScene();

    addState(state);

    CCameraRailObject* loaded = restored();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(absent.value(*loaded), expected);
}

// Turns a pointer to a member into a reader that gives a double, so flags, counts and numbers fit
// one table. Text has no such conversion, and the version cases below compare strings for that
// reason.
template <typename Value> std::function<double(const CCameraRailObject&)> valueOf(Value CCameraRailObject::*member) {
    return [member](const CCameraRailObject& tool) { return static_cast<double>(tool.*member); };
}

// The same reader for a member of the carriage. Histories are no plain members, so their rows
// bring a lambda that samples them at 0.04.
template <typename Value>
std::function<double(const CCameraRailObject&)> carriageValue(Value CCameraRailObject::CCarriageNode::*member) {
    return [member](const CCameraRailObject& tool) { return static_cast<double>(tool.carriage.*member); };
}

// The same reader for the curve's settings.
template <typename Value> std::function<double(const CCameraRailObject&)> curveValue(Value CCurveInformation::*member) {
    return [member](const CCameraRailObject& tool) { return static_cast<double>(tool.curveInformation.*member); };
}

// Reads the first waypoint and throws on a tool without one. It therefore cannot serve as the kept
// value, which is asked from a new tool.
template <typename Value> std::function<double(const CCameraRailObject&)> waypointValue(Value Waypoint::*member) {
    return [member](const CCameraRailObject& tool) { return static_cast<double>(tool.waypoints.at(0)->*member); };
}

// The reader is used twice: as the value to check, and as the kept value for a row whose fallback
// is std::nullopt. With a number as fallback the second use is never reached.
AbsentCase root(const std::string& child, std::function<double(const CCameraRailObject&)> value,
                std::optional<double> fallback) {
    return {"root_" + child, Holder::Root, value, fallback, value};
}

// Like root, but the child is taken out of the carriage's chunk.
AbsentCase inCarriage(const std::string& child, std::function<double(const CCameraRailObject&)> value,
                      std::optional<double> fallback) {
    return {"carriage_" + child, Holder::Carriage, value, fallback, value};
}

// Like root, but the child is taken out of the curve's chunk.
AbsentCase inCurve(const std::string& child, std::function<double(const CCameraRailObject&)> value,
                   std::optional<double> fallback) {
    return {"curve_" + child, Holder::Curve, value, fallback, value};
}

// A waypoint made from a chunk without the child takes the panel's value, which the load reads
// only after its waypoints.
AbsentCase inWaypoint(const std::string& child, std::function<double(const CCameraRailObject&)> value,
                      std::function<double(const CCameraRailObject&)> panel) {
    // The panel's reader is the kept value and is asked from the new tool. The unusual panel
    // settings in the tree must not reach the waypoint, which shows that they are read after it is
    // made.
    return {"waypoint_" + child, Holder::Waypoint, value, std::nullopt, panel};
}

// For children that have a value of their own when absent. A plain 0 picks this overload, because
// going from int to double ranks above a conversion to std::function. The kept reader stays empty
// and is not needed, as the fallback is always set.
AbsentCase inWaypoint(const std::string& child, std::function<double(const CCameraRailObject&)> value,
                      double fallback) {
    return {"waypoint_" + child, Holder::Waypoint, value, fallback};
}

using T = CCameraRailObject;
using Carriage = CCameraRailObject::CCarriageNode;

// A number is the value expected for a tree without the child, std::nullopt means that the new
// tool's value stays. The same word can differ by holder: without its softner the root gives 0 and
// a waypoint 0.1. Of the carriage's histories just two have a row, since a tree without its
// current speed, position, stop count or stop state is refused as a whole further down.
INSTANTIATE_TEST_SUITE_P(
    SplineToolSaveTest, AbsentChild,
    testing::Values(
        root("waypointTimeDelayD", valueOf(&T::waypointTimeDelayD), 0),
        root("waypointSpeed", valueOf(&T::waypointSpeed), 0),
        root("waypointFrameDelay", valueOf(&T::waypointFrameDelay), 0),
        root("waypointTensionIn", valueOf(&T::waypointTensionIn), 2.0),
        root("waypointTensionOut", valueOf(&T::waypointTensionOut), 2.0),
        root("waypointAccelSoftner", valueOf(&T::waypointAccelSoftner), 0),
        root("waypointBrakeSoftner", valueOf(&T::waypointBrakeSoftner), 0.9),
        root("waypointPercentage", valueOf(&T::waypointPercentage), 0),
        root("waypointPositionPercentage", valueOf(&T::waypointPositionPercentage), std::nullopt),
        root("waypointStartPercentage", valueOf(&T::waypointStartPercentage), std::nullopt),
        root("waypointGyroMode", valueOf(&T::waypointGyroMode), std::nullopt),
        root("waypointYawMode", valueOf(&T::waypointYawMode), std::nullopt),
        root("waypointMaxAccel", valueOf(&T::waypointMaxAccel), std::nullopt),
        root("waypointMaxRateOfChange", valueOf(&T::waypointMaxRateOfChange), std::nullopt),
        root("waypointRotRespFactor", valueOf(&T::waypointRotRespFactor), std::nullopt),
        root("useSimpleParameters", valueOf(&T::useSimpleParameters), 0),
        root("bInputMode", valueOf(&T::bInputMode), 0),
        root("useCCurve", valueOf(&T::useCCurve), 0),
        root("nrWaypoints", valueOf(&T::nrWaypoints), 0),
        root("waypointStopModeOn", valueOf(&T::waypointStopModeOn), 0),
        // Restored like the stop mode beside it.
        root("waypointLookAtTarget", valueOf(&T::waypointLookAtTarget), 0),
        root("waypointLookWhenBraking", valueOf(&T::waypointLookWhenBraking), 0),
        inCarriage("directionForward", carriageValue(&Carriage::directionForward), std::nullopt),
        inCarriage("stopTime", carriageValue(&Carriage::stopTime), std::nullopt),
        inCarriage("inputResponseFactor", carriageValue(&Carriage::inputResponseFactor), 0.5),
        inCarriage("maxSpeed", carriageValue(&Carriage::maxSpeed), std::nullopt),
        inCarriage("loop", carriageValue(&Carriage::loop), std::nullopt),
        inCarriage("delay", carriageValue(&Carriage::delay), std::nullopt),
        inCarriage("initialized", carriageValue(&Carriage::initialized), 0),
        inCarriage("gravityStrength", carriageValue(&Carriage::gravityStrength), std::nullopt),
        inCarriage("bankingFactor", carriageValue(&Carriage::bankingFactor), std::nullopt),
        inCarriage("speedMult", carriageValue(&Carriage::speedMult), std::nullopt),
        inCarriage("dCurrentCarriageSpeed_Avar",
                   [](const T& tool) { return tool.carriage.dCurrentCarriageSpeed_Avar(0.04); }, std::nullopt),
        inCarriage("speedMem", [](const T& tool) { return tool.carriage.speedMem(0.04); }, std::nullopt),
        inCurve("closedcurve", curveValue(&CCurveInformation::closed), std::nullopt),
        inCurve("straightcurve", curveValue(&CCurveInformation::endStraight), std::nullopt),
        inWaypoint("onSplinePosition", waypointValue(&Waypoint::onSplinePosition), 0),
        inWaypoint("speed", waypointValue(&Waypoint::speed), valueOf(&T::waypointSpeed)),
        inWaypoint("stopModeOn", waypointValue(&Waypoint::stopModeOn), valueOf(&T::waypointStopModeOn)),
        inWaypoint("lookAtTarget", waypointValue(&Waypoint::lookAtTarget), valueOf(&T::waypointLookAtTarget)),
        inWaypoint("lookWhenBraking", waypointValue(&Waypoint::lookWhenBraking),
                   valueOf(&T::waypointLookWhenBraking)),
        inWaypoint("accelSoftner", waypointValue(&Waypoint::accelSoftner), 0.1),
        inWaypoint("frameDelay", waypointValue(&Waypoint::frameDelay), valueOf(&T::waypointFrameDelay)),
        inWaypoint("brakePercentage", waypointValue(&Waypoint::brakePercentage), 50.0),
        inWaypoint("brakeSoftner", waypointValue(&Waypoint::brakeSoftner), 0.5),
        inWaypoint("tension_in", waypointValue(&Waypoint::tension_in), valueOf(&T::waypointTensionIn)),
        inWaypoint("tension_out", waypointValue(&Waypoint::tension_out), valueOf(&T::waypointTensionOut)),
        inWaypoint("rotRespFactor", waypointValue(&Waypoint::rotRespFactor), valueOf(&T::waypointRotRespFactor)),
        inWaypoint("maxRateOfChange", waypointValue(&Waypoint::maxRateOfChange),
                   valueOf(&T::waypointMaxRateOfChange)),
        inWaypoint("maxAccel", waypointValue(&Waypoint::maxAccel), valueOf(&T::waypointMaxAccel)),
        inWaypoint("gyroMode", waypointValue(&Waypoint::gyroMode), valueOf(&T::waypointGyroMode)),
        inWaypoint("yawMode", waypointValue(&Waypoint::yawMode), valueOf(&T::waypointYawMode))),
    CaseName());

// A child that a writer of a later version added: a tree of the version just below leaves the value
// a new tool has (and selects the first waypoint), one of the version where it begins reads it.
struct VersionedCase {
    // The child and the version joined by an underscore, so the two cases of a child get different
    // names.
    std::string name;
    // Written behind the prefix of the root's name. The rest of the tree stays that of a current
    // writer.
    int version;
    // Whether a load at this version takes the saved value or passes the child over.
    bool read;
    // How many waypoints to add before saving. It matters where the value shown is the selection,
    // which needs several to choose from.
    int waypoints;
    // Gives text and not a number, so that the unit and a waypoint's name can be compared in the
    // same way as the numeric settings.
    std::function<std::string(const CCameraRailObject&)> shown;
    // What a tree without the child shows, when not a new tool's value.
    std::optional<std::string> older;
};

void PrintTo(const VersionedCase& c, std::ostream* out) {
    *out << c.name;
}

// 17 significant digits are enough to keep any two different doubles apart. With the stream's
// usual 6, two close values could give the same text and a wrong value would pass.
std::string shown(double value) {
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

class VersionedChild : public SplineToolSaveTest, public testing::WithParamInterface<VersionedCase> {};

TEST_P(VersionedChild, IsReadFromTheVersionThatBeganIt) {
    const VersionedCase& versioned = GetParam();
    CCameraRailObject& tool = createController();
    // Taken before any setting changes, as this is what a version that passes the child over has
    // to show after the load.
    const std::string fresh = versioned.shown(tool);
    giveUnusualSettings(tool);
    for (int index = 0; index < versioned.waypoints; ++index) {
        addWaypoint(tool);
    }
    const std::string saved = versioned.shown(tool);
    ASSERT_NE(saved, fresh) << "the saved value must differ from a new tool's";
    Element state = saveState();
    setSaveData(state, toolName, editedSaveData(saveDataOf(state, toolName), [&versioned](DataChunk& root) {
                    // Only the version changes; the child stays in the tree with its value. A load
                    // that went by the presence of the child would read it even below the version
                    // where it begins, and the lower case of the pair would fail.
                    root.name = "CameraRailplugin" + std::to_string(versioned.version);
                }));
    leaveOutThePanelValues(state, toolName);
    closeScene();

    addState(state);

    CCameraRailObject* loaded = restored();
    ASSERT_NE(loaded, nullptr);
    // Three outcomes: the saved value from the version that has the child, the case's own older
    // value where it names one, and a new tool's value otherwise. With three waypoints the
    // selection is "Waypoint01" at 8103 and "Waypoint03" at 8104.
    EXPECT_EQ(versioned.shown(*loaded), versioned.read ? saved : versioned.older.value_or(fresh));
}

// The child's two cases: the last version without it and the first with it.
std::vector<VersionedCase> begunAbove(const std::string& child, int version,
                                      std::function<std::string(const CCameraRailObject&)> value,
                                      int waypoints = 0, std::optional<std::string> older = std::nullopt) {
    // The given version is the last one without the child. For waypointTensionIn and 8102 this
    // makes waypointTensionIn_8102, which is not read, and waypointTensionIn_8103, which is.
    return {{child + "_" + std::to_string(version), version, false, waypoints, value, older},
            {child + "_" + std::to_string(version + 1), version + 1, true, waypoints, value, older}};
}

// Like valueOf, but through shown, so it fits members that convert to a double. The unit and the
// selected name bring lambdas of their own.
template <typename Value>
std::function<std::string(const CCameraRailObject&)> shownOf(Value CCameraRailObject::*member) {
    return [member](const CCameraRailObject& tool) { return shown(tool.*member); };
}

// Builds the list in a function because each child adds a pair of cases. It runs before any
// fixture is set up, so it can hold readers but must not need a scene or a tool.
std::vector<VersionedCase> versionedChildren() {
    std::vector<VersionedCase> cases;
    const auto add = [&cases](std::vector<VersionedCase> two) { cases.insert(cases.end(), two.begin(), two.end()); };
    add(begunAbove("waypointTensionIn", 8102, shownOf(&T::waypointTensionIn)));
    add(begunAbove("waypointTensionOut", 8102, shownOf(&T::waypointTensionOut)));
    add(begunAbove("waypointAccelSoftner", 8102, shownOf(&T::waypointAccelSoftner)));
    add(begunAbove("waypointBrakeSoftner", 8102, shownOf(&T::waypointBrakeSoftner)));
    add(begunAbove("waypointPercentage", 8102, shownOf(&T::waypointPercentage)));
    add(begunAbove("waypointPositionPercentage", 8103, shownOf(&T::waypointPositionPercentage)));
    add(begunAbove("waypointStartPercentage", 8103, shownOf(&T::waypointStartPercentage)));
    add(begunAbove("currentlySelectedSpeedUnit", 8103,
                   [](const T& tool) { return tool.currentlySelectedSpeedUnit; }));
    // The saved selection is the last of three waypoints. Below the version that reads it the
    // first one is selected, which is no value of a new tool, so the case names it as its older
    // value.
    add(begunAbove("selectedWaypointName", 8103, [](const T& tool) { return tool.comboWaypointName; }, 3,
                   "Waypoint01"));
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SplineToolSaveTest, VersionedChild, testing::ValuesIn(versionedChildren()), CaseName());

// Needs no expectation of its own: whatever the damage, the outcome the test checks is the same.
struct RefusedCase {
    std::string name;
    std::function<void(DataChunk&)> edit;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

// The damaged tool is reported once by name and not restored; its nodes stay in the scene, and the
// other tool loads.
class RefusedSaveData : public SplineToolSaveTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedSaveData, IsReportedOnceAndLeavesTheNodesAndTheOtherTool) {
    CCameraRailObject& tool = createController();
    // Gives the waypoint cases a chunk to damage and adds the marker and its target to the nodes
    // that have to outlive the refusal.
    addWaypoint(tool);
    // The second tool's data stays as saved. It shows that the load goes on after a refused tool
    // instead of giving up the scene.
    createController();
    Element state = saveState();
    setSaveData(state, toolName, editedSaveData(saveDataOf(state, toolName), GetParam().edit));
    closeScene();

    // Collects what the user is told while the state is added, so the number of messages can be
    // checked as well as the text.
    const std::vector<std::string> seen = addStateTellingUser(state);

    // Stops the test here when nothing was reported, because the next line reads the first
    // message.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("\"" + toolName + "\" could not be read"), std::string::npos) << seen[0];
    EXPECT_EQ(restored(), nullptr);
    EXPECT_NE(find<CCameraRailObject>("Spline Speed-Controller_02"), nullptr);
    for (const char* node :
         {"_ReferenceFrame", "_DownDirection", "_CarriageNode", "_Waypoint01", "_Waypoint01_lookAtTarget"}) {
        ASSERT_NE(sceneNode(toolName + node), nullptr) << node;
        // The nodes are there but belong to nobody: the refused tool must not remain as their
        // owner.
        EXPECT_EQ(sceneNode(toolName + node)->getOwner(), nullptr) << node;
    }
}

// Kept at namespace scope so that the lambdas below can use it, and take its address, without a
// capture.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// The cases cover absent children, payloads of the wrong length, texts and histories that do not
// end properly, and values that are no number. The version 99999999999 is larger than the
// 2147483647 a 32-bit int can hold, and "CameraRail" has 10 characters where the prefix
// "CameraRailplugin" has 16. The speed of 4 bytes is half a double.
INSTANTIATE_TEST_SUITE_P(
    SplineToolSaveTest, RefusedSaveData,
    testing::Values(
        RefusedCase{"NoCarriage", [](DataChunk& root) { removeChild(root, "carriage"); }},
        RefusedCase{"CarriageWithoutItsStopState",
                    [](DataChunk& root) { removeChild(root["carriage"], "stopped"); }},
        RefusedCase{"CarriageWithoutItsPosition",
                    [](DataChunk& root) { removeChild(root["carriage"], "onSplinePosition"); }},
        RefusedCase{"CarriageWithoutItsSpeed",
                    [](DataChunk& root) { removeChild(root["carriage"], "currentSpeed"); }},
        RefusedCase{"CarriageWithoutItsStopCount",
                    [](DataChunk& root) { removeChild(root["carriage"], "framesAtWaypoint"); }},
        RefusedCase{"RecordOf1Byte", [](DataChunk& root) { root["sDataChunkSaveStruct"].payload.resize(1); }},
        RefusedCase{"NoRecord", [](DataChunk& root) { removeChild(root, "sDataChunkSaveStruct"); }},
        RefusedCase{"VersionBeyondAnInt", [](DataChunk& root) { root.name = "CameraRailplugin99999999999"; }},
        RefusedCase{"RootNameTooShort", [](DataChunk& root) { root.name = "CameraRail"; }},
        RefusedCase{"CurveWithoutItsName", [](DataChunk& root) { removeChild(root["ccurvedata"], "name"); }},
        RefusedCase{"SpeedOf4Bytes", [](DataChunk& root) { root["waypointSpeed"].payload.resize(4); }},
        RefusedCase{"SpeedThatIsNoNumber",
                    [](DataChunk& root) { putNumber(root["waypointSpeed"], notANumber); }},
        RefusedCase{"WaypointPositionThatIsNoNumber",
                    [](DataChunk& root) {
                        // The test adds one waypoint before it saves, so the first entry exists.
                        DataChunk& waypoint = root["waypoints"].children.at(0);
                        putNumber(waypoint["onSplinePosition"], notANumber);
                    }},
        RefusedCase{"WaypointIndexOf2Bytes",
                    [](DataChunk& root) {
                        DataChunk& waypoint = root["waypoints"].children.at(0);
                        // The index is a 32-bit number, so 2 bytes are half of it. Reading it at
                        // full length would run past the payload.
                        waypoint["currentIndex"].payload.resize(2);
                    }},
        RefusedCase{"SpeedUnitWithoutItsEnd",
                    [](DataChunk& root) { root["currentlySelectedSpeedUnit"].payload.back() = 'x'; }},
        RefusedCase{"HistoryThatDoesNotParse",
                    [](DataChunk& root) { root["carriage"]["currentSpeed"].payload.resize(20); }},
        RefusedCase{"HistoryWithTrailingBytes",
                    [](DataChunk& root) { root["carriage"]["speedMem"].payload.push_back(0); }},
        RefusedCase{"HistoryValueThatIsNoNumber",
                    [](DataChunk& root) {
                        std::vector<unsigned char>& history = root["carriage"]["onSplinePosition"].payload;
                        // Overwrites bytes 24 to 31 in place, so the payload has to be at least 32
                        // bytes long. Its length does not change, and the history is refused for
                        // the value and not for its size.
                        std::memcpy(history.data() + 24, &notANumber, sizeof notANumber);
                    }},
        RefusedCase{"DelayTextThatIsNoNumber",
                    [](DataChunk& root) {
                        const char text[] = "soon";
                        // The old text key is added beside the numeric delay, which is still there
                        // and valid. A text that is no number is refused even so.
                        root << DataChunk("waypointTimeDelay", text, sizeof text);
                    }}),
    CaseName());

// Damaged save data is refused or loads; either way nothing is read outside a buffer, which the
// sanitizers would report, and a tool that loads has only finite values.
TEST_F(SplineToolSaveTest, TruncatedAndFlippedSavesAreRefusedOrLoadWithinTheirBuffers) {
    CCameraRailObject& tool = createController();
    addWaypoint(tool);
    addWaypoint(tool);
    Element state = saveState();
    // The undamaged bytes are kept for all rounds. Each round derives its damage from them, so
    // faults do not pile up from one round to the next.
    const Bytes bytes = saveDataOf(state, toolName);
    // A fixed seed gives the same sequence on each run, so a failing round, named by the trace,
    // can be repeated.
    std::mt19937 random(78);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        setSaveData(state, toolName, damagedSaveData(bytes, round, random));
        // The first round closes the scene that was saved, each later one what the round before it
        // loaded. Without this, restored() could find a tool of an earlier round and take it for
        // the result.
        closeScene();
        addState(state);
        const CCameraRailObject* loaded = restored();
        // The 20 even rounds have to be refused. In the 20 odd ones the damage may hit a place
        // where the tree still reads, so both outcomes count, and a loaded tool is looked at more
        // closely.
        if (round % 2 == 0) {
            EXPECT_EQ(loaded, nullptr);
        } else if (loaded) {
            for (const double value : settingsOf(*loaded)) {
                // A flipped byte may well give another number, and that is accepted; infinity or a
                // value that is no number is not. The list covers the panel and the carriage, with
                // its histories sampled at 0.04.
                EXPECT_TRUE(std::isfinite(value));
            }
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
