#include "utility/viduvaziziv/CViduvaZizivObject.h"

#include "common/HelperDressing.h"
#include "common/RigMath.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"

#include "kiv/util/MathConstants.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using Gear = CViduvaZizivObject::CGear;

const Vector3 axle(1, 0, 0);
constexpr double radiansToDegrees = 57.29577951308232;

double side(const Gear& gear) {
    return gear.innerGear ? 1 : -1;
}

// The axes of m at unit length, without translation.
Matrix unitAxes(const Matrix& m) {
    Matrix axes;
    for (int column = 0; column < 3; ++column) {
        axes.setAxis(column, m.getAxis(column).normalized());
    }
    return axes;
}

double clampedAcos(double cosine) {
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

// The position of the gear in the list, the last match counting; -1 when it is not there.
int indexOf(const std::vector<Gear*>& gears, const Gear* gear) {
    int found = -1;
    for (std::size_t index = 0; index < gears.size(); ++index) {
        if (gears[index] == gear) {
            found = static_cast<int>(index);
        }
    }
    return found;
}

// Whether every axis of the scale has a length; NaN has none.
bool hasEveryAxis(const Vector3& scale) {
    return scale.x > 0 && scale.y > 0 && scale.z > 0;
}

// A step count worked out in double; 0 when it is no number or beyond an int.
int stepCount(double count) {
    if (!std::isfinite(count) || count < INT_MIN || count >= static_cast<double>(INT_MAX) + 1) {
        return 0;
    }
    return static_cast<int>(count);
}

} // namespace

CViduvaZizivObject::CChain::Step::Step(CViduvaZizivObject* owner, int index, const Matrix& m, CGear* contact,
                                       CGear* previous, CGear* next)
    : SceneNode(owner, "step" + std::to_string(index)), gearContact(contact), previousGear(previous),
      nextGear(next) {
    CInterface& host = *owner->host;
    node = host.createHelper(name, owner->chassi->node, CMesh_StepMesh(), nullptr);
    if (node) {
        host.setTransform(node, 0, m);
        dressHelper(host, node, HelperColour{140, 147, 105});
    }
    linVelocity.set(0, Vector3(0, 0, 0));
    nextGearName.set(0, indexOf(owner->gears, next));
    previousGearName.set(0, indexOf(owner->gears, previous));
    const int contactIndex = contact ? indexOf(owner->gears, contact) : -1;
    gearContactName = util::AVar_Linear<int>(contactIndex);
    gearContactName.set(0, contactIndex);
}

CViduvaZizivObject::CChain::CChain(CViduvaZizivObject* owner, double gap, int nrSteps)
    : SceneNode(owner, ""), gap(gap), nrSteps(nrSteps), dim(owner->getStepDimensions(0)) {
    if (owner->scaledToNothing(0)) {
        return;
    }
    const std::vector<CGear*>& gears = owner->gears;
    const std::size_t count = gears.size();
    int laid = 0;
    Vector3 dir;
    if (count == 1) {
        dir = owner->driveGear->getWorldTransform(0).getAxis(2).normalized();
        createStepsAroundBogie(gears[0], dir, gap, nrSteps, laid, 0);
        return;
    }
    Vector3 normal, offsetA, offsetB;
    owner->getDirections(owner->driveGear, gears[1], dir, normal, offsetA, offsetB, 0);
    for (std::size_t index = 0; index < count; ++index) {
        CGear* next = gears[(index + 1) % count];
        createStepsBetweenBogies(gears[index], next, dir, gap, nrSteps, laid, 0);
        owner->getDirections(next, gears[(index + 2) % count], dir, normal, offsetA, offsetB, 0);
        createStepsAroundBogie(next, dir, gap, nrSteps, laid, 0);
    }
}

Vector3 CViduvaZizivObject::CChain::stepScale(double t) const {
    const Vector3 templateScale = owner->host->getWorldTransform(owner->templateStep, t).getScaleVector();
    const Vector3 chassis = owner->chassi->getWorldTransform(t).getScaleVector();
    return {templateScale.x / chassis.x, templateScale.y / chassis.y, templateScale.z / chassis.z};
}

