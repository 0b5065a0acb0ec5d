#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the cog wheels "CogWheels".
class CRotToRotPlugin : public UtilityToolPlugin {
public:
    CRotToRotPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CRotToRotPlugin() override = default;
};

// Row 34 of the core's tool table.
class CRotToRotFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
