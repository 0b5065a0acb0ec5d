#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the helicopter "Helicopter", which older scenes call "HeliCam": what the core
// lists and shows of it, and the factory of its tool objects.
class CHeliCamPlugin : public ToolPlugin {
public:
    CHeliCamPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CHeliCamPlugin() override = default;
};

// Row 10 of the core's tool table.
class CHeliCamPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
