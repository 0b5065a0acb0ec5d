/*
 * Gives ToolPlugin the tool's category, names and description, and makes a new tool object or
 * descriptor at each call, which the receiver then has to destroy.
 */
#include "missile/CMissilePlugin.h"

#include "missile/CMissileObject.h"

namespace kiv::mrl::addon {

CMissilePlugin::CMissilePlugin()
    : ToolPlugin(
          "Accessory;Weapon",
          {"Missile", "missile", "Vexlo Missile",
           "Vexlo Missile is a target seeking missile simulator for any type of missile. It can be launched "
           "from static or a moving object."}) {}

CCamera* CMissilePlugin::create(CCamera::CreateParam* param) {
    return new CMissileObject(param);
}

CCameraPlugin* CMissilePluginFactory::create() {
    return new CMissilePlugin();
}

} // namespace kiv::mrl::addon
