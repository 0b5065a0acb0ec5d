/*
 * Moves the carriage along its path by one step and turns it. Each step combines waypoint speed,
 * input speed and gravity into a wanted speed, smooths it, and divides the distance covered by the
 * path's length to advance a position between 0 and 1. Stops and the wrap at the end then correct
 * that position, and only the corrected one is used to place and turn the node. Speed, position
 * and rotation memory are read from the tracks one step back and keyed at t, so the steps of a
 * take must run in order. The path is either the host's spline or the tool's own curve, chosen
 * once per step.
 */
#include "splinespeedcontroller/CCameraRailObject.h"
#include "splinespeedcontroller/PathFrames.h"

#include "sdk/CSnapshot.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/CFilter.h"
#include "kiv/util/Quat.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using Quat = util::Quat<double>;
using pathframes::inverseRotationOf;

// A wrap round the path's end that would jump past the waypoint ahead stays this far short of it.
constexpr double wrapMargin = 0.00001;
// The brake percentage is a share of the distance to the waypoint, in percent.
constexpr double percent = 100;
// Braking never slows the carriage below this share of its speed, so that it reaches the waypoint.
constexpr double leastBrakeFactor = 0.01;

// Leaves a pure rotation, so directions multiplied by it are neither scaled nor shifted.
Matrix rotationOf(Matrix world) {
    world.setScale(Vector3(1, 1, 1));
    world.setTranslation(Vector3());
    return world;
}

} // namespace

int CCameraRailObject::CCarriageNode::updateSceneTransform(double t) {
    const double step = stepLength();
    const bool wasStopped = stopped(t - step);
    // Asked once and handed on, so that length, place and tangent in this step come from the same
    // path.
    const bool onHostSpline = hostSplineInUse(t);
    Drive drive = driveOf(wasStopped);
    if (owner->bInputMode) {
        drive.waypointSpeed = 0;
        // Cleared only after driveOf has used it. The waypoint behind the carriage thus still
        // supplies its flags through drive.from, while no waypoint ahead can brake or stop the
        // carriage.
        targetWaypoint = nullptr;
    }
    const Vector3 up = upDirection(t);
    const Bend bend = curveBendInWorld(t);
    const double slope = bend.tangent.dot(up);
    const double gravity = std::clamp(gravityStrength, -strongestGravity, strongestGravity);
    // Uphill the slope is positive and gravity takes speed away: a slope of 0.5 with strength 4
    // subtracts 2. The multiplier scales gravity as well as both speeds.
    const double wanted = (-slope * gravity + drive.inputSpeed + drive.waypointSpeed) *
                          std::clamp(speedMult, 0.0, highestSpeedMultiplier);
    setNewSpeed(wanted, t);
    // Runs before the direction is updated, because drive.distance was measured for the old
    // direction and the remaining distance has to match it.
    const Brake brake = brakeOf(t, wasStopped, drive.distance);
    // A wanted speed of 0 has no sign, so the carriage keeps the direction it had.
    if (wanted != 0) {
        directionForward = wanted > 0;
    }
    const double length = worldPathLength(t, onHostSpline);
    const bool forcedStop = inputOf(owner->forcedStopProperty) != 0;
    // A forced stop only makes 0 the filter's target, so the carriage slows down smoothly and
    // keeps its direction.
    const double speed = filterSpeed(t, wasStopped, forcedStop ? 0 : wanted, drive);
    const double previous = getSplinePosition(t - step);
    // With a step of 0.02, no braking, speed 10 and length 200 the position grows by 0.02 * 10 /
    // 200 = 0.001.
    const double advanced = previous + step * brake.factor * speed / length;
    // A path without length leaves the carriage where it was rather than keying a non-finite place.
    setSplinePosition(length > 0 && std::isfinite(advanced) ? advanced : previous, t);
    if (!wasStopped) {
        // Must see the position before holdAndWrap changes it, or a waypoint crossed in this step
        // could be missed. A carriage that was already stopped skips it and is left to the
        // countdown below.
        updateNextWaypoint(t);
    }
    updateFramesAtWaypoint(t);
    holdAndWrap(t, brake.waypointStops);
    turnAndPlace(t, Turn{drive, brake, bend, up, speed, onHostSpline});
    // Comes last, so the waypoint for the next step is looked up from the final position.
    setNextWaypoint(t);
    return 0;
}

