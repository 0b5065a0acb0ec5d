// Laying a new track: steps one pitch apart along each tangent segment and round each tracked
// wheel's arc, in wheel order, the drive wheel's arc closing the loop.
#include "crawlertracks/Track.h"

#include "common/RigMath.h"
#include "common/VehicleMath.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = CrawlerTracks::Matrix;
using Vector3 = CrawlerTracks::Vector3;

constexpr double fullTurn = 2 * M_PI;
// The pitch on a segment when the gap would leave none: tiny, but it ends the segment.
constexpr double leastPitch = 0.0001;

double acosClamped(double cosine) {
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

Matrix withRows(const Vector3& x, const Vector3& y, const Vector3& z) {
    Matrix m;
    m.setAxis(0, x);
    m.setAxis(1, y);
    m.setAxis(2, z);
    return m;
}

// The template step's world scale in the drive wheel's units: what a new step is scaled by. Never
// quite 0, so that the step's node keeps the orientation its body is made from.
Vector3 stepScale(const Matrix& templateStep, const Vector3& driveScale) {
    const Vector3 scale = templateStep.getScaleVector();
    return Vector3(heldAwayFromZero(scale.x / driveScale.x), heldAwayFromZero(scale.y / driveScale.y),
                   heldAwayFromZero(scale.z / driveScale.z));
}

} // namespace

CrawlerTracks::Track::Track(CrawlerTracks* owner, double density, double gap, int nrSteps, double t)
    : owner(owner), density(density), gap(gap), nrSteps(nrSteps), dim(owner->getTrackDimensions(t)) {
    int counter = 0;
    std::vector<Wheel*>& wheels = owner->wheels;
    const std::size_t first = wheels.size() >= 2 ? owner->nextTrackedWheel(0) : 0;
    Vector3 dir = first != 0 ? owner->segment(0, first, t).dir
                             : owner->driveWheel->getNodeWorldTransform(t).getAxis(2).normalized();
    if (wheels.size() < 2) {
        createStepsAroundBogie(wheels.front(), dir, gap, nrSteps, counter, t);
        return;
    }
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (!wheels[i]->trackWheel) {
            continue;
        }
        const std::size_t j = owner->nextTrackedWheel(i);
        const std::size_t k = owner->nextTrackedWheel(j);
        if (j != k) {
            if (!createStepsBetweenBogies(wheels[i], wheels[j], dir, gap, counter, t)) {
                return;
            }
            dir = owner->segment(j, k, t).dir;
        }
        if (!createStepsAroundBogie(wheels[j], dir, gap, nrSteps, counter, t)) {
            return;
        }
    }
}

CrawlerTracks::Matrix CrawlerTracks::Track::lastStepWorld(double t) {
    return steps.back()->getNodeWorldTransform(t);
}

bool CrawlerTracks::Track::addStep(const Matrix& world, int& counter, const char* failure) {
    btRigidBody* body = owner->createStep(world, owner->getTrackDimensions(owner->host->getTime()), density);
    if (!body) {
        owner->host->messageBox(failure, "", 0);
        return false;
    }
    steps.push_back(new Step(owner, counter, world, body, nullptr));
    ++counter;
    return true;
}

// A gap of exactly minus the step length counts as below it: the pitch would be 0.
bool CrawlerTracks::Track::createStepsBetweenBogies(Wheel* a, Wheel*, Vector3& dir, double gap, int& counter,
                                                    double t) {
    const Matrix drive = owner->driveWheel->getNodeWorldTransform(t);
    const Matrix toDrive = drive.inverse();
    const Matrix wheel = toDrive * a->getNodeWorldTransform(t);
    const Vector3 wheelScale = wheel.getScaleVector();
    const Vector3 driveScale = drive.getScaleVector();
    const Vector3 size = owner->getTrackDimensions(t);
    const Vector3 e = dir.normalized();
    const double length = dir.getLength() / wheelScale.z;
    const Vector3 outward = e.cross(Vector3(1, 0, 0)).normalized();
    const double pitch = (gap <= -size.z ? leastPitch : size.z + gap) / driveScale.z / wheelScale.z;
    const double sign = a->innerWheel ? 1 : -1;
    const double halfThickness = sign * (size.y / 2) / driveScale.z / wheelScale.z;
    const Matrix tangent = wheel * movedBy(outward * (sign * a->radius + halfThickness));
    const Vector3 axis = wheel.getAxis(0).normalized();
    const Matrix orientation = withRows(axis, e.cross(axis).normalized(), e);
    double along = pitch;
    if (counter > 0) {
        const Vector3 last = toDrive * lastStepWorld(t).getTranslation();
        along = pitch - (last - tangent.getTranslation()).getLength() / wheelScale.z;
    }
    const Matrix scale =
        scaledBy(stepScale(owner->host->getWorldTransform(owner->templateStepNode, t), driveScale));
    for (; along < length; along += pitch) {
        const Vector3 place = (tangent * movedBy(e * along)).getTranslation();
        if (!addStep(drive * movedBy(place) * orientation * scale, counter, "no StepActor")) {
            return false;
        }
    }
    return true;
}

