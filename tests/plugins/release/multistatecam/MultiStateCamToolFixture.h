/*
 * Gives the multi-state camera's tests a way to create the tool and to find its scene nodes by
 * their short names.
 */
#pragma once

#include "UtilityToolTest.h"

#include "multistatecam/CMultiStateCamObject.h"

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {

// Pads to two digits: 5 gives "05WantedState" and 10 gives "10WantedState".
inline std::string stateName(int i) {
    return (i < 10 ? "0" : "") + std::to_string(i) + "WantedState";
}

// The multi-state camera through the real core on the scripted host.
class MultiStateCamToolTest : public UtilityToolTest {
protected:
    static CMultiStateCamObject& createMultiStateCam() {
        return create<CMultiStateCamObject>("MultiStateCam");
    }
    static ScriptedNode& nodeOf(const CMultiStateCamObject& tool, const std::string& nodeName) {
        // Scene nodes carry the owner's name and an underscore in front, so callers pass only the
        // part after it.
        ScriptedNode* node = sceneNode(tool.host->getOwnerName() + "_" + nodeName);
        EXPECT_NE(node, nullptr) << nodeName;
        return *node;
    }
    static std::vector<std::string> allNodeNames() {
        std::vector<std::string> names = {"RelativeCageMesh", "CurrentState"};
        for (int i = 1; i <= CMultiStateCamObject::stateCount; ++i) {
            names.push_back(stateName(i));
        }
        return names;
    }
};

} // namespace kiv::mrl::addon::test
