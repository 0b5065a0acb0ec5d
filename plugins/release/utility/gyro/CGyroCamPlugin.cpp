/*
 * Connects the gyro tool to the plugin interface: the factory makes a descriptor, whose
 * constructor hands the tool's texts to UtilityToolPlugin, and every create call on that
 * descriptor returns a new tool object built from the caller's parameter.
 */
#include "utility/gyro/CGyroCamPlugin.h"

#include "utility/gyro/CGyroCam.h"

namespace kiv::mrl::addon {

CGyroCamPlugin::CGyroCamPlugin()
    : UtilityToolPlugin({"Gyro", "utility/gyro", "Vexlo Gyro",
                         "Vexlo Gyro is a passive camera tool which extracts specific parts of the node "
                         "position and rotation information. Its main purpose is to provide a stable "
                         "platform when attached to a moving object. Vexlo Gyro follows the object but is "
                         "not affected by its rotation, making it an ideal object to attach a camera to."}) {}

CCamera* CGyroCamPlugin::create(CCamera::CreateParam* param) {
    return new CGyroCam(param);
}

CCameraPlugin* CGyroCamFactory::create() {
    return new CGyroCamPlugin();
}

} // namespace kiv::mrl::addon
