/*
 * Answers zeros for a path that does not exist, runs the tool's own curve on top of CCurve, and
 * replays that curve's rebuilds for undo and redo. update() hands options and points to the curve,
 * marks its tables stale and notes what was applied; the closest point search then reads the curve
 * through worldPointAt(). CCurveUndo holds the points and options of both sides of a rebuild and
 * goes back through update(), so it must be created before the update() it records.
 */
#include "splinespeedcontroller/SplineInformation.h"

#include "sdk/CSnapshot.h"

#include <utility>

namespace kiv::mrl::addon {

namespace {

constexpr double coarseStep = 0.01;
constexpr int coarseSteps = 100;
constexpr double fineStep = 0.001;

} // namespace

SplineInformation::Vector SplineInformation::getWorldTangent(double, double) {
    return Vector();
}

SplineInformation::Vector SplineInformation::getTangent(double, double) {
    return Vector();
}

SplineInformation::Vector SplineInformation::getWorldPosition(double, double) {
    return Vector();
}

SplineInformation::Vector SplineInformation::getPosition(double, double) {
    return Vector();
}

double SplineInformation::getLength(double) {
    return 0;
}

double SplineInformation::getWorldLength(double) {
    return 0;
}

bool SplineInformation::isSpline(double) {
    return false;
}

double CCurveInformation::getLength(double) {
    return curve.fnGetTotalCurveLength();
}

util::Matrix<double> CCurveInformation::getCurveWorldTransform(double time) {
    if (!host || !node) {
        return util::Matrix<double>();
    }
    CSnapshot* snapshot = host->acquire(node, time);
    if (!snapshot) {
        return util::Matrix<double>();
    }
    const util::Matrix<double> world = snapshot->getWorldTransform();
    host->release(snapshot);
    return world;
}

CCurveInformation::Vector CCurveInformation::worldPointAt(const util::Matrix<double>& toWorld, double t) {
    return toWorld * curve.fnGetPointOnCurve(t);
}

double CCurveInformation::getClosestPointFromNode(const util::Matrix<double>& toWorld, CNode* target,
                                                  double time) {
    if (!target || !host) {
        return 0;
    }
    // Stays at zero when no snapshot can be had, so the search then runs against the world origin.
    Vector targetPoint;
    if (CSnapshot* snapshot = host->acquire(target, time)) {
        targetPoint = snapshot->getWorldTransform().getTranslation();
        host->release(snapshot);
    }
    const auto distance = [&](const Vector& point) { return (point - targetPoint).getLength(); };
    double best = 0;
    Vector bestPoint = worldPointAt(toWorld, 0);
    double t = 0;
    // Tests t = 0, 0.01 and so on to about 0.99. Only a strictly smaller distance replaces the
    // best, so among equally near points the lowest t wins.
    for (int step = 0; step < coarseSteps; ++step) {
        const Vector candidate = worldPointAt(toWorld, t);
        if (distance(bestPoint) > distance(candidate)) {
            best = t;
            bestPoint = candidate;
        }
        t += coarseStep;
    }
    // The nearer neighbour decides which side of the coarse winner is refined, a tie going
    // forward. With best at 0.37 the fine pass walks from 0.37 to just under 0.38, or from 0.36 to
    // just under 0.37.
    const bool forward = distance(worldPointAt(toWorld, best + coarseStep)) <=
                         distance(worldPointAt(toWorld, best - coarseStep));
    const double from = forward ? best : best - coarseStep;
    const double to = forward ? best + coarseStep : best;
    bestPoint = worldPointAt(toWorld, best);
    for (t = from; t < to; t += fineStep) {
        const Vector candidate = worldPointAt(toWorld, t);
        if (distance(bestPoint) > distance(candidate)) {
            best = t;
            bestPoint = candidate;
        }
    }
    return best;
}

void CCurveInformation::update(const std::vector<Point>& newPoints) {
    curve.fnSetIsClosedCurve(closed);
    curve.fnSetStraightTangentOnOpenCurve(endStraight);
    curve.fnClearCVsAndTensions();
    std::vector<Vector> positions;
    std::vector<double> tensionsIn;
    std::vector<double> tensionsOut;
    for (const Point& point : newPoints) {
        positions.push_back(point.position);
        tensionsIn.push_back(point.tensionIn);
        tensionsOut.push_back(point.tensionOut);
    }
    curve.fnAppendMultipleCVsAndTensions(positions, tensionsIn, tensionsOut);
    // Without this the curve would go on answering from the tables of the earlier points.
    curve.fnInitialize();
    points = newPoints;
    appliedEndStraight = endStraight;
    appliedClosed = closed;
}

void CCurveInformation::onNodeCreate(CNode* created) {
    node = created;
}

void CCurveInformation::onNodeDelete(CNode*) {
    node = nullptr;
}

// The applied options still describe the old curve while closed and endStraight already hold the
// new choice. Once update() has run both pairs are equal, and undo would bring back the old points
// with the new options.
CCurveUndo::CCurveUndo(CCurveInformation* target, bool hasPointsBefore, std::vector<Point> pointsBefore,
                       std::vector<Point> pointsAfter)
    : pointsBefore(std::move(pointsBefore)), pointsAfter(std::move(pointsAfter)), target(target),
      hasPointsBefore(hasPointsBefore), closedBefore(target->appliedClosed),
      endStraightBefore(target->appliedEndStraight), closedAfter(target->closed),
      endStraightAfter(target->endStraight) {}

void CCurveUndo::rebuild(bool closedOption, bool endStraightOption, const std::vector<Point>& rebuiltPoints) {
    // Both options go in first, because update() reads them from the target.
    target->closed = closedOption;
    target->endStraight = endStraightOption;
    target->update(rebuiltPoints);
    target->curveInitialized = true;
}

void CCurveUndo::undo(bool really) {
    if (!really) {
        return;
    }
    if (hasPointsBefore && !pointsBefore.empty()) {
        rebuild(closedBefore, endStraightBefore, pointsBefore);
    }
    // Set even when there was no earlier curve to restore.
    undone = true;
}

void CCurveUndo::redo() {
    if (hasPointsBefore && !pointsAfter.empty()) {
        rebuild(closedAfter, endStraightAfter, pointsAfter);
    }
    undone = false;
}

} // namespace kiv::mrl::addon