void CViduvaZizivObject::CChain::appendStep(const Matrix& m, CGear* contact, CGear* previous, CGear* next,
                                            int& count) {
    steps.push_back(std::make_unique<Step>(owner, count, m, contact, previous, next));
    ++count;
}

void CViduvaZizivObject::CChain::createStepsBetweenBogies(CGear* a, CGear* b, Vector3& dir, double gap, int,
                                                          int& count, double t) {
    const Matrix start = owner->inChassisSpace(*a, t);
    const double ownDepth = start.getAxis(2).getLength();
    const double chassisDepth = owner->chassi->getWorldTransform(t).getScaleVector().z;
    const double stepLength = dim.z;
    const Vector3 along = dir.normalized();
    const double runLength = dir.getLength() / ownDepth;
    const Vector3 across = along.cross(axle).normalized();
    const double pitch = (gap < -stepLength ? 0.0001 : stepLength + gap) / chassisDepth / ownDepth;
    // A pitch of nothing (a gap of exactly minus the step length, or a rig scaled to nothing) would
    // never get to the run's end.
    if (!(pitch > 0) || !std::isfinite(pitch)) {
        return;
    }
    const double offset = side(*a) * (a->radius + dim.y / 2 / chassisDepth / ownDepth);
    const Vector3 runStart = start * (across * offset);
    double position = pitch;
    if (count > 0) {
        const Matrix toChassis = owner->chassi->getWorldTransform(t).inverse();
        const Vector3 last = toChassis * steps.back()->getWorldTransform(t).getTranslation();
        position = pitch - (last - runStart).getLength() / ownDepth;
    }
    Matrix orientation;
    const Vector3 xAxis = start.getAxis(0).normalized();
    orientation.setAxis(0, xAxis);
    orientation.setAxis(1, along.cross(xAxis).normalized());
    orientation.setAxis(2, along);
    const Matrix scaled = orientation * scaledBy(stepScale(t));
    for (; position < runLength; position += pitch) {
        const Vector3 at = start * (across * offset + along * position);
        appendStep(movedBy(at) * scaled, nullptr, a, b, count);
    }
}

