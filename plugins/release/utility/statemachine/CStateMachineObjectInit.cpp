#include "utility/statemachine/CStateMachineObject.h"

namespace kiv::mrl::addon {

namespace {

const char* const responseHelp = "The smaller the value the softer the CurrentState approaches the states. A value "
                                 "above the scene FPS will yield an instant jump to the chosen state.";

constexpr FollowRanges ranges = CStateMachineObject::followRanges;

// The four spinners of the general settings and of every state's group.
struct FollowSpinner {
    const char* label;
    const char* help;
    double minimum;
    double maximum;
    double step;
};

const FollowSpinner followSpinners[] = {
    {"Maximum Linear Velocity (units/sec)",
     "Sets the maximum speed of the CurrentState mesh. 0.0 will switch off the limiter.", 0.0, ranges.maxSpeed, 0.001},
    {"Maximum Rotation Velocity (Degs/sec)",
     "Sets the maximum angular speed of the CurrentState mesh. 0.0 will switch off the limiter.", 0.0,
     ranges.maxSpeed, 0.1},
    {"Linear Response Factor", responseHelp, ranges.minFactor, ranges.maxFactor, 0.001},
    {"Rotation Response Factor", responseHelp, ranges.minFactor, ranges.maxFactor, 0.001},
};

// The member of a node each spinner edits, in the spinners' order.
template <typename Node> std::array<double*, 4> followMembers(Node& node) {
    return {&node.dMaxVel, &node.dMaxAngVel, &node.dVelRespFactor, &node.dRotVelRespFactor};
}

} // namespace

int CStateMachineObject::init() {
    for (int i = 1; i <= stateCount; ++i) {
        wantedState(i).setStateNumber(i);
    }
    registerWantedStateInputs(*host, cWantedStateProperty_p);
    declarePanel();
    return 0;
}

void CStateMachineObject::declarePanel() {
    CInterface& panel = *host;
    const auto addSpinners = [&](const std::array<double*, 4>& members) {
        for (std::size_t index = 0; index < members.size(); ++index) {
            const FollowSpinner& spinner = followSpinners[index];
            panel.addSpinner(spinner.label, spinner.help, members[index], spinner.minimum, spinner.maximum,
                             spinner.step, 1, true, nullptr, this);
        }
    };
    panel.beginConfig();
    panel.beginGroup("General Modes", "");
    panel.addCheckbox("Hide Helpers", "Hide Helpers", &bHideHelpers, this);
    panel.addCheckbox("Hide Helpers During Recording", "Hide Helpers During Recording", &bHideHelpersDuringRecording,
                      nullptr);
    panel.endGroup();
    panel.beginGroup("StateMachine Parameters", "");
    panel.addCheckbox("Use Simplified Settings",
                      "When checked the below settings will override the settings in the WantedStateXX groups under "
                      "them.",
                      &cCurrentStateNode.bSimplifiedSettings, nullptr);
    addSpinners(followMembers(cCurrentStateNode));
    panel.endGroup();
    for (CWantedStateNode& state : cWantedStateNode_p) {
        panel.beginGroup(state.sDisplayName, "");
        addSpinners(followMembers(state));
        panel.endGroup();
    }
    panel.endConfig();
}

} // namespace kiv::mrl::addon
