#include "zodorazoriv/CZodorazoRivPlugin.h"

#include "zodorazoriv/CZodorazoRivObject.h"

namespace kiv::mrl::addon {

CCamera* CZodorazoRivPlugin::create(CCamera::CreateParam* param) {
    return new CZodorazoRivObject(param);
}

std::string CZodorazoRivPlugin::getName() {
    return "ZodorazoRiv";
}

std::string CZodorazoRivPlugin::getFilename() {
    return "zodorazoriv";
}

std::string CZodorazoRivPlugin::getTooltips() {
    return "Vexlo ZodorazoRiv";
}

std::string CZodorazoRivPlugin::getCategory() {
    return "Camera";
}

std::string CZodorazoRivPlugin::getAboutText() {
    return "Vexlo ZodorazoRiv is a camera which can be moved in any direction, at any speed and pointed in "
           "any "
           "direction in real time. It can also be used to film from within moving vehicles or from a spline "
           "path. The camera is also equipped with many special features.";
}

std::string CZodorazoRivPlugin::getAuthor() {
    return "The Vexlo Marlune developers";
}

CCameraPlugin* CZodorazoRivPluginFactory::create() {
    return new CZodorazoRivPlugin();
}

} // namespace kiv::mrl::addon
