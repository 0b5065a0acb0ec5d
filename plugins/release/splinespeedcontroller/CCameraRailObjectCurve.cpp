/*
 * Fits the waypoints and the carriage to a path, which is either the plugin's own curve through
 * the waypoints or a spline node of the scene. Places on a path are fractions stored in
 * onSplinePosition, and later steps read them back to get a point and a tangent. Points of the own
 * curve are kept relative to referenceFrameNode and must pass through its transform to reach the
 * world. Orientations are built from tangent and up vector in the path's local space, then
 * multiplied by the path's world matrix. The own curve must be created before it is sampled, so
 * the carriage methods create it on demand.
 */
#include "splinespeedcontroller/CCameraRailObject.h"
#include "splinespeedcontroller/PathFrames.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"
#include "sdk/CSnapshot_Shape.h"
#include "sdk/CVariableModUndo.h"
#include "sdk/ExtensionCode.h"
#include "sdk/ShapeAcquireParam.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using pathframes::inverseRotationOf;
using pathframes::pathFrame;
using pathframes::yawFrame;

// The display of the own curve: small tetrahedra at evenly spaced points, each scaled to the
// spacing.
constexpr unsigned curveMarks = 200;
const Vector3 markCorners[] = {Vector3(0, 3, 0), Vector3(3, -3, 0), Vector3(-2, -3, -3), Vector3(-2, -3, 3)};
// Indexes into markCorners, three per triangle; curveMesh shifts them by the first vertex of each
// mark.
constexpr int markFaces[4][3] = {{0, 3, 1}, {0, 1, 2}, {0, 2, 3}, {3, 2, 1}};

// How close the carriage's animated position must be to the found one for it to stay.
constexpr double keptPositionReach = 0.01;
// A thousand steps from 0 end at 0.999; the stretch up to 1 is reached by the fine pass that
// starts there.
constexpr double coarseSplineStep = 0.001;
constexpr int coarseSplineSteps = 1000;
constexpr double fineSplineStep = 1e-6;
// A curve mark is this share of the spacing across; its corners above span six units.
constexpr double markShare = 0.2;
constexpr double markCornersSpan = 6;

util::CMesh curveMesh(const std::vector<Vector3>& points, double spacing) {
    util::CMesh mesh;
    // With a spacing of 30 the scale is 30 * 0.2 / 6 = 1, so a mark is 6 units high, a fifth of
    // the gap.
    const double scale = spacing * markShare / markCornersSpan;
    // The last point gets no mark: 51 points give 50 marks. The test for empty keeps the unsigned
    // size() - 1 from wrapping round.
    const std::size_t marks = std::min<std::size_t>(curveMarks, points.empty() ? 0 : points.size() - 1);
    for (std::size_t k = 0; k < marks; ++k) {
        // Taken before the corners are pushed. For the third mark it is 8, so the face {0, 3, 1}
        // becomes 8, 11, 9.
        const auto first = static_cast<std::int32_t>(mesh.vertexes.size());
        for (const Vector3& corner : markCorners) {
            mesh.vertexes.push_back(corner * scale + points[k]);
        }
        for (const auto& face : markFaces) {
            for (int corner : face) {
                mesh.faces.push_back(first + corner);
            }
        }
    }
    mesh.tFaces.assign(mesh.faces.size(), 0);
    return mesh;
}

} // namespace

CCameraRailObject::Vector3 CCameraRailObject::upVectorIn(const util::Matrix<double>& pathWorld,
                                                         double time) const {
    // Axis 1 of the node's world matrix serves as up. It is a direction, so just the inverse
    // rotation of the path is applied and the path's position has no influence.
    const Vector3 up = worldTransformOf(downDirectionNode, time).getAxis(1).normalized();
    return (inverseRotationOf(pathWorld) * up).normalized();
}

// Writes one world matrix at the waypoint's initTime and again one step later, whatever time the
// caller sampled the path at. The matrix is taken by value because its scale is replaced here;
// callers pass the scale they read from the node beforehand, so that it survives the new
// orientation.
void CCameraRailObject::keyWaypoint(CWaypointNode& waypoint, util::Matrix<double> world,
                                    const Vector3& scale) {
    world.setScale(scale);
    for (double time : {waypoint.initTime, waypoint.initTime + host->getStepLength()}) {
        setWorldTransformOf(waypoint.node, time, world);
    }
}

