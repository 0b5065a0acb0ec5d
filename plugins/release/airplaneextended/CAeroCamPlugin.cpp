/*
 * Describes the extended airplane to the core and makes its objects: the factory returns a new
 * descriptor, and the descriptor's create returns a new tool object at each call.
 */
#include "airplaneextended/CAeroCamPlugin.h"

#include "airplaneextended/CAeroCamObject.h"

namespace kiv::mrl::addon {

CAeroCamPlugin::CAeroCamPlugin()
    : ToolPlugin(
          "Vehicle",
          {"AirplaneExt", "airplaneextended", "Vexlo Airplane Extended",
           "Vexlo Airplane Extended simulates any type of airplane. A control system aids the pilot in "
           "steering Vexlo Airplane in real time with high precision. 'Autonomous Mode' allows for the "
           "airplane to automatically follow a spline (or another airplane). An input device can be used "
           "to alter the automatic path in real time."}) {}

// The parameter goes straight on to the tool's constructor, and the plugin keeps no pointer to the
// new object.
CCamera* CAeroCamPlugin::create(CCamera::CreateParam* param) {
    return new CAeroCamObject(param);
}

CCameraPlugin* CAeroCamPluginFactory::create() {
    return new CAeroCamPlugin();
}

} // namespace kiv::mrl::addon
