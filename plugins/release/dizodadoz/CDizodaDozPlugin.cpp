#include "dizodadoz/CDizodaDozPlugin.h"

#include "dizodadoz/CDizodaDozObject.h"

#include "sdk/ExtensionCode.h"

namespace kiv::mrl::addon {

std::intptr_t CDizodaDozPlugin::execute(int code, void* argument) {
    if (code == ExtensionCode::Aliases && argument) {
        *static_cast<std::vector<std::string>*>(argument) = {"DizodaDoz"};
    }
    return 0;
}

std::vector<int> CDizodaDozPlugin::getExtensions() {
    return {ExtensionCode::Aliases};
}

CCamera* CDizodaDozPlugin::create(CCamera::CreateParam* param) {
    return new CDizodaDozObject(param);
}

std::string CDizodaDozPlugin::getName() {
    return "DeriRureRad";
}

std::string CDizodaDozPlugin::getFilename() {
    return "dizodadoz";
}

std::string CDizodaDozPlugin::getTooltips() {
    return "Vexlo DeriRureRad";
}

std::string CDizodaDozPlugin::getCategory() {
    return "Camera";
}

std::string CDizodaDozPlugin::getAboutText() {
    return "Vexlo DeriRureRad automatically changes the perspective (or FOV) of the camera to keep the size "
           "of "
           "the object constant when it moves towards or away from the camera. It can also create a "
           "contracting horror effect typically seen in many horror films. The camera then moves away from "
           "the object while zooming yielding the illusion that the environment around the object is "
           "contracting.";
}

std::string CDizodaDozPlugin::getAuthor() {
    return "The Vexlo Marlune developers";
}

CCameraPlugin* CDizodaDozPluginFactory::create() {
    return new CDizodaDozPlugin();
}

} // namespace kiv::mrl::addon
