/*
 * Gives the core the gun's names and description, and creates in two steps: the factory makes the
 * descriptor, and the descriptor makes a new Vivodivud from the parameter of each create call.
 */
#include "vivodivud/CVivodivudPlugin.h"

#include "vivodivud/CVivodivudObject.h"

namespace kiv::mrl::addon {

VivodivudPlugin::VivodivudPlugin()
    : ToolPlugin("Accessory;Weapon",
                 {"Vivodivud", "vivodivud", "Vexlo Vivodivud",
                  "Vexlo Vivodivud is used for simulating all sorts of artillery such as cannon, minigun, handgun, "
                  "spacecraft lasers cannons."}) {}

CCamera* VivodivudPlugin::create(CCamera::CreateParam* param) {
    return new Vivodivud(param);
}

CCameraPlugin* CVivoDivudPluginFactory::create() {
    return new VivodivudPlugin();
}

} // namespace kiv::mrl::addon
