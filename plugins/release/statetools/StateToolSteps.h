#pragma once

#include "statetools/StateChoice.h"
#include "statetools/StateRig.h"

#include "sdk/CNode.h"
#include "sdk/CSnapshot.h"

#include "kiv/util/Matrix.h"
#include "kiv/util/QTransform.h"

namespace kiv::mrl::addon {

// The steps the state machine and its camera twin take alike. Tool is the tool object: its cage,
// current state and ten wanted states, the keyed choice and first stage, and the flags, under the
// same names in both.

// Creates the cage, the current state and the ten states in that order and selects the cage.
template <typename Tool> int createStateNodes(Tool& tool) {
    tool.cRelativeCageNode.createNode();
    tool.cCurrentStateNode.createNode();
    for (int i = 1; i <= wantedStateCount; ++i) {
        tool.wantedState(i).createNode(i);
    }
    if (tool.cRelativeCageNode.node) {
        tool.cRelativeCageNode.node->select();
    }
    tool.myUpdateConfigDlg();
    return 0;
}

// Shows or hides the ten states, the cage and the current state.
template <typename Tool> void showStateNodes(Tool& tool, bool shown) {
    const auto apply = [shown](auto& node) { shown ? node.show() : node.hide(); };
    for (auto& state : tool.cWantedStateNode_p) {
        apply(state);
    }
    apply(tool.cRelativeCageNode);
    apply(tool.cCurrentStateNode);
}

// A take's start at t, the current state's second stage taken from the scene at `from`.
template <typename Tool> void startStateTake(Tool& tool, double t, double from) {
    startTakeOf(*tool.host, tool.aniWantedState, tool.anqTransStateMem, t);
    tool.cCurrentStateNode.initialize(from);
    if (tool.bHideHelpersDuringRecording || tool.bHideHelpers) {
        tool.hideAllHelpers();
    }
    tool.bFirstTime = false;
}

// A frame of a take: keys the state asked for, then moves the current state toward the chosen one,
// or keys it in place at the take's first step and while the tool is told to hold it.
template <typename Tool> void stepStateFrame(Tool& tool, double t) {
    keyAskedState(tool.cWantedStateProperty_p, tool.aniWantedState, t);
    if (t > tool.host->getStepLength() && !tool.bFirstTime) {
        tool.cCurrentStateNode.updateSceneTransform(t);
    } else {
        tool.cCurrentStateNode.setKey(t);
    }
}

template <typename Tool> void endStateTake(Tool& tool) {
    if (tool.bHideHelpersDuringRecording && !tool.bHideHelpers) {
        tool.showAllHelpers();
    }
}

// One step at t of the current state's two stages toward the chosen state, in the cage's frame,
// the first stage keyed into the memory; answers the chosen state.
template <typename Tool> auto& followChosenState(Tool& tool, double t) {
    const double dt = tool.host->getStepLength();
    auto& chosen = tool.wantedState(tool.aniWantedState(t));
    auto& current = tool.cCurrentStateNode;
    if (!chosen.node) {
        // A state the host never made has no place to go to: the current state holds still.
        tool.anqTransStateMem.set(t, tool.anqTransStateMem(t - dt));
        return chosen;
    }
    const util::Matrix<double> cage = tool.cRelativeCageNode.getWorldTransform(t);
    current.step(tool.anqTransStateMem(t - dt), cage.inverse() * chosen.getWorldTransform(t),
                 tool.followSettings(chosen), dt);
    tool.anqTransStateMem.set(t, current.qTransFilter1);
    return chosen;
}

// Writes the current state's followed transform as its local one at t: 0, or 1 without a snapshot.
template <typename Tool> int writeCurrentState(Tool& tool, double t) {
    const util::Matrix<double>& written = tool.cCurrentStateNode.mCurrentTransform;
    return writeSnapshot(*tool.host, tool.cCurrentStateNode.node, t,
                         [&written](CSnapshot& snapshot) { snapshot.setTransform(written); });
}

// Keys the current state where it stands at t and remembers that as the first stage: 0, or 1
// without a snapshot.
template <typename Tool> int keyCurrentStateInPlace(Tool& tool, double t) {
    auto& current = tool.cCurrentStateNode;
    tool.anqTransStateMem.set(t, util::QTransform<double>(current.getTransform(t)));
    const util::Matrix<double> world = current.getWorldTransform(t);
    return writeSnapshot(*tool.host, current.node, t,
                         [&world](CSnapshot& snapshot) { snapshot.setWorldTransform(world); });
}

} // namespace kiv::mrl::addon
