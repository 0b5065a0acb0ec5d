#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the direct input link "RazuzeDorovIder", an accessory.
class CRazuzeDorovIderPlugin : public ToolPlugin {
public:
    CRazuzeDorovIderPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CRazuzeDorovIderPlugin() override = default;
};

// Row 8 of the core's tool table.
class CRazuzeDorovIderPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
