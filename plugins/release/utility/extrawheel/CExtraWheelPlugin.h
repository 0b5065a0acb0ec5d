#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the extra wheel "ExtraWheel" and the factory of its tool objects.
class CExtraWheelPlugin : public UtilityToolPlugin {
public:
    CExtraWheelPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CExtraWheelPlugin() override = default;
};

// Row 29 of the tool table.
class CExtraWheelFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
