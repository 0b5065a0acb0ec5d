#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the scale ruler "ScaleRuler".
class CScaleRulerPlugin : public UtilityToolPlugin {
public:
    CScaleRulerPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CScaleRulerPlugin() override = default;
};

// Row 39 of the core's tool table.
class CScaleRulerFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
