#include "2wheelerext/CMotorcycleCamObject.h"

#include <initializer_list>

namespace kiv::mrl::addon {

CMotorcycleCamObject::CMotorcycleCamObject(CCamera::CreateParam* param)
    : CCamera(param), nRandomSeed(RandomSource::freshSeed()) {}

namespace {

template <typename Action> void forEachHelper(CMotorcycleCamObject& tool, Action action) {
    for (CMotorcycleCamObject::SceneNode* node : std::initializer_list<CMotorcycleCamObject::SceneNode*>{
             &tool.cGravityDirectionNode, &tool.cMotorcycleBodyNode, &tool.cSteeringBarsNode,
             &tool.cBodyRelocatorNode, &tool.cTargetNode, &tool.cExternalForceNode}) {
        action(*node);
    }
    for (std::size_t wheel = 0; wheel < tool.vecWheelNode.size(); ++wheel) {
        action(tool.vecWheelNode[wheel]);
        action(tool.vecWheelCenterNode[wheel]);
        action(tool.vecWheelRelocatorNode[wheel]);
    }
}

} // namespace

void CMotorcycleCamObject::hideAllHelpers() {
    forEachHelper(*this, [](SceneNode& node) { node.hide(); });
}

void CMotorcycleCamObject::showAllHelpers() {
    forEachHelper(*this, [](SceneNode& node) { node.show(); });
}

void CMotorcycleCamObject::myUpdateConfigDlg() {
    host->updateConfigDlg();
}

} // namespace kiv::mrl::addon
