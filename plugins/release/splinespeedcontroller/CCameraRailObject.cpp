#include "splinespeedcontroller/CCameraRailObject.h"

#include "sdk/CNode.h"
#include "sdk/CVariableModUndo.h"
#include "sdk/ExtensionCode.h"

#include <algorithm>

namespace kiv::mrl::addon {

namespace {

// A panel speed unit and how a speed in it becomes metres per second: divided or multiplied by the
// factor. Any other text counts as metres per second.
struct SpeedUnit {
    const char* name;
    double factor;
    bool divides;
};

constexpr SpeedUnit speedUnits[] = {
    {"km/h", 3.6, true}, {"mph", 2.23693629, true}, {"cm/s", 0.01, false}, {"inch/s", 0.0254, false}};

} // namespace

CCameraRailObject::CCameraRailObject(CreateParam* param)
    : CCamera(param), curveRelay(NodeCallbackRelay::toward(&curveInformation)) {}

CCameraRailObject::~CCameraRailObject() {
    curveRelay->cut();
    // The carriage lent its parent to the spline adapter; the lent node object goes back to it.
    if (spline.node && carriage.node) {
        carriage.node->release(spline.node);
    }
    std::vector<CWaypointNode*> owned = waypoints;
    owned.insert(owned.end(), removedWaypoints.begin(), removedWaypoints.end());
    std::sort(owned.begin(), owned.end());
    owned.erase(std::unique(owned.begin(), owned.end()), owned.end());
    for (CWaypointNode* waypoint : owned) {
        waypoint->destroyMe();
    }
}

std::vector<int> CCameraRailObject::getExtensions() {
    return {ExtensionCode::ComputeControl};
}

void CCameraRailObject::convertUserSpeedToMps(double& value) const {
    for (const SpeedUnit& unit : speedUnits) {
        if (currentlySelectedSpeedUnit == unit.name) {
            value = unit.divides ? value / unit.factor : value * unit.factor;
            return;
        }
    }
}

void CCameraRailObject::hideAllHelpers() {
    showHelpers(false);
}

void CCameraRailObject::showAllHelpers() {
    showHelpers(true);
}

void CCameraRailObject::showHelpers(bool shown) {
    std::vector<CNode*> helpers = {carriage.node, referenceFrameNode, downDirectionNode};
    for (const CWaypointNode* waypoint : waypoints) {
        helpers.push_back(waypoint->node);
    }
    for (CNode* helper : helpers) {
        if (!helper) {
            continue;
        }
        if (shown) {
            helper->show();
        } else {
            helper->hide();
        }
    }
}

bool CCameraRailObject::hasHostSpline(double t) {
    return spline.node && spline.isSpline(t);
}

void CCameraRailObject::onStart(double t) {
    spline.update(t);
    const double after = t + host->getStepLength();
    // Undoing the take puts the carriage's position and stop count back with the rest of its state.
    host->addUndo(new CVariableModUndo<util::AVar_Linear<double>>(carriage.onSplinePosition));
    carriage.onSplinePosition.truncate(after);
    host->addUndo(new CVariableModUndo<util::AVar_Nearest<double>>(carriage.framesAtWaypoint));
    carriage.framesAtWaypoint.truncate(after);
    // Snapping the carriage below rewrites the turn's memory at t, before the carriage's own start
    // records it.
    host->addUndo(new CVariableModUndo<util::AVar_Nearest<util::QTransform<double>>>(carriage.qTransMem));
    if (hasHostSpline(t)) {
        useCCurve = false;
        if (carriage.initialized) {
            carriage.initialized = false;
        } else {
            snapCarriageToSpline(t, false, true);
        }
        snapWaypointsToSpline(t, false, true);
        sortWaypoints();
        updateWaypointDlg(true);
    } else if (!useCCurve) {
        host->messageBox(
            "The CarriageNode needs to be Linked/Parented to a Spline. Will use Vexlo Curve instead.", "", 0);
        useCCurve = true;
        host->updateConfigDlg();
    }
    if (useCCurve && createCCurveWithWaypoints(host->getTime())) {
        snapCarriageToSpline(t, false, true);
    }
    carriage.onCarriageStart(t);
    bIsRecording = true;
    if (hideHelpersDuringRecording || helpersHidden) {
        hideAllHelpers();
    }
}

void CCameraRailObject::onFrame(double t) {
    spline.update(t);
    if (hasHostSpline(t) || (useCCurve && curveInformation.curveInitialized)) {
        carriage.updateSceneTransform(t);
    }
}

void CCameraRailObject::onEnd(double) {
    bIsRecording = false;
    if (hideHelpersDuringRecording && !helpersHidden) {
        showAllHelpers();
    }
}

void CCameraRailObject::onTimeChange(double) {}

void CCameraRailObject::onNodeCreate(CNode*) {}

void CCameraRailObject::onNodeDelete(CNode*) {}

} // namespace kiv::mrl::addon
