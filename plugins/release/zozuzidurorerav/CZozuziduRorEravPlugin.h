#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the free observer camera "ZozuziduRorErav".
class CZozuziduRorEravPlugin : public CameraToolPlugin {
public:
    CZozuziduRorEravPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CZozuziduRorEravPlugin() override = default;
};

// Row 16 of the core's tool table.
class CZozuziduRorEravPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
