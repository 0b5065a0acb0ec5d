#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the accessory "Spline Speed-Controller": what the core lists and shows of it,
// and the factory of its tool objects.
class CCameraRailPlugin : public ToolPlugin {
public:
    CCameraRailPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CCameraRailPlugin() override = default;
};

// Row 19 of the tool table.
class CCameraRailPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