bool CCameraRailObject::createCCurveWithWaypoints(double time) {
    CCurveInformation& own = curveInformation;
    // These two settings are taken over at the first creation; a later rebuild through this method
    // leaves the applied values as they are.
    if (!own.curveInitialized) {
        own.appliedEndStraight = own.endStraight;
        own.appliedClosed = own.closed;
    }
    const std::vector<CCurveInformation::Point> points = ownCurvePoints(time);
    if (points.size() < 2) {
        host->messageBox("The Curve has to have at least two waypoints to be created.", "Add more waypoints",
                         0);
        return false;
    }
    // Has to come before own.update, while own.points still holds the previous state. A curve that
    // was not initialized records an empty list as its old points.
    host->addUndo(new CCurveUndo(&own, own.curveInitialized,
                                 own.curveInitialized ? own.points : std::vector<CCurveInformation::Point>(),
                                 points));
    own.update(points);
    if (own.host) {
        buildCurveNode();
    }
    // ownCurvePoints walks the waypoints in this same order, so waypoint 2 belongs to control
    // vertex 2.
    for (std::size_t place = 0; place < waypoints.size(); ++place) {
        const double position = own.curve.fnGetNthCV_tOnCurve(static_cast<unsigned>(place));
        // A curve without length has no fractions along it: every waypoint stays at its start.
        waypoints[place]->onSplinePosition = std::isfinite(position) ? position : 0;
    }
    // Reads the onSplinePosition values set just above, so it can't move ahead of that loop.
    snapWaypointsToCCurve(time, true, true);
    // Added while the flag still has its old value.
    host->addUndo(new CVariableModUndo<bool>(own.curveInitialized));
    own.curveInitialized = true;
    updateWaypointDlg(true);
    return true;
}

std::vector<CCurveInformation::Point> CCameraRailObject::ownCurvePoints(double time) {
    // Storing the points relative to the reference frame lets the curve follow that node when it
    // moves.
    const Matrix toFrame = worldTransformOf(referenceFrameNode, time).inverse();
    std::vector<CCurveInformation::Point> points;
    for (const CWaypointNode* waypoint : waypoints) {
        const Vector3 world = worldTransformOf(waypoint->node, time).getTranslation();
        points.push_back({waypoint->tension_in, waypoint->tension_out, toFrame * world});
    }
    return points;
}

// Refits the curve to the current waypoints with no undo record, message or snapping. With fewer
// than two waypoints it clears curveInitialized, so that a later carriage snap tries to create the
// curve again.
void CCameraRailObject::refitLoadedCurve(double time) {
    CCurveInformation& own = curveInformation;
    const std::vector<CCurveInformation::Point> points = ownCurvePoints(time);
    if (points.size() < 2) {
        own.curveInitialized = false;
        return;
    }
    own.update(points);
}

void CCameraRailObject::buildCurveNode() {
    CCurveInformation& own = curveInformation;
    if (own.node) {
        host->destroy(own.node, nullptr);
        // Cleared at once, since createHelper may yield null and the test at the top must not meet
        // a destroyed node.
        own.node = nullptr;
    }
    std::vector<Vector3> points;
    // Fills points and returns the distance between them, which sets the size of the marks.
    const double spacing = own.curve.fnCreateVectorOfEvenlySpacedPointsAlongCurve(points, curveMarks);
    own.node = host->createHelper(curveNodeName, referenceFrameNode, curveMesh(points, spacing), curveRelay);
    if (own.node) {
        const double now = host->getTime();
        // The mesh points are in reference frame coordinates, so the helper takes that node's
        // world transform to show them in the right place.
        setWorldTransformOf(own.node, now, worldTransformOf(referenceFrameNode, now));
    }
}

// Turns the waypoints along the curve but leaves them where they stand: translation and scale come
// from their current world matrix. Without orient nothing is written.
void CCameraRailObject::snapWaypointsToCCurve(double time, bool orient, bool) {
    CCurveInformation& own = curveInformation;
    const Matrix curveWorld = own.host && own.node ? own.getCurveWorldTransform(time) : Matrix();
    const Vector3 up = upVectorIn(curveWorld, time);
    if (!orient) {
        return;
    }
    const Matrix toCurve = curveWorld.inverse();
    for (CWaypointNode* waypoint : waypoints) {
        const Matrix world = worldTransformOf(waypoint->node, time);
        const Matrix frame = worldTransformOf(referenceFrameNode, time);
        Vector3 point;
        Vector3 tangent;
        own.curve.fnGetPointAndTangentOnCurve(waypoint->onSplinePosition, point, tangent);
        // The tangent goes from the reference frame to the world and on into curve space, because
        // pathFrame needs it in the same space as the up vector.
        Matrix turned = curveWorld * pathFrame(toCurve * (frame * tangent), up);
        turned.setTranslation(world.getTranslation());
        keyWaypoint(*waypoint, turned, world.getScaleVector());
    }
}

