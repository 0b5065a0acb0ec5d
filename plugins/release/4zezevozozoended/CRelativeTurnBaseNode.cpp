/*
 * Keeps the turning pivot on the ground base pose: each update rebuilds the helper's world matrix
 * from the car model and carries over only its uniform scale.
 */
#include "4zezevozozoended/CRelativeTurnBaseNode.h"

#include "4zezevozozoended/CCarCamObject.h"
#include "common/RigMath.h"

namespace kiv::mrl::addon {

using Vector3 = util::Vector3<double>;

double CRelativeTurnBaseNode::pivotZ() const {
    const CCarCam& car = parent->cCarCam;
    return car.vWheelGeom[2].z - car.dBodyLength / 2 * car.dRelTurnBase;
}

int CRelativeTurnBaseNode::createNode() {
    dUniformScale = 0.25 * parent->cCarCam.dBodyLength;
    createHelper(name, parent->cCarBodyNode.node, CMesh_TurnBaseMesh());
    setWorldTransformNow(movedBy(Vector3(0, 0, pivotZ())) * scaledBy(dUniformScale));
    setLook({140, 147, 105}, parent->bWireframeMode);
    return 1;
}

int CRelativeTurnBaseNode::updateSceneTransform(double t) {
    mWorld_prev = mWorld;
    // Must be read before mWorld is rebuilt, since the scale lives on through that matrix.
    dUniformScale = mWorld_prev.getScaleVector().y;
    const CCarCam& car = parent->cCarCam;
    mWorld = scaledTurnedMoved(Vector3(dUniformScale, dUniformScale, dUniformScale), car.qGroundBaseRot,
                               car.vGroundBasePoint + car.qGroundBaseRot * Vector3(0, 0, pivotZ()));
    return CCarCamObject::setWorldTransformAt(parent, node, mWorld, t);
}

void CRelativeTurnBaseNode::postInitialize(double) {
    dUniformScale = mScale.y;
}

} // namespace kiv::mrl::addon
