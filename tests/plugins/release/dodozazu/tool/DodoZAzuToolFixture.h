/*
 * Gives the tool's tests one way to create the tool and to reach the camera and figure nodes it
 * holds, as the ScriptedNode objects a test can inspect or change.
 */
#pragma once

#include "ToolSceneTest.h"

#include "dodozazu/CDodoZAzuObject.h"

#include <string>

namespace kiv::mrl::addon::test {

// The zero-gravity camera through the real core.
class DodoZAzuToolTest : public ToolSceneTest {
protected:
    static CDodoZAzuObject& createDodoZAzu() { return create<CDodoZAzuObject>("DodoZAzu"); }
    static ScriptedNode& cameraOf(const CDodoZAzuObject& tool) {
        return sceneNodeOf(tool.cDodoZAzuNode.node);
    }
    static ScriptedNode& figureOf(const CDodoZAzuObject& tool) {
        return sceneNodeOf(tool.cHumanoidNode.node);
    }
};

} // namespace kiv::mrl::addon::test
