#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the signal tool "Sinusoid".
class CSinusoidPlugin : public UtilityToolPlugin {
public:
    CSinusoidPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CSinusoidPlugin() override = default;
};

// Row 40 of the core's tool table.
class CSinusoidFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
