/*
 * Connects the 1DPositioner tool to its host in two steps: the factory makes a descriptor holding
 * the names and help text, and the descriptor's create makes a new actuator object from the given
 * parameters, keeping no pointer to it.
 */
#include "utility/1dpositioner/C1DPositionerPlugin.h"

#include "utility/1dpositioner/C1DPositionerObject.h"

namespace kiv::mrl::addon {

C1DPositionerPlugin::C1DPositionerPlugin()
    : UtilityToolPlugin(
          {"1DPositioner", "utility/1dpositioner", "Vexlo 1DPositioner",
           "Vexlo 1DPositioner outputs a movement or velocity from all supported input devices directly to a "
           "dummy in real time. Its main use is for controlling and animating objects in the scene in real "
           "time by parenting/linking your object to the dummy."}) {}

CCamera* C1DPositionerPlugin::create(CCamera::CreateParam* param) {
    return new C1DPositionerObject(param);
}

CCameraPlugin* C1DPositionerFactory::create() {
    return new C1DPositionerPlugin();
}

} // namespace kiv::mrl::addon
