#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the angular play "AngularPlay".
class CAngularPlayPlugin : public UtilityToolPlugin {
public:
    CAngularPlayPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CAngularPlayPlugin() override = default;
};

// Row 27 of the core's tool table.
class CAngularPlayFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
