// After the model has spun the wheels: each tyre is placed from its spin, its steering and its
// relocator, and the ground base plane follows the wheels' bottom points.
#include "4zezevozozoended/CCarCamObject.h"
#include "4zezevozozoended/RigMath.h"

#include "sdk/CSnapshot.h"

#include "kiv/util/MathConstants.h"

#include <algorithm>
#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Quat = util::Quat<double>;
using Vector3 = util::Vector3<double>;

using kiv::util::pi;
// Consecutive keys of a tyre differ by at most this much spin, just under half a turn, so the
// host's interpolation between them turns the tyre the right way.
constexpr double spinKeyStep = pi / 1.01;
// A frame's spin beyond this many key steps gets no more keys.
constexpr int mostSpinKeysPerFrame = 64;

Quat aboutX(double angle) {
    return Quat(std::sin(angle / 2), 0, 0, std::cos(angle / 2));
}

Quat aboutY(double angle) {
    return Quat(0, std::sin(angle / 2), 0, std::cos(angle / 2));
}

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
        const double increment = wheel.dPitchIncr;
        const double direction = increment < 0 ? -1 : 1;
        double angle = wheel.pfTotalPitch - increment;
        double rest = std::abs(increment) - spinKeyStep;
        for (int key = 0; std::isfinite(increment) && rest > 0 && key < mostSpinKeysPerFrame; ++key) {
            angle = std::fmod(angle + direction * spinKeyStep, 2 * pi);
            const double fraction = std::abs(rest / increment);
            const double time = t - dt * fraction;
            const double yaw = wheel.dYaw - (wheel.dYaw - wheel.dYawPrev) * fraction;
            const Quat turnThen(host->getWorldTransform(relocator, time));
            if (CSnapshot* snapshot = host->acquire(wheelNode.node, time)) {
                const Vector3 centreThen = snapshot->getWorldTransform().getTranslation();
                snapshot->setWorldTransform(
                    scaledTurnedMoved(scale, aboutX(angle) * aboutY(yaw) * turnThen, centreThen));
                host->release(snapshot);
            }
            rest -= spinKeyStep;
        }
        setWorldTransformAt(this, wheelNode.node, wheelNode.mWorld, t);
    }
}

// The plane's up axis turns part of the way toward the normal of the plane through the middle of
// the back wheels' bottom points and the front ones'; its point is where the car's down axis meets
// that plane, and stays where it was when the down axis runs along it.
void CCarCamObject::followTheGroundBasePlane() {
    CCarCam& car = cCarCam;
    const auto& wheels = car.pcWheel;
    const Vector3 back = wheels[3].vGroundPoint + (wheels[2].vGroundPoint - wheels[3].vGroundPoint) * 0.5;
    const Vector3 toFrontLeft = (wheels[0].vGroundPoint - back).normalized();
    const Vector3 toFrontRight = (wheels[1].vGroundPoint - back).normalized();
    const Vector3 normal = toFrontRight.cross(toFrontLeft);
    const Vector3 up = car.qGroundBaseRot * Vector3(0, 1, 0);
    const double theta = std::acos(std::clamp(normal.dot(up), -1.0, 1.0));
    const Vector3 axis = up.cross(normal) * std::sin(theta / 2);
    Quat turned = car.qGroundBaseRot * Quat(axis.x, axis.y, axis.z, std::cos(theta / 2));
    if (turned.getLength() != 0) {
        turned /= turned.getLength();
    }
    car.qGroundBaseRot = turned;
    const util::QTransform<double> body = car.getTransCarAbs();
    car.vGroundBasePoint =
        pointAlongOntoPlane(body.translation, body.rotation * Vector3(0, -1, 0), back, wheels[0].vGroundPoint,
                            wheels[1].vGroundPoint, car.vGroundBasePoint);
}

} // namespace kiv::mrl::addon
