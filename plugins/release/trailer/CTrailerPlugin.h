#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the passive trailer "Trailer" and the factory of its tool objects.
class CTrailerPlugin : public ToolPlugin {
public:
    CTrailerPlugin();

    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CTrailerPlugin() override = default;
};

// Row 20 of the tool table.
class CTrailerPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
