/*
 * Leads from the static factory to a new descriptor, which holds the tool's name, path and texts,
 * and from that descriptor to a new ray caster built from the caller's parameter.
 */
#include "utility/raycaster/CRayCasterPlugin.h"

#include "utility/raycaster/CRayCasterObject.h"

namespace kiv::mrl::addon {

CRayCasterPlugin::CRayCasterPlugin()
    : UtilityToolPlugin(
          {"RayCaster", "utility/raycaster", "Vexlo RayCaster",
           "Vexlo RayCaster is used to cast a ray towards a surface and getting the point where "
           "the ray hits the surface and the normal direction."}) {}

CCamera* CRayCasterPlugin::create(CCamera::CreateParam* param) {
    return new CRayCasterObject(param);
}

CCameraPlugin* CRayCasterFactory::create() {
    return new CRayCasterPlugin();
}

} // namespace kiv::mrl::addon
