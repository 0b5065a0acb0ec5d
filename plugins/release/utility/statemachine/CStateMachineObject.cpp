/*
 * Connects the host's callbacks to the shared state tool steps, which take this object and work on
 * its nodes, inputs and flags. Creation builds the nodes, a take is started, stepped per frame and
 * ended, and panel events go to one handler. The object itself decides which follow settings
 * apply.
 */
#include "utility/statemachine/CStateMachineObject.h"

#include "statetools/StatePanel.h"
#include "statetools/StateRig.h"
#include "statetools/StateToolSteps.h"

#include <utility>

namespace kiv::mrl::addon {

CStateMachineObject::CStateMachineObject(CreateParam* param) : CCamera(param) {}

std::array<CStateMachineObject::CWantedStateNode, CStateMachineObject::stateCount>
CStateMachineObject::statesOf(CStateMachineObject* owner) {
    // A state node has no default constructor, so the array is built from an index sequence,
    // giving each element its owner.
    return nodesOwnedBy<CWantedStateNode>(owner, std::make_index_sequence<stateCount>());
}

int CStateMachineObject::onCreate() {
    return createStateNodes(*this);
}

void CStateMachineObject::onStart(double t) {
    startStateTake(*this, t, t);
}

void CStateMachineObject::onFrame(double t) {
    stepStateFrame(*this, t);
}

void CStateMachineObject::onEnd(double) {
    endStateTake(*this);
}

void CStateMachineObject::onTimeChange(double) {
    myUpdateConfigDlg();
}

void CStateMachineObject::myUpdateConfigDlg() {
    host->updateConfigDlg();
}

void CStateMachineObject::onEvent(const std::string& label) {
    handleStateEvent(*this, label);
}

void CStateMachineObject::hideAllHelpers() {
    showStateNodes(*this, false);
}

void CStateMachineObject::showAllHelpers() {
    showStateNodes(*this, true);
}

void CStateMachineObject::setWireframeMode(bool on) {
    cRelativeCageNode.setWireframeMode(on);
    cCurrentStateNode.setWireframeMode(on);
}

FollowSettings CStateMachineObject::followSettings(const CWantedStateNode& chosen) const {
    // With the simplified settings on, the current state's numbers apply to whichever state is
    // chosen, by default 10, 90, 0.4 and 0.4. With them off, an unedited state brings its own 0,
    // 0, 0.2 and 0.2, where a speed of 0 means no limit. Both sets pass through the same ranges.
    const bool general = cCurrentStateNode.bSimplifiedSettings;
    return followRanges.held(general ? FollowSettings{cCurrentStateNode.dMaxVel, cCurrentStateNode.dMaxAngVel,
                                                      cCurrentStateNode.dVelRespFactor,
                                                      cCurrentStateNode.dRotVelRespFactor}
                                     : FollowSettings{chosen.dMaxVel, chosen.dMaxAngVel, chosen.dVelRespFactor,
                                                      chosen.dRotVelRespFactor});
}

} // namespace kiv::mrl::addon
