/*
 * Builds a plate lying across the wheel and, each frame, carries the relocator's matrix to the
 * wheel's centre.
 */
#include "4zezevozozoended/CWheelCenterSuspensionNode.h"

#include "common/RigMath.h"

namespace kiv::mrl::addon {

int CWheelCenterSuspensionNode::createNode(unsigned index) {
    using Vector3 = util::Vector3<double>;
    // Scaling comes first: a mesh point (0, 0, 1) becomes (0, 0, 2), then lands at (2, 0, 0).
    util::Matrix<double> acrossTheWheel;
    acrossTheWheel.setAxis(0, Vector3(0, 0, -1));
    acrossTheWheel.setAxis(2, Vector3(1, 0, 0));
    return createMarker(
        index, util::CMesh(CMesh_WheelGroundMesh()).transform(acrossTheWheel * scaledBy(Vector3(1, 0.6, 2))));
}

int CWheelCenterSuspensionNode::updateSceneTransform(double t) {
    mWorld_prev = mWorld;
    mWorld = relocatorAt(t);
    mWorld.setTranslation(wheelCentre());
    return writeScaled(t);
}

} // namespace kiv::mrl::addon
