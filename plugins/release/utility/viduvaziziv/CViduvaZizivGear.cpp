#include "utility/viduvaziziv/CViduvaZizivObject.h"

#include "common/HelperDressing.h"
#include "common/MeshBuilder.h"
#include "common/RigMath.h"
#include "common/SpinKeys.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot_Helper.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/MathConstants.h"
#include "kiv/util/Quat.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

constexpr int gearSides = 12;
constexpr double gearHalfThickness = 0.9;
constexpr double gearMeshRadius = 2.0;
const char* const driveGearName = "driveGear";

// The rim of the disc on the face at that x, from (x, 2, 0) towards +Z.
std::vector<std::int32_t> gearRim(MeshBuilder& gear, double x) {
    std::vector<std::int32_t> rim;
    for (int side = 0; side < gearSides; ++side) {
        const double angle = 2 * util::pi * side / gearSides;
        rim.push_back(gear.vertex({x, gearMeshRadius * std::cos(angle), gearMeshRadius * std::sin(angle)}));
    }
    return rim;
}

} // namespace

CViduvaZizivObject::CGear::CMesh_WheelMesh::CMesh_WheelMesh() {
    MeshBuilder gear(*this);
    const std::vector<std::int32_t> outer = gearRim(gear, gearHalfThickness);
    const std::int32_t outerCentre = gear.vertex({gearHalfThickness, 0, 0});
    const std::vector<std::int32_t> inner = gearRim(gear, -gearHalfThickness);
    const std::int32_t innerCentre = gear.vertex({-gearHalfThickness, 0, 0});
    for (int side = 0; side < gearSides; ++side) {
        const int next = (side + 1) % gearSides;
        const Vector3 outward = (gear.at(outer[side]) + gear.at(outer[next])) / 2.0;
        gear.face({outerCentre, outer[side], outer[next]}, {1, 0, 0});
        gear.face({innerCentre, inner[side], inner[next]}, {-1, 0, 0});
        gear.face({outer[side], outer[next], inner[next], inner[side]}, {0, outward.y, outward.z});
    }
}

CViduvaZizivObject::CGear::CGear(CViduvaZizivObject* owner, const std::string& name, double radius,
                                 bool innerGear, double t)
    : SceneNode(owner, name), innerGear(innerGear), radius(radius) {
    Matrix world;
    if (name == driveGearName) {
        world = movedBy({0, 0.2, 0}) * scaledBy(0.1);
    } else {
        world = owner->gears.back()->getWorldTransform(t);
        world.setTranslation(world * Vector3(0, 0, 4));
    }
    createGearNode(name, world, t);
}

void CViduvaZizivObject::CGear::createGearNode(const std::string& nodeName, const Matrix& world, double t) {
    CInterface& host = *owner->host;
    node = host.createHelper(nodeName, owner->chassi->node, CMesh_WheelMesh(), this);
    if (!node) {
        host.messageBox("Could not create Gear Node", "", 0);
        return;
    }
    host.setWorldTransform(node, t, world);
    if (name == driveGearName) {
        dressHelper(host, node, HelperColour{224, 143, 87});
    } else {
        dressHelper(host, node, innerGear ? HelperColour{140, 147, 105} : HelperColour{140, 200, 105});
    }
    node->select();
}

double CViduvaZizivObject::CGear::getRadius(double t) const {
    return radius * getWorldTransform(t).getScaleVector().y;
}

double CViduvaZizivObject::CGear::getAngleChange(double driveAngle, double t) const {
    const double driveSize = owner->driveGear->getWorldTransform(t).getScaleVector().z;
    const double ownSize = getWorldTransform(t).getScaleVector().z;
    if (ownSize == 0) {
        return 0;
    }
    return (innerGear ? driveAngle : -driveAngle) * driveSize / ownSize;
}

int CViduvaZizivObject::CGear::updateSceneTransform(double t) {
    CInterface& host = *owner->host;
    const double angle = getAngleChange(owner->getDriveGearAngleChange(t), t);
    const double step = host.getStepLength();
    const Matrix start = host.getTransform(node, t - step);
    forEachSpinKey(angle, angle, mostSpinKeysPerFrame, [&](double keyAngle, double fraction) {
        host.setTransform(node, t - step * fraction, start * aboutX(keyAngle).getTransform());
    });
    host.setTransform(node, t, start * aboutX(angle).getTransform());
    return 0;
}

// A chassis scaled to nothing has no plane to bring the gears into.
void CViduvaZizivObject::alignGears(double t) {
    if (chassisScaledToNothing(t)) {
        return;
    }
    CInterface& scene = *host;
    const Matrix chassis = chassi->getWorldTransform(t);
    const Vector3 chassisScale = chassis.getScaleVector();
    const Vector3 driveScale = driveGear->getWorldTransform(t).getScaleVector();
    scene.setWorldTransform(driveGear->node, t,
                            chassis * scaledBy({driveScale.x / chassisScale.x, driveScale.y / chassisScale.y,
                                                driveScale.z / chassisScale.z}));
    Matrix axes;
    for (int column = 0; column < 3; ++column) {
        axes.setAxis(column, chassis.getAxis(column).normalized());
    }
    const Matrix toChassis = chassis.inverse();
    for (std::size_t index = 1; index < gears.size(); ++index) {
        CGear& gear = *gears[index];
        const Matrix world = gear.getWorldTransform(t);
        const Vector3 position = toChassis * world.getTranslation();
        Vector3 inPlane(0, position.y, position.z);
        if (position.y == 0 && position.z == 0) {
            scene.messageBox(gear.name + " has the same position as the DriveGear, moving it out of wheel.",
                             "", 0);
            inPlane.z = gear.getRadius(t) + driveGear->radius;
        }
        const double clearance = gear.getRadius(t) + 2 * driveGear->radius;
        if (index == 1 && !gear.innerGear && inPlane.getLength() <= clearance) {
            inPlane = inPlane.normalized() * clearance;
        }
        Matrix placed = axes;
        placed.setTranslation(chassis * inPlane);
        scene.setWorldTransform(gear.node, t, placed * scaledBy(world.getScaleVector()));
    }
}

double CViduvaZizivObject::getDriveGearAngleChange(double t) {
    if (recording && frameTurn && turnTime == t) {
        return *frameTurn;
    }
    CInterface& scene = *host;
    const double input = forwardBackward ? forwardBackward->get() : 0;
    const double step = scene.getStepLength();
    CNode* drive = driveGear->node;
    if (input != 0) {
        const Matrix start = scene.getTransform(drive, t - step);
        if (!firstFrame) {
            scene.setTransform(drive, t - step, start);
        }
        Matrix turn;
        turn.rotate(input * rotationInput, 1, 0, 0);
        scene.setTransform(drive, t, start * turn);
    }
    const Matrix now = scene.getWorldTransform(drive, t);
    const Matrix before = scene.getWorldTransform(drive, t - step);
    const util::Quat<double> turn(before.inverseOrientation() * now);
    turnTime = t;
    frameTurn = 2 * std::asin(std::clamp(turn.x, -1.0, 1.0));
    return *frameTurn;
}

} // namespace kiv::mrl::addon
