/*
 * Checks the custom data a camera rail tool writes into its saved state and how a tool is made
 * again from it. The usual path is to create a tool, take the state as an XML tree, edit that
 * tree, close the scene, add the state and look the new tool up by name. Save data takes
 * precedence over custom data, so tests of the reading side first remove it, which leaves the
 * state as a template would hold it. Edits are made on elements inside the state tree, and the
 * state is taken while the tool still exists.
 */
#include "CaseName.h"
#include "SavedToolState.h"
#include "SplineToolFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::xml::Element;
using util::xml::Tag;
using util::xml::TagWithData;
using Waypoint = CCameraRailObject::CWaypointNode;

// Used to find the tool both in the XML state and in the scene, so the tests keep to one tool at a
// time.
const std::string toolName = "Spline Speed-Controller_01";

// Keeps order and repeats, so comparing the result checks the sequence of the elements as well as
// their presence.
std::vector<std::string> childNames(const Element& element) {
    std::vector<std::string> names;
    for (const std::unique_ptr<Element>& child : element.children) {
        names.push_back(child->value);
    }
    return names;
}

class SplineToolCustomDataTest : public SplineToolTest {
protected:
    // Null when no tool has that name, which is why the tests assert on it before use.
    static CCameraRailObject* restored() { return find<CCameraRailObject>(toolName); }
    // Goes through the button as a user would; the new waypoint is the last in the list. The list
    // holds pointers, so the returned reference does not depend on where the list keeps its
    // entries.
    static Waypoint& addWaypoint(CCameraRailObject& tool) {
        press(tool, "Create New Waypoint");
        return *tool.waypoints.back();
    }
    static Element customDataOf(CCameraRailObject& tool) { return instanceOf(tool).getCustomInitData(); }
    // The saved state of a tool whose save data is taken out, as a template holds it.
    static Element templateState() {
        Element state = saveState();
        // Left in, the save data would be used and the custom data ignored.
        removeChildren(*toolElement(state, toolName), "savedata");
        return state;
    }
    // A new tool made from a template that holds these custom data and no save data.
    static CCameraRailObject* createFrom(const Element& customData) {
        // This tool serves only to get a well-formed state. Its custom data is swapped for the
        // given one, and the scene is closed before the state is added, so the lookup by name
        // finds the new tool and not this one.
        createController();
        Element state = templateState();
        // A reference into the state, so the edits below reach the tree that is added.
        Element& tool = *toolElement(state, toolName);
        removeChildren(tool, "customdata");
        tool << customData;
        closeScene();
        addState(state);
        return restored();
    }
};

TEST_F(SplineToolCustomDataTest, ThreeWaypointsAreWrittenInListOrderWithTheirSetFlagsOnly) {
    CCameraRailObject& tool = createController();
    for (int index = 0; index < 3; ++index) {
        addWaypoint(tool).speed = 5 + index;
    }
    Waypoint& flagged = *tool.waypoints[1];
    // Sets all five flags on the second waypoint only, so that one output shows both forms.
    flagged.stopModeOn = flagged.lookAtTarget = flagged.lookWhenBraking = flagged.gyroMode = flagged.yawMode =
        true;
    // Cleared by hand so that the first waypoint has no flag on, whatever creation gave it.
    tool.waypoints[0]->yawMode = false;
    // Changed from its default so that "no" is seen to be written; endStraight is left alone and
    // gives "yes".
    tool.curveInformation.closed = false;

    const Element data = customDataOf(tool);

    EXPECT_EQ(data.value, "customdata");
    EXPECT_EQ(childNames(data), (std::vector<std::string>{"nrWaypoints", "ccurveinformation", "waypoints",
                                                          "waypoints", "waypoints"}));
    EXPECT_EQ(data.find("nrWaypoints").getText(), std::to_string(tool.nrWaypoints));
    EXPECT_EQ(data.find("ccurveinformation").getAttribute("closed"), "no");
    EXPECT_EQ(data.find("ccurveinformation").getAttribute("endstraight"), "yes");
    const std::vector<std::string> numbers = {
        "frameDelay",  "accelSoftner", "brakeSoftner",  "brakePercentage", "tension_in",
        "tension_out", "currentIndex", "rotRespFactor", "maxAccel",        "maxRateOfChange"};
    // An unset flag has no element at all, rather than one saying "no". The flags stand between
    // onSplinePosition and frameDelay: 13 names without flags, 18 with all five.
    std::vector<std::string> clear = {"name", "speed", "onSplinePosition"};
    clear.insert(clear.end(), numbers.begin(), numbers.end());
    std::vector<std::string> set = {"name",         "speed",           "onSplinePosition", "stopModeOn",
                                    "lookAtTarget", "lookWhenBraking", "gyroMode",         "yawMode"};
    set.insert(set.end(), numbers.begin(), numbers.end());
    EXPECT_EQ(childNames(data.find("waypoints", 0)), clear);
    EXPECT_EQ(childNames(data.find("waypoints", 1)), set);
    for (int index = 0; index < 3; ++index) {
        const Element& waypoint = data.find("waypoints", index);
        EXPECT_EQ(waypoint.find("name").getText(), tool.waypoints[index]->name);
        // The speeds 5, 6 and 7 set above tell the waypoints apart, so this also proves that they
        // are written in list order. A whole number is written without decimals.
        EXPECT_EQ(waypoint.find("speed").getText(), std::to_string(5 + index));
        EXPECT_EQ(waypoint.find("currentIndex").getText(), std::to_string(index));
    }
}

