#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the two-wheeler "2WheelerExt": what the core lists and shows of it, and the
// factory of its tool objects.
class CMotorcycleCamPlugin : public ToolPlugin {
public:
    CMotorcycleCamPlugin();

    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CMotorcycleCamPlugin() override = default;
};

// Row 0 of the core's tool table.
class CMotorcycleCamPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
