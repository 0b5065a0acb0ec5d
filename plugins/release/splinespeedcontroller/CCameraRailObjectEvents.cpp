/*
 * Turns each panel label into work on the waypoints, the carriage and the curve. The event handler
 * compares the label text and either edits the selected waypoint on the spot or hands over to a
 * helper method. The handlers share the panel's waypoint fields and synchronise them through
 * updateWaypointDlg, passing false after a panel edit and true after the selection or the list has
 * changed. Handlers that choose between a host spline and the tool's own curve call spline.update
 * first, because the choice depends on the parent found there.
 */
#include "splinespeedcontroller/CCameraRailObject.h"

#include "runtime/CoreNode.h"
#include "sdk/CVariableModUndo.h"
#include "sdk/ExtensionCode.h"

#include <algorithm>
#include <set>

namespace kiv::mrl::addon {

namespace {

// Actions that move or rebuild the path, which a running take must not see.
const std::set<std::string> editsOfThePath = {"Create New Waypoint",
                                              "Remove Current Waypoint",
                                              "Initialize Carriage",
                                              "Snap Carriage to closest point on Curve",
                                              "Position on Spline (in Percent)",
                                              "Snap Waypoints to Spline/Redraw Vexlo Curve",
                                              "Create Curve",
                                              "Remove Curve"};

// Parameter edits that only reach the selected waypoint, and those of them that redraw the frame.
const std::set<std::string> parameterEdits = {"Acceleration Response Factor",
                                              "Brake Softner",
                                              "Brake Percent",
                                              "Gyro Mode only",
                                              "Yaw Mode only",
                                              "Maximum Acceleration",
                                              "Rotation Response Factor",
                                              "Rotation Max Rate Of Change",
                                              "Speed"};
// Labels found here pass through editSelectedWaypoint without the frame update at its end.
const std::set<std::string> quietParameterEdits = {"Tension In", "Tension Out", "Look at Target",
                                                   "Look at Target When Braking"};

// The message box's answer Yes.
constexpr int answerYes = 2;
// Box type for the overwrite question; the plain notice about a missing spline passes 0 instead.
constexpr int yesNoBox = 1;

} // namespace

// Labels are matched by their exact text, so a control renamed in the panel declaration loses its
// branch here. A label without a branch does nothing.
void CCameraRailObject::onEvent(const std::string& label) {
    // eventsBlocked drops every label, while a recording drops only those that change the path. A
    // Speed edit during a take therefore still reaches its waypoint.
    if (eventsBlocked || (bIsRecording && editsOfThePath.count(label))) {
        return;
    }
    const double now = host->getTime();
    if (label == "Create New Waypoint") {
        createNewWaypoint();
    } else if (label == "Time Delay (seconds)") {
        // Seconds are turned into frames and the event is raised again under the frames label, so
        // both spinners end in one branch. At 30 frames per second, 2.5 seconds become 75 frames.
        waypointFrameDelay = waypointTimeDelayD * host->getFPS();
        onEvent("Time Delay (frames)");
    } else if (label == "Time Delay (frames)" || label == "Stop Mode") {
        if (CWaypointNode* selected = getSelectedWaypoint()) {
            updateWaypointDlg(false);
            // Both labels store the panel values in the same way and differ only in which
            // colouring method is called.
            if (label == "Stop Mode") {
                selected->colourStopFirst();
            } else {
                selected->colourDelayFirst();
            }
        } else {
            // With nothing selected there is no waypoint to take the value, so only the panel is
            // refreshed.
            host->updateConfigDlg();
        }
        host->updateFrame();
    } else if (parameterEdits.count(label) || quietParameterEdits.count(label)) {
        editSelectedWaypoint(label);
    } else if (label == "Remove Current Waypoint") {
        removeCurrentWaypoint();
    } else if (label == "Waypoints") {
        updateWaypointDlg(true);
        CWaypointNode* selected = getSelectedWaypoint();
        if (selected && selected->node) {
            selected->node->select();
        }
    } else if (label == "Initialize Carriage" || label == "Snap Carriage to closest point on Curve") {
        // The two buttons share one method; the flag is true only for the one that sends the
        // carriage to the start.
        placeCarriage(label == "Initialize Carriage");
    } else if (label == "Position on Spline (in Percent)") {
        if (CWaypointNode* selected = getSelectedWaypoint()) {
            // The panel works in percent and the waypoint in a fraction of the path, so 25 is
            // stored as 0.25.
            selected->onSplinePosition = waypointPositionPercentage / 100;
            updateWaypointDlg(false);
        } else {
            host->updateConfigDlg();
        }
        snapWaypointsToSpline(now, true, false);
        host->updateFrame();
    } else if (label == "Snap Waypoints to Spline/Redraw Vexlo Curve") {
        spline.update(now);
        if (hasHostSpline(now)) {
            snapWaypointsToSpline(now, true, true);
        } else {
            // Without a host spline the tool switches to its own curve, and the panel is refreshed
            // because the checkbox is bound to this flag.
            useCCurve = true;
            host->updateConfigDlg();
            createCCurveWithWaypoints(now);
        }
        updateWaypointDlg(true);
        host->updateFrame();
    } else if (label == "Create Curve") {
        createCCurveWithWaypoints(now);
    } else if (label == "Remove Curve") {
        removeCurve();
    } else if (label == "Make all waypoints equal to Waypoint01") {
        makeAllWaypointsEqualToFirst();
    }
}

// Handles the edits that need no more than storing the panel's values. Only labels in
// parameterEdits also ask for a new frame.
void CCameraRailObject::editSelectedWaypoint(const std::string& label) {
    if (!getSelectedWaypoint()) {
        host->updateConfigDlg();
        return;
    }
    updateWaypointDlg(false);
    if (parameterEdits.count(label)) {
        host->updateFrame();
    }
}

// Counts up from 1 and returns the first name nobody holds, so gaps are filled: with numbers 1, 2
// and 4 taken, the name for 3 is returned. The loop ends because the list of waypoints is finite.
std::string CCameraRailObject::firstFreeWaypointName() const {
    for (int n = 1;; ++n) {
        const std::string candidate = waypointName(n);
        const bool taken =
            std::any_of(waypoints.begin(), waypoints.end(), [&candidate](const CWaypointNode* w) {
                // A waypoint without a node does not reserve its name.
                if (!w->node) {
                    return false;
                }
                const auto* coreNode = dynamic_cast<const core::CoreNode*>(w->node);
                // The stored name and the node's name in the scene can differ, and either one
                // blocks the candidate.
                return w->name == candidate || (coreNode && coreNode->getNodeName() == candidate);
            });
        if (!taken) {
            return candidate;
        }
    }
}

// Gives the length of the path in use, scaled by the z scale of the reference frame for the own
// curve and by the x scale of the cached parent transform for a host spline. The second case
// relies on an earlier spline.update.
double CCameraRailObject::pathLengthNow(double now) {
    if (useCCurve) {
        return curveInformation.getLength(now) * worldTransformOf(referenceFrameNode, now).getScaleVector().z;
    }
    // Zero means there is no measurable path; the caller has to test for it before dividing.
    if (!spline.node || !host->isSupported(ExtensionCode::AcquireShape)) {
        return 0;
    }
    return spline.getLength(now) * spline.cachedWorldTransform.getScaleVector().x;
}

void CCameraRailObject::createNewWaypoint() {
    const double now = host->getTime();
    spline.update(now);
    if (hasHostSpline(now)) {
        useCCurve = false;
        snapWaypointsToSpline(now, true, true);
    }
    host->updateConfigDlg();
    // The undo entry is created while nrWaypoints still holds the count from before the increment.
    host->addUndo(new CVariableModUndo<int>(nrWaypoints));
    ++nrWaypoints;
    const std::string newName = firstFreeWaypointName();
    CWaypointNode* selected = getSelectedWaypoint();
    // The new waypoint goes directly behind the selected one, or to the front when none is
    // selected.
    const int index = selected ? selected->currentIndex + 1 : 0;
    const double scale = worldTransformOf(carriage.node, now).getScaleVector().z;
    const double length = pathLengthNow(now);
    double position = 0;
    // A zero length would divide by zero, so the position then stays 0. Otherwise the waypoint
    // lands one scaled spacing past the selected one: a scaled spacing of 10 on a path of 200 adds
    // 0.05, which moves 0.5 to 0.55.
    if (length != 0) {
        position = CWaypointNode::spacing * scale / length + (selected ? selected->onSplinePosition : 0);
    }
    // The settings come from the panel fields, so a new waypoint starts with whatever the panel
    // currently shows.
    auto* waypoint = new CWaypointNode(
        this, index, newName, waypointSpeed, waypointStopModeOn, waypointLookAtTarget,
        waypointLookWhenBraking, waypointGyroMode, waypointYawMode, waypointMaxAccel, waypointMaxRateOfChange,
        waypointRotRespFactor, waypointAccelSoftner, waypointBrakeSoftner, waypointPercentage,
        waypointTensionIn, waypointTensionOut, waypointFrameDelay, position);
    // The undo entry is given the list the waypoint is in first and the list of removed ones
    // second; the removal passes them the other way round.
    host->addUndo(new WaypointUndo(this, &waypoints, &removedWaypoints, waypoint));
    if (waypoint->node) {
        waypoint->node->select();
    }
    sortWaypoints();
    comboWaypointName = waypoint->name;
    updateWaypointDlg(true);
}

// The next selection is chosen while the list is still intact. Removing the third of three selects
// the second, removing one further forward keeps its name as the selection, and removing the only
// one clears it.
void CCameraRailObject::removeCurrentWaypoint() {
    if (CWaypointNode* selected = getSelectedWaypoint()) {
        if (waypoints.size() == 1) {
            comboWaypointName.clear();
        } else if (selected == waypoints.back()) {
            comboWaypointName = waypoints[waypoints.size() - 2]->name;
        } else {
            comboWaypointName = selected->name;
        }
        // Only a waypoint that still has its node is deleted and counted down.
        if (selected->node) {
            selected->deleteNode();
            host->addUndo(new WaypointUndo(this, &removedWaypoints, &waypoints, selected));
            host->addUndo(new CVariableModUndo<int>(nrWaypoints));
            --nrWaypoints;
        }
        nrWaypoints = std::max(nrWaypoints, 0);
    }
    sortWaypoints();
    host->updateFrame();
}

void CCameraRailObject::placeCarriage(bool toStart) {
    const double now = host->getTime();
    spline.update(now);
    if (hasHostSpline(now)) {
        useCCurve = false;
        snapCarriageToSpline(now, toStart, false);
        carriage.initialized = true;
        snapWaypointsToSpline(now, true, true);
        sortWaypoints();
        updateWaypointDlg(true);
        host->updateFrame();
    } else if (useCCurve) {
        // The carriage is snapped only when the curve could be made, since otherwise there is
        // nothing to snap it to.
        if (createCCurveWithWaypoints(now)) {
            snapCarriageToSpline(now, toStart, false);
        }
    } else {
        host->messageBox("The CarriageNode needs to be Linked/Parented to a Spline.", "", 0);
    }
}

void CCameraRailObject::makeAllWaypointsEqualToFirst() {
    // With fewer than two waypoints there is nothing to copy to, so the user is not asked.
    if (waypoints.size() < 2) {
        return;
    }
    const CWaypointNode& first = *waypoints.front();
    const int answer = host->messageBox("This will overwrite and set all waypoint parameters to " +
                                            first.name + " parameters. Do you wish to continue?",
                                        "Overwrite?", yesNoBox);
    if (answer != answerYes) {
        return;
    }
    // Starts at 1 because the waypoint at place 0 is the source.
    for (std::size_t place = 1; place < waypoints.size(); ++place) {
        copyParameters(first, *waypoints[place]);
        waypoints[place]->colourDelayFirst();
    }
    host->updateFrame();
    updateWaypointDlg(true);
}

void CCameraRailObject::removeCurve() {
    // Clearing the node pointer makes a second call skip this block, and emptying the control
    // vertices and tensions leaves no points of the destroyed curve behind.
    if (curveInformation.host && curveInformation.node) {
        host->destroy(curveInformation.node, nullptr);
        curveInformation.node = nullptr;
        curveInformation.curveInitialized = false;
        curveInformation.curve.fnClearCVsAndTensions();
    }
    host->updateFrame();
}

} // namespace kiv::mrl::addon
