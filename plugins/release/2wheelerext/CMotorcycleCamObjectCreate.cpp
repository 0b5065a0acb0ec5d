/*
 * Builds the two-wheeler's scene nodes and keeps the per-wheel node lists at one length. onCreate
 * makes the fixed nodes and calls setNumberOfWheels for two wheels, then settles the follow
 * camera. Only after that does it select the body, apply the hide boxes and refresh the dialog.
 */
#include "2wheelerext/CMotorcycleCamObject.h"

#include "common/VehicleVisibilityBoxes.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

namespace {

// The follow camera settles on its pose behind the vehicle within this many updates.
constexpr int settlingUpdates = 100;

} // namespace

int CMotorcycleCamObject::onCreate() {
    cMotorcycleBodyNode.createNode();
    cBodyRelocatorNode.createNode();
    cBodyRelocatorNode.skipAnimation();
    cSteeringBarsNode.createNode();
    cTargetNode.createNode();
    setNumberOfWheels(2);
    cBodyBaseNode.createNode();
    cExternalForceNode.createNode();
    cGravityDirectionNode.createNode();
    cTopViewCamNode.createNode();
    cTopViewCamNode.skipAnimation();
    cDriverCamNode.createNode();
    cDriverCamNode.skipAnimation();
    cFollowCamNode.createNode();
    // Every pass runs at time 0, so the camera's filter converges without scene time moving on.
    for (int update = 0; update < settlingUpdates; ++update) {
        cFollowCamNode.updateSceneTransform(0.0);
    }
    if (cMotorcycleBodyNode.pcNode) {
        cMotorcycleBodyNode.pcNode->select();
    }
    hideCamerasAsTheirBoxesSay(*this);
    myUpdateConfigDlg();
    return 0;
}

// Returns the count in force, which is 1 when 0 is asked for.
unsigned CMotorcycleCamObject::setNumberOfWheels(unsigned n) {
    const unsigned count = n == 0 ? 1 : n;
    while (vecWheelRelocatorNode.size() < count) {
        vecWheelRelocatorNode.emplace_back(this);
        vecWheelRelocatorNode.back().createNode(static_cast<unsigned>(vecWheelRelocatorNode.size() - 1));
    }
    while (vecWheelNode.size() < count) {
        // Taken before emplace_back, so growing from empty to 2 gives indices 0 and 1.
        const auto index = static_cast<unsigned>(vecWheelNode.size());
        vecWheelNode.emplace_back(this);
        vecWheelNode.back().createNode(index);
        vecWheelCenterNode.emplace_back(this);
        vecWheelCenterNode.back().createNode(index);
    }
    // Only vecWheelNode's size is tested, so the centre list must grow and shrink in the same
    // passes.
    while (vecWheelNode.size() > count) {
        vecWheelNode.back().deleteNode();
        vecWheelNode.pop_back();
        vecWheelCenterNode.back().deleteNode();
        vecWheelCenterNode.pop_back();
    }
    while (vecWheelRelocatorNode.size() > count) {
        vecWheelRelocatorNode.back().deleteNode();
        vecWheelRelocatorNode.pop_back();
    }
    return count;
}

} // namespace kiv::mrl::addon
