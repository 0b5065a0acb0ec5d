#include "motionfiltercam/CMotionFilterCamPlugin.h"

#include "motionfiltercam/CMotionFilterCamObject.h"

namespace kiv::mrl::addon {

CMotionFilterCamPlugin::CMotionFilterCamPlugin()
    : CameraToolPlugin(
          {"MotionFilterCam",
           "motionfiltercam",
           "Vexlo MotionFilterCam",
           "Vexlo MotionFilterCam consists of two cameras. The AttachedCam is attached to an "
           "animated object/camera and the FollowCam will follow the AttachedCam in a smooth or "
           "bouncy fashion by filtering out any sudden or turbulent movements. It is used for both "
           "smooth motion as well as bouncy action.",
           {"MotionFilterCam"}}) {}

CCamera* CMotionFilterCamPlugin::create(CCamera::CreateParam* param) {
    return new CMotionFilterCamObject(param);
}

CCameraPlugin* CMotionFilterCamPluginFactory::create() {
    return new CMotionFilterCamPlugin();
}

} // namespace kiv::mrl::addon
