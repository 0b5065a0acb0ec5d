#include "4zezevozozoended/CChassisRelocatorNode.h"

#include "4zezevozozoended/CCarCamObject.h"
#include "common/RigMath.h"

namespace kiv::mrl::addon {

int CChassisRelocatorNode::createNode() {
    const double length = parent->cCarCam.dBodyLength;
    // The fins stand 0.7 above the body's origin in world units; a body of length 0 leaves them on it.
    const double lift = length == 0 ? 0 : 0.7 / length;
    const util::Matrix<double> shape = movedBy(util::Vector3<double>(0, lift, 0)) * scaledBy(0.175);
    createHelper(name, parent->cCarBodyNode.node, util::CMesh(CMesh_AttachToMesh()).transform(shape));
    setTransformNow(movedBy(vInit_loc));
    setLook({224, 143, 87}, parent->bWireframeMode);
    return 1;
}

int CChassisRelocatorNode::updateSceneTransform(double t) {
    mLoc_prev = host().getTransform(node, t - host().getStepLength());
    return 0;
}

} // namespace kiv::mrl::addon
