/*
 * Places a wheel's marker each frame: it starts from the relocator's matrix, adds the steering,
 * moves to the wheel's centre and then applies the panel's options, before the shared base scales
 * and writes the result.
 */
#include "4zezevozozoended/CWheelCenterNode.h"

#include "4zezevozozoended/CCarCamObject.h"
#include "common/RigMath.h"

namespace kiv::mrl::addon {

using Vector3 = util::Vector3<double>;

int CWheelCenterNode::createNode(unsigned index) {
    return createMarker(index, util::CMesh(CMesh_WheelGroundMesh()).transform(scaledBy(Vector3(1, 0.6, 2))));
}

int CWheelCenterNode::updateSceneTransform(double t) {
    mWorld_prev = mWorld;
    const CCarCamObject& tool = *parent;
    const CWheel& wheel = record();
    mWorld = relocatorAt(t);
    if (!tool.bFixateWheelBottomNodes) {
        mWorld = mWorld * wheel.qYaw.getTransform();
    }
    mWorld.setTranslation(wheelCentre());
    if (tool.bAlignWheelCenterToGroundNormal) {
        // With across (1, 0, 0) and up (0, 1, 0), along is (0, 0, 1) and axis 0 comes back as (1,
        // 0, 0), keeping the frame right-handed.
        const Vector3& up = wheel.vGroundNormal;
        const Vector3 across = mWorld.getAxis(0).normalized();
        const Vector3 along = across.cross(up).normalized();
        mWorld.setAxis(1, up);
        mWorld.setAxis(2, along);
        mWorld.setAxis(0, up.cross(along).normalized());
    }
    if (tool.bMoveWheelCenterNodeToGroundHitPoint) {
        mWorld.setTranslation(wheel.vGroundHitPoint);
    }
    return writeScaled(t);
}

} // namespace kiv::mrl::addon
