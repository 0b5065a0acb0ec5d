/*
 * Places the turn-base helper on the model's ground base plane, at the pivot's distance along the
 * car, and keeps the helper's own size while doing so.
 */
#include "4zezevozozoended/CCarCamNodes.h"

#include "4zezevozozoended/CCarCamObject.h"

namespace kiv::mrl::addon {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

int CRelativeTurnBaseNode::updateSceneTransform(double t) {
    mWorld_prev = mWorld;
    dUniformScale = mWorld_prev.getScaleVector().y;
    const CCarCam& car = parent->cCarCam;
    // With wheel 2 at z = -1, a body length of 4 and a turn base of 0.5, the pivot is -1 - 2 * 0.5
    // = -2.
    const double pivot = car.vWheelGeom[2].z - car.dBodyLength / 2 * car.dRelTurnBase;
    Matrix placement = car.qGroundBaseRot.getTransform();
    for (int axis = 0; axis < 3; ++axis) {
        placement.setAxis(axis, placement.getAxis(axis) * dUniformScale);
    }
    placement.setTranslation(car.vGroundBasePoint + car.qGroundBaseRot * Vector3(0, 0, pivot));
    mWorld = placement;
    return CCarCamObject::setWorldTransformAt(parent, node, placement, t);
}

void CRelativeTurnBaseNode::postInitialize(double) {
    dUniformScale = mScale.y;
}

} // namespace kiv::mrl::addon
