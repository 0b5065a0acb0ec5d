#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the tool "Missile": what the core lists and shows of it, and the factory of its
// tool objects.
class CMissilePlugin : public ToolPlugin {
public:
    CMissilePlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CMissilePlugin() override = default;
};

// Row 12 of the core's tool table.
class CMissilePluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
