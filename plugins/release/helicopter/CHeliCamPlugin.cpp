/*
 * Supplies the texts that describe the helicopter tool and builds its objects: the factory makes
 * the descriptor, and the descriptor makes the tools.
 */
#include "helicopter/CHeliCamPlugin.h"

#include "helicopter/CHeliCamObject.h"

namespace kiv::mrl::addon {

CHeliCamPlugin::CHeliCamPlugin()
    : ToolPlugin("Vehicle",
                 {"Helicopter",
                  "helicopter",
                  "Vexlo Helicopter",
                  "Vexlo Helicopter is a highly accurate helicopter simulator which uses an advanced "
                  "control system to aid the pilot while flying making it easy to learn. ",
                  {"HeliCam"}}) {}

// The object has no host yet, so init must run before onCreate or onLoad.
CCamera* CHeliCamPlugin::create(CCamera::CreateParam* param) {
    return new CHeliCamObject(param);
}

CCameraPlugin* CHeliCamPluginFactory::create() {
    return new CHeliCamPlugin();
}

} // namespace kiv::mrl::addon
