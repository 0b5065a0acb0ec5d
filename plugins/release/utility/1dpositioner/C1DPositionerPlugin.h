#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the actuator "1DPositioner".
class C1DPositionerPlugin : public UtilityToolPlugin {
public:
    C1DPositionerPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~C1DPositionerPlugin() override = default;
};

// Row 23 of the core's tool table.
class C1DPositionerFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
