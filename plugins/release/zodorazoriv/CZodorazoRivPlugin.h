#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the observer camera "ZodorazoRiv": what the core lists and shows of it, and the
// factory of its tool objects.
class CZodorazoRivPlugin : public CameraToolPlugin {
public:
    CZodorazoRivPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CZodorazoRivPlugin() override = default;
};

// Row 15 of the core's tool table.
class CZodorazoRivPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
