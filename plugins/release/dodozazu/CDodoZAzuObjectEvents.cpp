/*
 * Passes the text of a panel event to the shared flying-camera handler, along with this camera's
 * node and present relative scale.
 */
#include "dodozazu/CDodoZAzuObject.h"

#include "common/CameraPanelEvents.h"

namespace kiv::mrl::addon {

void CDodoZAzuObject::onEvent(const std::string& text) {
    onFlyingCameraEvent(*this, text, cDodoZAzu.cRelativeScale.name, cDodoZAzuNode.node,
                        cDodoZAzu.relativeScale());
}

} // namespace kiv::mrl::addon
