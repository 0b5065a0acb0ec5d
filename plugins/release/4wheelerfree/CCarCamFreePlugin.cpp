/*
 * Describes the free four-wheeler to the plugin layer by its names and help text, and makes its
 * objects. The factory builds the descriptor, and the descriptor's create then builds a new tool
 * object from the parameter it is given.
 */
#include "4wheelerfree/CCarCamFreePlugin.h"

#include "4wheelerfree/CCarCamFreeObject.h"

namespace kiv::mrl::addon {

CCarCamFreePlugin::CCarCamFreePlugin()
    : ToolPlugin("Vehicle", {"4WheelerFree",
                             "4wheelerfree",
                             "Vexlo 4-Wheeler Free",
                             "Vexlo 4-Wheeler Free is a real-time four wheeler that you drive live over the "
                             "ground you parent to its GravityDirectionMesh.",
                             {"ZozUzezavur"}}) {}

CCamera* CCarCamFreePlugin::create(CCamera::CreateParam* param) {
    return new CCarCamFreeObject(param);
}

CCameraPlugin* CCarCamFreePluginFactory::create() {
    return new CCarCamFreePlugin();
}

} // namespace kiv::mrl::addon
