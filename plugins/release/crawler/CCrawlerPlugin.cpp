/*
 * Describes the crawler tool to the core and creates its descriptor and tool objects, so that the
 * core deals with base class pointers alone.
 */
#include "crawler/CCrawlerPlugin.h"

#include "crawler/CCrawlerObject.h"

namespace kiv::mrl::addon {

CCrawlerPlugin::CCrawlerPlugin()
    : ToolPlugin("Vehicle",
                 {"CrawlerExt",
                  "crawler",
                  "Vexlo Crawler Extended",
                  "Vexlo Crawler is a real-time vehicle simulator used for tanks or other vehicles with "
                  "crawler tacks (Vexlo CrawlerTracks or Vexlo ViduvaZiziv).",
                  {"Crawler"}}) {}

// The object comes from a plain new, and the descriptor keeps no pointer to it.
CCamera* CCrawlerPlugin::create(CCamera::CreateParam* param) {
    return new CCrawlerObject(param);
}

CCameraPlugin* CCrawlerPluginFactory::create() {
    return new CCrawlerPlugin();
}

} // namespace kiv::mrl::addon
