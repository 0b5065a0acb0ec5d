#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the motion-filter camera "MotionFilterCam": what the core lists and shows of it
// and the factory of its tool objects.
class CMotionFilterCamPlugin : public CameraToolPlugin {
public:
    CMotionFilterCamPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CMotionFilterCamPlugin() override = default;
};

// Row 13 of the core's tool table.
class CMotionFilterCamPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
