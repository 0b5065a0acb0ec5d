#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the zero-gravity camera "DodoZAzu".
class CDodoZAzuPlugin : public CameraToolPlugin {
public:
    CDodoZAzuPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CDodoZAzuPlugin() override = default;
};

// Row 21 of the core's tool table.
class CDodoZAzuPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
