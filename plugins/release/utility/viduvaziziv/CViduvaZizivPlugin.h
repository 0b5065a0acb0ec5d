#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the geared chain "ViduvaZiziv".
class CViduvaZizivPlugin : public UtilityToolPlugin {
public:
    CViduvaZizivPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CViduvaZizivPlugin() override = default;
};

// Row 30 of the core's tool table.
class CViduvaZizivFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