void CViduvaZizivObject::CChain::createStepsAroundBogie(CGear* g, Vector3& dir, double gap, int nrSteps,
                                                        int& count, double t) {
    const std::vector<CGear*>& gears = owner->gears;
    const double sign = side(*g);
    const bool drive = g == owner->driveGear;
    Matrix turning = owner->inChassisSpace(*g, t);
    const Vector3 centre = turning.getTranslation();
    const Vector3 gearScale = turning.getScaleVector();
    const Vector3 spinAxis = turning.getAxis(0);
    const double chassisHeight = owner->chassi->getWorldTransform(t).getScaleVector().y;
    const double stepLength = dim.z;
    const double radius = sign * g->radius;
    const double usedGap = gap < -stepLength ? std::abs(gap) : gap;
    const double halfThickness = sign * (dim.y / 2) / chassisHeight / gearScale.y;
    const double rim = radius + halfThickness;

    Matrix from;
    Vector3 outward = turning.getAxis(1).normalized();
    const bool outerStart = count == 0 && !drive && !g->innerGear;
    if (count > 0) {
        from = owner->host->getTransform(steps.back()->node, t);
    } else if (outerStart) {
        outward = centre.normalized();
        from = turning * movedBy(outward * rim);
    } else {
        from = turning * movedBy({0, rim, 0});
    }
    const Vector3 leavingRun = dir.normalized();
    const Vector3 leaving = leavingRun.cross(spinAxis).normalized() * sign;
    const Vector3 last =
        count == 0 && drive ? turning.getAxis(1).normalized() : (from.getTranslation() - centre).normalized();
    const Vector3 lastRadial = outerStart ? outward : from.getAxis(1).normalized();
    g->prevNormal = lastRadial * sign;
    g->nextNormal = leaving.normalized();
    g->nextDirection = leavingRun;

    const double wrapRadius = g->getRadius(t) + dim.y / 2;
    double arc = 2 * util::pi * wrapRadius;
    if (gears.size() >= 2) {
        const double between = clampedAcos(last.dot(leaving));
        const Vector3 ahead = spinAxis.cross(last).normalized();
        double wrap = between;
        if (!g->innerGear) {
            if (leavingRun.dot(g->prevNormal.normalized()) >= 0 || ahead.dot(leaving) >= 0) {
                wrap = 2 * util::pi - between;
            }
        } else if (leavingRun.dot(from.getAxis(2).normalized()) >= 0 && leavingRun.dot(lastRadial) >= 0) {
            wrap = 0;
        } else if (leavingRun.dot(lastRadial) >= 0 || leaving.dot(ahead) < 0) {
            wrap = 2 * util::pi - between;
        }
        arc = wrap * wrapRadius;
    }

    int arcSteps = 0;
    if (drive) {
        arcSteps = nrSteps - count;
    } else if (nrSteps != 1) {
        // A one-step chain's gap is the whole free length, which would round every arc up to a step.
        arcSteps = stepCount(std::floor(std::abs(arc + usedGap) / (stepLength + usedGap) + 0.5));
    }
    double spacing = 0;
    if (arcSteps >= 1 && wrapRadius != 0) {
        spacing = (arc / (wrapRadius * 2 * util::pi)) * 360 / arcSteps;
    }
    if (!g->innerGear) {
        spacing = -spacing;
    }
    double before = clampedAcos((turning.getAxis(1).normalized() * sign).dot(last)) * radiansToDegrees;
    if (count > 0 && (turning.inverse() * from.getTranslation()).z < 0) {
        before = -before;
    }
    if (!g->innerGear) {
        before = -before;
    }
    Matrix turn;
    turning = turning * turn.rotate(before + spacing, 1, 0, 0);

    const std::size_t own = static_cast<std::size_t>(std::max(indexOf(gears, g), 0));
    CGear* previous = gears[(own + gears.size() - 1) % gears.size()];
    CGear* next = gears[(own + 1) % gears.size()];
    const Vector3 forward = g->nextDirection.normalized();
    const Vector3 backward = -previous->nextDirection.normalized();
    const Vector3 arriving = g->prevNormal.normalized();
    const bool wrapsPastBoth = forward.dot(arriving) > 0 && forward.dot(backward) > 0;
    const Matrix scale = scaledBy(stepScale(t));
    for (int step = 0; step < arcSteps; ++step) {
        const Vector3 at = turning * Vector3(0, rim, 0);
        const Matrix m = movedBy(at) * unitAxes(turning) * scale;
        turning = turning * Matrix().rotate(spacing, 1, 0, 0);
        const Vector3 radial = (at - centre).normalized();
        const bool beforeLeaving = forward.dot(radial) < 0;
        const bool pastArriving = backward.dot(radial) < 0;
        if (wrapsPastBoth ? beforeLeaving || pastArriving : beforeLeaving && pastArriving) {
            appendStep(m, g, g, next, count);
        } else if (arriving.dot(radial) > 0) {
            appendStep(m, nullptr, previous, g, count);
        } else {
            appendStep(m, nullptr, g, next, count);
        }
    }
}

void CViduvaZizivObject::CChain::removeCNodes() {
    for (const std::unique_ptr<Step>& step : steps) {
        owner->host->destroy(step->node, nullptr);
    }
}

CViduvaZizivObject::CChain* CViduvaZizivObject::createChain(double t) {
    const int count = nrSteps;
    stepGap = calculateGap(t);
    host->updateConfigDlg();
    builtChains.push_back(std::make_unique<CChain>(this, stepGap, count));
    return builtChains.back().get();
}

Matrix CViduvaZizivObject::inChassisSpace(const SceneNode& sceneNode, double t) const {
    return chassi->getWorldTransform(t).inverse() * sceneNode.getWorldTransform(t);
}

bool CViduvaZizivObject::chassisScaledToNothing(double t) const {
    return !hasEveryAxis(chassi->getWorldTransform(t).getScaleVector());
}

bool CViduvaZizivObject::scaledToNothing(double t) {
    return chassisScaledToNothing(t) || !hasEveryAxis(getStepDimensions(t)) ||
           std::any_of(gears.begin(), gears.end(), [t](const CGear* gear) {
               return !hasEveryAxis(gear->getWorldTransform(t).getScaleVector());
           });
}

} // namespace kiv::mrl::addon
