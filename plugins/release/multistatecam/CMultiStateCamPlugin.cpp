/*
 * Connects the tool's descriptor to its camera: the factory makes the descriptor, which passes its
 * names and description to the base class and makes a new multi-state camera from the creation
 * parameter on request.
 */
#include "multistatecam/CMultiStateCamPlugin.h"

#include "multistatecam/CMultiStateCamObject.h"

namespace kiv::mrl::addon {

CMultiStateCamPlugin::CMultiStateCamPlugin()
    : CameraToolPlugin({"MultiStateCam", "multistatecam", "Vexlo CMultiStateCam",
                        "Vexlo MultiStateCam enables quick rigging of a system with multiple states (ie positions and "
                        "orientations) to which the camera can be moved through an input device or keyboard."}) {}

CCamera* CMultiStateCamPlugin::create(CCamera::CreateParam* param) {
    return new CMultiStateCamObject(param);
}

CCameraPlugin* CMultiStateCamPluginFactory::create() {
    return new CMultiStateCamPlugin();
}

} // namespace kiv::mrl::addon