bool CCameraRailObject::CCarriageNode::hostSplineInUse(double t) const {
    // The own curve takes precedence. Without it the host's spline must be bound and still be a
    // spline at t.
    return !owner->useCCurve && owner->spline.node && owner->spline.isSpline(t);
}

CCameraRailObject::CCarriageNode::Drive CCameraRailObject::CCarriageNode::driveOf(bool wasStopped) {
    Drive drive;
    if (wasStopped) {
        // While stopped, the waypoint it stands at supplies the flags, and neither waypoint nor
        // input adds speed.
        drive.from = targetWaypoint;
        return drive;
    }
    drive.waypointSpeed = std::clamp(
        getNewSpeedAndSoftnerAndDistance(targetWaypoint, drive.softener, drive.distance, drive.from), 0.0,
        highestSpeed);
    owner->convertUserSpeedToMps(drive.waypointSpeed);
    drive.inputSpeed = inputOf(owner->forwardBackwardProperty) * std::clamp(maxSpeed, 0.0, highestSpeed);
    owner->convertUserSpeedToMps(drive.inputSpeed);
    return drive;
}

Vector3 CCameraRailObject::CCarriageNode::getScaleVector(double t) const {
    return owner->worldTransformOf(node, t).getScaleVector();
}

Vector3 CCameraRailObject::CCarriageNode::upDirection(double t) const {
    return owner->worldTransformOf(owner->downDirectionNode, t).getAxis(1).normalized();
}

CCameraRailObject::CCarriageNode::Bend CCameraRailObject::CCarriageNode::curveBendInWorld(double t) {
    // Always the own curve, built or not: a curve without points leaves both vectors zero.
    CCurveInformation& own = owner->curveInformation;
    Vector3 point;
    Vector3 tangent;
    Vector3 curvature;
    own.curve.fnGetPointAndTangentAndcurveSecondDerivivativeOnCurve(getSplinePosition(t), point, tangent,
                                                                     curvature);
    // Only the frame's rotation is applied, so its scale affects neither the slope nor the bank.
    const Matrix frame = rotationOf(owner->worldTransformOf(owner->referenceFrameNode, t));
    return Bend{frame * tangent, frame * curvature};
}

CCameraRailObject::CCarriageNode::Brake CCameraRailObject::CCarriageNode::brakeOf(double t, bool wasStopped,
                                                                                  double distance) const {
    Brake brake;
    CWaypointNode* target = targetWaypoint;
    // Simple parameters give flags even without a target, and without them a null target must not
    // be looked up.
    CWaypointNode* flags = target || simplified() ? parameterSource(target) : nullptr;
    brake.waypointStops = flags && (flags->stopModeOn || flags->frameDelay > 0);
    if (!target) {
        // With no waypoint ahead the advance is ten times the speed, unless only the input drives.
        brake.factor = owner->bInputMode ? 1 : 10;
        return brake;
    }
    // The stop flag of a waypoint no longer brakes a carriage that was standing a step ago, so it
    // can leave the waypoint it was held at.
    if (!((!wasStopped && flags->stopModeOn) || flags->frameDelay > 0)) {
        return brake;
    }
    const double previous = getSplinePosition(t - stepLength());
    const double at = target->onSplinePosition;
    const double apart = std::abs(at - previous);
    double remaining;
    if (directionForward) {
        // A waypoint behind the carriage is reached through the end of the path: from 0.9 to 0.1
        // the distance left is 1 - 0.8 = 0.2.
        remaining = previous > at ? 1 - apart : apart;
    } else {
        remaining = at <= previous ? previous - at : 1 - apart;
    }
    const double share = flags->brakePercentage / percent;
    // On a stretch of 0.4 with 50 percent, braking begins at 0.2 before the waypoint. At 0.1 left
    // and a softener of 1 the factor is 0.1 / 0.2 = 0.5. A share of 0 never passes this test,
    // which also keeps it out of the division.
    if (remaining / distance < share) {
        brake.braking = true;
        brake.factor =
            std::clamp(std::pow(remaining / (share * distance), flags->brakeSoftner), leastBrakeFactor, 1.0);
    }
    return brake;
}

double CCameraRailObject::CCarriageNode::worldPathLength(double t, bool onHostSpline) {
    if (onHostSpline) {
        return owner->spline.getWorldLength(t);
    }
    // The z scale of the frame stands for the whole curve, so this length counts on a frame that
    // is scaled evenly.
    return owner->curveInformation.curve.fnGetTotalCurveLength() *
           owner->worldTransformOf(owner->referenceFrameNode, t).getScaleVector().z;
}

