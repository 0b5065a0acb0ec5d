#pragma once

#include "splinespeedcontroller/CCameraRailObject.h"

#include "common/SaveTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The spline speed controller's saved fields, each named once: one table per record serves the
// save, the check of a tree before anything of the tool changes, the read, the values a tree
// without a child gives and what older writers stored instead.
namespace kiv::mrl::addon::camerarailfields {

// What the load does when the tree lacks a row's child.
enum class Absent {
    // The value stays.
    Kept,
    // The value becomes the row's fallback.
    Fallback,
    // The tree is refused.
    Required,
    // Saved for the record's sake and never read: the load always gives the value the fallback.
    Reset,
};

// What older writers stored for a row.
enum class Older {
    // Nothing: a layout before the row's leaves the value.
    Nothing,
    // A layout before the row's clears the text.
    Cleared,
    // A layout before the row's stored 1 minus the value under the older name.
    ComplementInOlderLayouts,
    // A tree without the row's child may hold 1 minus the value under the older name.
    ComplementInstead,
    // A tree without the row's child may hold the number as text under the older name.
    TextInstead,
};

struct Rule {
    constexpr Rule(Absent absent = Absent::Kept, double fallback = 0, Older older = Older::Nothing,
                   bool* unread = nullptr)
        : absent(absent), fallback(fallback), older(older), unread(unread) {}

