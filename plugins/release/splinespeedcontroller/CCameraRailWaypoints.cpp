/*
 * Keeps the rail's waypoints ordered, numbered and named, and mirrors the selected one's driving
 * parameters in the panel. sortWaypoints is the centre: it orders the list, renames by place,
 * stores the places and then refreshes the combo box and the panel. An undo step holds one
 * waypoint and moves its pointer between two lists; its undo and redo both end in that sort. The
 * selection is kept as a name, not a pointer, so a lookup depends on the names being current.
 */
#include "splinespeedcontroller/CCameraRailObject.h"

#include <algorithm>
#include <string>
#include <utility>

namespace kiv::mrl::addon {

namespace {

using List = CCameraRailObject::WaypointUndo::List;

// Takes the pointer out of the list and leaves the waypoint itself alive; a waypoint that is not
// listed changes nothing.
void eraseFirst(List& list, CCameraRailObject::CWaypointNode* waypoint) {
    const auto found = std::find(list.begin(), list.end(), waypoint);
    if (found != list.end()) {
        list.erase(found);
    }
}

// The panel's copies of a waypoint's driving parameters and the fields they stand for.
template <typename T>
using ParameterPair = std::pair<T CCameraRailObject::*, T CCameraRailObject::CWaypointNode::*>;

using Object = CCameraRailObject;
using Waypoint = CCameraRailObject::CWaypointNode;

// These tables drive the copy between waypoints and both directions of the panel exchange, so a
// pair added here takes part in all three.
const ParameterPair<double> numberParameters[] = {
    {&Object::waypointSpeed, &Waypoint::speed},
    {&Object::waypointFrameDelay, &Waypoint::frameDelay},
    {&Object::waypointAccelSoftner, &Waypoint::accelSoftner},
    {&Object::waypointBrakeSoftner, &Waypoint::brakeSoftner},
    {&Object::waypointPercentage, &Waypoint::brakePercentage},
    {&Object::waypointTensionIn, &Waypoint::tension_in},
    {&Object::waypointTensionOut, &Waypoint::tension_out},
    {&Object::waypointMaxAccel, &Waypoint::maxAccel},
    {&Object::waypointMaxRateOfChange, &Waypoint::maxRateOfChange},
    {&Object::waypointRotRespFactor, &Waypoint::rotRespFactor}};
const ParameterPair<bool> flagParameters[] = {{&Object::waypointStopModeOn, &Waypoint::stopModeOn},
                                              {&Object::waypointLookAtTarget, &Waypoint::lookAtTarget},
                                              {&Object::waypointLookWhenBraking, &Waypoint::lookWhenBraking},
                                              {&Object::waypointGyroMode, &Waypoint::gyroMode},
                                              {&Object::waypointYawMode, &Waypoint::yawMode}};

} // namespace

// visit receives double members first and bool members after, so it must accept both, as the
// generic lambdas here do.
template <typename Visit> void CCameraRailObject::forEachParameter(Visit visit) {
    for (const auto& [panelCopy, field] : numberParameters) {
        visit(panelCopy, field);
    }
    for (const auto& [panelCopy, field] : flagParameters) {
        visit(panelCopy, field);
    }
}

// The target keeps its name, currentIndex, onSplinePosition and initTime, since the tables do not
// list them.
void CCameraRailObject::copyParameters(const CWaypointNode& from, CWaypointNode& to) {
    forEachParameter([&from, &to](auto, auto field) { to.*field = from.*field; });
}

// Pads to two digits: 9 gives Waypoint09, 10 gives Waypoint10 and 100 gives Waypoint100.
std::string CCameraRailObject::waypointName(int number) {
    return "Waypoint" + std::string(number <= 9 ? "0" : "") + std::to_string(number);
}

bool CCameraRailObject::compFunction(CWaypointNode* a, CWaypointNode* b) {
    return a->currentIndex < b->currentIndex;
}

bool CCameraRailObject::compFunctionPosition(CWaypointNode* a, CWaypointNode* b) {
    return b->onSplinePosition > a->onSplinePosition;
}

void CCameraRailObject::updateWaypointNames(bool relabel) {
    for (std::size_t place = 0; place < waypoints.size(); ++place) {
        const std::string newName = waypointName(static_cast<int>(place) + 1);
        // Renaming to the same name would only leave a step in the host's undo history.
        if (waypoints[place]->name != newName) {
            waypoints[place]->renameWaypoint(newName, relabel);
        }
    }
}

void CCameraRailObject::sortWaypoints(bool relabel) {
    const double t = host->getTime();
    spline.update(t);
    // Without a host spline the order falls back to currentIndex, which the loop below stores.
    // std::sort is not stable, so waypoints at equal positions may come out in either order.
    std::sort(waypoints.begin(), waypoints.end(), hasHostSpline(t) ? compFunctionPosition : compFunction);
    updateWaypointNames(relabel);
    waypointNames.clear();
    for (std::size_t place = 0; place < waypoints.size(); ++place) {
        waypoints[place]->currentIndex = static_cast<int>(place);
        waypointNames.push_back(waypoints[place]->name);
    }
    if (waypointComboUpdater) {
        waypointComboUpdater->setContent(waypointNames);
    }
    updateWaypointDlg(true);
}

CCameraRailObject::CWaypointNode* CCameraRailObject::getSelectedWaypoint() {
    // The first match in list order wins, and a name that no waypoint has gives null.
    const auto found =
        std::find_if(waypoints.begin(), waypoints.end(),
                     [this](const CWaypointNode* waypoint) { return waypoint->name == comboWaypointName; });
    return found != waypoints.end() ? *found : nullptr;
}

// With toPanel the waypoint's values go to the panel, otherwise the panel's go to the waypoint.
// The position travels only to the panel, where 0.25 shows as 25. The delay in seconds follows
// from the frames either way: 50 frames at 25 fps give 2.
void CCameraRailObject::updateWaypointDlg(bool toPanel) {
    CWaypointNode* selected = getSelectedWaypoint();
    if (!selected) {
        comboWaypointName.clear();
        selectedWaypointName = "No Waypoint selected.";
    } else if (toPanel) {
        forEachParameter(
            [this, selected](auto panelCopy, auto field) { this->*panelCopy = selected->*field; });
        waypointTimeDelayD = selected->frameDelay / host->getFPS();
        selectedWaypointName = selected->name;
        waypointPositionPercentage = 100 * selected->onSplinePosition;
        comboWaypointName = selected->name;
    } else {
        forEachParameter(
            [this, selected](auto panelCopy, auto field) { selected->*field = this->*panelCopy; });
        waypointTimeDelayD = waypointFrameDelay / host->getFPS();
        comboWaypointName = selected->name;
    }
    host->updateConfigDlg();
}

CCameraRailObject::WaypointUndo::WaypointUndo(CCameraRailObject* owner, List* into, List* from,
                                              CWaypointNode* waypoint)
    : owner(owner), into(into), from(from), waypoint(waypoint) {
    // Creating the step already performs the move, but does not sort.
    moveIn();
}

// Back at the place of its last sort when the list reaches that far, else at the end.
void CCameraRailObject::WaypointUndo::moveIn() {
    // With three entries, place 3 still inserts, right after the last one, while place 4 or a
    // negative place takes the append branch.
    const int place = waypoint->currentIndex;
    if (!into->empty() && place >= 0 && static_cast<std::size_t>(place) <= into->size()) {
        into->insert(into->begin() + place, waypoint);
    } else {
        into->push_back(waypoint);
    }
    eraseFirst(*from, waypoint);
}

void CCameraRailObject::WaypointUndo::undo(bool really) {
    // Called with false, it moves nothing and leaves undone as it was, so only the sort and the
    // refresh run.
    if (really) {
        eraseFirst(*into, waypoint);
        from->push_back(waypoint);
        undone = true;
    }
    owner->sortWaypoints(false);
    owner->host->updateConfigDlg();
}

void CCameraRailObject::WaypointUndo::redo() {
    // moveIn does not look for an entry already there, so running it without an undo before it
    // would list the waypoint twice.
    if (!undone) {
        return;
    }
    moveIn();
    undone = false;
    owner->sortWaypoints(false);
    owner->host->updateConfigDlg();
}

} // namespace kiv::mrl::addon
