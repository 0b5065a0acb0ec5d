/*
 * Describes the box play by name, path and texts, and makes its objects in two steps: the factory
 * returns a new descriptor, whose create returns a new tool for the given parameter.
 */
#include "utility/rectangularplay/CRectangularPlayPlugin.h"

#include "utility/rectangularplay/CRectangularPlayObject.h"

namespace kiv::mrl::addon {

CRectangularPlayPlugin::CRectangularPlayPlugin()
    : UtilityToolPlugin(
          {"RectangularPlay", "utility/rectangularplay", "Vexlo RectangularPlay",
           "Vexlo RectangularPlay is a tool for introducing a mechanical play between two moving "
           "objects."}) {}

CCamera* CRectangularPlayPlugin::create(CCamera::CreateParam* param) {
    return new CRectangularPlayObject(param);
}

CCameraPlugin* CRectangularPlayFactory::create() {
    return new CRectangularPlayPlugin();
}

} // namespace kiv::mrl::addon
