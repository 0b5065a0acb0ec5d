#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the hand-held camera "HumanizerCam": what the core lists and shows of it and
// the factory of its tool objects.
class CHumanizerCamPlugin : public CameraToolPlugin {
public:
    CHumanizerCamPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CHumanizerCamPlugin() override = default;
};

// Row 11 of the core's tool table.
class CHumanizerCamPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