// Whether the element is written depends on two members together, so each case sets both.
struct CurveFlagCase {
    std::string name;
    bool useCCurve;
    bool curveInitialized;
    bool written;
};

void PrintTo(const CurveFlagCase& c, std::ostream* out) {
    *out << c.name;
}

class CurveFlag : public SplineToolCustomDataTest, public testing::WithParamInterface<CurveFlagCase> {};

TEST_P(CurveFlag, IsWrittenOnlyWhileTheOwnCurveIsUsedAndBuilt) {
    CCameraRailObject& tool = createController();
    tool.useCCurve = GetParam().useCCurve;
    // Set directly, without building a curve, because the writer is expected to go by the two
    // flags alone.
    tool.curveInformation.curveInitialized = GetParam().curveInitialized;

    EXPECT_EQ(customDataOf(tool).findCount("curveInitialized"), GetParam().written ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(SplineToolCustomDataTest, CurveFlag,
                         testing::Values(CurveFlagCase{"UsedAndBuilt", true, true, true},
                                         CurveFlagCase{"BuiltOnAHostSpline", false, true, false},
                                         CurveFlagCase{"UsedNotBuilt", true, false, false}),
                         CaseName());

// A template of a tool with three waypoints and its own curve makes them again; the save data, where
// there is some, holds the tool instead.
TEST_F(SplineToolCustomDataTest, ATemplateWithoutSaveDataMakesTheWaypointsAndTheCurve) {
    CCameraRailObject& tool = createController();
    for (int index = 0; index < 3; ++index) {
        addWaypoint(tool).speed = 5 + index;
    }
    press(tool, "Create Curve");
    ASSERT_TRUE(tool.curveInformation.curveInitialized);
    // Taken before the scene closes, since it is read from the live tool.
    const Element state = templateState();
    closeScene();

    addState(state);

    CCameraRailObject* made = restored();
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->waypoints.size(), 3u);
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(made->waypoints[index]->speed, 5 + index);
        // The names count from 1 while the list counts from 0: index 0 is Waypoint01.
        EXPECT_EQ(made->waypoints[index]->name, "Waypoint0" + std::to_string(index + 1));
    }
    EXPECT_TRUE(made->curveInformation.curveInitialized);
    // The flag alone could have been copied from the data; the node shows that the curve was
    // really built again.
    EXPECT_NE(made->curveInformation.node, nullptr);
    // Events have to be let through again once loading is done, or the tool would stay deaf to its
    // controls.
    EXPECT_FALSE(made->eventsBlocked);
}

