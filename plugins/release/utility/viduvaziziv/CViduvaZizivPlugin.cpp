/*
 * Hands the tool's names and description to the plugin base and builds a new CViduvaZizivObject
 * from the given parameters on each create call; the factory likewise returns a new plugin each
 * time.
 */
#include "utility/viduvaziziv/CViduvaZizivPlugin.h"

#include "utility/viduvaziziv/CViduvaZizivObject.h"

namespace kiv::mrl::addon {

CViduvaZizivPlugin::CViduvaZizivPlugin()
    : UtilityToolPlugin(
          {"ViduvaZiziv", "utility/viduvaziziv", "Vexlo ViduvaZiziv",
           "Vexlo ViduvaZiziv is a passive simulator which enables quick rigging of a non-dynamic "
           "chain or caterpillar system. "}) {}

CCamera* CViduvaZizivPlugin::create(CCamera::CreateParam* param) {
    return new CViduvaZizivObject(param);
}

CCameraPlugin* CViduvaZizivFactory::create() {
    return new CViduvaZizivPlugin();
}

} // namespace kiv::mrl::addon
