/*
 * Hands the spherical play to the host in two steps: the factory makes the descriptor with the
 * tool's name and texts, and its create makes the play object from the host's parameter.
 */
#include "utility/sphericalplay/CSphericalPlayPlugin.h"

#include "utility/sphericalplay/CSphericalPlayObject.h"

namespace kiv::mrl::addon {

CSphericalPlayPlugin::CSphericalPlayPlugin()
    : UtilityToolPlugin({"SphericalPlay", "utility/sphericalplay", "Vexlo SphericalPlay",
                         "Vexlo SphericalPlay is a tool for introducing a mechanical play between two moving "
                         "objects."}) {}

CCamera* CSphericalPlayPlugin::create(CCamera::CreateParam* param) {
    return new CSphericalPlayObject(param);
}

CCameraPlugin* CSphericalPlayFactory::create() {
    return new CSphericalPlayPlugin();
}

} // namespace kiv::mrl::addon
