/*
 * Moves the chain's steps along the straight runs and around the gears, and decides which gear, if
 * any, each step rides. updateSceneTransform moves a step by its current gearContact: along the
 * previous gear's nextDirection without one, around the gear with one. solveStepContacts compares
 * the step's place with its two gears and calls takeHold, leave or moveGearPairOn, which rewrite
 * gearContact and the gear pair that later moves depend on. Positions are worked out in the
 * chassis's space, while gear radii and the drive's distance are world lengths that get divided by
 * the chassis scale.
 */
#include "utility/viduvaziziv/CViduvaZizivObject.h"

#include "common/RigMath.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"

#include "kiv/util/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

const Vector3 axle(1, 0, 0);
// A step taking hold further than this many radians from the gear's nearer normal is not turned
// onto the gear.
constexpr double mostHoldTurn = 1.0;

// The turn by that many degrees about the unit axis.
Matrix turnAbout(const Vector3& axis, double degrees) {
    Matrix turn;
    turn.rotate(degrees, axis.x, axis.y, axis.z);
    return turn;
}

Matrix frameOf(const Vector3& position, const Vector3& x, const Vector3& y, const Vector3& z) {
    Matrix m;
    m.setAxis(0, x);
    m.setAxis(1, y);
    m.setAxis(2, z);
    m.setTranslation(position);
    return m;
}

} // namespace

int CViduvaZizivObject::CChain::Step::updateSceneTransform(double t) {
    CViduvaZizivObject& tool = *owner;
    CInterface& host = *tool.host;
    if (!previousGear || !nextGear) {
        return 0;
    }
    if (!gearContact) {
        const double step = host.getStepLength();
        const Matrix before = host.getTransform(node, t - step);
        const Vector3 along = previousGear->nextDirection.normalized();
        const double chassisDepth = tool.chassi->getWorldTransform(t).getScaleVector().z;
        // The drive's distance per frame becomes a velocity in chassis units. With 0.5 per frame,
        // a step length of 0.02 and a chassis depth of 2, the velocity is 12.5 and the move below
        // is 12.5 * 0.02 = 0.25, which is 0.5 in the world.
        const Vector3 velocity = along * (tool.getDriveGearLinearSpeed(t) / step) / chassisDepth;
        linVelocity.set(t, velocity);
        Vector3 position = before.getTranslation() + velocity * step;
        // Holds the step in the chassis's x = 0 plane, so no sideways drift builds up from frame
        // to frame.
        position.x = 0;
        const Vector3 scale = before.getScaleVector();
        const Matrix moved = frameOf(position, axle * scale.x, along.cross(axle) * scale.y, along * scale.z);
        CSnapshot* snapshot = host.acquire(node, t);
        if (!snapshot) {
            return 1;
        }
        snapshot->setTransform(moved);
        host.release(snapshot);
        return 0;
    }
    linVelocity.set(t, Vector3(0, 0, 0));
    const Matrix gear = tool.inChassisSpace(*gearContact, t);
    const Matrix self = tool.inChassisSpace(*this, t);
    // turnOnGear answers in radians, rotate takes degrees. Turning the offset from the gear's
    // centre keeps its length, so the step stays at the same distance from the axle.
    const double degrees = tool.turnOnGear(*gearContact, t) * 180 / util::pi;
    const Vector3 spinAxis = gear.getAxis(0).normalized();
    const Vector3 offset = turnAbout(spinAxis, degrees) * (self.getTranslation() - gear.getTranslation());
    const bool written =
        tool.writeStepOnGear(*this, gear.getTranslation() + offset, self.getAxis(0).normalized(),
                             offset.normalized(), *gearContact, t);
    return written ? 0 : 1;
}

bool CViduvaZizivObject::writeStepOnGear(CChain::Step& step, const Vector3& position, const Vector3& xAxis,
                                         const Vector3& radial, const CGear& gear, double t) {
    // The step's Y axis points away from the axle on an inner gear and toward it on any other. The
    // Z axis, x cross y, flips along with it, matching the opposite turn that turnOnGear gives.
    const Vector3 yAxis = gear.innerGear ? radial : -radial;
    const Matrix chassis = chassi->getWorldTransform(t);
    const Vector3 templateScale = host->getWorldTransform(templateStep, t).getScaleVector();
    const Vector3 chassisScale = chassis.getScaleVector();
    // The chassis's scale is divided out because the product below puts it back: a template scale
    // of 3 under a chassis scaled by 2 on every axis gives 1.5 here and 3 in the world.
    const Vector3 scale(templateScale.x / chassisScale.x, templateScale.y / chassisScale.y,
                        templateScale.z / chassisScale.z);
    const Matrix local = frameOf(position, xAxis, yAxis, xAxis.cross(yAxis)) * scaledBy(scale);
    CSnapshot* snapshot = host->acquire(step.node, t);
    if (!snapshot) {
        return false;
    }
    snapshot->setWorldTransform(chassis * local);
    host->release(snapshot);
    return true;
}

