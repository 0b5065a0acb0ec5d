#include "4zezevozozoended/CCarCamObject.h"

#include "sdk/CNode.h"
#include "sdk/ExtensionCode.h"

namespace kiv::mrl::addon {

namespace {

// The gizmos and the two fixed cameras stay out of the recorded animation.
void skipAnimation(const SceneNode& node) {
    if (node.node) {
        node.node->execute(ExtensionCode::SkipAnimation, nullptr);
    }
}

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
    skipAnimation(cChassisRelocatorNode);
    cTargetNode.createNode();
    setNumberOfWheels(CCarCam::WHEEL_COUNT);
    cTurnBaseNode.createNode();
    cSteeringWheelNode.createNode();
    cGravityDirectionNode.createNode();
    skipAnimation(cGravityDirectionNode);
    cBaseMeshNode.createNode();
    cExternalForceNode.createNode();
    cTopViewCamNode.createNode();
    skipAnimation(cTopViewCamNode);
    cDriverCamNode.createNode();
    skipAnimation(cDriverCamNode);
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
