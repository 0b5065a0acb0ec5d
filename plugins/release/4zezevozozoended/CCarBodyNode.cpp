/*
 * Shows the car model's body pose on a helper and lifts it where it comes too near the wheels'
 * ground points. The lift is applied to this node's own copy of the pose, so the model's motion is
 * not affected.
 */
#include "4zezevozozoended/CCarBodyNode.h"

#include "4zezevozozoended/CCarCamObject.h"
#include "common/RigMath.h"

namespace kiv::mrl::addon {

namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// Half a degree about x: the rear end rises and the nose dips.
Matrix noseDown() {
    return turnedAboutX(0.9999619230641713, 0.008726535498373935);
}

} // namespace

int CCarBodyNode::createNode() {
    const CCarCam& car = parent->cCarCam;
    // The tilt is built into the mesh, so the node's own transform stays level.
    createHelper(name, nullptr, util::CMesh(CMesh_CarBodyMesh()).transform(noseDown()));
    setWorldTransformNow(movedBy(Vector3(0, car.dBodyOffset, 0)) * scaledBy(car.dBodyLength));
    setLook({200, 210, 150}, parent->bWireframeMode);
    return 1;
}

int CCarBodyNode::updateSceneTransform(double t) {
    mWorld_prev = mWorld;
    const CCarCam& car = parent->cCarCam;
    qTransWorld = car.getTransCarAbs();
    const util::Quat<double>& q = qTransWorld.rotation;
    // The clearance check applies only when the body offset exceeds a tenth of the effective wheel
    // radius.
    if (car.dBodyOffset > car.vWheelGeom[0].radius * car.dWheelRadiusMult * 0.1) {
        Vector3 wheelBottoms;
        for (const CWheel& wheel : car.pcWheel) {
            wheelBottoms += wheel.vGroundPoint;
        }
        const Vector3 middle = wheelBottoms * 0.25;
        // Measured along the body's own up axis, so it also holds on a slope. With an offset of
        // 0.5 and a dMinGroundDistance of 0.4 the minimum is 0.2; a height of 0.15 is raised by
        // 0.05, and a greater height is never lowered.
        const double height = (q.conjugate() * (qTransWorld.translation - middle)).y;
        const double minimum = car.dBodyOffset * parent->dMinGroundDistance;
        if (height < minimum) {
            qTransWorld.translation += q * Vector3(0, minimum - height, 0);
        }
    }
    const double s = car.dBodyLength;
    mWorld = scaledTurnedMoved(Vector3(s, s, s), q, qTransWorld.translation);
    return CCarCamObject::setWorldTransformAt(parent, node, mWorld, t);
}

} // namespace kiv::mrl::addon