    Absent absent;
    // A flag takes it as set when not 0, a count as its whole number.
    double fallback;
    Older older;
    // Set when the load takes no child for the row, cleared when it does; null for most rows.
    bool* unread;
};

using Row = savetable::Row<Rule>;

constexpr int everyLayout = -1;
// Above these versions the softeners, tensions and brake percent are stored, and above the second
// the selection, the two percentages and the speed unit.
constexpr int softenersAbove = 8102;
constexpr int selectionAbove = 8103;

// Root children 1 to 25, in the order written.
inline std::vector<Row> panelRows(CCameraRailObject& tool) {
    return {
        {"waypointTimeDelayD", everyLayout, &tool.waypointTimeDelayD, {Absent::Fallback, 0, Older::TextInstead},
         "waypointTimeDelay"},
        {"waypointSpeed", everyLayout, &tool.waypointSpeed, {Absent::Fallback, 0}},
        {"waypointFrameDelay", everyLayout, &tool.waypointFrameDelay, {Absent::Fallback, 0}},
        {"waypointTensionIn", softenersAbove, &tool.waypointTensionIn, {Absent::Fallback, 2.0}},
        {"waypointTensionOut", softenersAbove, &tool.waypointTensionOut, {Absent::Fallback, 2.0}},
        {"waypointAccelSoftner", softenersAbove, &tool.waypointAccelSoftner,
         {Absent::Fallback, 0, Older::ComplementInOlderLayouts}, "waypointStopSoftner"},
        {"waypointBrakeSoftner", softenersAbove, &tool.waypointBrakeSoftner, {Absent::Fallback, 0.9}},
        {"waypointPercentage", softenersAbove, &tool.waypointPercentage, {Absent::Fallback, 0}},
        {"waypointPositionPercentage", selectionAbove, &tool.waypointPositionPercentage},
        {"waypointStartPercentage", selectionAbove, &tool.waypointStartPercentage},
        {"waypointGyroMode", everyLayout, &tool.waypointGyroMode},
        {"waypointYawMode", everyLayout, &tool.waypointYawMode},
        {"waypointMaxAccel", everyLayout, &tool.waypointMaxAccel},
        {"waypointMaxRateOfChange", everyLayout, &tool.waypointMaxRateOfChange},
        {"waypointRotRespFactor", everyLayout, &tool.waypointRotRespFactor},
        {"useSimpleParameters", everyLayout, &tool.useSimpleParameters, {Absent::Fallback, 0}},
        {"bInputMode", everyLayout, &tool.bInputMode, {Absent::Fallback, 0}},
        {"useCCurve", everyLayout, &tool.useCCurve, {Absent::Fallback, 0}},
        {"nrWaypoints", everyLayout, &tool.nrWaypoints, {Absent::Fallback, 0}},
        {"waypointStopModeOn", everyLayout, &tool.waypointStopModeOn, {Absent::Fallback, 0}},
        {"waypointLookAtTarget", everyLayout, &tool.waypointLookAtTarget, {Absent::Fallback, 0}},
        {"waypointLookWhenBraking", everyLayout, &tool.waypointLookWhenBraking, {Absent::Fallback, 0}},
        {"selectedWaypointName", selectionAbove, &tool.selectedWaypointName, {Absent::Kept, 0, Older::Cleared}},
        {"currentlySelectedSpeedUnit", selectionAbove, &tool.currentlySelectedSpeedUnit,
         {Absent::Kept, 0, Older::Nothing, &tool.speedUnitMissing}},
        // A scene saved during a take must reopen with editing free.
        {"bIsRecording", everyLayout, &tool.bIsRecording, {Absent::Reset, 0}},
    };
}

// The children of "carriage": the ten values, then the seven histories. A carriage without its
// stop state, speed, position or stop count has nothing to resume a take from.
inline std::vector<Row> carriageRows(CCameraRailObject::CCarriageNode& carriage) {
    return {
        {"directionForward", everyLayout, &carriage.directionForward},
        {"stopTime", everyLayout, &carriage.stopTime},
        {"inputResponseFactor", everyLayout, &carriage.inputResponseFactor, {Absent::Fallback, 0.5}},
        {"maxSpeed", everyLayout, &carriage.maxSpeed},
        {"loop", everyLayout, &carriage.loop},
        {"delay", everyLayout, &carriage.delay},
        {"initialized", everyLayout, &carriage.initialized, {Absent::Fallback, 0}},
        {"gravityStrength", everyLayout, &carriage.gravityStrength},
        {"bankingFactor", everyLayout, &carriage.bankingFactor},
        {"speedMult", everyLayout, &carriage.speedMult},
        {"currentSpeed", everyLayout, &carriage.currentSpeed, {Absent::Required}},
        {"dCurrentCarriageSpeed_Avar", everyLayout, &carriage.dCurrentCarriageSpeed_Avar},
        {"onSplinePosition", everyLayout, &carriage.onSplinePosition, {Absent::Required}},
        {"framesAtWaypoint", everyLayout, &carriage.framesAtWaypoint, {Absent::Required}},
        {"stopped", everyLayout, &carriage.stopped, {Absent::Required}},
        {"qTransMem", everyLayout, &carriage.qTransMem},
        {"speedMem", everyLayout, &carriage.speedMem},
    };
}

// The names a waypoint's chunk begins with: its marker node's, its target node's (written only when
// it has one) and its own.
struct WaypointNames {
    std::string marker;
    std::optional<std::string> target;
    std::string own;
};

inline std::vector<Row> waypointNameRows(WaypointNames& names) {
    return {
        {"name", everyLayout, &names.marker},
        {"target", everyLayout, &names.target},
        {"baseName", everyLayout, &names.own},
    };
}

// A waypoint's values after its names, in the order written. A waypoint made from a chunk starts
// from the owner's panel values, so the chunk's missing values keep those.
using CWaypointNode = CCameraRailObject::CWaypointNode;
using WaypointMember = std::variant<double CWaypointNode::*, bool CWaypointNode::*, int CWaypointNode::*>;

struct WaypointField {
    const char* name;
    WaypointMember member;
    Older older = Older::Nothing;
    const char* olderName = nullptr;
};

inline const std::vector<WaypointField>& waypointFields() {
    static const std::vector<WaypointField> fields = {
        {"onSplinePosition", &CWaypointNode::onSplinePosition},
        {"speed", &CWaypointNode::speed},
        {"stopModeOn", &CWaypointNode::stopModeOn},
        {"lookAtTarget", &CWaypointNode::lookAtTarget},
        {"lookWhenBraking", &CWaypointNode::lookWhenBraking},
        {"accelSoftner", &CWaypointNode::accelSoftner, Older::ComplementInstead, "stopSoftner"},
        {"frameDelay", &CWaypointNode::frameDelay},
        {"initTime", &CWaypointNode::initTime},
        {"brakePercentage", &CWaypointNode::brakePercentage},
        {"brakeSoftner", &CWaypointNode::brakeSoftner},
        {"tension_in", &CWaypointNode::tension_in},
        {"tension_out", &CWaypointNode::tension_out},
        {"currentIndex", &CWaypointNode::currentIndex},
        {"rotRespFactor", &CWaypointNode::rotRespFactor},
        {"maxRateOfChange", &CWaypointNode::maxRateOfChange},
        {"maxAccel", &CWaypointNode::maxAccel},
        {"gyroMode", &CWaypointNode::gyroMode},
        {"yawMode", &CWaypointNode::yawMode},
    };
    return fields;
}

// The field's row, placed in that waypoint's member or in a value of the member's kind.
template <typename Place> Row rowOf(const WaypointField& field, Place place) {
    return {field.name, everyLayout, place, {Absent::Kept, 0, field.older}, field.olderName};
}

inline std::vector<Row> waypointRows(CWaypointNode& waypoint) {
    std::vector<Row> rows;
    for (const WaypointField& field : waypointFields()) {
        rows.push_back(
            std::visit([&field, &waypoint](auto member) { return rowOf(field, &(waypoint.*member)); }, field.member));
    }
    return rows;
}

// The children of "ccurvedata". A built curve gets its points again from the waypoints after the
// load, so a tree without "initialized" leaves none built.
inline std::vector<Row> curveRows(CCurveInformation& curve, std::string& nodeName) {
    return {
        {"name", everyLayout, &nodeName, {Absent::Required}},
        {"initialized", everyLayout, &curve.curveInitialized, {Absent::Fallback, 0}},
        {"closedcurve", everyLayout, &curve.closed},
        {"straightcurve", everyLayout, &curve.endStraight},
    };
}

} // namespace kiv::mrl::addon::camerarailfields
