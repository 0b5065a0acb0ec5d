// The free four-wheeler's events: the undoable switches and the re-initialise request, and what
// they switch.
#include "4wheelerfree/CCarCamFreeObject.h"

#include "common/PanelEventReplay.h"

namespace kiv::mrl::addon {

namespace {

const std::string hideHelpers = "Hide Helpers";
const std::string hideDriverCamera = "Hide Driver Camera";
const std::string hideTopViewCamera = "Hide TopView Camera";
const std::string hideFollowCamera = "Hide Follow Camera";
const std::string wireframeMode = "Wireframe Mode";

void setHidden(CCarCamFreeObject::SceneNode& node, bool hidden) {
    if (hidden) {
        node.hide();
    } else {
        node.show();
    }
}

} // namespace

// The sender sets a switch's flag before sending its label; undo and redo replay the scene's side
// of it and leave the flag as it is.
void CCarCamFreeObject::onEvent(const std::string& label) {
    const PanelEvent event = readPanelEvent(label);
    switch (event.kind) {
    case PanelEvent::Kind::Undo:
        applySwitch(event.label, true);
        return;
    case PanelEvent::Kind::Redo:
        applySwitch(event.label, false);
        return;
    case PanelEvent::Kind::Edit:
        break;
    }
    if (label == "Re-Initialize Car Attributes") {
        bReInitialize = true;
        dInitialVelocity = 0;
        return;
    }
    for (const std::string* name :
         {&hideHelpers, &hideDriverCamera, &hideTopViewCamera, &hideFollowCamera, &wireframeMode}) {
        if (label == *name) {
            host->addUndo(makeReplayUndo(this, label));
            applySwitch(label, false);
            return;
        }
    }
}

void CCarCamFreeObject::applySwitch(const std::string& label, bool opposite) {
    if (label == hideHelpers) {
        if (bHideHelpers != opposite) {
            hideAllHelpers();
        } else {
            showAllHelpers();
        }
    } else if (label == hideDriverCamera) {
        setHidden(cDriverCamNode, bDriverCamHidden != opposite);
    } else if (label == hideTopViewCamera) {
        setHidden(cTopViewCamNode, bTopViewCamHidden != opposite);
    } else if (label == hideFollowCamera) {
        setHidden(cFollowCamNode, bFollowCamHidden != opposite);
    } else if (label == wireframeMode) {
        setWireframeMode(bWireframeMode != opposite);
    } else {
        return;
    }
    host->updateFrame();
}

void CCarCamFreeObject::myUpdateConfigDlg() {
    host->updateConfigDlg();
}

std::vector<CCarCamFreeObject::SceneNode*> CCarCamFreeObject::helperNodes() {
    std::vector<SceneNode*> helpers = {&cGravityDirectionNode, &cBaseMeshNode, &cCarBodyNode};
    for (CWheelNode& wheel : cWheelNodes) {
        helpers.push_back(&wheel);
    }
    return helpers;
}

void CCarCamFreeObject::setWireframeMode(bool on) {
    for (SceneNode* helper : helperNodes()) {
        helper->setWireframeMode(on);
    }
}

void CCarCamFreeObject::hideAllHelpers() {
    for (SceneNode* helper : helperNodes()) {
        helper->hide();
    }
}

void CCarCamFreeObject::showAllHelpers() {
    for (SceneNode* helper : helperNodes()) {
        helper->show();
    }
}

} // namespace kiv::mrl::addon
