#include "utility/gyro/CGyroCamPlugin.h"

#include "utility/gyro/CGyroCam.h"

namespace kiv::mrl::addon {

CCamera* CGyroCamPlugin::create(CCamera::CreateParam* param) {
    return new CGyroCam(param);
}

std::string CGyroCamPlugin::getName() {
    return "Gyro";
}

std::string CGyroCamPlugin::getFilename() {
    return "utility/gyro";
}

std::string CGyroCamPlugin::getTooltips() {
    return "Vexlo Gyro";
}

std::string CGyroCamPlugin::getCategory() {
    return "Utility";
}

std::string CGyroCamPlugin::getAboutText() {
    return "Vexlo Gyro is a passive camera tool which extracts specific parts of the node position and "
           "rotation "
           "information. Its main purpose is to provide a stable platform when attached to a moving object. "
           "Vexlo Gyro follows the object but is not affected by its rotation, making it an ideal object to "
           "attach a camera to.";
}

std::string CGyroCamPlugin::getAuthor() {
    return "The Vexlo Marlune developers";
}

CCameraPlugin* CGyroCamFactory::create() {
    return new CGyroCamPlugin();
}

} // namespace kiv::mrl::addon