TEST_F(SplineToolCustomDataTest, ASavedToolIgnoresItsCustomData) {
    CCameraRailObject& tool = createController();
    addWaypoint(tool);
    Element listed = Tag("waypoints");
    listed << TagWithData("speed", 3.0);
    // Taken with the save data still in it, unlike the template states of the other tests.
    Element state = saveState();
    Element& saved = toolElement(state, toolName)->find("customdata");
    // The custom data now lists five waypoints, the tool's own and four more, against one in the
    // save data. The single waypoint expected below can only come from the save data.
    for (int extra = 0; extra < 4; ++extra) {
        saved << listed;
    }
    closeScene();

    addState(state);

    ASSERT_NE(restored(), nullptr);
    EXPECT_EQ(restored()->waypoints.size(), 1u);
}

// One reading case: the elements to put into the custom data and the check to run on the tool made
// from them. Cases that do not concern the curve pass a default element for curveInformation.
struct ReadCase {
    std::string name;
    std::vector<Element> waypoints;
    Element curveInformation;
    std::function<void(const CCameraRailObject&)> check;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

Element waypointWith(const std::vector<Element>& children) {
    Element waypoint = Tag("waypoints");
    for (const Element& child : children) {
        waypoint << child;
    }
    return waypoint;
}

// Sets only the attributes listed, so a case can leave one out to test its absence.
Element curveInformationWith(const std::vector<std::pair<std::string, std::string>>& attributes) {
    Element information = Tag("ccurveinformation");
    for (const auto& [name, text] : attributes) {
        information.setAttribute(name, text);
    }
    return information;
}

// The one waypoint made has the fallbacks of its speed, place and largest acceleration.
void expectFallbackNumbers(const CCameraRailObject& made) {
    // A failed ASSERT leaves only this function, not the one that called it.
    ASSERT_EQ(made.waypoints.size(), 1u);
    const Waypoint& waypoint = *made.waypoints[0];
    EXPECT_EQ(waypoint.speed, 20.0);
    EXPECT_EQ(waypoint.onSplinePosition, 0.01);
    EXPECT_EQ(waypoint.maxAccel, 100.0);
}

class CustomDataRead : public SplineToolCustomDataTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(CustomDataRead, MakesWaypointsAndCurveOptionsFromTheElements) {
    // No nrWaypoints is added, so the waypoints made follow from the elements present. They also
    // stand before the curve information, the reverse of the written order, so reading must not
    // depend on that order.
    Element data = Tag("customdata");
    for (const Element& waypoint : GetParam().waypoints) {
        data << waypoint;
    }
    data << GetParam().curveInformation;

    const CCameraRailObject* made = createFrom(data);

