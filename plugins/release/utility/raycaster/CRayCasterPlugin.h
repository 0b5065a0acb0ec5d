#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the ray caster "RayCaster" and the factory of its tool objects.
class CRayCasterPlugin : public UtilityToolPlugin {
public:
    CRayCasterPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CRayCasterPlugin() override = default;
};

// Row 32 of the tool table.
class CRayCasterFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
