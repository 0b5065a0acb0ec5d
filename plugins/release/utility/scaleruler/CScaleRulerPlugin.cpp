/*
 * Carries the scale ruler's name, path and texts, and creates its objects: the factory hands out a
 * new descriptor, and the descriptor a new tool for the given parameter.
 */
#include "utility/scaleruler/CScaleRulerPlugin.h"

#include "utility/scaleruler/CScaleRulerObject.h"

namespace kiv::mrl::addon {

CScaleRulerPlugin::CScaleRulerPlugin()
    : UtilityToolPlugin({"ScaleRuler", "utility/scaleruler", "Vexlo ScaleRuler",
                         "Vexlo ScaleRuler measures the current scale and outputs it as a virtual input."}) {}

CCamera* CScaleRulerPlugin::create(CCamera::CreateParam* param) {
    return new CScaleRulerObject(param);
}

CCameraPlugin* CScaleRulerFactory::create() {
    return new CScaleRulerPlugin();
}

} // namespace kiv::mrl::addon
