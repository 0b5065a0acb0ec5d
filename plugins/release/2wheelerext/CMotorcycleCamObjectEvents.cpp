#include "2wheelerext/CMotorcycleCamObject.h"

#include "common/VehicleVisibilityBoxes.h"

namespace kiv::mrl::addon {

void CMotorcycleCamObject::onEvent(const std::string& text) {
    const PanelEvent event = readPanelEvent(text);
    if (event.kind == PanelEvent::Kind::Edit && event.label == "Re-Init vehicle Attribs") {
        bFirstTime = true;
        return;
    }
    applyVisibilityBox(*this, event);
}

} // namespace kiv::mrl::addon
