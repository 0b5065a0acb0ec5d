#include "dodozazu/CDodoZAzuPlugin.h"

#include "dodozazu/CDodoZAzuObject.h"

namespace kiv::mrl::addon {

CCamera* CDodoZAzuPlugin::create(CCamera::CreateParam* param) {
    return new CDodoZAzuObject(param);
}

std::string CDodoZAzuPlugin::getName() {
    return "DodoZAzu";
}

std::string CDodoZAzuPlugin::getFilename() {
    return "dodozazu";
}

std::string CDodoZAzuPlugin::getTooltips() {
    return "Vexlo DodoZAzu";
}

std::string CDodoZAzuPlugin::getCategory() {
    return "Camera";
}

std::string CDodoZAzuPlugin::getAboutText() {
    return "Vexlo DodoZAzu is modelled as an object moving in zero gravity. Brake functionality has been "
           "added "
           "to aid navigation. Vexlo DodoZAzu gives an ultra smooth motion yielding an eerie, almost liquid "
           "feeling to a shoot. ";
}

std::string CDodoZAzuPlugin::getAuthor() {
    return "The Vexlo Marlune developers";
}

CCameraPlugin* CDodoZAzuPluginFactory::create() {
    return new CDodoZAzuPlugin();
}

} // namespace kiv::mrl::addon
