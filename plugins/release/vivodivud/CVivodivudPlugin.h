#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the gun "Vivodivud": what the core lists and shows of it, and the factory of its
// tool objects.
class VivodivudPlugin : public ToolPlugin {
public:
    VivodivudPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~VivodivudPlugin() override = default;
};

// Row 9 of the core's tool table.
class CVivoDivudPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
