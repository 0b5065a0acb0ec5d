/*
 * Decides which waypoint the carriage is heading for and when it stands still or moves on.
 * Position along the path runs from 0 to 1, and the stretch from the last waypoint to the first
 * runs on past 1. A stop begins when the carriage passes a waypoint that asks for one, or through
 * the start input, and is kept in the keyed tracks together with the delay and the stop time. A
 * positive delay counts frames and a negative one waits for the start input. The waypoint list
 * must be ordered by position, as neighbours in the list are taken as the ends of a stretch.
 */
#include "splinespeedcontroller/CCameraRailObject.h"

#include "sdk/CVariableModUndo.h"

#include "kiv/unidevice/Property.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

bool hasStop(const CCameraRailObject::CWaypointNode& waypoint) {
    return waypoint.frameDelay != 0 || waypoint.stopModeOn;
}

} // namespace

double CCameraRailObject::CCarriageNode::stepLength() const {
    return owner->host->getStepLength();
}

bool CCameraRailObject::CCarriageNode::simplified() const {
    // The list must not be empty here, because callers take its first waypoint without a further
    // check.
    return owner->useSimpleParameters && !owner->waypoints.empty();
}

CCameraRailObject::CWaypointNode* CCameraRailObject::CCarriageNode::parameterSource(CWaypointNode* target) const {
    // With simple parameters the first waypoint is returned even for a null target; otherwise a
    // null target comes back as null.
    return simplified() ? owner->waypoints.front() : target;
}

double CCameraRailObject::CCarriageNode::inputOf(const unidevice::Property* input) {
    // An input that is not bound reads as 0, the same as one at rest.
    return input ? input->get() : 0;
}

void CCameraRailObject::CCarriageNode::onCarriageStart(double t) {
    CInterface& host = *owner->host;
    const double after = t + stepLength();
    // The undo is registered before each track is cut, while the later keys are still there.
    host.addUndo(new CVariableModUndo<util::AVar_Linear<double>>(currentSpeed));
    currentSpeed.truncate(after);
    directionForward = currentSpeed(t) >= 0;
    host.addUndo(new CVariableModUndo<util::AVar_Nearest<bool>>(stopped));
    stopped.truncate(after);
    host.addUndo(new CVariableModUndo<util::AVar_Nearest<util::QTransform<double>>>(qTransMem));
    qTransMem.truncate(after);
    host.addUndo(new CVariableModUndo<util::AVar_Linear<double>>(speedMem));
    speedMem.truncate(after);
    host.addUndo(new CVariableModUndo<util::AVar_Linear<double>>(dCurrentCarriageSpeed_Avar));
    dCurrentCarriageSpeed_Avar.truncate(after);

    // setNextWaypoint moves nextWaypoint into targetWaypoint, so filling nextWaypoint first leaves
    // both set to the waypoint found at t.
    nextWaypoint = getNextWaypoint(t);
    setNextWaypoint(t);
    if (stopped(t - stepLength())) {
        if (!targetWaypoint) {
            delay = 0;
        } else {
            const CWaypointNode& source = *parameterSource(targetWaypoint);
            delay = source.frameDelay;
            if (delay > 0) {
                // The stop goes on with the frames it has already stood.
                stopTime = t - framesAtWaypoint(t) / host.getFPS();
            } else if (source.stopModeOn) {
                delay = -1;
            }
        }
    } else {
        stopTime = 0;
        updateNextWaypoint(t);
    }
    host.addUndo(new CVariableModUndo<bool>(directionForward));
    host.addUndo(new CVariableModUndo<double>(stopTime));
}

double CCameraRailObject::CCarriageNode::getNewSpeedAndSoftnerAndDistance(CWaypointNode* target, double& softener,
                                                                          double& distance, CWaypointNode*& from) {
    const std::vector<CWaypointNode*>& list = owner->waypoints;
    const auto found = std::find(list.begin(), list.end(), target);
    // A target that is not in the list leaves softener, distance and from as the caller set them.
    if (!target || found == list.end()) {
        return target && simplified() ? list.front()->speed : 0;
    }
    const auto index = static_cast<std::size_t>(found - list.begin());
    CWaypointNode* first = list.front();
    CWaypointNode* source;
    if (directionForward) {
        // Toward the first waypoint the stretch runs on through the end of the path.
        source = index == 0 ? list.back() : list[index - 1];
        // With the first waypoint at 0.1 and the last at 0.8, the stretch is 1.1 - 0.8 = 0.3 long.
        const double end = index == 0 ? target->onSplinePosition + 1 : target->onSplinePosition;
        distance = std::abs(end - source->onSplinePosition);
    } else if (index + 1 == list.size()) {
        source = first;
        distance = std::abs(first->onSplinePosition + 1 - target->onSplinePosition);
    } else {
        source = list[index + 1];
        distance = source->onSplinePosition - target->onSplinePosition;
    }
    softener = source->accelSoftner;
    from = source;
    // The waypoint the carriage comes from sets the speed of the stretch, not the one ahead.
    return simplified() ? first->speed : source->speed;
}

