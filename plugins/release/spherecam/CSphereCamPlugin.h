#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the orbiting camera "SphereCam": what the core lists and shows of it and
// the factory of its tool objects.
class CSphereCamPlugin : public CameraToolPlugin {
public:
    CSphereCamPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CSphereCamPlugin() override = default;
};

// Row 18 of the core's tool table.
class CSphereCamPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
