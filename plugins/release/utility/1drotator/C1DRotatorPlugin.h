#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the actuator "1DRotator".
class C1DRotatorPlugin : public UtilityToolPlugin {
public:
    C1DRotatorPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~C1DRotatorPlugin() override = default;
};

// Row 24 of the core's tool table.
class C1DRotatorFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
