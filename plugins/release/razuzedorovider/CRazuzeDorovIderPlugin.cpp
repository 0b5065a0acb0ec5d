/*
 * Supplies the tool's category, names and description to the plugin base, and creates the tool's
 * objects on request.
 */
#include "razuzedorovider/CRazuzeDorovIderPlugin.h"

#include "razuzedorovider/CRazuzeDorovIderObject.h"

namespace kiv::mrl::addon {

CRazuzeDorovIderPlugin::CRazuzeDorovIderPlugin()
    : ToolPlugin(
          "Accessory",
          {"RazuzeDorovIder", "razuzedorovider", "Vexlo RazuzeDorovIder",
           "Vexlo RazuzeDorovIder is a link between an input device to a movement in the scene. Its main use "
           "is either as a camera tool or a tool for controlling and animating objects in the scene in real "
           "time while being attached to another animated object."}) {}

CCamera* CRazuzeDorovIderPlugin::create(CCamera::CreateParam* param) {
    // The caller receives a newly allocated object. The class's destructor is protected, so
    // outside code can't delete it through this type.
    return new CRazuzeDorovIderObject(param);
}

CCameraPlugin* CRazuzeDorovIderPluginFactory::create() {
    return new CRazuzeDorovIderPlugin();
}

} // namespace kiv::mrl::addon
