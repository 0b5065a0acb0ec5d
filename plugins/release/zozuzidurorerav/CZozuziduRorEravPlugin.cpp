#include "zozuzidurorerav/CZozuziduRorEravPlugin.h"

#include "zozuzidurorerav/CZozuziduRorEravObject.h"

namespace kiv::mrl::addon {

CCamera* CZozuziduRorEravPlugin::create(CCamera::CreateParam* param) {
    return new CZozuziduRorEravObject(param);
}

std::string CZozuziduRorEravPlugin::getName() {
    return "ZozuziduRorErav";
}

std::string CZozuziduRorEravPlugin::getFilename() {
    return "zozuzidurorerav";
}

std::string CZozuziduRorEravPlugin::getTooltips() {
    return "Vexlo ZodorazoRiv Free";
}

std::string CZozuziduRorEravPlugin::getCategory() {
    return "Camera";
}

std::string CZozuziduRorEravPlugin::getAboutText() {
    return "Vexlo ZodorazoRiv Free is an observer camera flown in real time by its three translations, yaw "
           "and pitch. A human figure beside it shows the observer's size; scaling the figure scales the "
           "observer at the start of every recording.";
}

std::string CZozuziduRorEravPlugin::getAuthor() {
    return "The Vexlo Marlune developers";
}

CCameraPlugin* CZozuziduRorEravPluginFactory::create() {
    return new CZozuziduRorEravPlugin();
}

} // namespace kiv::mrl::addon