// Just makes sure that the curve exists. Moving the carriage, on the own curve too, is done by
// snapCarriageToSpline.
void CCameraRailObject::snapCarriageToCCurve(double time, bool) {
    if (!curveInformation.curveInitialized) {
        createCCurveWithWaypoints(time);
    }
}

void CCameraRailObject::snapWaypointsToSpline(double time, bool orient, bool findClosest) {
    if (!spline.node || !spline.isSpline(time)) {
        return;
    }
    sortWaypoints();
    const Matrix& splineWorld = spline.cachedWorldTransform;
    for (CWaypointNode* waypoint : waypoints) {
        const Vector3 scale = worldTransformOf(waypoint->node, time).getScaleVector();
        if (findClosest) {
            const std::optional<double> closest = closestSplinePoint(waypoint->node, time);
            if (!closest) {
                // With no closest point the waypoint keeps its old position and is not turned
                // either.
                continue;
            }
            waypoint->onSplinePosition = *closest;
        }
        if (!orient) {
            continue;
        }
        const double position = waypoint->onSplinePosition;
        Matrix local = pathFrame(spline.getTangent(position, time), upVectorIn(splineWorld, time));
        local.setTranslation(spline.getPosition(position, time));
        keyWaypoint(*waypoint, splineWorld * local, scale);
    }
    // The loop may have changed positions, so the waypoints are sorted again, and not while the
    // loop is still walking the list.
    sortWaypoints();
}

// Gives 0, the start of the path, when nothing was found; closestSplinePoint lets a caller tell
// the two apart.
double CCameraRailObject::getClosestSplinePoint(CNode* target, double time) {
    return closestSplinePoint(target, time).value_or(0);
}

// The carriage's parent decides what is searched: without one it is the own curve, otherwise the
// parent is acquired as a shape. The result is empty if that fails. The acquired parent has to be
// released on each path that got one.
std::optional<double> CCameraRailObject::closestSplinePoint(CNode* target, double time) {
    CNode* parent = carriage.node ? carriage.node->acquireParent() : nullptr;
    if (!parent) {
        return curveInformation.getClosestPointFromNode(worldTransformOf(referenceFrameNode, time), target,
                                                        time);
    }
    std::optional<double> closest;
    if (host->isSupported(ExtensionCode::AcquireShape)) {
        ShapeAcquireParam param{parent, time};
        auto* shape = reinterpret_cast<CSnapshot_Shape*>(host->execute(ExtensionCode::AcquireShape, &param));
        if (shape) {
            // The shape is sampled in its local space, so the target's world position is brought
            // there first.
            const Vector3 goal =
                spline.cachedWorldTransform.inverse() * worldTransformOf(target, time).getTranslation();
            closest = closestOnShape(*shape, goal);
        }
        host->execute(ExtensionCode::ReleaseShape, shape);
    }
    carriage.node->release(parent);
    return closest;
}

// Samples in steps of a thousandth, then a millionth toward the nearer neighbour; only a strictly
// nearer point moves the best one.
double CCameraRailObject::closestOnShape(CSnapshot_Shape& shape, const Vector3& goal) {
    const auto distance = [&shape, &goal](double fraction) {
        return (shape.getPosition(fraction) - goal).getLength();
    };
    double best = 0;
    double bestDistance = distance(0);
    const auto consider = [&](double fraction) {
        const double candidate = distance(fraction);
        // A NaN distance fails this test too, so such a sample can't become the best.
        if (bestDistance > candidate) {
            best = fraction;
            bestDistance = candidate;
        }
    };
    double fraction = 0;
    for (int sample = 0; sample < coarseSplineSteps; ++sample, fraction += coarseSplineStep) {
        consider(fraction);
    }
    // Picks the side to refine. For a nearest point at 0.4237 the coarse pass stops at 0.424;
    // 0.423 is nearer than 0.425, so the fine pass runs from 0.423 to 0.424. A tie goes forward.
    const bool forward = distance(best + coarseSplineStep) <= distance(best - coarseSplineStep);
    const double from = forward ? best : best - coarseSplineStep;
    const double to = from + coarseSplineStep;
    bestDistance = distance(best);
    for (fraction = from; fraction < to; fraction += fineSplineStep) {
        consider(fraction);
    }
    return best;
}