double CCameraRailObject::CCarriageNode::filterSpeed(double t, bool wasStopped, double target, const Drive& drive) {
    CWaypointNode* first = owner->waypoints.empty() ? nullptr : owner->waypoints.front();
    double softener = drive.softener;
    // In input mode the target is null too, so the tool's own softener applies although drive.from
    // may still supply the acceleration limit.
    if (!targetWaypoint) {
        softener = owner->waypointAccelSoftner;
    } else if (simplified()) {
        softener = first->accelSoftner;
    }
    double maxAccel = owner->waypointMaxAccel;
    if (drive.from) {
        maxAccel = simplified() ? first->maxAccel : drive.from->maxAccel;
    }
    const double step = stepLength();
    // After a stop both stages begin at 0, so the carriage accelerates from rest and not from its
    // speed before the stop.
    double memory = wasStopped ? 0 : speedMem(t - step);
    double speed = wasStopped ? 0 : dCurrentCarriageSpeed_Avar(t - step);
    // Two stages in a row: the memory follows the target and the speed follows the memory, which
    // smooths the start of a change as well as its end.
    util::CFilter::fnApplyLPFilterNewMaxRateOfChange(memory, target, softener, maxAccel, step);
    util::CFilter::fnApplyLPFilterNewMaxRateOfChange(speed, memory, softener, maxAccel, step);
    dCurrentCarriageSpeed_Avar.set(t, speed);
    speedMem.set(t, memory);
    return speed;
}

void CCameraRailObject::CCarriageNode::holdAndWrap(double t, bool waypointStops) {
    double position = getSplinePosition(t);
    // Without a target the end of the path in the direction of travel is the reference, so the
    // wrap is not cut short by a waypoint.
    const double reference = targetWaypoint ? targetWaypoint->onSplinePosition : (directionForward ? 1 : 0);
    if (waypointStops && stopped(t)) {
        // Brings an overshoot back to the waypoint: going forward, 0.51 becomes 0.5 for a waypoint
        // at 0.5.
        position = directionForward ? std::min(position, reference) : std::max(position, reference);
    }
    const bool pastEnd = directionForward ? position >= 1 : position <= 0;
    if (pastEnd && loop) {
        const double wrapped = directionForward ? position - 1 : position + 1;
        if (directionForward) {
            // With the waypoint at 0.02, position 1.03 would wrap to 0.03 and skip it. It is put
            // at 0.01999 instead, and the next step forward can pass it.
            position = wrapped > reference ? reference - wrapMargin : wrapped;
        } else {
            position = reference > wrapped ? reference + wrapMargin : wrapped;
        }
    } else if (pastEnd) {
        position = directionForward ? 1 : 0;
        // Clears the speed and its filter memory too, because filterSpeed would otherwise carry on
        // from the old speed in the next step.
        dCurrentCarriageSpeed_Avar.set(t, 0);
        setNewSpeed(0, t);
        speedMem.set(t, 0);
    }
    setSplinePosition(position, t);
}

