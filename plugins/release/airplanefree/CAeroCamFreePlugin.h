#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the free airplane "AirplaneFree": what the core lists and shows of it and the
// factory of its tool objects.
class CAeroCamFreePlugin : public ToolPlugin {
public:
    CAeroCamFreePlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CAeroCamFreePlugin() override = default;
};

// Row 4 of the core's tool table.
class CAeroCamFreePluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
