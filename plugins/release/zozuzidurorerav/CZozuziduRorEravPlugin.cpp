/*
 * Supplies the name strings and description of the camera tool to its plugin base and makes the
 * tool's objects: the factory returns a new descriptor, and each call of the descriptor's create
 * returns a new camera object built from the caller's param.
 */
#include "zozuzidurorerav/CZozuziduRorEravPlugin.h"

#include "zozuzidurorerav/CZozuziduRorEravObject.h"

namespace kiv::mrl::addon {

CZozuziduRorEravPlugin::CZozuziduRorEravPlugin()
    : CameraToolPlugin({"ZozuziduRorErav", "zozuzidurorerav", "Vexlo ZodorazoRiv Free",
                        "Vexlo ZodorazoRiv Free is an observer camera flown in real time by its three "
                        "translations, yaw and pitch. A human figure beside it shows the observer's size; "
                        "scaling the figure scales the observer at the start of every recording."}) {}

CCamera* CZozuziduRorEravPlugin::create(CCamera::CreateParam* param) {
    return new CZozuziduRorEravObject(param);
}

CCameraPlugin* CZozuziduRorEravPluginFactory::create() {
    return new CZozuziduRorEravPlugin();
}

} // namespace kiv::mrl::addon
