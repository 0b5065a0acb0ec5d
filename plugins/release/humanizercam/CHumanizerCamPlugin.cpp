/*
 * Gives the plugin base the HumanizerCam's names and description and creates its objects in two
 * steps: the factory makes a descriptor, and the descriptor's create makes a camera object, each
 * newly allocated on every call.
 */
#include "humanizercam/CHumanizerCamPlugin.h"

#include "humanizercam/CHumanizerCamObject.h"

namespace kiv::mrl::addon {

CHumanizerCamPlugin::CHumanizerCamPlugin()
    : CameraToolPlugin(
          {"HumanizerCam", "humanizercam", "Vexlo HumanizerCam",
           "Vexlo HumanizerCam adds irregularities onto a camera\u0092s movement. Vexlo HumanizerCam "
           "is aligned and attached to a previously animated camera to add the irregularities to the "
           "shot."}) {}

CCamera* CHumanizerCamPlugin::create(CCamera::CreateParam* param) {
    return new CHumanizerCamObject(param);
}

CCameraPlugin* CHumanizerCamPluginFactory::create() {
    return new CHumanizerCamPlugin();
}

} // namespace kiv::mrl::addon
