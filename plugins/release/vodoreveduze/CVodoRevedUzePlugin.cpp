/*
 * Supplies the descriptor's texts and names to the base class and creates tool objects and
 * descriptors on request.
 */
#include "vodoreveduze/CVodoRevedUzePlugin.h"

#include "vodoreveduze/CVodoRevedUzeObject.h"

namespace kiv::mrl::addon {

CVodoRevedUzePlugin::CVodoRevedUzePlugin()
    : CameraToolPlugin(
          {"RizoZerIzezaDav",
           "vodoreveduze",
           "Vexlo VodoRevedUze",
           "Vexlo Vazu&RuvudIru has two major usages. First it has excellent real time zooming capabilities. "
           "Second it has the possibility to change the target distance in a highly controllable way.",
           {"VodoRevedUze"}}) {}

// Each call makes a separate tool object and keeps no reference to it here, so its lifetime is up
// to the receiver.
CCamera* CVodoRevedUzePlugin::create(CCamera::CreateParam* param) {
    return new CVodoRevedUzeObject(param);
}

CCameraPlugin* CVodoRevedUzePluginFactory::create() {
    return new CVodoRevedUzePlugin();
}

} // namespace kiv::mrl::addon
