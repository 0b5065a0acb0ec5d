// The ray caster's panel, creation, takes and events.
#include "utility/raycaster/CRayCasterObject.h"

#include "common/PassiveHelperTool.h"

#include "sdk/CNode.h"

namespace kiv::mrl::addon {

// The controls write straight into the bound fields. Those given nullptr instead of this as their
// callback need no handling in onEvent; their fields are read when next used.
int CRayCasterObject::init() {
    host->beginConfig();
    host->beginGroup("General Modes", "");
    host->addCheckbox("Hide Helpers", "Hide Helpers", &bHideHelpers, this);
    host->addCheckbox("Hide Helpers During Recording", "Hide Helpers During Recording",
                      &bHideHelpersDuringRecording, nullptr);
    host->endGroup();
    host->beginGroup("RayCaster Parameters", "");
    host->addButton(
        "Initialize RayCaster",
        "Casts a ray in the RayOrigin -z direction and places the RayHit mesh at the hit position", this);
    host->addCheckbox("Align RayHit to hit surface normal",
                      "When checked the RayHit mesh will be aligned to the hit surface normal. If unchecked "
                      "the RayHit node will have the same orientation as the RayOrigin mesh.",
                      &bAlingRayHitNodeToNormal, nullptr);
    // The lower bound of 0 has to stay selectable, because 0 stands for no limit.
    host->addSpinner("Maximum Ray Distance", "The maximum distance for the ray.",
                     &cRayHitNode.dMaxRayDistance, 0.0, 1000000.0, 0.001, 1, false, nullptr, this);
    host->endGroup();
    host->endConfig();
    return 0;
}

// The results of createNode are ignored: a helper the host fails to make leaves its node null,
// hence the test before select.
int CRayCasterObject::onCreate() {
    cRayHitNode.createNode();
    cRayOriginNode.createNode();
    cHitSurfaceChildNode.createNode();
    if (cRayOriginNode.node) {
        cRayOriginNode.node->select();
    }
    myUpdateConfigDlg();
    return 0;
}

// Surface and scale are captured once per take, before its first frame, and the ray tests in
// onFrame then rely on them.
void CRayCasterObject::onStart(double t) {
    initializeNodes(t);
    hideHelpersForTake(*this);
    bFirstTime = false;
}

void CRayCasterObject::onEnd(double) {
    showHelpersAfterTake(*this);
}

void CRayCasterObject::onFrame(double t) {
    cRayHitNode.updateSceneTransform(t);
}

void CRayCasterObject::onTimeChange(double) {
    myUpdateConfigDlg();
}

// A changed maximum distance is read at the next ray test.
void CRayCasterObject::onEvent(const std::string& label) {
    // handleHideHelpers comes first because it acts on its own event and ends the handling. Of the
    // rest only an edit of the button goes on; its undo and redo stop here, and so does an edit of
    // "Maximum Ray Distance".
    const PanelEvent event = readPanelEvent(label);
    if (handleHideHelpers(*this, event) || event.kind != PanelEvent::Kind::Edit ||
        event.label != "Initialize RayCaster") {
        return;
    }
    bFirstTime = true;
    const double t = host->getTime();
    // The button works outside a take, so the captures may be stale or never made; they must be
    // renewed before the ray test, which gives the marker the captured scale.
    initializeNodes(t);
    cRayHitNode.updateSceneTransform(t);
    host->updateFrame();
}

void CRayCasterObject::initializeNodes(double t) {
    cHitSurfaceChildNode.initialize(t);
    cRayHitNode.initialize(t);
}

void CRayCasterObject::myUpdateConfigDlg() {
    host->updateConfigDlg();
}

void CRayCasterObject::hideAllHelpers() {
    cRayHitNode.hide();
    cRayOriginNode.hide();
    cHitSurfaceChildNode.hide();
}

void CRayCasterObject::showAllHelpers() {
    cRayHitNode.show();
    cRayOriginNode.show();
    cHitSurfaceChildNode.show();
}

} // namespace kiv::mrl::addon
