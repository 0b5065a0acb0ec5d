/*
 * Keeps a hidden box on the ground that follows the body's heading but not its pitch or roll.
 * postInitialize stores the starting pose, and each update rebuilds the matrix from that
 * orientation, the body's previous forward axis and the car's ground base point.
 */
#include "4zezevozozoended/CBaseMeshNode.h"

#include "4zezevozozoended/CCarCamObject.h"
#include "common/RigMath.h"

#include "sdk/CNode.h"

#include "kiv/util/CMesh_Box.h"

namespace kiv::mrl::addon {

using Vector3 = util::Vector3<double>;

int CBaseMeshNode::createNode() {
    createHelper(name, parent->cCarBodyNode.node, util::CMesh(util::CMesh_Box()).transform(scaledBy(0.12)));
    setWorldTransformNow(scaledBy(parent->cCarCam.dBodyLength));
    setLook({224, 224, 86}, parent->bWireframeMode);
    if (node) {
        node->hide();
    }
    return 1;
}

void CBaseMeshNode::postInitialize(double) {
    qTransWorld = util::QTransform<double>(mWorld_init);
}

int CBaseMeshNode::updateSceneTransform(double t) {
    mWorld_prev = mWorld;
    const util::Quat<double>& start = qTransWorld.rotation;
    // The body's forward axis of the frame before, laid into the box's own horizontal plane.
    Vector3 level = start.conjugate() * parent->cCarBodyNode.mWorld_prev.getAxis(2).normalized();
    // Dropping y in the box's starting frame removes the pitch. With an unrotated start, a forward
    // axis of (0, 0.6, 0.8) becomes (0, 0, 0.8) and then (0, 0, 1) once normalized.
    level.y = 0;
    const Vector3 forward = start * level.normalized();
    const Vector3 up = start.getTransform().getAxis(1);
    // Up cross forward, in this order, gives a right-handed set of axes: y cross z is x.
    const Vector3 side = up.cross(forward).normalized();
    const double s = parent->cCarCam.dBodyLength;
    mWorld = util::Matrix<double>();
    mWorld.setAxis(0, side * s);
    mWorld.setAxis(1, up * s);
    mWorld.setAxis(2, forward * s);
    mWorld.setTranslation(parent->cCarCam.vGroundBasePoint);
    return CCarCamObject::setWorldTransformAt(parent, node, mWorld, t);
}

} // namespace kiv::mrl::addon
