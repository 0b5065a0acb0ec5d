/*
 * Describes the tool by its names and help text, and makes its objects in two stages: the factory
 * hands out a descriptor, whose create then makes the camera.
 */
#include "dodozazu/CDodoZAzuPlugin.h"

#include "dodozazu/CDodoZAzuObject.h"

namespace kiv::mrl::addon {

CDodoZAzuPlugin::CDodoZAzuPlugin()
    : CameraToolPlugin({"DodoZAzu", "dodozazu", "Vexlo DodoZAzu",
                        "Vexlo DodoZAzu is modelled as an object moving in zero gravity. Brake functionality "
                        "has been added to aid navigation. Vexlo DodoZAzu gives an ultra smooth motion "
                        "yielding an eerie, almost liquid feeling to a shoot. "}) {}

CCamera* CDodoZAzuPlugin::create(CCamera::CreateParam* param) {
    // Nothing here keeps the pointer, so the new object is in the caller's hands.
    return new CDodoZAzuObject(param);
}

CCameraPlugin* CDodoZAzuPluginFactory::create() {
    return new CDodoZAzuPlugin();
}

} // namespace kiv::mrl::addon
