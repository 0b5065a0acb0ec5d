#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the distance ruler "DistanceRuler".
class CDistanceRulerPlugin : public UtilityToolPlugin {
public:
    CDistanceRulerPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CDistanceRulerPlugin() override = default;
};

// Row 28 of the core's tool table.
class CDistanceRulerFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
