#include "splinespeedcontroller/CCameraRailObject.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/CFilter.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// A wrap round the path's end that would jump past the waypoint ahead stays this far short of it.
constexpr double wrapMargin = 0.00001;

Matrix rotationOf(Matrix world) {
    world.setScale(Vector3(1, 1, 1));
    world.setTranslation(Vector3());
    return world;
}

} // namespace

int CCameraRailObject::CCarriageNode::updateSceneTransform(double t) {
    const double step = stepLength();
    const bool wasStopped = stopped(t - step);
    const bool onHostSpline = hostSplineInUse(t);
    Drive drive = driveOf(wasStopped);
    if (owner->bInputMode) {
        drive.waypointSpeed = 0;
        targetWaypoint = nullptr;
    }
    const Vector3 up = upDirection(t);
    const double slope = curveTangentInWorld(t).dot(up);
    const double wanted = (-slope * gravityStrength + drive.inputSpeed + drive.waypointSpeed) * speedMult;
    currentSpeed.set(t, wanted);
    const Brake brake = brakeOf(t, wasStopped, drive.distance);
    if (wanted != 0) {
        directionForward = wanted > 0;
    }
    const double length = worldPathLength(t, onHostSpline);
    const bool forcedStop = inputOf(owner->forcedStopProperty) != 0;
    const double speed = filterSpeed(t, wasStopped, forcedStop ? 0 : wanted, drive);
    const double previous = getSplinePosition(t - step);
    const double advanced = previous + step * brake.factor * speed / length;
    // A path without length leaves the carriage where it was rather than keying a non-finite place.
    onSplinePosition.set(t, length > 0 && std::isfinite(advanced) ? advanced : previous);
    if (!wasStopped) {
        updateNextWaypoint(t);
    }
    updateFramesAtWaypoint(t);
    holdAndWrap(t, brake.waypointStops);
    setNextWaypoint(t);
    return 0;
}

bool CCameraRailObject::CCarriageNode::hostSplineInUse(double t) const {
    return !owner->useCCurve && owner->spline.node && owner->spline.isSpline(t);
}

CCameraRailObject::CCarriageNode::Drive CCameraRailObject::CCarriageNode::driveOf(bool wasStopped) {
    Drive drive;
    if (wasStopped) {
        drive.from = targetWaypoint;
        return drive;
    }
    drive.waypointSpeed =
        getNewSpeedAndSoftnerAndDistance(targetWaypoint, drive.softener, drive.distance, drive.from);
    owner->convertUserSpeedToMps(drive.waypointSpeed);
    drive.inputSpeed = inputOf(owner->forwardBackwardProperty) * maxSpeed;
    owner->convertUserSpeedToMps(drive.inputSpeed);
    return drive;
}

Vector3 CCameraRailObject::CCarriageNode::upDirection(double t) const {
    const Vector3 up = owner->worldTransformOf(owner->downDirectionNode, t).getAxis(1);
    return up.getLength() == 0 ? Vector3(0, 1, 0) : up.normalized();
}

Vector3 CCameraRailObject::CCarriageNode::curveTangentInWorld(double t) {
    CCurveInformation& own = owner->curveInformation;
    if (!own.curveInitialized) {
        return Vector3();
    }
    Vector3 point;
    Vector3 tangent;
    Vector3 secondDerivative;
    own.curve.fnGetPointAndTangentAndcurveSecondDerivivativeOnCurve(getSplinePosition(t), point, tangent,
                                                                     secondDerivative);
    return rotationOf(owner->worldTransformOf(owner->referenceFrameNode, t)) * tangent;
}

CCameraRailObject::CCarriageNode::Brake CCameraRailObject::CCarriageNode::brakeOf(double t, bool wasStopped,
                                                                                  double distance) const {
    Brake brake;
    CWaypointNode* target = targetWaypoint;
    CWaypointNode* flags = target || simplified() ? parameterSource(target) : nullptr;
    brake.waypointStops = flags && (flags->stopModeOn || flags->frameDelay > 0);
    if (!target) {
        // With no waypoint ahead the advance is ten times the speed, unless only the input drives.
        brake.factor = owner->bInputMode ? 1 : 10;
        return brake;
    }
    if (!((!wasStopped && flags->stopModeOn) || flags->frameDelay > 0)) {
        return brake;
    }
    const double previous = getSplinePosition(t - stepLength());
    const double at = target->onSplinePosition;
    const double apart = std::abs(at - previous);
    double remaining;
    if (directionForward) {
        remaining = previous > at ? 1 - apart : apart;
    } else {
        remaining = at <= previous ? previous - at : 1 - apart;
    }
    const double share = flags->brakePercentage / 100;
    if (remaining / distance < share) {
        brake.factor = std::clamp(std::pow(remaining / (share * distance), flags->brakeSoftner), 0.01, 1.0);
    }
    return brake;
}

double CCameraRailObject::CCarriageNode::worldPathLength(double t, bool onHostSpline) {
    if (onHostSpline) {
        return owner->spline.getWorldLength(t);
    }
    return owner->curveInformation.curve.fnGetTotalCurveLength() *
           owner->worldTransformOf(owner->referenceFrameNode, t).getScaleVector().z;
}

double CCameraRailObject::CCarriageNode::filterSpeed(double t, bool wasStopped, double target, const Drive& drive) {
    CWaypointNode* first = owner->waypoints.empty() ? nullptr : owner->waypoints.front();
    double softener = drive.softener;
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
    double memory = wasStopped ? 0 : speedMem(t - step);
    double speed = wasStopped ? 0 : dCurrentCarriageSpeed_Avar(t - step);
    util::CFilter::fnApplyLPFilterNewMaxRateOfChange(memory, target, softener, maxAccel, step);
    util::CFilter::fnApplyLPFilterNewMaxRateOfChange(speed, memory, softener, maxAccel, step);
    dCurrentCarriageSpeed_Avar.set(t, speed);
    speedMem.set(t, memory);
    return speed;
}

void CCameraRailObject::CCarriageNode::holdAndWrap(double t, bool waypointStops) {
    double position = getSplinePosition(t);
    const double reference = targetWaypoint ? targetWaypoint->onSplinePosition : (directionForward ? 1 : 0);
    if (waypointStops && stopped(t)) {
        position = directionForward ? std::min(position, reference) : std::max(position, reference);
    }
    const bool pastEnd = directionForward ? position >= 1 : position <= 0;
    if (pastEnd && loop) {
        const double wrapped = directionForward ? position - 1 : position + 1;
        if (directionForward) {
            position = wrapped > reference ? reference - wrapMargin : wrapped;
        } else {
            position = reference > wrapped ? reference + wrapMargin : wrapped;
        }
    } else if (pastEnd) {
        position = directionForward ? 1 : 0;
        dCurrentCarriageSpeed_Avar.set(t, 0);
        currentSpeed.set(t, 0);
        speedMem.set(t, 0);
    }
    onSplinePosition.set(t, position);
}

} // namespace kiv::mrl::addon
