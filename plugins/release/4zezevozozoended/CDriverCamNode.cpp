/*
 * Hangs a 90-degree camera at a fixed local offset under the chassis relocator, so moving that
 * handle carries it.
 */
#include "4zezevozozoended/CDriverCamNode.h"

#include "4zezevozozoended/CCarCamObject.h"
#include "common/RigMath.h"

namespace kiv::mrl::addon {

int CDriverCamNode::createNode() {
    createCamera(parent->cChassisRelocatorNode.node);
    setTransformNow(movedBy(util::Vector3<double>(-0.091, 0.125, 0.02)));
    setFov(0.0, 90.0);
    return 1;
}

} // namespace kiv::mrl::addon