    ASSERT_NE(made, nullptr);
    GetParam().check(*made);
}

INSTANTIATE_TEST_SUITE_P(
    SplineToolCustomDataTest, CustomDataRead,
    testing::Values(
        ReadCase{"AbsentNumbersTakeTheirFallbacks",
                 {waypointWith({TagWithData("name", std::string("Lone"))})},
                 Element(),
                 [](const CCameraRailObject& made) {
                     expectFallbackNumbers(made);
                     // Repeated because the assertion inside the helper cannot stop this function,
                     // and the next line reads the first entry.
                     ASSERT_EQ(made.waypoints.size(), 1u);
                     const Waypoint& waypoint = *made.waypoints[0];
                     // Absent tensions become 2 and an absent softner 0, so not every missing
                     // number falls back to zero.
                     EXPECT_EQ(waypoint.tension_in, 2.0);
                     EXPECT_EQ(waypoint.tension_out, 2.0);
                     EXPECT_EQ(waypoint.accelSoftner, 0);
                     EXPECT_FALSE(waypoint.stopModeOn || waypoint.lookAtTarget || waypoint.lookWhenBraking ||
                                  waypoint.gyroMode || waypoint.yawMode);
                 }},
        ReadCase{"TheStopSoftnerComesBeforeTheAccelSoftner",
                 {waypointWith({TagWithData("accelSoftner", 0.5), TagWithData("stopSoftner", 0.3)})},
                 Element(),
                 [](const CCameraRailObject& made) {
                     ASSERT_EQ(made.waypoints.size(), 1u);
                     // Both elements are present and stopSoftner is listed second, so 0.3 wins by
                     // its name and not by its position.
                     EXPECT_EQ(made.waypoints[0]->accelSoftner, 0.3);
                 }},
        ReadCase{"FlagsAreSetByTheirPresence",
                 {waypointWith({Tag("stopModeOn"), Tag("yawMode")})},
                 Element(),
                 [](const CCameraRailObject& made) {
                     ASSERT_EQ(made.waypoints.size(), 1u);
                     const Waypoint& waypoint = *made.waypoints[0];
                     // The elements carry no text; being there is what sets the flag, which
                     // matches how the writer leaves unset flags out.
                     EXPECT_TRUE(waypoint.stopModeOn);
                     EXPECT_TRUE(waypoint.yawMode);
                     EXPECT_FALSE(waypoint.lookAtTarget || waypoint.lookWhenBraking || waypoint.gyroMode);
                 }},
        ReadCase{"NumbersThatAreNotFiniteTakeTheirFallbacks",
                 {waypointWith({TagWithData("speed", std::string("inf")),
                                TagWithData("onSplinePosition", std::string("nan")),
                                TagWithData("maxAccel", std::string("1e999"))})},
                 Element(),
                 expectFallbackNumbers},
        ReadCase{
            "IndexesBeyondAnIntAreHeldToItsEnds",
            {waypointWith({TagWithData("speed", 1.0), TagWithData("currentIndex", std::string("1e300"))}),
             waypointWith({TagWithData("speed", 2.0), TagWithData("currentIndex", std::string("7"))}),
             waypointWith({TagWithData("speed", 3.0), TagWithData("currentIndex", std::string("-1e300"))})},
            Element(),
            [](const CCameraRailObject& made) {
                ASSERT_EQ(made.waypoints.size(), 3u);
                // The speeds show how the waypoints were sorted by index. 1e300 is held to the
                // largest int and goes last, -1e300 to the smallest and goes first, and 7 stays
                // between them, so the listed order 1, 2, 3 becomes 3, 2, 1.
                EXPECT_EQ(made.waypoints[0]->speed, 3.0);
                EXPECT_EQ(made.waypoints[1]->speed, 2.0);
                EXPECT_EQ(made.waypoints[2]->speed, 1.0);
            }},
        ReadCase{"ClosedOnlyForExactlyYes",
                 {},
                 curveInformationWith({{"closed", "Yes"}, {"endstraight", "no"}}),
                 [](const CCameraRailObject& made) {
                     // The comparison is case-sensitive: "Yes" is not "yes" and counts as not
                     // closed.
                     EXPECT_FALSE(made.curveInformation.closed);
                     EXPECT_FALSE(made.curveInformation.endStraight);
                 }},
        ReadCase{"AbsentAttributesLeaveTheOptions",
                 {},
                 curveInformationWith({}),
                 [](const CCameraRailObject& made) {
                     // Both options are on by default, and a missing attribute must not be read as
                     // "no".
                     EXPECT_TRUE(made.curveInformation.closed);
                     EXPECT_TRUE(made.curveInformation.endStraight);
                     EXPECT_TRUE(made.waypoints.empty());
                     EXPECT_FALSE(made.curveInformation.curveInitialized);
                 }}),
    CaseName());

// Each waypoint makes two scene nodes, so custom data listing more than the most is cut there, and
// the user is told once which tool it was.
TEST_F(SplineToolCustomDataTest, AtMostAThousandWaypointsAreMade) {
    // The tool has no waypoints of its own, so the 1002 added below are the whole list.
    createController();
    Element state = templateState();
    Element& data = toolElement(state, toolName)->find("customdata");
    for (int index = 0; index < 1002; ++index) {
        data << waypointWith({TagWithData("currentIndex", index)});
    }
    closeScene();

    // Adds the state and collects what the user is told while it loads.
    const std::vector<std::string> seen = addStateTellingUser(state);

    ASSERT_NE(restored(), nullptr);
    EXPECT_EQ(restored()->waypoints.size(), CCameraRailObject::maxCustomWaypoints);
    // Two waypoints are dropped but the list holds one message, so the user is told once per tool
    // and not once per waypoint. The text gives the number listed, 1002, beside the number made.
    EXPECT_EQ(seen, std::vector<std::string>{toolName + ": The custom data lists 1002 waypoints; only the "
                                                        "first 1000 were made."});
}

} // namespace
} // namespace kiv::mrl::addon::test