bool CrawlerTracks::Track::createStepsAroundBogie(Wheel* w, Vector3& dir, double gap, int stepsAsked,
                                                  int& counter, double t) {
    const Matrix drive = owner->driveWheel->getNodeWorldTransform(t);
    const Matrix toDrive = drive.inverse();
    Matrix wheel = toDrive * w->getNodeWorldTransform(t);
    const Vector3 wheelScale = wheel.getScaleVector();
    const Vector3 driveScale = drive.getScaleVector();
    const Vector3 size = owner->getTrackDimensions(t);
    const bool outer = !w->innerWheel;
    const bool isDrive = w == owner->driveWheel;
    const double sign = outer ? -1 : 1;
    const double arcGap = gap <= -size.z ? std::abs(gap) : gap;
    const double rho = sign * w->radius + sign * (size.y / 2) / driveScale.y / wheelScale.y;

    Matrix entry;
    if (counter > 0) {
        entry = toDrive * lastStepWorld(t);
    } else if (isDrive || !outer) {
        entry = wheel * movedBy(Vector3(0, rho, 0));
    } else {
        const Vector3 c = wheel.getTranslation().normalized();
        entry = wheel * movedBy(c * rho);
        const Vector3 axis = wheel.getAxis(0);
        entry.setAxis(0, axis);
        entry.setAxis(1, c);
        entry.setAxis(2, axis.normalized().cross(c).normalized());
    }
    const Vector3 x = wheel.getAxis(0);
    Vector3 d = dir.normalized();
    const Vector3 exit = d.cross(x).normalized() * sign;
    Vector3 m = isDrive && counter == 0 ? wheel.getAxis(1) : entry.getTranslation() - wheel.getTranslation();
    if (counter == 0 && !isDrive) {
        d = -d;
    }
    m.normalize();
    const Vector3 q = entry.getAxis(1).normalized() * sign;

    const double trackRadius = w->getRadius(t) + size.y / 2;
    double arc = fullTurn * trackRadius;
    if (owner->wheels.size() >= 2) {
        const Vector3 g = x.cross(m).normalized();
        const double wrapped = acosClamped(m.dot(exit));
        const bool longWay = outer ? d.dot(q) >= 0 || g.dot(exit) >= 0 : q.dot(d) >= 0 || g.dot(exit) < 0;
        const bool wraps = outer || entry.getAxis(2).dot(d) < 0 || q.dot(d) < 0;
        arc = wraps ? (longWay ? fullTurn - wrapped : wrapped) * trackRadius : 0;
    }
    const double pitch = size.z + arcGap;
    const int count =
        isDrive ? stepsAsked - counter
                : (pitch > 0 ? static_cast<int>(std::floor(std::abs(arcGap + arc) / pitch + 0.5)) : 0);
    const double stepAngle = count >= 1 ? sign * (arc / (fullTurn * trackRadius)) * 360 / count : 0;
    // The start angle's two negations for an outer wheel cancel; only the side of the entry
    // point turns it.
    double startAngle = acosClamped(m.dot(wheel.getAxis(1).normalized())) * 180 / M_PI;
    if (counter > 0 && (wheel.inverse() * entry.getTranslation()).z < 0) {
        startAngle = -startAngle;
    }
    wheel = wheel * Matrix().rotate(startAngle + stepAngle, 1, 0, 0);
    const Matrix scale =
        scaledBy(stepScale(owner->host->getWorldTransform(owner->templateStepNode, t), driveScale));
    for (int index = 0; index < count; ++index) {
        const Vector3 place = (wheel * movedBy(Vector3(0, rho, 0))).getTranslation();
        const Matrix orientation = withRows(wheel.getAxis(0).normalized(), wheel.getAxis(1).normalized(),
                                            wheel.getAxis(2).normalized());
        wheel = wheel * Matrix().rotate(stepAngle, 1, 0, 0);
        if (!addStep(drive * movedBy(place) * orientation * scale, counter,
                     "Could not create StepActor...")) {
            return false;
        }
    }
    return true;
}

} // namespace kiv::mrl::addon
