/*
 * Describes the angular play by its names, folder and help text; the factory returns a new
 * descriptor, whose create returns a new CAngularPlayObject built from the given parameter.
 */
#include "utility/angularplay/CAngularPlayPlugin.h"

#include "utility/angularplay/CAngularPlayObject.h"

namespace kiv::mrl::addon {

CAngularPlayPlugin::CAngularPlayPlugin()
    : UtilityToolPlugin({"AngularPlay", "utility/angularplay", "Vexlo AngularPlay",
                         "Vexlo AngularPlay is a tool for introducing mechanical plays between two rotating "
                         "objects."}) {}

CCamera* CAngularPlayPlugin::create(CCamera::CreateParam* param) {
    return new CAngularPlayObject(param);
}

CCameraPlugin* CAngularPlayFactory::create() {
    return new CAngularPlayPlugin();
}

} // namespace kiv::mrl::addon
