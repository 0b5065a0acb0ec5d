#include "actuator/CActuatorObject.h"

#include "common/CameraPanelEvents.h"

namespace kiv::mrl::addon {

// The visibility boxes are undoable steps; a tool without a camera has no "Hide Camera".
void CActuatorObject::onEvent(const std::string& text) {
    const PanelEvent event = readPanelEvent(text);
    if (event.label == "Hide Camera" && !cDIL.member.hasCamera()) {
        return;
    }
    onVisibilityBoxEvent(*this, event, cCameraNode.node);
}

} // namespace kiv::mrl::addon
