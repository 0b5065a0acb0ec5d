// The free four-wheeler's events: the undoable switches and the re-initialise request, and what
// they switch.
#include "4wheelerfree/CCarCamFreeObject.h"

#include "common/PanelEventReplay.h"
#include "common/UndoableCheckbox.h"

namespace kiv::mrl::addon {

namespace {

// Event labels are compared with these texts in full; any difference makes switchOf return null
// and the event is ignored.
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
    // Only a fresh edit requests the re-initialisation. A replay of this label falls through to
    // switchOf, which has no flag for it, and nothing happens.
    if (event.kind == PanelEvent::Kind::Edit && label == "Re-Initialize Car Attributes") {
        bReInitialize = true;
        dInitialVelocity = 0;
    } else if (const bool* box = switchOf(event.label)) {
        // The scene gets the state returned here rather than the flag, because during a replay the
        // two may differ.
        applySwitch(event.label, undoableCheckboxState(event, *box, *host, this));
    }
}

const bool* CCarCamFreeObject::switchOf(const std::string& label) const {
    return label == hideHelpers         ? &bHideHelpers
           : label == hideDriverCamera  ? &bDriverCamHidden
           : label == hideTopViewCamera ? &bTopViewCamHidden
           : label == hideFollowCamera  ? &bFollowCamHidden
           : label == wireframeMode     ? &bWireframeMode
                                        : nullptr;
}

// The last branch takes whatever label is left, which is the wireframe switch as long as callers
// pass only labels switchOf knows. A new switch therefore needs a place in both methods.
void CCarCamFreeObject::applySwitch(const std::string& label, bool on) {
    if (label == hideHelpers) {
        if (on) {
            hideAllHelpers();
        } else {
            showAllHelpers();
        }
    } else if (label == hideDriverCamera) {
        setHidden(cDriverCamNode, on);
    } else if (label == hideTopViewCamera) {
        setHidden(cTopViewCamNode, on);
    } else if (label == hideFollowCamera) {
        setHidden(cFollowCamNode, on);
    } else {
        setWireframeMode(on);
    }
    host->updateFrame();
}

void CCarCamFreeObject::myUpdateConfigDlg() {
    host->updateConfigDlg();
}

// The wheel pointers point into cWheelNodes, so the list is for immediate use: setNumberOfWheels
// can move or remove those nodes.
std::vector<CCarCamFreeObject::SceneNode*> CCarCamFreeObject::helperNodes() {
    std::vector<SceneNode*> helpers = {&cGravityDirectionNode, &cBaseMeshNode, &cCarBodyNode};
    for (CWheelNode& wheel : cWheelNodes) {
        helpers.push_back(&wheel);
    }
    return helpers;
}

// Changes only helpers that already exist and leaves bWireframeMode alone; nodes made later pick
// the mode up from that flag when they are dressed.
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
