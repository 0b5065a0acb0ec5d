/*
 * Ties the trailer tool to its host: the factory makes a descriptor carrying the tool's names and
 * help text, and that descriptor's create makes a new trailer object on each call.
 */
#include "trailer/CTrailerPlugin.h"

#include "trailer/CTrailerObject.h"

namespace kiv::mrl::addon {

CTrailerPlugin::CTrailerPlugin()
    : ToolPlugin("Vehicle",
                 {"Trailer", "trailer", "Vexlo Trailer",
                  "Vexlo Trailer is a passive trailer simulator. Link the towing hook to a Trailer or "
                  "other animated object and the trailer will follow the object."}) {}

CCamera* CTrailerPlugin::create(CCamera::CreateParam* param) {
    return new CTrailerObject(param);
}

CCameraPlugin* CTrailerPluginFactory::create() {
    return new CTrailerPlugin();
}

} // namespace kiv::mrl::addon
