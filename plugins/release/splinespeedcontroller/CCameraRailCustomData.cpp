// The spline speed controller's custom data: its waypoints and the own curve's options as readable
// elements, which a template or an instance without save data is built from, and the step after
// creation that applies them.
#include "splinespeedcontroller/CCameraRailObject.h"

#include "sdk/ExtensionCode.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kiv::mrl::addon {

namespace {

using util::xml::Element;
using util::xml::Tag;
using util::xml::TagWithData;

// For flags the mere presence of the child means set, and its text is not read.
bool has(const Element& element, const char* name) {
    return element.findCount(name) > 0;
}

// The number in the text of the first child of that name; the fallback when there is none or it is
// not finite.
double numberOr(const Element& waypoint, const char* name, double fallback) {
    if (!has(waypoint, name)) {
        return fallback;
    }
    // Text that is no number gives 0 and not the fallback, as strtod returns 0 for it. The
    // fallback covers a missing child and results such as infinity from 1e999.
    const double number = std::strtod(waypoint.find(name).getText().c_str(), nullptr);
    return std::isfinite(number) ? number : fallback;
}

// An index held to the int range, so that the cast is defined.
int indexOf(const Element& waypoint) {
    const double index = numberOr(waypoint, "currentIndex", 0);
    // The fraction is cut off, so 2.9 becomes 2, and a value beyond the range becomes the nearest
    // limit.
    return static_cast<int>(std::clamp(index, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

void appendFlag(Element& to, const char* name, bool set) {
    // A cleared flag writes nothing at all, which has() then reads as false.
    if (set) {
        to << Tag(name);
    }
}

// The child names must stay equal to those createCustomDataWaypoints looks up. A renamed child
// would not fail there but silently take its fallback.
Element waypointElement(const CCameraRailObject::CWaypointNode& waypoint) {
    Element element = Tag("waypoints");
    element << TagWithData("name", waypoint.name);
    element << TagWithData("speed", waypoint.speed);
    element << TagWithData("onSplinePosition", waypoint.onSplinePosition);
    appendFlag(element, "stopModeOn", waypoint.stopModeOn);
    appendFlag(element, "lookAtTarget", waypoint.lookAtTarget);
    appendFlag(element, "lookWhenBraking", waypoint.lookWhenBraking);
    appendFlag(element, "gyroMode", waypoint.gyroMode);
    appendFlag(element, "yawMode", waypoint.yawMode);
    element << TagWithData("frameDelay", waypoint.frameDelay);
    element << TagWithData("accelSoftner", waypoint.accelSoftner);
    element << TagWithData("brakeSoftner", waypoint.brakeSoftner);
    element << TagWithData("brakePercentage", waypoint.brakePercentage);
    element << TagWithData("tension_in", waypoint.tension_in);
    element << TagWithData("tension_out", waypoint.tension_out);
    element << TagWithData("currentIndex", waypoint.currentIndex);
    element << TagWithData("rotRespFactor", waypoint.rotRespFactor);
    element << TagWithData("maxAccel", waypoint.maxAccel);
    element << TagWithData("maxRateOfChange", waypoint.maxRateOfChange);
    return element;
}

const char* yesOrNo(bool flag) {
    return flag ? "yes" : "no";
}

// An option the attribute names, when the element carries it.
void readOption(const Element& information, const char* attribute, bool& option) {
    if (information.isAttribute(attribute)) {
        // Text other than "yes" switches the option off, while a missing attribute leaves it
        // untouched.
        option = information.getAttribute(attribute) == "yes";
    }
}

} // namespace

std::intptr_t CCameraRailObject::execute(int code, void* argument) {
    // The code decides what the argument points to. The two custom data codes need a valid
    // Element, and the step after creation does not touch it.
    if (code == ExtensionCode::GetCustomData) {
        *static_cast<Element*>(argument) = getCustomData();
    } else if (code == ExtensionCode::SetCustomData) {
        // Only stored here. The waypoints and the curve options are taken from it later, by
        // createCustomDataWaypoints and applyCustomCurveSettings.
        customData = *static_cast<const Element*>(argument);
    } else if (code == ExtensionCode::AfterCreate) {
        afterCreate();
    }
    // The result is 0 for codes not handled here as well.
    return 0;
}

Element CCameraRailObject::getCustomData() {
    Element data = Tag("customdata");
    // Written for the reader of the data; createCustomDataWaypoints counts the waypoint elements
    // themselves and does not use this number.
    data << TagWithData("nrWaypoints", nrWaypoints);
    CCurveInformation& own = curveInformation;
    // The curve is marked as built only while it is also the path in use, so an instance made from
    // this data builds its own curve only in that case.
    appendFlag(data, "curveInitialized", useCCurve && own.curveInitialized);
    Element information = Tag("ccurveinformation");
    information.setAttribute("closed", yesOrNo(own.closed));
    information.setAttribute("endstraight", yesOrNo(own.endStraight));
    data << information;
    for (const CWaypointNode* waypoint : waypoints) {
        data << waypointElement(*waypoint);
    }
    return data;
}

void CCameraRailObject::createCustomDataWaypoints() {
    waypoints.clear();
    const int listed = customData.findCount("waypoints");
    // The cap bounds how many waypoints the data can create, whatever number of elements it lists.
    const int made = std::min(listed, static_cast<int>(maxCustomWaypoints));
    for (int index = 0; index < made; ++index) {
        const Element& waypoint = customData.find("waypoints", index);
        // A softener under the name stopSoftner takes precedence, and accelSoftner is read only
        // when that child is absent.
        const double accelSoftner = has(waypoint, "stopSoftner") ? numberOr(waypoint, "stopSoftner", 0)
                                                                 : numberOr(waypoint, "accelSoftner", 0);
        // The arguments follow the constructor's order, which differs from the order in
        // waypointElement. A waypoint that lacks its numbers gets speed 20, acceleration limit
        // 100, both tensions 2 and position 0.01.
        waypoints.push_back(new CWaypointNode(
            this, indexOf(waypoint), waypoint.find("name").getText(), numberOr(waypoint, "speed", 20.0),
            has(waypoint, "stopModeOn"), has(waypoint, "lookAtTarget"), has(waypoint, "lookWhenBraking"),
            has(waypoint, "gyroMode"), has(waypoint, "yawMode"), numberOr(waypoint, "maxAccel", 100.0),
            numberOr(waypoint, "maxRateOfChange", 0), numberOr(waypoint, "rotRespFactor", 0), accelSoftner,
            numberOr(waypoint, "brakeSoftner", 0), numberOr(waypoint, "brakePercentage", 0),
            numberOr(waypoint, "tension_in", 2.0), numberOr(waypoint, "tension_out", 2.0),
            numberOr(waypoint, "frameDelay", 0), numberOr(waypoint, "onSplinePosition", 0.01)));
    }
    // The waypoints already made are kept, and the user is told about the rest.
    if (listed > made) {
        host->messageBox("The custom data lists " + std::to_string(listed) + " waypoints; only the first " +
                             std::to_string(made) + " were made.",
                         "", 0);
    }
}

void CCameraRailObject::afterCreate() {
    eventsBlocked = false;
    // An instance without save data takes its curve from the custom data. The steps below are for
    // loaded ones only.
    if (!loadedFromSave) {
        applyCustomCurveSettings();
        return;
    }
    if (legacySave) {
        currentlySelectedSpeedUnit = "m/s";
        updateWaypointDlg(true);
    }
    // Saves without a stored unit are read as metres per second, and the unit is set before the
    // dialog is refreshed below.
    if (speedUnitMissing) {
        currentlySelectedSpeedUnit = "m/s";
    }
    updateWaypointDlg(true);
    // A curve that was never built is left alone; a built one is fitted again at the host's
    // current time.
    if (curveInformation.curveInitialized) {
        refitLoadedCurve(host->getTime());
    }
}

void CCameraRailObject::applyCustomCurveSettings() {
    if (has(customData, "ccurveinformation")) {
        // The options are read before the curve is built further down, so that they are in place
        // when createCCurveWithWaypoints runs.
        const Element& information = customData.find("ccurveinformation");
        readOption(information, "closed", curveInformation.closed);
        readOption(information, "endstraight", curveInformation.endStraight);
    }
    // Without this flag the options are still taken over, but no curve is made.
    if (!has(customData, "curveInitialized")) {
        return;
    }
    // The curve's node is looked up first, as curveInformation has to refer to it before the
    // waypoints are built into a curve.
    curveInformation.node = host->getNode(curveNodeName);
    createCCurveWithWaypoints(host->getTime());
}

} // namespace kiv::mrl::addon
