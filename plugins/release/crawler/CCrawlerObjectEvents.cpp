#include "crawler/CCrawlerObject.h"

#include "common/UndoableCheckbox.h"

namespace kiv::mrl::addon {

void CCrawlerObject::onEvent(const std::string& text) {
    const PanelEvent event = readPanelEvent(text);
    if (event.label == "Re-Initialize Crawler Attributes") {
        if (event.kind == PanelEvent::Kind::Edit) {
            bFirstFrame = true;
        }
        return;
    }
    const bool* box = event.label == "Hide Helpers"          ? &bHideHelpers
                      : event.label == "Hide Driver Camera"  ? &bHideDriverCam
                      : event.label == "Hide TopView Camera" ? &bHideTopViewCam
                      : event.label == "Hide Follow Camera"  ? &bHideFollowCam
                      : event.label == "Wireframe Mode"      ? &bWireframeMode
                                                             : nullptr;
    if (!box) {
        return;
    }
    applyBoxState(event.label, undoableCheckboxState(event, *box, *host, this));
    host->updateFrame();
}

void CCrawlerObject::applyBoxState(const std::string& label, bool state) {
    if (label == "Wireframe Mode") {
        setWireframeMode(state);
        return;
    }
    if (label == "Hide Helpers") {
        if (state) {
            hideAllHelpers();
        } else {
            showAllHelpers();
        }
        return;
    }
    SceneNode& camera = label == "Hide Driver Camera"    ? cDriverCamNode
                        : label == "Hide TopView Camera" ? cTopViewCamNode
                                                         : cFollowCamNode;
    if (state) {
        camera.hide();
    } else {
        camera.show();
    }
}

} // namespace kiv::mrl::addon
