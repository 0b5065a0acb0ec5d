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
// A wrap this near a whole turn is the rounding of a gear the chain passes straight by.
constexpr double wholeTurnRounding = 1e-9;

double side(const Gear& gear) {
    return gear.innerGear ? 1 : -1;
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

// The gear that many places after this one in the list, round its end; the list is searched from the front.
Gear* neighbourOf(const std::vector<Gear*>& gears, const Gear* gear, int places) {
    const auto own = static_cast<long>(std::find(gears.begin(), gears.end(), gear) - gears.begin());
    const auto size = static_cast<long>(gears.size());
    return gears[static_cast<std::size_t>(((own + places) % size + size) % size)];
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
    if (owner->scaledToNothing(0) || owner->gears.empty()) {
        return;
    }
    const std::vector<LoopPiece> loop = measureLoop();
    const double length = loop.back().begin + loop.back().length;
    const double chassisDepth = owner->chassi->getWorldTransform(0).getScaleVector().z;
    const double fittingPitch = (dim.z + (gap < -dim.z ? 0 : gap)) / chassisDepth;
    const int count = nrSteps > 0 ? nrSteps : stepCount(length / fittingPitch);
    if (count <= 0 || !std::isfinite(length)) {
        return;
    }
    // Every step one pitch along the loop from the one before, the last where the chain leaves the
    // drive gear, one pitch before the first: the loop closes without a seam.
    int laid = 0;
    for (const ClosedLoopPlace& place : evenPlaces(loop, count, axle)) {
        appendStepAt(loop[place.piece], place, laid);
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

std::vector<CViduvaZizivObject::CChain::LoopPiece> CViduvaZizivObject::CChain::measureLoop() {
    const std::vector<CGear*>& gears = owner->gears;
    const std::size_t count = gears.size();
    const double chassisDepth = owner->chassi->getWorldTransform(0).getScaleVector().z;
    const auto rim = [&](const Gear& gear) { return (gear.getRadius(0) + dim.y / 2) / chassisDepth; };
    std::vector<LoopPiece> loop;
    if (count == 1) {
        Gear& drive = *gears[0];
        const Matrix frame = owner->inChassisSpace(drive, 0);
        const Vector3 start = frame.getAxis(1).normalized();
        drive.nextDirection = owner->driveGear->getWorldTransform(0).getAxis(2).normalized();
        drive.prevNormal = start * side(drive);
        drive.nextNormal = drive.nextDirection.cross(frame.getAxis(0)).normalized() * side(drive);
        loop.push_back({{true, frame.getTranslation(), start, rim(drive), side(drive), 0,
                         2 * util::pi * rim(drive)},
                        &drive,
                        &drive});
        return loop;
    }
    std::vector<LoopPiece> runs;
    for (std::size_t index = 0; index < count; ++index) {
        Gear* from = gears[index];
        Gear* to = gears[(index + 1) % count];
        Vector3 dir, normal, offsetFrom, offsetTo;
        owner->getDirections(from, to, dir, normal, offsetFrom, offsetTo, 0);
        const Vector3 centre = owner->inChassisSpace(*from, 0).getTranslation();
        runs.push_back({{false, centre + offsetFrom, dir.normalized(), 0, 1, 0, dir.getLength()}, from, to});
        from->nextDirection = dir.normalized();
        from->nextNormal = offsetFrom.normalized();
        to->prevNormal = offsetTo.normalized();
    }
    double begin = 0;
    for (std::size_t index = 0; index < count; ++index) {
        LoopPiece run = runs[index];
        run.begin = begin;
        begin += run.length;
        loop.push_back(run);
        Gear& gear = *run.next;
        const Vector3 arriving = gear.prevNormal;
        const Vector3 leaving = gear.nextNormal;
        const double sense = side(gear);
        double wrap = std::atan2(sense * axle.dot(arriving.cross(leaving)), arriving.dot(leaving));
        if (wrap < 0) {
            wrap += 2 * util::pi;
        }
        // A gear the chain passes straight by has no arc, not a whole turn of rounding.
        if (wrap > 2 * util::pi - wholeTurnRounding) {
            wrap = 0;
        }
        const double radius = rim(gear);
        loop.push_back({{true, owner->inChassisSpace(gear, 0).getTranslation(), arriving, radius, sense, begin,
                         wrap * radius},
                        &gear,
                        neighbourOf(gears, &gear, 1)});
        begin += wrap * radius;
    }
    return loop;
}

void CViduvaZizivObject::CChain::appendStepAt(const LoopPiece& piece, const ClosedLoopPlace& place, int& count) {
    const Matrix m = movedBy(place.position) * travelFrame(place.travel, axle) * scaledBy(stepScale(0));
    if (!piece.arc) {
        appendStep(m, nullptr, piece.gear, piece.next, count);
        return;
    }
    Gear* previous = neighbourOf(owner->gears, piece.gear, -1);
    const Vector3 forward = piece.gear->nextDirection.normalized();
    const Vector3 backward = -previous->nextDirection.normalized();
    const Vector3 arriving = piece.gear->prevNormal.normalized();
    const bool wrapsPastBoth = forward.dot(arriving) > 0 && forward.dot(backward) > 0;
    const bool beforeLeaving = forward.dot(place.radial) < 0;
    const bool pastArriving = backward.dot(place.radial) < 0;
    if (wrapsPastBoth ? beforeLeaving || pastArriving : beforeLeaving && pastArriving) {
        appendStep(m, piece.gear, piece.gear, piece.next, count);
    } else if (arriving.dot(place.radial) > 0) {
        appendStep(m, nullptr, previous, piece.gear, count);
    } else {
        appendStep(m, nullptr, piece.gear, piece.next, count);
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
