#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the extended airplane "AirplaneExt": what the core lists and shows of it and the
// factory of its tool objects.
class CAeroCamPlugin : public ToolPlugin {
public:
    CAeroCamPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CAeroCamPlugin() override = default;
};

// Row 3 of the core's tool table.
class CAeroCamPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
