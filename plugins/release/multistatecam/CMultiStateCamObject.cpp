#include "multistatecam/CMultiStateCamObject.h"

#include "utility/statemachine/StateRig.h"

#include "sdk/CNode.h"

#include <utility>

namespace kiv::mrl::addon {

CMultiStateCamObject::CMultiStateCamObject(CreateParam* param) : CCamera(param) {}

std::array<CMultiStateCamObject::CWantedStateNode, CMultiStateCamObject::stateCount>
CMultiStateCamObject::statesOf(CMultiStateCamObject* owner) {
    return nodesOwnedBy<CWantedStateNode>(owner, std::make_index_sequence<stateCount>());
}

int CMultiStateCamObject::init() {
    for (int i = 1; i <= stateCount; ++i) {
        wantedState(i).setStateNumber(i);
    }
    registerWantedStateInputs(*host, cWantedStateProperty_p);
    return 0;
}

int CMultiStateCamObject::onCreate() {
    cRelativeCageNode.createNode();
    cCurrentStateNode.createNode();
    for (int i = 1; i <= stateCount; ++i) {
        wantedState(i).createNode(i);
    }
    if (cRelativeCageNode.node) {
        cRelativeCageNode.node->select();
    }
    myUpdateConfigDlg();
    return 0;
}

// The camera's transform a step before the take: the take re-simulated from its start then
// follows on from the frame before it.
void CMultiStateCamObject::onStart(double t) {
    startTakeOf(*host, aniWantedState, anqTransStateMem, t);
    cCurrentStateNode.initialize(t - host->getStepLength());
    if (bHideHelpersDuringRecording || bHideHelpers) {
        hideAllHelpers();
    }
    bFirstTime = false;
}

void CMultiStateCamObject::onFrame(double t) {
    keyAskedState(cWantedStateProperty_p, aniWantedState, t);
    if (t > host->getStepLength() && !bFirstTime) {
        cCurrentStateNode.updateSceneTransform(t);
    } else {
        cCurrentStateNode.setKey(t);
    }
}

void CMultiStateCamObject::onEnd(double) {
    if (bHideHelpersDuringRecording && !bHideHelpers) {
        showAllHelpers();
    }
}

void CMultiStateCamObject::onTimeChange(double) {
    myUpdateConfigDlg();
}

void CMultiStateCamObject::myUpdateConfigDlg() {
    host->updateConfigDlg();
}

void CMultiStateCamObject::hideAllHelpers() {
    for (CWantedStateNode& state : cWantedStateNode_p) {
        state.hide();
    }
    cRelativeCageNode.hide();
    cCurrentStateNode.hide();
}

void CMultiStateCamObject::showAllHelpers() {
    for (CWantedStateNode& state : cWantedStateNode_p) {
        state.show();
    }
    cRelativeCageNode.show();
    cCurrentStateNode.show();
}

void CMultiStateCamObject::setWireframeMode(bool on) {
    cRelativeCageNode.setWireframeMode(on);
    cCurrentStateNode.setWireframeMode(on);
}

const CMultiStateCamObject::CameraFollowMembers&
CMultiStateCamObject::followMembers(const CWantedStateNode& chosen) const {
    if (cCurrentStateNode.bSimplifiedSettings) {
        return cCurrentStateNode;
    }
    return chosen;
}

FollowSettings CMultiStateCamObject::followSettings(const CWantedStateNode& chosen) const {
    const CameraFollowMembers& members = followMembers(chosen);
    return followRanges.held(
        {members.dMaxVel, members.dMaxAngVel, members.dVelRespFactor, members.dRotVelRespFactor});
}

LensFollowSettings CMultiStateCamObject::lensFollowSettings(const CWantedStateNode& chosen) const {
    const CameraFollowMembers& members = followMembers(chosen);
    return lensFollowRanges.held(
        {members.dMaxFov, members.dMaxTargetDist, members.dFovRespFactor, members.dTDistRespFactor});
}

} // namespace kiv::mrl::addon
