// The trailer's events: "Hide Helpers" with its undo and redo, the re-initialise request, and what
// hiding and wireframe display do to the helpers.
#include "trailer/CTrailerObject.h"

#include "common/PanelEventReplay.h"
#include "common/UndoableCheckbox.h"

namespace kiv::mrl::addon {

namespace {

const std::string hideHelpers = "Hide Helpers";

} // namespace

// The check box sets its flag before sending its label; undo shows the state before the change,
// redo the state after it, and neither writes the flag.
void CTrailerObject::onEvent(const std::string& label) {
    const PanelEvent event = readPanelEvent(label);
    if (event.label == hideHelpers) {
        applyHideHelpers(undoableCheckboxState(event, bHideHelpers, *host, this));
    } else if (event.kind == PanelEvent::Kind::Edit && label == "Re-Initialize Trailer") {
        bReInitialize = true;
    }
}

void CTrailerObject::applyHideHelpers(bool hidden) {
    if (hidden) {
        hideAllHelpers();
    } else {
        showAllHelpers();
    }
    host->updateFrame();
}

void CTrailerObject::myUpdateConfigDlg() {
    host->updateConfigDlg();
}

std::vector<CTrailerObject::SceneNode*> CTrailerObject::helperNodes() {
    std::vector<SceneNode*> helpers = {&cBaseNode, &cGravityDirectionNode, &cTowingHookNode, &cBodyNode};
    for (std::size_t i = 0; i < cWheelNodes.size(); ++i) {
        helpers.push_back(&cWheelNodes[i]);
        helpers.push_back(&cWheelCenterNodes[i]);
    }
    return helpers;
}

void CTrailerObject::hideAllHelpers() {
    for (SceneNode* helper : helperNodes()) {
        helper->hide();
    }
}

void CTrailerObject::showAllHelpers() {
    for (SceneNode* helper : helperNodes()) {
        helper->show();
    }
}

void CTrailerObject::setWireframeMode(bool on) {
    for (SceneNode* helper : helperNodes()) {
        helper->setWireframeMode(on);
    }
}

} // namespace kiv::mrl::addon
