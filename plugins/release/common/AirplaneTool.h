#pragma once

#include "common/AirplaneFlight.h"
#include "common/PanelEventReplay.h"

#include "sdk/CInterface.h"

#include <string>

namespace kiv::unidevice {
class Property;
}

namespace kiv::mrl::addon {

// Registers the input's property, also for buttons where the input takes them, with the exponent
// 1.3 the airplanes' sticks respond with; the property, or null when the host gives none.
unidevice::Property* registerAirplaneInput(CInterface& host, const AirplaneInput& input);

// The panel events both airplanes answer alike. AirplaneObject is the tool object: its model
// cAeroCam and its flags bRollWithTarget, bStartWithNonzeroInitialVelocity and bFirstTime. Only the
// user's own changes count; the replays of undo records change none of these.
template <typename AirplaneObject> void onAirplanePanelEvent(AirplaneObject& tool, const std::string& text) {
    const PanelEvent event = readPanelEvent(text);
    if (event.kind != PanelEvent::Kind::Edit) {
        return;
    }
    if (event.label == "Initialize") {
        // The next start is a first start, from the scene and the stick.
        tool.bStartWithNonzeroInitialVelocity = true;
        tool.bFirstTime = true;
    } else if ((event.label == AirplaneFlight::realisticControlLabel ||
                event.label == "Roll with the Target") &&
               tool.bRollWithTarget) {
        // Rolling with the target needs the realistic control.
        tool.cAeroCam.bRealisticControl = true;
    }
}

} // namespace kiv::mrl::addon
