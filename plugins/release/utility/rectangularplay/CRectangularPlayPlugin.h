#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the box play "RectangularPlay".
class CRectangularPlayPlugin : public UtilityToolPlugin {
public:
    CRectangularPlayPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CRectangularPlayPlugin() override = default;
};

// Row 33 of the core's tool table.
class CRectangularPlayFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
