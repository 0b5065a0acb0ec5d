/*
 * Describes the distance ruler to the plugin base and creates it on demand. The factory hands out
 * a new descriptor, and each create call on that descriptor returns a separate
 * CDistanceRulerObject built from the parameter it was given, so rulers share no measured values.
 */
#include "utility/distanceruler/CDistanceRulerPlugin.h"

#include "utility/distanceruler/CDistanceRulerObject.h"

namespace kiv::mrl::addon {

CDistanceRulerPlugin::CDistanceRulerPlugin()
    : UtilityToolPlugin({"DistanceRuler", "utility/distanceruler", "Vexlo DistanceRuler",
                         "Vexlo DistanceRuler is used for measuring the distance or velocity between two objects "
                         "in real time and output the value as a virtual input. It also triggers binary virtual "
                         "input signals at given max/min distances/velocities."}) {}

CCamera* CDistanceRulerPlugin::create(CCamera::CreateParam* param) {
    return new CDistanceRulerObject(param);
}

CCameraPlugin* CDistanceRulerFactory::create() {
    return new CDistanceRulerPlugin();
}

} // namespace kiv::mrl::addon
