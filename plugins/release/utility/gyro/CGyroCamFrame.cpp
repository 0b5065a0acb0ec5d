#include "utility/gyro/CGyroCam.h"

#include "sdk/CSnapshot.h"

#include <cmath>

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

constexpr double degreesPerRadian = 57.29577951308232;

// A node's world transform at t and the lengths of its axes: the identity and no scale at all when
// the host lends no snapshot.
struct WorldView {
    Matrix world;
    Vector3 scale;
};

WorldView worldViewOf(CInterface& host, CNode* node, double t) {
    WorldView view;
    if (CSnapshot* snapshot = host.acquire(node, t)) {
        view.world = snapshot->getWorldTransform();
        view.scale = view.world.getScaleVector();
        host.release(snapshot);
    }
    return view;
}

} // namespace

// The platform's place is the pivot's, measured in the eye's frame, with the cloned components of
// the eye's own place; a singular eye has no frame to measure in and takes the platform to its
// origin. Its turn is the eye's (or its own as the pivot's child), its scale the pivot's with the
// cloned components of the eye's.
void CGyroCam::onFrame(double t) {
    const WorldView pivotView = worldViewOf(*host, pivot, t);
    CSnapshot* platform = host->acquire(gyro, t);
    if (!platform) {
        return;
    }
    Matrix placed = platform->getWorldTransform();
    const WorldView eyeView = worldViewOf(*host, eye, t);

    Vector3 inEye = eyeView.world.inverse() * pivotView.world.getTranslation();
    inEye.x = projectX ? 0 : inEye.x;
    inEye.y = projectY ? 0 : inEye.y;
    inEye.z = projectZ ? 0 : inEye.z;
    if (gyroRotation) {
        placed = eyeView.world;
    }
    placed.setTranslation(eyeView.world * inEye);
    const Vector3 scale(projectXScale ? eyeView.scale.x : pivotView.scale.x,
                        projectYScale ? eyeView.scale.y : pivotView.scale.y,
                        projectZScale ? eyeView.scale.z : pivotView.scale.z);
    placed.setAxis(0, placed.getAxis(0).normalized() * scale.x);
    placed.setAxis(1, placed.getAxis(1).normalized() * scale.y);
    placed.setAxis(2, placed.getAxis(2).normalized() * scale.z);
    platform->setWorldTransform(placed);

    if (gyroRotation && (gyroRotX || gyroRotY || gyroRotZ)) {
        platform->setTransform(restricted(platform->getTransform()));
    }
    host->release(platform);
}

// The angle is read from the direction of one axis of the platform in the pivot's frame: for yaw
// where its -Z axis points in the pivot's XZ plane, for pitch and roll where its Y axis points in
// the pivot's YZ and XY planes. The result has unit scale, so the platform takes the pivot's.
Matrix CGyroCam::restricted(const Matrix& local) const {
    Matrix turn;
    if (gyroRotY) {
        turn.rotate(std::atan2(local.m[8], local.m[10]) * degreesPerRadian, 0, 1, 0);
    } else if (gyroRotX) {
        turn.rotate(std::atan2(local.m[6], local.m[5]) * degreesPerRadian, 1, 0, 0);
    } else {
        turn.rotate(-std::atan2(local.m[4], local.m[5]) * degreesPerRadian, 0, 0, 1);
    }
    turn.setTranslation(local.getTranslation());
    return turn;
}

} // namespace kiv::mrl::addon
