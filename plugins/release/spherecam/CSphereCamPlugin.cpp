/*
 * Describes the orbiting camera tool to the host: the factory makes a descriptor that holds the
 * tool's names and help text, and the descriptor makes a new tool object from the host's
 * parameters for each camera that is created.
 */
#include "spherecam/CSphereCamPlugin.h"

#include "spherecam/CSphereCamObject.h"

namespace kiv::mrl::addon {

CSphereCamPlugin::CSphereCamPlugin()
    : CameraToolPlugin(
          {"SphereCam", "spherecam", "Vexlo SphereCam",
           "Vexlo SphereCam moves on a sphere and looks at the center of the sphere. Use it on an "
           "animated object to fly around it on a spherical path. The camera's distance to the center "
           "of the sphere can also be adjusted in real time. Extra features include the option of "
           "making the camera position independent of the target rotations (gyro)."}) {}

CCamera* CSphereCamPlugin::create(CCamera::CreateParam* param) {
    return new CSphereCamObject(param);
}

CCameraPlugin* CSphereCamPluginFactory::create() {
    return new CSphereCamPlugin();
}

} // namespace kiv::mrl::addon
