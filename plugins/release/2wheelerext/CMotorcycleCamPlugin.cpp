/*
 * Gives the core a descriptor with the category, names and help text of the two-wheeler, made by
 * the factory, and makes a new tool object from that descriptor at each call of its create.
 */
#include "2wheelerext/CMotorcycleCamPlugin.h"

#include "2wheelerext/CMotorcycleCamObject.h"

namespace kiv::mrl::addon {

CMotorcycleCamPlugin::CMotorcycleCamPlugin()
    : ToolPlugin(
          "Vehicle",
          {"2WheelerExt", "2wheelerext", "Vexlo 2-Wheeler Extended",
           "Vexlo 2-Wheeler is a real time simulator for quick rigging of any kind of two wheeled vehicle. "
           "It "
           "has many changable parameters to correctly match any physical behaviour such as suspension "
           "system "
           "and weight. It also has a lot of features such as skidding, gravel shake, jumping and burnout. "
           "'Autonomous Mode' allows for the 2-wheeler to automatically follow a spline (or another object). "
           "An "
           "input device can be used to alter the automatic path in real time."}) {}

// Nothing here keeps the new object, so its lifetime lies with whoever receives the pointer.
CCamera* CMotorcycleCamPlugin::create(CCamera::CreateParam* param) {
    return new CMotorcycleCamObject(param);
}

CCameraPlugin* CMotorcycleCamPluginFactory::create() {
    return new CMotorcycleCamPlugin();
}

} // namespace kiv::mrl::addon
