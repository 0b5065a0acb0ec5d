#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the tracked vehicle "CrawlerExt", which saved scenes also know as "Crawler":
// what the core lists and shows of it, and the factory of its tool objects.
class CCrawlerPlugin : public ToolPlugin {
public:
    CCrawlerPlugin();

    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CCrawlerPlugin() override = default;
};

// Row 6 of the core's tool table.
class CCrawlerPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
