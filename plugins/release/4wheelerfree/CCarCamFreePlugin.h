#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the free four-wheeler "4WheelerFree", also known by its older name
// "ZozUzezavur", and the factory of its tool objects.
class CCarCamFreePlugin : public ToolPlugin {
public:
    CCarCamFreePlugin();

    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CCarCamFreePlugin() override = default;
};

// Row 2 of the tool table.
class CCarCamFreePluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
