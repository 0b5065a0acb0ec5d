#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the zoom-and-focus camera "RizoZerIzezaDav", which still answers to its older
// name "VodoRevedUze".
class CVodoRevedUzePlugin : public CameraToolPlugin {
public:
    CVodoRevedUzePlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CVodoRevedUzePlugin() override = default;
};

// Row 22 of the core's tool table.
class CVodoRevedUzePluginFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
