#include "splinespeedcontroller/CCameraRailObject.h"

#include <algorithm>
#include <string>

namespace kiv::mrl::addon {

namespace {

using List = CCameraRailObject::WaypointUndo::List;

// "Waypoint" and the place from 1, two digits at least.
std::string waypointNameAt(std::size_t place) {
    const std::string number = std::to_string(place);
    return "Waypoint" + std::string(number.size() < 2 ? "0" : "") + number;
}

void eraseFirst(List& list, CCameraRailObject::CWaypointNode* waypoint) {
    const auto found = std::find(list.begin(), list.end(), waypoint);
    if (found != list.end()) {
        list.erase(found);
    }
}

} // namespace

bool CCameraRailObject::compFunction(CWaypointNode* a, CWaypointNode* b) {
    return a->currentIndex < b->currentIndex;
}

bool CCameraRailObject::compFunctionPosition(CWaypointNode* a, CWaypointNode* b) {
    return b->onSplinePosition > a->onSplinePosition;
}

void CCameraRailObject::updateWaypointNames() {
    for (std::size_t place = 0; place < waypoints.size(); ++place) {
        const std::string newName = waypointNameAt(place + 1);
        // Renaming to the same name would only leave a step in the host's undo history.
        if (waypoints[place]->name != newName) {
            waypoints[place]->renameWaypoint(newName);
        }
    }
}

void CCameraRailObject::sortWaypoints() {
    const double t = host->getTime();
    spline.update(t);
    std::sort(waypoints.begin(), waypoints.end(), hasHostSpline(t) ? compFunctionPosition : compFunction);
    updateWaypointNames();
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
    const auto found =
        std::find_if(waypoints.begin(), waypoints.end(),
                     [this](const CWaypointNode* waypoint) { return waypoint->name == comboWaypointName; });
    return found != waypoints.end() ? *found : nullptr;
}

void CCameraRailObject::updateWaypointDlg(bool toPanel) {
    CWaypointNode* selected = getSelectedWaypoint();
    if (!selected) {
        comboWaypointName.clear();
        selectedWaypointName = "No Waypoint selected.";
    } else if (toPanel) {
        CWaypointNode& w = *selected;
        waypointSpeed = w.speed;
        waypointFrameDelay = w.frameDelay;
        waypointTimeDelayD = w.frameDelay / host->getFPS();
        waypointStopModeOn = w.stopModeOn;
        waypointLookAtTarget = w.lookAtTarget;
        waypointLookWhenBraking = w.lookWhenBraking;
        waypointAccelSoftner = w.accelSoftner;
        waypointBrakeSoftner = w.brakeSoftner;
        waypointPercentage = w.brakePercentage;
        waypointTensionIn = w.tension_in;
        waypointTensionOut = w.tension_out;
        waypointGyroMode = w.gyroMode;
        waypointYawMode = w.yawMode;
        waypointMaxAccel = w.maxAccel;
        waypointMaxRateOfChange = w.maxRateOfChange;
        waypointRotRespFactor = w.rotRespFactor;
        selectedWaypointName = w.name;
        waypointPositionPercentage = 100 * w.onSplinePosition;
        comboWaypointName = w.name;
    } else {
        CWaypointNode& w = *selected;
        w.speed = waypointSpeed;
        w.frameDelay = waypointFrameDelay;
        waypointTimeDelayD = waypointFrameDelay / host->getFPS();
        w.stopModeOn = waypointStopModeOn;
        w.lookAtTarget = waypointLookAtTarget;
        w.lookWhenBraking = waypointLookWhenBraking;
        w.accelSoftner = waypointAccelSoftner;
        w.brakeSoftner = waypointBrakeSoftner;
        w.brakePercentage = waypointPercentage;
        w.tension_in = waypointTensionIn;
        w.tension_out = waypointTensionOut;
        w.gyroMode = waypointGyroMode;
        w.yawMode = waypointYawMode;
        w.maxAccel = waypointMaxAccel;
        w.maxRateOfChange = waypointMaxRateOfChange;
        w.rotRespFactor = waypointRotRespFactor;
        comboWaypointName = w.name;
    }
    host->updateConfigDlg();
}

CCameraRailObject::WaypointUndo::WaypointUndo(CCameraRailObject* owner, List* into, List* from,
                                              CWaypointNode* waypoint)
    : owner(owner), into(into), from(from), waypoint(waypoint) {
    moveIn();
}

// Back at the place of its last sort when the list reaches that far, else at the end.
void CCameraRailObject::WaypointUndo::moveIn() {
    const int place = waypoint->currentIndex;
    if (!into->empty() && place >= 0 && static_cast<std::size_t>(place) <= into->size()) {
        into->insert(into->begin() + place, waypoint);
    } else {
        into->push_back(waypoint);
    }
    eraseFirst(*from, waypoint);
}

void CCameraRailObject::WaypointUndo::undo(bool really) {
    if (really) {
        eraseFirst(*into, waypoint);
        from->push_back(waypoint);
        undone = true;
    }
    owner->sortWaypoints();
    owner->host->updateConfigDlg();
}

void CCameraRailObject::WaypointUndo::redo() {
    if (!undone) {
        return;
    }
    moveIn();
    undone = false;
    owner->sortWaypoints();
    owner->host->updateConfigDlg();
}

} // namespace kiv::mrl::addon