// The rim where the steps ride lies half a step's thickness outside the gear; turning by the drive's
// linear distance over that rim keeps a step on a gear as fast as one on a run, so the spacing holds.
double CViduvaZizivObject::turnOnGear(const CGear& gear, double t) {
    // Radius 9.5 and thickness 1 give a rim of 10, so a distance of 0.5 turns an inner gear's step
    // by 0.05 radians and another gear's by -0.05.
    const double rim = gear.getRadius(t) + getStepDimensions(t).y / 2;
    // Written as a negation so that a NaN rim also ends here instead of reaching the division.
    if (!(rim > 0)) {
        return 0;
    }
    return (gear.innerGear ? 1 : -1) * getDriveGearLinearSpeed(t) / rim;
}

double CViduvaZizivObject::getDriveGearLinearSpeed(double t) {
    return getDriveGearAngleChange(t) * driveGear->getRadius(t);
}

CViduvaZizivObject::CGear* CViduvaZizivObject::gearAt(int index) const {
    // The -1 that gearIndex gives for a gear not in the list comes back as null.
    return index >= 0 && static_cast<std::size_t>(index) < gears.size()
               ? gears[static_cast<std::size_t>(index)]
               : nullptr;
}

int CViduvaZizivObject::gearIndex(const CGear* gear) const {
    for (std::size_t index = 0; index < gears.size(); ++index) {
        if (gears[index] == gear) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

CViduvaZizivObject::CGear* CViduvaZizivObject::successor(const CGear* gear) const {
    const int index = gearIndex(gear);
    // The list is a ring: after index 2 of three gears comes index 0, and a lone gear follows
    // itself.
    return index < 0 ? nullptr : gears[(static_cast<std::size_t>(index) + 1) % gears.size()];
}

CViduvaZizivObject::CGear* CViduvaZizivObject::predecessor(const CGear* gear) const {
    const int index = gearIndex(gear);
    // The size is added before the 1 is taken off because the index is unsigned: for index 0 of
    // three gears, (0 + 3 - 1) % 3 is 2.
    return index < 0 ? nullptr : gears[(static_cast<std::size_t>(index) + gears.size() - 1) % gears.size()];
}

void CViduvaZizivObject::solveStepContacts(double t, int index) {
    CChain::Step& step = *chain->steps[static_cast<std::size_t>(index)];
    const double thickness = getStepDimensions(t).y;
    const Matrix toChassis = chassi->getWorldTransform(t).inverse();
    const Vector3 position = toChassis * step.getWorldTransform(t).getTranslation();
    if (gears.size() < 2) {
        step.gearContact = driveGear;
        return;
    }
    if (!step.previousGear || !step.nextGear) {
        return;
    }
    // Copied before the loop, since takeHold and leave rewrite the step's own pair while both
    // original gears still have to be tested.
    CGear* const candidates[2] = {step.previousGear, step.nextGear};
    for (int k = 0; k < 2; ++k) {
        CGear* gear = candidates[k];
        const Vector3 centre = toChassis * gear->getWorldTransform(t).getTranslation();
        const Vector3 towardStep = (position - centre).normalized();
        const Vector3 leavingRun = gear->nextDirection.normalized();
        const Vector3 arriving = gear->prevNormal.normalized();
        Vector3 back;
        if (k == 0) {
            back = arriving.cross(axle).normalized() * (gear->innerGear ? 1.0 : -1.0);
        } else {
            back = -candidates[0]->nextDirection.normalized();
        }
        const double a = leavingRun.dot(towardStep);
        const double d = back.dot(towardStep);
        // Negative a and d mean the step lies past the points where the chain leaves and meets the
        // gear. Usually both must be negative: if the chain arrives along +Z on top and leaves
        // along -Z below, a step toward +Z gives -1 and -1 and is inside. When the leaving run
        // leans both toward the arriving normal and back, the chain wraps more than half the gear,
        // and one negative value is enough.
        const bool inside =
            leavingRun.dot(arriving) > 0 && leavingRun.dot(back) > 0 ? a < 0 || d < 0 : a < 0 && d < 0;
        if (inside && step.gearContact != gear) {
            takeHold(step, gear, towardStep, thickness, t);
        } else if (!inside && step.gearContact == gear) {
            leave(step, index, t);
        }
    }
    if (!step.gearContact && step.previousGear && step.nextGear) {
        moveGearPairOn(step, position, t);
    }
    step.nextGearName.set(t, gearIndex(step.nextGear));
    step.previousGearName.set(t, gearIndex(step.previousGear));
    step.gearContactName.set(t, step.gearContact ? gearIndex(step.gearContact) : -1);
}

void CViduvaZizivObject::takeHold(CChain::Step& step, CGear* gear, const Vector3& towardStep,
                                  double thickness, double t) {
    step.gearContact = gear;
    const double chassisDepth = chassi->getWorldTransform(t).getScaleVector().z;
    const double snapRadius = (gear->getRadius(t) + 0.5 * thickness) / chassisDepth;
    if (gearIndex(gear) >= 0) {
        step.nextGear = successor(gear);
        step.previousGear = gear;
    } else {
        step.nextGear = nullptr;
    }
    // The larger dot product picks the normal nearer to the step, so the hold can start from
    // either end of the arc.
    const Vector3 normal =
        gear->prevNormal.normalized().dot(towardStep) > gear->nextNormal.normalized().dot(towardStep)
            ? gear->prevNormal.normalized()
            : gear->nextNormal.normalized();
    // The clamp keeps acos from giving NaN when rounding lifts the dot product just above 1. An
    // angle of 0.5 radians becomes about 28.6 degrees; one of 1.2 becomes 0, which puts the step
    // right on the normal.
    const double apart = std::acos(std::clamp(towardStep.dot(normal), -1.0, 1.0));
    double degrees = apart < mostHoldTurn ? apart * 180 / util::pi : 0;
    if (!driveDirectionClockwise(t)) {
        degrees = -degrees;
    }
    // The two sign changes cancel out, so a counter-driven step on a gear that is not inner turns
    // by a positive angle again.
    if (!gear->innerGear) {
        degrees = -degrees;
    }
    const Matrix frame = inChassisSpace(*gear, t);
    const Vector3 spinAxis = frame.getAxis(0).normalized();
    const Vector3 offset = turnAbout(spinAxis, degrees) * (normal * snapRadius);
    writeStepOnGear(step, frame.getTranslation() + offset, spinAxis, offset.normalized(), *gear, t);
}

void CViduvaZizivObject::leave(CChain::Step& step, int index, double t) {
    CGear* gear = step.gearContact;
    step.gearContact = nullptr;
    if (gearIndex(gear) < 0) {
        step.nextGear = nullptr;
        step.previousGear = nullptr;
        host->messageBox("error when leaving contact, no next Gear to get to.", "Geared Chain", 0);
        return;
    }
    const bool forward = driveDirectionClockwise(t);
    // The pair must enclose the run being entered: it starts at this gear when driving forward and
    // ends at it in reverse.
    step.nextGear = forward ? successor(gear) : gear;
    step.previousGear = forward ? gear : predecessor(gear);
    const std::size_t count = chain->steps.size();
    const std::size_t own = static_cast<std::size_t>(index);
    const CChain::Step& neighbour = *chain->steps[forward ? (own + 1) % count : (own + count - 1) % count];
    step.linVelocity.set(t, neighbour.linVelocity(t));
    Matrix line = host->getTransform(neighbour.node, t);
    const Vector3 along = line.inverse() * host->getTransform(step.node, t).getTranslation();
    // Only the step's distance along the neighbour's Z axis is kept. A step at (0, 0.2, -3) in
    // that frame lands at (0, 0, -3), in line with the neighbour and with its orientation and
    // scale.
    line.setTranslation(line * Vector3(0, 0, along.z));
    host->setTransform(step.node, t, line);
}

void CViduvaZizivObject::moveGearPairOn(CChain::Step& step, const Vector3& position, double t) {
    const Matrix toChassis = chassi->getWorldTransform(t).inverse();
    const Vector3 previousCentre = toChassis * step.previousGear->getWorldTransform(t).getTranslation();
    const Vector3 nextCentre = toChassis * step.nextGear->getWorldTransform(t).getTranslation();
    const bool forward = driveDirectionClockwise(t);
    const Vector3 target = forward ? nextCentre : previousCentre;
    const Vector3 behind = step.previousGear->nextDirection * (forward ? -1.0 : 1.0);
    // Not positive means the target gear is still ahead. Driving forward along +Z with the target
    // at 10 and the step at 11, both vectors point to -Z, the product is 1 and the pair moves on.
    if ((target - position).normalized().dot(behind.normalized()) <= 0) {
        return;
    }
    if ((position - nextCentre).getLength() <= (position - previousCentre).getLength()) {
        step.previousGear = step.nextGear;
        if (CGear* next = successor(step.previousGear)) {
            step.nextGear = next;
        }
    } else {
        step.nextGear = step.previousGear;
        if (CGear* previous = predecessor(step.nextGear)) {
            step.previousGear = previous;
        }
    }
}

} // namespace kiv::mrl::addon
