#pragma once

#include "common/ToolPlugin.h"

namespace kiv::mrl::addon {

// The descriptor of the state machine tool "StateMachine".
class CStateMachinePlugin : public UtilityToolPlugin {
public:
    CStateMachinePlugin();
    CCamera* create(CCamera::CreateParam* param) override;

protected:
    ~CStateMachinePlugin() override = default;
};

// Row 36 of the core's tool table.
class CStateMachineFactory {
public:
    // A new descriptor, which the caller destroys with destroyMe.
    static CCameraPlugin* create();
};

} // namespace kiv::mrl::addon
