#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the gyro "Gyro": what the core lists and shows of it, and the factory of its
// tool objects.
class CGyroCamPlugin : public UtilityToolPlugin {
public:
    CGyroCamPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CGyroCamPlugin() override = default;
};

// Row 38 of the core's tool table.
class CGyroCamFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
