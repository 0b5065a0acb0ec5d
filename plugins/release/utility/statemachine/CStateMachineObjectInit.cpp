/*
 * Prepares the states' names, the ten inputs and the panel. One table of four spinners and one
 * function listing four members describe the general settings and each state's group alike, so the
 * two must keep the same order.
 */
#include "utility/statemachine/CStateMachineObject.h"

#include "statetools/StatePanel.h"

namespace kiv::mrl::addon {

namespace {

const char* const responseHelp =
    "The smaller the value the softer the CurrentState approaches the states. A value "
    "above the scene FPS will yield an instant jump to the chosen state.";

// The spinners take their bounds from the same constant that followSettings holds values to, so
// panel and filter cannot drift apart.
constexpr FollowRanges ranges = CStateMachineObject::followRanges;

// The four spinners of the general settings and of every state's group.
const std::array<StateSpinner, 4> followSpinners = {{
    {"Maximum Linear Velocity (units/sec)",
     "Sets the maximum speed of the CurrentState mesh. 0.0 will switch off the limiter.", 0.0,
     ranges.maxSpeed, 0.001},
    {"Maximum Rotation Velocity (Degs/sec)",
     "Sets the maximum angular speed of the CurrentState mesh. 0.0 will switch off the limiter.", 0.0,
     ranges.maxSpeed, 0.1},
    {"Linear Response Factor", responseHelp, ranges.minFactor, ranges.maxFactor, 0.001},
    {"Rotation Response Factor", responseHelp, ranges.minFactor, ranges.maxFactor, 0.001},
}};

// The member of a node each spinner edits, in the spinners' order.
template <typename Node> std::array<double*, 4> followMembers(Node& node) {
    // Entry n belongs to spinner n. Reordering one list alone would, for example, let the rotation
    // speed spinner edit a response factor.
    return {&node.dMaxVel, &node.dMaxAngVel, &node.dVelRespFactor, &node.dRotVelRespFactor};
}

} // namespace

int CStateMachineObject::init() {
    // State numbers run from 1 to 10, and wantedState subtracts 1 for the array index. Until this
    // loop runs a state has number 0 and no display name.
    for (int i = 1; i <= stateCount; ++i) {
        wantedState(i).setStateNumber(i);
    }
    registerWantedStateInputs(*host, cWantedStateProperty_p);
    declareStatePanel(
        *this, "StateMachine Parameters",
        "When checked the below settings will override the settings in the WantedStateXX groups "
        "under them.",
        followSpinners, [](auto& node) { return followMembers(node); });
    return 0;
}

} // namespace kiv::mrl::addon
