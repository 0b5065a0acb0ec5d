#include "4zezevozozoended/CWheelNode.h"

#include "4zezevozozoended/CCarCamObject.h"
#include "common/RigMath.h"
#include "common/bullet/BulletVectors.h"

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// The ray starts this many body lengths above the body's origin.
constexpr double rayStartAboveBody = 0.2742857142857143;

} // namespace

int CWheelNode::createNode(unsigned index) {
    iWheel = index;
    const CWheelGeometry& wheel = geometry();
    util::CMesh tyre = CMesh_WheelMesh();
    // A right wheel shows the rim's other side outward.
    if (wheel.x > 0) {
        tyre = tyre.transform(Matrix().rotate(180, 0, 1, 0));
    }
    createHelper(hostName(), relocatorHelper(), tyre);
    CurrDelta = CurrDeltaW = wheel.radius;
    setWorldTransformNow(movedBy(Vector3(wheel.x, wheel.radius, wheel.z)) *
                         scaledBy(Vector3(0.7 * wheel.radius, wheel.radius, wheel.radius)));
    setLook({140, 147, 105}, parent->bWireframeMode);
    return 1;
}

void CWheelNode::postInitialize(double) {
    geometry().radius = mScale.y;
    const Matrix& body = parent->cCarBodyNode.mWorld;
    const double bodyScale = body.getScaleVector().y;
    vDown = bodyScale == 0 ? -body.getAxis(1) : -body.getAxis(1) / bodyScale;
}

bool CWheelNode::castRay(const Vector3& origin, const Vector3& dir, double* dist, Vector3* normal,
                         double maxLen) {
    btDefaultVehicleRaycaster* raycaster = parent->m_vehicleRaycaster.get();
    if (!raycaster) {
        return false;
    }
    const Vector3 to = origin + dir * maxLen;
    btVehicleRaycaster::btVehicleRaycasterResult result;
    if (!raycaster->castRay(toBullet(origin), toBullet(to), result)) {
        return false;
    }
    *dist = maxLen * result.m_distFraction;
    *normal = fromBullet(result.m_hitNormalInWorld);
    return true;
}

// The line the wheel's centre moves along: down the relocator's up axis, through the rest point
// one radius above the ground under the body; rays start from high above the body.
CWheelNode::SuspensionLine CWheelNode::suspensionLine(const Matrix& unitRelocator) const {
    const CCarCamObject& tool = *parent;
    const CCarCam& car = tool.cCarCam;
    const CWheelGeometry& mount = geometry();
    Matrix axle = mWorld_prev;
    axle.setUnitScale();
    SuspensionLine line{};
    line.R = mount.radius * car.dWheelRadiusMult;
    line.X1 = axle.getAxis(0);
    line.X = unitRelocator.getAxis(0);
    line.Y = unitRelocator.getAxis(1);
    const Vector3 body = tool.cCarBodyNode.mWorld.getTranslation();
    line.P =
        body + line.X * mount.x + unitRelocator.getAxis(2) * mount.z + line.Y * (line.R - car.dBodyOffset);
    line.L = car.dBodyOffset + rayStartAboveBody * car.dBodyLength - line.R;
    line.S = line.P + line.Y * line.L;
    line.D = -line.Y;
    return line;
}

// "Enable Wheel Ground Release": the wheel hangs no lower than the full suspension length below its
// relocator, and drops no faster than "Maximum Wheel Extension Velocity (Radius Rel)" allows.
void CWheelNode::limitSuspension(const SuspensionLine& line, const Matrix& unitRelocator,
                                 const Vector3& recorded, Vector3& c, double t, double dt) {
    const CCarCamObject& tool = *parent;
    const CCarCam& car = tool.cCarCam;
    CWheel& wheel = record();
    Vector3 local = unitRelocator.inverse() * c;
    const double fullLength = line.R * car.fRelMaxBumperLen;
    if (-local.y > fullLength && car.fRelMaxBumperLen != 0) {
        local.y = -fullLength;
        c = unitRelocator * local;
        wheel.bInTheAir = true;
    }
    if (tool.dMaximumSpringChangeVelocityRel != 0) {
        Matrix before = host().getWorldTransform(relocatorHelper(), t - dt);
        before.setUnitScale();
        const Vector3 previous = before.inverse() * mWorld_prev.getTranslation();
        const double step = line.R * tool.dMaximumSpringChangeVelocityRel * dt;
        if (std::abs(local.y - previous.y) > step && previous.y > local.y) {
            c = recorded - line.Y * step;
            wheel.bInTheAir = true;
        }
    }
}

int CWheelNode::updateSceneTransform(double t) {
    const CCarCam& car = parent->cCarCam;
    CWheel& wheel = record();
    mWorld_prev2 = mWorld_prev;
    mWorld_prev = mWorld;
    Matrix unitRelocator = host().getWorldTransform(relocatorHelper(), t);
    unitRelocator.setUnitScale();
    SuspensionLine line = suspensionLine(unitRelocator);

    // The recorded centre carried onto the suspension line, and the one the ground wants.
    const Vector3 recorded = wheel.vWorldPos;
    Vector3 c = line.P + line.Y * (recorded - line.P).dot(line.Y);
    Vector3 w = recorded;
    line.h = mWorld_prev2.getTranslation().y - c.y;
    const double dt = host().getStepLength();
    probeGround(line, c, w, t, dt);
    if (car.bGroundReleaseOn) {
        limitSuspension(line, unitRelocator, recorded, c, t, dt);
    }

    // The height above the ground base plane leaves out the gravel's shake.
    wheel.dGroundHeight = (car.qGroundBaseRot.conjugate() * (c - car.vGroundBasePoint)).y;
    if (!wheel.bInTheAir) {
        c += line.Y * wheel.dGravelOffset;
    }
    const double R = line.R;
    mScale.y = mScale.z = R;
    mWorld = scaledTurnedMoved(Vector3(mScale.x, R, R), wheel.qWorld, c);
    wheel.vWorldPos = c;
    const Vector3 bottom = c - line.Y * R;
    wheel.dTravel = (bottom - (mWorld_prev.getTranslation() + vDown * R)).getLength();
    vDown = -line.Y;
    wheel.vGroundPoint = bottom;
    return 0;
}

} // namespace kiv::mrl::addon
