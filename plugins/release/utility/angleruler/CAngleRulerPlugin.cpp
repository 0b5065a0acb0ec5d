/*
 * Describes the angle ruler by its names, folder and help text and makes its objects: the factory
 * returns a new descriptor, and the descriptor's create returns a new CAngleRulerObject built from
 * the parameter it is given.
 */
#include "utility/angleruler/CAngleRulerPlugin.h"

#include "utility/angleruler/CAngleRulerObject.h"

namespace kiv::mrl::addon {

CAngleRulerPlugin::CAngleRulerPlugin()
    : UtilityToolPlugin({"AngleRuler", "utility/angleruler", "Vexlo AngleRuler",
                         "Vexlo AngleRuler is used for measuring the angle or angular velocities between two "
                         "objects in real time and output the value as a virtual input. It also triggers binary "
                         "virtual input signals at given max/min angles/velocities."}) {}

CCamera* CAngleRulerPlugin::create(CCamera::CreateParam* param) {
    return new CAngleRulerObject(param);
}

CCameraPlugin* CAngleRulerFactory::create() {
    return new CAngleRulerPlugin();
}

} // namespace kiv::mrl::addon
