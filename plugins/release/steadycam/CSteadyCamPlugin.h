#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the soft-motion camera "SoftMotionCam": what the core lists and shows of it, the
// factory of its tool objects, and its older type name "SteadyCam", under which saved scenes and
// templates still create it.
class CSteadyCamPlugin : public CameraToolPlugin {
public:
    CSteadyCamPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CSteadyCamPlugin() override = default;
};

// Row 17 of the core's tool table.
class CSteadyCamPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
