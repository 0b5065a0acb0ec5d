#include "multistatecam/CMultiStateCamObject.h"

#include "statetools/StatePanel.h"
#include "statetools/StateRig.h"
#include "statetools/StateToolSteps.h"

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
    declarePanel();
    return 0;
}

int CMultiStateCamObject::onCreate() {
    return createStateNodes(*this);
}

// The camera's transform a step before the take: the take re-simulated from its start then
// follows on from the frame before it.
void CMultiStateCamObject::onStart(double t) {
    startStateTake(*this, t, t - host->getStepLength());
}

void CMultiStateCamObject::onFrame(double t) {
    stepStateFrame(*this, t);
}

void CMultiStateCamObject::onEnd(double) {
    endStateTake(*this);
}

void CMultiStateCamObject::onTimeChange(double) {
    myUpdateConfigDlg();
}

void CMultiStateCamObject::myUpdateConfigDlg() {
    host->updateConfigDlg();
}

void CMultiStateCamObject::onEvent(const std::string& label) {
    handleStateEvent(*this, label);
}

void CMultiStateCamObject::hideAllHelpers() {
    showStateNodes(*this, false);
}

void CMultiStateCamObject::showAllHelpers() {
    showStateNodes(*this, true);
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
