/*
 * Describes the free airplane to the core, with the factory making the descriptor and the
 * descriptor making the tool objects.
 */
#include "airplanefree/CAeroCamFreePlugin.h"

#include "airplanefree/CAeroFreeCamObject.h"

namespace kiv::mrl::addon {

CAeroCamFreePlugin::CAeroCamFreePlugin()
    : ToolPlugin("Vehicle",
                 {"AirplaneFree", "airplanefree", "Vexlo Airplane Free",
                  "Vexlo Airplane Free flies an airplane with four controls: throttle, elevation, turn "
                  "and air brake. Four percentages set its weight and how fast it flies, pitches and "
                  "turns."}) {}

// The plugin keeps no pointer to the object, whose protected destructor rules out a plain delete
// by outside code.
CCamera* CAeroCamFreePlugin::create(CCamera::CreateParam* param) {
    return new CAeroFreeCamObject(param);
}

CCameraPlugin* CAeroCamFreePluginFactory::create() {
    return new CAeroCamFreePlugin();
}

} // namespace kiv::mrl::addon
