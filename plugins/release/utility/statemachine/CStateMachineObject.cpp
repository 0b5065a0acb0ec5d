#include "utility/statemachine/CStateMachineObject.h"

#include "common/PanelEventReplay.h"
#include "common/UndoableCheckbox.h"
#include "utility/statemachine/StateRig.h"

#include "sdk/CNode.h"

#include <utility>

namespace kiv::mrl::addon {

CStateMachineObject::CStateMachineObject(CreateParam* param) : CCamera(param) {}

std::array<CStateMachineObject::CWantedStateNode, CStateMachineObject::stateCount>
CStateMachineObject::statesOf(CStateMachineObject* owner) {
    return nodesOwnedBy<CWantedStateNode>(owner, std::make_index_sequence<stateCount>());
}

int CStateMachineObject::onCreate() {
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

void CStateMachineObject::onStart(double t) {
    startTakeOf(*host, aniWantedState, anqTransStateMem, t);
    cCurrentStateNode.initialize(t);
    if (bHideHelpersDuringRecording || bHideHelpers) {
        hideAllHelpers();
    }
    bFirstTime = false;
}

void CStateMachineObject::onFrame(double t) {
    keyAskedState(cWantedStateProperty_p, aniWantedState, t);
    if (t > host->getStepLength() && !bFirstTime) {
        cCurrentStateNode.updateSceneTransform(t);
    } else {
        cCurrentStateNode.setKey(t);
    }
}

void CStateMachineObject::onEnd(double) {
    if (bHideHelpersDuringRecording && !bHideHelpers) {
        showAllHelpers();
    }
}

void CStateMachineObject::onTimeChange(double) {
    myUpdateConfigDlg();
}

void CStateMachineObject::myUpdateConfigDlg() {
    host->updateConfigDlg();
}

void CStateMachineObject::onEvent(const std::string& label) {
    const PanelEvent event = readPanelEvent(label);
    if (event.label == "Hide Helpers") {
        if (undoableCheckboxState(event, bHideHelpers, *host, this)) {
            hideAllHelpers();
        } else {
            showAllHelpers();
        }
        host->updateFrame();
    } else if (event.label == "Wireframe Mode") {
        setWireframeMode(undoableCheckboxState(event, bWireframeMode, *host, this));
        host->updateFrame();
    } else if (event.label == "Initialize" && event.kind == PanelEvent::Kind::Edit) {
        bFirstTime = true;
        host->updateFrame();
    }
}

void CStateMachineObject::hideAllHelpers() {
    for (CWantedStateNode& state : cWantedStateNode_p) {
        state.hide();
    }
    cRelativeCageNode.hide();
    cCurrentStateNode.hide();
}

void CStateMachineObject::showAllHelpers() {
    for (CWantedStateNode& state : cWantedStateNode_p) {
        state.show();
    }
    cRelativeCageNode.show();
    cCurrentStateNode.show();
}

void CStateMachineObject::setWireframeMode(bool on) {
    cRelativeCageNode.setWireframeMode(on);
    cCurrentStateNode.setWireframeMode(on);
}

FollowSettings CStateMachineObject::followSettings(const CWantedStateNode& chosen) const {
    const bool general = cCurrentStateNode.bSimplifiedSettings;
    return followRanges.held(general ? FollowSettings{cCurrentStateNode.dMaxVel, cCurrentStateNode.dMaxAngVel,
                                                      cCurrentStateNode.dVelRespFactor,
                                                      cCurrentStateNode.dRotVelRespFactor}
                                     : FollowSettings{chosen.dMaxVel, chosen.dMaxAngVel, chosen.dVelRespFactor,
                                                      chosen.dRotVelRespFactor});
}

} // namespace kiv::mrl::addon
