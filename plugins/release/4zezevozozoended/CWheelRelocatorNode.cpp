#include "4zezevozozoended/CWheelRelocatorNode.h"

#include "4zezevozozoended/CCarCamObject.h"
#include "common/RigMath.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

namespace {
// Asked of a new wheel relocator; a host that does not know it ignores it.
constexpr int newWheelRelocator = 57;
} // namespace

int CWheelRelocatorNode::createNode(unsigned index) {
    iWheel = index;
    using Vector3 = util::Vector3<double>;
    createHelper(hostName(), parent->cChassisRelocatorNode.node,
                 util::CMesh(CMesh_AttachToMesh()).transform(scaledBy(Vector3(2, 2, 1.4))));
    if (node) {
        node->execute(newWheelRelocator, nullptr);
    }
    const CWheelGeometry& wheel = geometry();
    setWorldTransformNow(movedBy(Vector3(wheel.x, wheel.radius, wheel.z)) * scaledBy(wheel.radius));
    setLook({224, 143, 87}, parent->bWireframeMode);
    return 1;
}

} // namespace kiv::mrl::addon
