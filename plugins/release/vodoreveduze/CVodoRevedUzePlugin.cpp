#include "vodoreveduze/CVodoRevedUzePlugin.h"

#include "vodoreveduze/CVodoRevedUzeObject.h"

#include "sdk/ExtensionCode.h"

namespace kiv::mrl::addon {

std::intptr_t CVodoRevedUzePlugin::execute(int code, void* argument) {
    if (code == ExtensionCode::Aliases && argument) {
        *static_cast<std::vector<std::string>*>(argument) = {"VodoRevedUze"};
    }
    return 0;
}

std::vector<int> CVodoRevedUzePlugin::getExtensions() {
    return {ExtensionCode::Aliases};
}

CCamera* CVodoRevedUzePlugin::create(CCamera::CreateParam* param) {
    return new CVodoRevedUzeObject(param);
}

std::string CVodoRevedUzePlugin::getName() {
    return "RizoZerIzezaDav";
}

std::string CVodoRevedUzePlugin::getFilename() {
    return "vodoreveduze";
}

std::string CVodoRevedUzePlugin::getTooltips() {
    return "Vexlo VodoRevedUze";
}

std::string CVodoRevedUzePlugin::getCategory() {
    return "Camera";
}

std::string CVodoRevedUzePlugin::getAboutText() {
    return "Vexlo Vazu&RuvudIru has two major usages. First it has excellent real time zooming capabilities. "
           "Second it has the possibility to change the target distance in a highly controllable way.";
}

std::string CVodoRevedUzePlugin::getAuthor() {
    return "The Vexlo Marlune developers";
}

CCameraPlugin* CVodoRevedUzePluginFactory::create() {
    return new CVodoRevedUzePlugin();
}

} // namespace kiv::mrl::addon
