/*
 * Passes the panel's events to the handler both airplanes share, with this object as the tool.
 */
#include "airplaneextended/CAeroCamObject.h"

#include "airplane/AirplaneTool.h"

namespace kiv::mrl::addon {

CAeroCamObject::CAeroCamObject(CreateParam* param) : CCamera(param) {}

void CAeroCamObject::onEvent(const std::string& label) {
    onAirplanePanelEvent(*this, label);
}

} // namespace kiv::mrl::addon