CCameraRailObject::CWaypointNode* CCameraRailObject::CCarriageNode::getNextWaypoint(double t) {
    const std::vector<CWaypointNode*>& list = owner->waypoints;
    if (list.size() <= 1) {
        return list.empty() ? nullptr : list.front();
    }
    // With waypoints at 0.2 and 0.7, position 0.5 gives 0.7 going forward and 0.2 going backward.
    // Position 0.9 lies on the stretch from 0.7 to 1.2 and gives 0.2 or 0.7.
    const double position = getSplinePosition(t);
    const double previous = getSplinePosition(t - stepLength());
    const bool standing = stopped(t);
    for (std::size_t index = 1; index <= list.size(); ++index) {
        CWaypointNode* nearEnd = list[index - 1];
        const bool last = index == list.size();
        CWaypointNode* farEnd = last ? list.front() : list[index];
        const double from = nearEnd->onSplinePosition;
        const double to = last ? farEnd->onSplinePosition + 1 : farEnd->onSplinePosition;
        if (position < from || position >= to) {
            continue;
        }
        if (directionForward) {
            // Standing at the stretch's near end means it has only just arrived there.
            return standing && previous <= from ? nearEnd : farEnd;
        }
        if (to >= 1) {
            return list.back();
        }
        return standing && previous >= to ? farEnd : nearEnd;
    }
    // Positions before the first waypoint match no stretch, since the last one is only tested
    // above its own start. They belong to the same gap between last and first.
    return directionForward ? list.front() : list.back();
}

void CCameraRailObject::CCarriageNode::setNextWaypoint(double t) {
    // The target lags one call behind: it takes what the call before found, and only nextWaypoint
    // is looked up anew.
    targetWaypoint = nextWaypoint;
    nextWaypoint = getNextWaypoint(t);
}

void CCameraRailObject::CCarriageNode::activateFrameCountDown(double t, double frames) {
    // A stop already running keeps its start time and delay, so its count does not begin again.
    if (stopped(t)) {
        return;
    }
    stopTime = t;
    delay = frames;
    framesAtWaypoint.set(t, 0);
    stopped.set(t, true);
}

void CCameraRailObject::CCarriageNode::updateNextWaypoint(double t) {
    if (!targetWaypoint) {
        return;
    }
    const double position = getSplinePosition(t);
    const double previous = getSplinePosition(t - stepLength());
    const double at = targetWaypoint->onSplinePosition;
    bool passed;
    if (owner->waypoints.size() > 1) {
        // Going forward from 0.48 to 0.51 passes a waypoint at 0.5. This relies on the position
        // before it is wrapped or held.
        passed = directionForward ? position >= at && at >= previous : previous >= at && at > position;
    } else {
        // A lone waypoint is passed once per lap, and only when it stops the carriage.
        passed = hasStop(*targetWaypoint) &&
                 (directionForward ? position >= at && at > previous : previous > at && at > position);
    }
    const bool start = inputOf(owner->startProperty) != 0;
    if (start) {
        activateFrameCountDown(t, -1);
        return;
    }
    if (!passed) {
        stopped.set(t, false);
        delay = 0;
        return;
    }
    const CWaypointNode& source = *parameterSource(targetWaypoint);
    // Stop mode wins over a frame delay when a waypoint has both.
    if (source.stopModeOn) {
        activateFrameCountDown(t, -1);
    } else if (source.frameDelay > 0) {
        activateFrameCountDown(t, source.frameDelay);
    } else {
        stopped.set(t, false);
    }
}

void CCameraRailObject::CCarriageNode::release(double t) {
    delay = 0;
    stopTime = 0;
    stopped.set(t, false);
    // Comes after stopped is cleared, since getNextWaypoint would otherwise return the waypoint
    // the carriage stands at.
    setNextWaypoint(t);
}

void CCameraRailObject::CCarriageNode::updateFramesAtWaypoint(double t) {
    const bool start = inputOf(owner->startProperty) != 0;
    // A negative delay has no count to run out, so only the start input ends the stop.
    if (delay < 0) {
        if (start) {
            release(t);
        } else {
            stopped.set(t, true);
        }
        return;
    }
    if (!stopped(t)) {
        framesAtWaypoint.set(t, 0);
        return;
    }
    // The count of the step before decides. With a delay of 5 the step that counts 5 still stands,
    // and the one after it releases; the start input releases at once.
    if (framesAtWaypoint(t - stepLength()) < delay && !start) {
        framesAtWaypoint.set(t, owner->host->getFPS() * (t - stopTime));
        stopped.set(t, true);
        return;
    }
    release(t);
    framesAtWaypoint.set(t, 0);
}

} // namespace kiv::mrl::addon
