/*
 * Hands the sinusoid tool to the host in two steps: the factory makes a descriptor holding the
 * tool's name and texts, and the descriptor's create makes the object from the host's parameter.
 */
#include "utility/sinusoid/CSinusoidPlugin.h"

#include "utility/sinusoid/CSinusoidObject.h"

namespace kiv::mrl::addon {

CSinusoidPlugin::CSinusoidPlugin()
    : UtilityToolPlugin({"Sinusoid", "utility/sinusoid", "Vexlo Sinusoid",
                         "Vexlo Sinusoid is outputs a sinusoidal movement of an object and a virtual input that "
                         "can be used in other tools."}) {}

CCamera* CSinusoidPlugin::create(CCamera::CreateParam* param) {
    return new CSinusoidObject(param);
}

CCameraPlugin* CSinusoidFactory::create() {
    return new CSinusoidPlugin();
}

} // namespace kiv::mrl::addon
