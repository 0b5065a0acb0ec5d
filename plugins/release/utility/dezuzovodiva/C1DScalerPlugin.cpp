/*
 * Describes the scaling actuator to the plugin base and builds its objects. The factory returns a
 * new descriptor, whose create passes the host's parameter on to a new C1DScalerObject; that
 * object's constructor, not the descriptor, selects the scaler kind of actuator.
 */
#include "utility/dezuzovodiva/C1DScalerPlugin.h"

#include "utility/dezuzovodiva/C1DScalerObject.h"

namespace kiv::mrl::addon {

C1DScalerPlugin::C1DScalerPlugin()
    : UtilityToolPlugin(
          {"DezuzoVodiva", "utility/dezuzovodiva", "Vexlo DezuzoVodiva",
           "Vexlo DezuzoVodiva outputs a scaling operation in the xyz-axis from all supported input devices "
           "directly to a dummy in real time. Its main use is for controlling and animating objects in the "
           "scene in real time by parenting/linking your object to the dummy. Eg fire from a nozzle."}) {}

CCamera* C1DScalerPlugin::create(CCamera::CreateParam* param) {
    return new C1DScalerObject(param);
}

CCameraPlugin* C1DScalerFactory::create() {
    return new C1DScalerPlugin();
}

} // namespace kiv::mrl::addon
