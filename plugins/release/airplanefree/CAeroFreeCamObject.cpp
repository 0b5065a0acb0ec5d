/*
 * Passes panel events on to the shared airplane handler by their label and lets the flight model
 * recalculate its maxima and weight.
 */
#include "airplanefree/CAeroFreeCamObject.h"

#include "airplane/AirplaneTool.h"

namespace kiv::mrl::addon {

CAeroFreeCamObject::CAeroFreeCamObject(CreateParam* param) : CCamera(param) {}

void CAeroFreeCamObject::onEvent(const std::string& label) {
    onAirplanePanelEvent(*this, label);
}

void CAeroFreeCamObject::updateDefaultValues() {
    cAeroCam.applyPercentages();
}

} // namespace kiv::mrl::addon
