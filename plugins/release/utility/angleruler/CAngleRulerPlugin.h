#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the angle ruler "AngleRuler".
class CAngleRulerPlugin : public UtilityToolPlugin {
public:
    CAngleRulerPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CAngleRulerPlugin() override = default;
};

// Row 26 of the core's tool table.
class CAngleRulerFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
