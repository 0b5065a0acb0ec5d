/*
 * Passes panel events to the shared flying-camera handler, along with the camera node and the
 * model's scale setting.
 */
#include "observer/CZodorazoRivObject.h"

#include "common/CameraPanelEvents.h"

namespace kiv::mrl::addon {

void CZodorazoRivObject::onEvent(const std::string& text) {
    onFlyingCameraEvent(*this, text, cZodorazoRiv.cRelativeScale.name, cZodorazoRivNode.node,
                        cZodorazoRiv.relativeScale());
}

} // namespace kiv::mrl::addon
