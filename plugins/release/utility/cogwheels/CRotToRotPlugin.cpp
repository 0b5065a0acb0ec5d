/*
 * Supplies the cog wheel tool's name, path, title and description to the plugin base. Control runs
 * in two steps: the factory makes this descriptor, and the descriptor makes a new tool object on
 * each create call.
 */
#include "utility/cogwheels/CRotToRotPlugin.h"

#include "utility/cogwheels/CRotToRotObject.h"

namespace kiv::mrl::addon {

CRotToRotPlugin::CRotToRotPlugin()
    : UtilityToolPlugin(
          {"CogWheels", "utility/cogwheels", "Vexlo CogWheels",
           "Vexlo CogWheels enables a rotation transfer from one object to another (located anyware in "
           "space)."}) {}

CCamera* CRotToRotPlugin::create(CCamera::CreateParam* param) {
    return new CRotToRotObject(param);
}

CCameraPlugin* CRotToRotFactory::create() {
    return new CRotToRotPlugin();
}

} // namespace kiv::mrl::addon
