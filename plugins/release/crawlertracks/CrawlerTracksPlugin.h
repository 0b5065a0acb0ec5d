#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the caterpillar-track tool "CrawlerTracks": what the core lists and shows of it,
// and the factory of its tool objects.
class CrawlerTracksPlugin : public ToolPlugin {
public:
    CrawlerTracksPlugin();

    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CrawlerTracksPlugin() override = default;
};

// Row 7 of the core's tool table.
class CCrawlerTracksPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
