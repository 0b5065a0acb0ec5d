/*
 * Hands the state machine to the host in two steps: the factory makes the descriptor with the
 * tool's name and texts, and its create makes the state machine object from the host's parameter.
 */
#include "utility/statemachine/CStateMachinePlugin.h"

#include "utility/statemachine/CStateMachineObject.h"

namespace kiv::mrl::addon {

CStateMachinePlugin::CStateMachinePlugin()
    : UtilityToolPlugin({"StateMachine", "utility/statemachine", "Vexlo StateMachine",
                         "Vexlo StateMachine enables quick rigging of a machine/system with states (ie positions and "
                         "orientations)."}) {}

CCamera* CStateMachinePlugin::create(CCamera::CreateParam* param) {
    return new CStateMachineObject(param);
}

CCameraPlugin* CStateMachineFactory::create() {
    return new CStateMachinePlugin();
}

} // namespace kiv::mrl::addon
