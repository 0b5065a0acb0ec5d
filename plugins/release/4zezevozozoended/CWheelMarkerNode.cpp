/*
 * Creates the wheel-centre markers and supplies their updates with the relocator's matrix, the
 * wheel's centre and the final scaled write.
 */
#include "4zezevozozoended/CWheelMarkerNode.h"

#include "4zezevozozoended/CCarCamObject.h"

namespace kiv::mrl::addon {

namespace {

CNode* wheelHelperOf(const CCarCamObject& tool, unsigned wheel) {
    return wheel < tool.vWheelNodes.size() ? tool.vWheelNodes[wheel].node : nullptr;
}

} // namespace

int CWheelMarkerNode::createMarker(unsigned index, const util::CMesh& mesh) {
    iWheel = index;
    createHelper(hostName(), relocatorHelper(), mesh);
    const double now = host().getTime();
    util::Matrix<double> start = host().getWorldTransform(parent->cCarBodyNode.node, now);
    start.setTranslation(host().getWorldTransform(wheelHelperOf(*parent, iWheel), now).getTranslation());
    setWorldTransformNow(start);
    setLook({240, 252, 180}, parent->bWireframeMode);
    return 1;
}

util::Matrix<double> CWheelMarkerNode::relocatorAt(double t) const {
    return host().getWorldTransform(relocatorHelper(), t);
}

// Reads what the wheel's own update left in its mWorld, so the wheel must update first or the
// marker trails it by a frame.
util::Vector3<double> CWheelMarkerNode::wheelCentre() const {
    return iWheel < parent->vWheelNodes.size() ? parent->vWheelNodes[iWheel].mWorld.getTranslation()
                                               : util::Vector3<double>();
}

int CWheelMarkerNode::writeScaled(double t) {
    // A matrix from relocatorAt brings the relocator's scale along; replacing it keeps the
    // marker's size independent of the wheel's radius.
    mWorld.setScale(mScale);
    return CCarCamObject::setWorldTransformAt(parent, node, mWorld, t);
}

} // namespace kiv::mrl::addon
