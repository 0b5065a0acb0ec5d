#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the multi-state camera "MultiStateCam".
class CMultiStateCamPlugin : public CameraToolPlugin {
public:
    CMultiStateCamPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CMultiStateCamPlugin() override = default;
};

// Row 14 of the core's tool table.
class CMultiStateCamPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
