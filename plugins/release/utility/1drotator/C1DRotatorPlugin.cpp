/*
 * Connects the 1DRotator tool to its host: the factory returns a new descriptor with the names and
 * help text, and each call of the descriptor's create returns a new actuator object built from the
 * given parameters and not remembered here.
 */
#include "utility/1drotator/C1DRotatorPlugin.h"

#include "utility/1drotator/C1DRotatorObject.h"

namespace kiv::mrl::addon {

C1DRotatorPlugin::C1DRotatorPlugin()
    : UtilityToolPlugin(
          {"1DRotator", "utility/1drotator", "Vexlo 1DRotator",
           "Vexlo 1DRotator outputs a rotation or rotational velocity from all supported input devices "
           "directly to a dummy in real time. Its main use is for controlling and animating objects in the "
           "scene in real time by parenting/linking your object to the dummy."}) {}

CCamera* C1DRotatorPlugin::create(CCamera::CreateParam* param) {
    return new C1DRotatorObject(param);
}

CCameraPlugin* C1DRotatorFactory::create() {
    return new C1DRotatorPlugin();
}

} // namespace kiv::mrl::addon
