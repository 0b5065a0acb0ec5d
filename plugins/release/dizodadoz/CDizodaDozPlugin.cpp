/*
 * Describes the camera tool to the core through the strings handed to CameraToolPlugin and makes
 * its objects on request: the factory yields the descriptor, whose create then yields one new tool
 * object per call.
 */
#include "dizodadoz/CDizodaDozPlugin.h"

#include "dizodadoz/CDizodaDozObject.h"

namespace kiv::mrl::addon {

CDizodaDozPlugin::CDizodaDozPlugin()
    : CameraToolPlugin({"DeriRureRad",
                        "dizodadoz",
                        "Vexlo DeriRureRad",
                        "Vexlo DeriRureRad automatically changes the perspective (or FOV) of the camera to "
                        "keep the size of the object constant when it moves towards or away from the camera. "
                        "It can also create a contracting horror effect typically seen in many horror films. "
                        "The camera then moves away from the object while zooming yielding the illusion that "
                        "the environment around the object is contracting.",
                        {"DizodaDoz"}}) {}

CCamera* CDizodaDozPlugin::create(CCamera::CreateParam* param) {
    // Each object holds its own settings and filter state; the descriptor keeps none of them.
    return new CDizodaDozObject(param);
}

CCameraPlugin* CDizodaDozPluginFactory::create() {
    return new CDizodaDozPlugin();
}

} // namespace kiv::mrl::addon
