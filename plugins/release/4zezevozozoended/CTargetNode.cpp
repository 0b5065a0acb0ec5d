#include "4zezevozozoended/CTargetNode.h"

#include "4zezevozozoended/CCarCamObject.h"
#include "common/KeepOutOfAnimation.h"
#include "common/RigMath.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

int CTargetNode::createNode() {
    const CCarCam& car = parent->cCarCam;
    createHelper(name, nullptr, util::CMesh(CMesh_TargetMesh()).transform(scaledBy(0.4)));
    keepOutOfAnimation(node);
    // Placed in the body's frame, where the body's scale is undone; a body of length 0 has none to
    // undo.
    const double unscale = car.dBodyLength == 0 ? 1 : 1 / car.dBodyLength;
    const util::Matrix<double> body = host().getWorldTransform(parent->cCarBodyNode.node, host().getTime());
    setTransformNow(body * scaledBy(unscale) *
                    movedBy(util::Vector3<double>(0, car.dBodyOffset, -1.005 * car.dBodyLength)));
    setLook({86, 224, 86}, false);
    return 1;
}

} // namespace kiv::mrl::addon
