/*
 * Describes the camera tool to the core and makes its objects: the factory hands out a descriptor,
 * whose create then builds one camera object per call from the core's parameters.
 */
#include "steadycam/CSteadyCamPlugin.h"

#include "steadycam/CSteadyCamObject.h"

namespace kiv::mrl::addon {

CSteadyCamPlugin::CSteadyCamPlugin()
    : CameraToolPlugin(
          {"SoftMotionCam",
           "steadycam",
           "Vexlo SoftMotionCam",
           "Vexlo SoftMotionCam consists of two cameras. The AttachedCam is attached to an animated "
           "object/camera and the FollowCam will follow the AttachedCam in a smooth fashion by "
           "filtering out any sudden or turbulent movements. Therefore it can be used as a smooth "
           "follow camera or smooth out spline controlled cameras.",
           {"SteadyCam"}}) {}

// Nothing here keeps the pointer, so the new object's lifetime rests with the receiver.
CCamera* CSteadyCamPlugin::create(CCamera::CreateParam* param) {
    return new CSteadyCamObject(param);
}

CCameraPlugin* CSteadyCamPluginFactory::create() {
    return new CSteadyCamPlugin();
}

} // namespace kiv::mrl::addon
