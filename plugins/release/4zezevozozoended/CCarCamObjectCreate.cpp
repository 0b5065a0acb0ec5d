#include "4zezevozozoended/CCarCamObject.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

namespace {

void hideIf(SceneNode& node, bool hidden) {
    if (hidden) {
        node.hide();
    }
}

} // namespace

// Each node finds the nodes it hangs below or is placed from already made; the follow camera aims
// from the turn base, which is read in first.
int CCarCamObject::onCreate() {
    cCarBodyNode.createNode();
    cChassisRelocatorNode.createNode();
    cChassisRelocatorNode.skipAnimation();
    cTargetNode.createNode();
    setNumberOfWheels(CCarCam::WHEEL_COUNT);
    cTurnBaseNode.createNode();
    cSteeringWheelNode.createNode();
    cGravityDirectionNode.createNode();
    cGravityDirectionNode.skipAnimation();
    cBaseMeshNode.createNode();
    cExternalForceNode.createNode();
    cTopViewCamNode.createNode();
    cTopViewCamNode.skipAnimation();
    cDriverCamNode.createNode();
    cDriverCamNode.skipAnimation();
    if (cCarBodyNode.node) {
        cCarBodyNode.node->select();
    }
    cTurnBaseNode.initialize(host->getTime());
    cFollowCamNode.createNode();
    hideIf(cDriverCamNode, bHideDriverCam);
    hideIf(cTopViewCamNode, bHideTopViewCam);
    hideIf(cFollowCamNode, bHideFollowCam);
    fillGauges(cCarCam.dBodyLength);
    myUpdateConfigDlg();
    return 0;
}

} // namespace kiv::mrl::addon
