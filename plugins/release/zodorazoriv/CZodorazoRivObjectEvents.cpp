#include "zodorazoriv/CZodorazoRivObject.h"

#include "common/PanelEventReplay.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"

namespace kiv::mrl::addon {

// An undo replays the event with the check box unchanged, so it applies the opposite of the box;
// a redo applies what the box says.
void CZodorazoRivObject::onEvent(const std::string& text) {
    const PanelEvent event = readPanelEvent(text);
    const bool visibilityBox = event.label == "Hide Helpers" || event.label == "Hide Camera";
    if (event.kind == PanelEvent::Kind::Edit) {
        if (visibilityBox) {
            host->addUndo(makeReplayUndo(this, event.label));
        } else if (event.label == cZodorazoRiv.cRelativeScale.name) {
            rescaleCamera();
            return;
        }
    }
    if (!visibilityBox) {
        return;
    }
    const bool hidden = event.label == "Hide Helpers" ? bHideHelpers : bHideCamera;
    applyVisibility(event.label, event.kind == PanelEvent::Kind::Undo ? !hidden : hidden);
}

void CZodorazoRivObject::applyVisibility(const std::string& label, bool hidden) {
    if (label == "Hide Helpers") {
        hidden ? hideAllHelpers() : showAllHelpers();
    } else if (CNode* camera = cZodorazoRivNode.node) {
        hidden ? camera->hide() : camera->show();
    }
    host->updateFrame();
}

// Each axis keeps its direction; one of length 0 has none to keep and is scaled as it is.
void CZodorazoRivObject::rescaleCamera() {
    if (CSnapshot* snapshot = host->acquire(cZodorazoRivNode.node, host->getTime())) {
        util::Matrix<double> transform = snapshot->getTransform();
        const double scale = cZodorazoRiv.relativeScale();
        for (int axis = 0; axis < 3; ++axis) {
            const double length = transform.getAxis(axis).getLength();
            transform.setAxis(axis, transform.getAxis(axis) * (length == 0 ? scale : scale / length));
        }
        snapshot->setTransform(transform);
        host->release(snapshot);
    }
    host->updateFrame();
}

} // namespace kiv::mrl::addon
