#include "vodoreveduze/CVodoRevedUzeObject.h"

#include "common/CameraPanelEvents.h"

namespace kiv::mrl::addon {

// The two visibility boxes are undoable steps; the other elements act at the next frame.
void CVodoRevedUzeObject::onEvent(const std::string& text) {
    onVisibilityBoxEvent(*this, readPanelEvent(text), cCameraNode.node);
}

} // namespace kiv::mrl::addon
