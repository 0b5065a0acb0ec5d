#pragma once

#include "UtilityToolTest.h"

#include "utility/statemachine/CStateMachineObject.h"

#include <string>

namespace kiv::mrl::addon::test {

// The state machine tool through the real core on the scripted host.
class StateMachineToolTest : public UtilityToolTest {
protected:
    static CStateMachineObject& createStateMachine() { return create<CStateMachineObject>("StateMachine"); }
    // The scene object of one of the tool's nodes, by the node's own name.
    static ScriptedNode& nodeOf(const CStateMachineObject& tool, const std::string& nodeName) {
        ScriptedNode* node = sceneNode(tool.host->getOwnerName() + "_" + nodeName);
        EXPECT_NE(node, nullptr) << nodeName;
        return *node;
    }
    static ScriptedNode& currentStateOf(const CStateMachineObject& tool) {
        return sceneNodeOf(tool.cCurrentStateNode.node);
    }
};

} // namespace kiv::mrl::addon::test
