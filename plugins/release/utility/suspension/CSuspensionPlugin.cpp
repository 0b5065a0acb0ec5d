#include "utility/suspension/CSuspensionPlugin.h"

#include "utility/suspension/CSuspensionObject.h"

namespace kiv::mrl::addon {

CSuspensionPlugin::CSuspensionPlugin()
    : UtilityToolPlugin(
          {"Suspension", "utility/suspension", "Vexlo Suspension",
           "Vexlo Suspension is a passive simulator which enables quick rigging of a suspension "
           "system."}) {}

CCamera* CSuspensionPlugin::create(CCamera::CreateParam* param) {
    return new CSuspensionObject(param);
}

CCameraPlugin* CSuspensionFactory::create() {
    return new CSuspensionPlugin();
}

} // namespace kiv::mrl::addon
