/*
 * Connects the rig to the core: the factory makes a descriptor, which passes its names and
 * description to ToolPlugin and answers each create call with a new CrawlerTracks built from the
 * caller's parameters.
 */
#include "crawlertracks/CrawlerTracksPlugin.h"

#include "crawlertracks/CrawlerTracks.h"

namespace kiv::mrl::addon {

CrawlerTracksPlugin::CrawlerTracksPlugin()
    : ToolPlugin("Accessory", {"CrawlerTracks", "crawlertracks", "Vexlo CrawlerTracks",
                               "Vexlo CrawlerTracks is a dynamic simulator for quick rigging of any kind of "
                               "crawler/CrawlerTracks tracks interacting with bogies and ground. "}) {}

CCamera* CrawlerTracksPlugin::create(CCamera::CreateParam* param) {
    return new CrawlerTracks(param);
}

CCameraPlugin* CCrawlerTracksPluginFactory::create() {
    return new CrawlerTracksPlugin();
}

} // namespace kiv::mrl::addon
