/*
 * Sorts panel events into a request to start afresh, the visibility boxes and the wireframe
 * checkbox.
 */
#include "crawler/CCrawlerObject.h"

#include "common/VehicleVisibilityBoxes.h"

namespace kiv::mrl::addon {

void CCrawlerObject::onEvent(const std::string& text) {
    const PanelEvent event = readPanelEvent(text);
    if (event.label == "Re-Initialize Crawler Attributes") {
        if (event.kind == PanelEvent::Kind::Edit) {
            // While this is set, the follow camera's filter starts from the scene and not from its
            // recorded memory.
            bFirstFrame = true;
        }
        return;
    }
    if (applyVisibilityBox(*this, event) || event.label != "Wireframe Mode") {
        return;
    }
    setWireframeMode(undoableCheckboxState(event, bWireframeMode, *host, this));
    host->updateFrame();
}

} // namespace kiv::mrl::addon
