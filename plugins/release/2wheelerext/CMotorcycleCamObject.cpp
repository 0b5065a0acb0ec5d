/*
 * Constructs the tool object, passes panel refreshes to the host, and shows or hides the rig's
 * helpers as one group. Both visibility calls go through forEachHelper, so they cover the same
 * nodes; the base, the cameras and the dummy are left untouched.
 */
#include "2wheelerext/CMotorcycleCamObject.h"

#include <initializer_list>

namespace kiv::mrl::addon {

CMotorcycleCamObject::CMotorcycleCamObject(CCamera::CreateParam* param)
    : CCamera(param), nRandomSeed(RandomSource::freshSeed()) {}

namespace {

// A new helper kind must be added here to follow the group's visibility. Nodes are visited through
// SceneNode, so overridden show and hide methods still apply.
template <typename Action> void forEachHelper(CMotorcycleCamObject& tool, Action action) {
    for (CMotorcycleCamObject::SceneNode* node : std::initializer_list<CMotorcycleCamObject::SceneNode*>{
             &tool.cGravityDirectionNode, &tool.cMotorcycleBodyNode, &tool.cSteeringBarsNode,
             &tool.cBodyRelocatorNode, &tool.cTargetNode, &tool.cExternalForceNode}) {
        action(*node);
    }
    // A loaded rig may lack a wheel's relocator or centre, so each list goes by its own length.
    const auto eachOf = [&action](auto& nodes) {
        for (CMotorcycleCamObject::SceneNode& node : nodes) {
            action(node);
        }
    };
    eachOf(tool.vecWheelNode);
    eachOf(tool.vecWheelCenterNode);
    eachOf(tool.vecWheelRelocatorNode);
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
