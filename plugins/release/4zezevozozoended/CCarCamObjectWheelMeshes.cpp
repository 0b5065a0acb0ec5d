// After the model has spun the wheels: each tyre is placed from its spin, its steering and its
// relocator, and the ground base plane follows the wheels' bottom points.
#include "4zezevozozoended/CCarCamObject.h"
#include "common/GroundBasePlane.h"
#include "common/RigMath.h"
#include "common/SpinKeys.h"

#include "sdk/CSnapshot.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;

} // namespace

void CCarCamObject::placeWheelMeshes(double t, double dt) {
    CCarCam& car = cCarCam;
    for (CWheelNode& wheelNode : vWheelNodes) {
        const std::size_t i = std::min<std::size_t>(wheelNode.iWheel, CCarCam::WHEEL_COUNT - 1);
        const CWheel& wheel = car.pcWheel[i];
        const double r = car.vWheelGeom[i].radius;
        wheelNode.mScale.y = r;
        wheelNode.mScale.z = r;
        const Vector3 scale(wheelNode.mScale.x, r, r);
        CNode* relocator = i < vWheelRelocatorNodes.size() ? vWheelRelocatorNodes[i].node : nullptr;
        const Quat relocatorTurn(host->getWorldTransform(relocator, t));
        wheelNode.mWorld = scaledTurnedMoved(
            scale, aboutX(wheel.pfTotalPitch) * aboutY(wheel.dYaw) * relocatorTurn, wheel.vWorldPos);

        // The keys in between sit where a steady spin over the frame reaches each further step.
        forEachSpinKey(
            wheel.pfTotalPitch, wheel.dPitchIncr, mostSpinKeysPerFrame, [&](double angle, double fraction) {
                const double time = t - dt * fraction;
                const double yaw = wheel.dYaw - (wheel.dYaw - wheel.dYawPrev) * fraction;
                const Quat turnThen(host->getWorldTransform(relocator, time));
                if (CSnapshot* snapshot = host->acquire(wheelNode.node, time)) {
                    const Vector3 centreThen = snapshot->getWorldTransform().getTranslation();
                    snapshot->setWorldTransform(
                        scaledTurnedMoved(scale, aboutX(angle) * aboutY(yaw) * turnThen, centreThen));
                    host->release(snapshot);
                }
            });
        setWorldTransformAt(this, wheelNode.node, wheelNode.mWorld, t);
    }
}

void CCarCamObject::followTheGroundBasePlane() {
    CCarCam& car = cCarCam;
    const auto& wheels = car.pcWheel;
    const GroundBasePlane plane = addon::followTheGroundBasePlane(
        {car.qGroundBaseRot, car.vGroundBasePoint},
        {wheels[0].vGroundPoint, wheels[1].vGroundPoint, wheels[2].vGroundPoint, wheels[3].vGroundPoint},
        car.getTransCarAbs());
    car.qGroundBaseRot = plane.rotation;
    car.vGroundBasePoint = plane.point;
}

} // namespace kiv::mrl::addon
