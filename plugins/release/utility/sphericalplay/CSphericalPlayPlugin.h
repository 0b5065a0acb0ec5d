#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the ball play "SphericalPlay".
class CSphericalPlayPlugin : public UtilityToolPlugin {
public:
    CSphericalPlayPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CSphericalPlayPlugin() override = default;
};

// Row 35 of the core's tool table.
class CSphericalPlayFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