void CCameraRailObject::CCarriageNode::turnAndPlace(double t, const Turn& turn) {
    CCameraRailObject& tool = *owner;
    const double step = stepLength();
    const double position = getSplinePosition(t);
    const Matrix frameWorld = tool.worldTransformOf(tool.referenceFrameNode, t);
    const Vector3 place = turn.onHostSpline
                              ? tool.spline.getWorldPosition(position, t)
                              : frameWorld * tool.curveInformation.curve.fnGetPointOnCurve(position);
    // Taken from the step before and put back at the end, since the rotation and place written
    // here are not meant to alter the scale.
    const Vector3 previousScale = getScaleVector(t - step);
    CWaypointNode* from = turn.drive.from;
    bool gyro = tool.waypointGyroMode;
    bool yaw = tool.waypointYawMode;
    bool lookAt = false;
    double response = tool.waypointRotRespFactor;
    double maxRate = tool.waypointMaxRateOfChange;
    // Looking at a target is possible only with a waypoint behind the carriage, and
    // wantedDirection relies on this when it uses drive.from unchecked.
    if (from) {
        const CWaypointNode& flags = *parameterSource(from);
        gyro = flags.gyroMode;
        yaw = flags.yawMode;
        lookAt = flags.lookAtTarget || inputOf(tool.lookAtTargetProperty) != 0;
        response = flags.rotRespFactor;
        maxRate = flags.maxRateOfChange;
    }
    // In gyro mode the rotation is left alone and only place and scale are written.
    if (!gyro) {
        const Matrix pathWorld = turn.onHostSpline ? tool.spline.cachedWorldTransform
                                                   : tool.curveInformation.getCurveWorldTransform(t);
        bool tangent = false;
        const Vector3 direction = wantedDirection(t, turn, lookAt, pathWorld, tangent);
        // Up and direction are both expressed in the path's space, because the rotation filtered
        // below is the node's local one.
        const Vector3 up = (inverseRotationOf(pathWorld) * turn.up).normalized();
        Quat wanted(yaw ? pathframes::yawFrame(direction, up) : pathframes::pathFrame(direction, up));
        // Only a carriage that faces along the path is banked; one that looks at a target stays
        // level.
        if (tangent && bankingFactor != 0) {
            // A roll about the wanted frame's own nose, so the bank never turns it off the path.
            wanted = Quat::fromAxisAngle(Vector3(0, 0, -1), bankAngleOf(turn)) * wanted;
        }
        const Matrix previousLocal = tool.localTransformOf(node, t - step);
        util::QTransform<double> memory = qTransMem(t - step);
        // Smoothed twice like the speed: the memory follows the wanted rotation at a limited rate,
        // and the node's rotation follows the memory.
        util::CFilter::fnApplyLPFilterNewMaxRateOfChange(memory.rotation, wanted, response, maxRate, step);
        qTransMem.set(t, memory);
        Quat rotation(rotationOf(previousLocal));
        util::CFilter::fnApplyLPFilterNew(rotation, memory.rotation, response, 0, step);
        Matrix local = rotation.getTransform();
        local.setTranslation(previousLocal.getTranslation());
        if (CSnapshot* snapshot = tool.host->acquire(node, t)) {
            snapshot->setTransform(local);
            tool.host->release(snapshot);
        }
    }
    // Read after the snapshot is released, so it contains the new rotation. An earlier copy would
    // write the old rotation back.
    Matrix world = tool.worldTransformOf(node, t);
    // The scale of the step before carries over.
    world.setScale(previousScale);
    world.setTranslation(place);
    tool.setWorldTransformOf(node, t, world);
}

Vector3 CCameraRailObject::CCarriageNode::wantedDirection(double t, const Turn& turn, bool lookAt,
                                                          const Matrix& pathWorld, bool& tangent) {
    CCameraRailObject& tool = *owner;
    const double position = getSplinePosition(t);
    tangent = !lookAt;
    if (lookAt) {
        CWaypointNode* from = turn.drive.from;
        // While braking, the view can already turn to the target of the next waypoint, if the
        // waypoint behind asks for it.
        const bool ahead = turn.brake.braking && nextWaypoint && from->lookWhenBraking;
        const Vector3 target = (ahead ? nextWaypoint : from)->getTargetWorldPosition(t);
        const Matrix previousWorld = tool.worldTransformOf(node, t - stepLength());
        const Vector3 at = previousWorld.getTranslation();
        // A target on the carriage itself keeps the facing it had.
        const Vector3 toTarget = target == at ? previousWorld.getAxis(2) * -1.0 : (target - at).normalized();
        return (inverseRotationOf(pathWorld) * toTarget).normalized();
    }
    if (turn.onHostSpline) {
        return tool.spline.getTangent(position, t).normalized();
    }
    Vector3 point;
    Vector3 curveTangent;
    tool.curveInformation.curve.fnGetPointAndTangentOnCurve(position, point, curveTangent);
    return pathWorld.inverse() * (tool.worldTransformOf(tool.referenceFrameNode, t) * curveTangent);
}

double CCameraRailObject::CCarriageNode::bankAngleOf(const Turn& turn) const {
    // Sideways direction across the path. Only the curvature along it banks the carriage, so a
    // straight stretch or a bend purely up or down gives no roll.
    const Vector3 side = turn.up.cross(turn.bend.tangent).normalized();
    const double lateral = side.dot(turn.bend.curvature);
    // A factor of 0.1, a lateral curvature of 0.2 and a speed of 10 give -0.2. Standing still
    // gives no bank, and driving backward reverses the sign.
    return -bankingFactor * lateral * turn.speed;
}

} // namespace kiv::mrl::addon