// Serves both kinds of path: finds the position, records it at time, then builds the carriage's
// matrix from it. With toStart the search is skipped and the position starts as 0.
void CCameraRailObject::snapCarriageToSpline(double time, bool toStart, bool keepRotation) {
    const bool onSpline = !useCCurve && spline.node && spline.isSpline(time);
    const double step = host->getStepLength();
    const Vector3 scale = carriage.getScaleVector(time - step);
    double position = 0;
    if (!toStart && onSpline) {
        const std::optional<double> closest = closestSplinePoint(carriage.node, time);
        if (!closest) {
            return;
        }
        position = *closest;
    } else if (!toStart) {
        // The curve is created here if need be; when that fails for lack of waypoints, the
        // carriage stays untouched.
        if (!curveInformation.curveInitialized && !createCCurveWithWaypoints(time)) {
            return;
        }
        position = curveInformation.getClosestPointFromNode(worldTransformOf(referenceFrameNode, time),
                                                            carriage.node, time);
    }
    const double animated = carriage.onSplinePosition(time);
    // Avoids small jumps: an animated 0.500 stays when 0.507 is found, but gives way to 0.520.
    if (std::abs(animated - position) < keptPositionReach) {
        position = animated;
    }
    carriage.onSplinePosition.set(time, position);

    const Matrix frame = worldTransformOf(referenceFrameNode, time);
    Matrix carriageWorld = worldTransformOf(carriage.node, time);
    Vector3 curvePoint;
    Vector3 curveTangent;
    Matrix pathWorld;
    if (onSpline) {
        pathWorld = spline.cachedWorldTransform;
        carriageWorld.setTranslation(pathWorld * spline.getPosition(position, time));
    } else {
        curveInformation.curve.fnGetPointAndTangentOnCurve(position, curvePoint, curveTangent);
        pathWorld = curveInformation.getCurveWorldTransform(time);
        carriageWorld.setTranslation(frame * curvePoint);
    }
    const Matrix toPath = pathWorld.inverse();
    Matrix world;
    // The carriage turns by the modes of the waypoint it drives toward; without one, by the panel's.
    const CWaypointNode* modes =
        carriage.targetWaypoint ? carriage.parameterSource(carriage.targetWaypoint) : nullptr;
    const bool yaw = modes ? modes->yawMode : waypointYawMode;
    // In gyro mode the carriage keeps its present world rotation and just its place moves onto the
    // path. The memory still receives the transform relative to the path.
    if (modes ? modes->gyroMode : waypointGyroMode) {
        const Matrix relative = toPath * carriageWorld;
        carriage.qTransMem.set(time, util::QTransform<double>(relative));
        world = pathWorld * relative;
    } else {
        // Spline values are already local to the path; those of the own curve go through the
        // reference frame and the world first.
        const Vector3 point = onSpline ? spline.getPosition(position, time) : toPath * (frame * curvePoint);
        const Vector3 tangent =
            onSpline ? spline.getTangent(position, time) : toPath * (frame * curveTangent);
        const Vector3 up = upVectorIn(pathWorld, time);
        // keepRotation outranks the yaw mode. Whichever matrix is chosen, its translation is
        // replaced next.
        Matrix local = keepRotation      ? localTransformOf(carriage.node, time)
                       : yaw             ? yawFrame(tangent, up)
                                         : pathFrame(tangent, up);
        local.setTranslation(point);
        carriage.qTransMem.set(time, util::QTransform<double>(local));
        world = pathWorld * local;
    }
    world.setScale(scale);
    // The position was recorded at time, but the matrix goes one step later unless toStart is set:
    // with time 10 and step 1 it is written at 11.
    setWorldTransformOf(carriage.node, toStart ? time : time + step, world);
}

// Yields a default matrix for a null node or a failed acquire. The transform is copied out before
// the snapshot is released.
util::Matrix<double> CCameraRailObject::localTransformOf(CNode* of, double time) const {
    CSnapshot* snapshot = of ? host->acquire(of, time) : nullptr;
    if (!snapshot) {
        return Matrix();
    }
    const Matrix local = snapshot->getTransform();
    host->release(snapshot);
    return local;
}

} // namespace kiv::mrl::addon
