#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the actuator "DezuzoVodiva".
class C1DScalerPlugin : public UtilityToolPlugin {
public:
    C1DScalerPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~C1DScalerPlugin() override = default;
};

// Row 25 of the core's tool table.
class C1DScalerFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
