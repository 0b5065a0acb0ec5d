/*
 * Supplies the observer camera's names and description to the base class and creates its tool
 * objects and descriptors.
 */
#include "zodorazoriv/CZodorazoRivPlugin.h"

#include "observer/CZodorazoRivObject.h"

namespace kiv::mrl::addon {

CZodorazoRivPlugin::CZodorazoRivPlugin()
    : CameraToolPlugin(
          {"ZodorazoRiv", "zodorazoriv", "Vexlo ZodorazoRiv",
           "Vexlo ZodorazoRiv is a camera which can be moved in any direction, at any speed and pointed in "
           "any direction in real time. It can also be used to film from within moving vehicles or from a "
           "spline path. The camera is also equipped with many special features."}) {}

// Each call returns a separate object, and no pointer to it is kept here.
CCamera* CZodorazoRivPlugin::create(CCamera::CreateParam* param) {
    return new CZodorazoRivObject(param);
}

CCameraPlugin* CZodorazoRivPluginFactory::create() {
    return new CZodorazoRivPlugin();
}

} // namespace kiv::mrl::addon
