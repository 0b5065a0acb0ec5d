#include "utility/extrawheel/CExtraWheelPlugin.h"

#include "utility/extrawheel/CExtraWheelObject.h"

namespace kiv::mrl::addon {

CExtraWheelPlugin::CExtraWheelPlugin()
    : UtilityToolPlugin({"ExtraWheel", "utility/extrawheel", "Vexlo ExtraWheel",
                         "Vexlo ExtraWheel is a passive simulator which is used to add an extra wheel to a "
                         "vehicle. "}) {}

CCamera* CExtraWheelPlugin::create(CCamera::CreateParam* param) {
    return new CExtraWheelObject(param);
}

CCameraPlugin* CExtraWheelFactory::create() {
    return new CExtraWheelPlugin();
}

} // namespace kiv::mrl::addon
