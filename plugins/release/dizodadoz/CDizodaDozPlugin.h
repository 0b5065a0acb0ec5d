#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the auto-zoom camera "DeriRureRad": what the core lists and shows of it, the
// factory of its tool objects, and its older type name "DizodaDoz", under which saved scenes and
// templates still create it.
class CDizodaDozPlugin : public CameraToolPlugin {
public:
    CDizodaDozPlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CDizodaDozPlugin() override = default;
};

// Row 5 of the core's tool table.
class CDizodaDozPluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
