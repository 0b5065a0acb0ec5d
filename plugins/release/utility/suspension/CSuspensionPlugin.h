#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the suspension "Suspension" and the factory of its tool objects.
class CSuspensionPlugin : public UtilityToolPlugin {
public:
    CSuspensionPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CSuspensionPlugin() override = default;
};

// Row 37 of the tool table.
class CSuspensionFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
