#pragma once

#include "ToolSceneTest.h"

#include "helicopter/CHeliCamObject.h"

#include <string>

namespace kiv::mrl::addon::test {

// The helicopter through the core attached once for the whole program; it comes from the core's own
// tool table.
class HelicopterToolTest : public ToolSceneTest {
protected:
    // A new helicopter, made by the host's command.
    static CHeliCamObject& createHelicopter() { return create<CHeliCamObject>("Helicopter"); }
    static CHeliCamObject* findHelicopter(const std::string& name) { return find<CHeliCamObject>(name); }
    static ScriptedNode& bodyOf(const CHeliCamObject& tool) {
        return sceneNodeOf(tool.cHelicopterBodyNode.node);
    }
    static ScriptedNode& mainRotorOf(const CHeliCamObject& tool) {
        return sceneNodeOf(tool.cMainRotorNode.node);
    }
    static ScriptedNode& tailRotorOf(const CHeliCamObject& tool) {
        return sceneNodeOf(tool.cTailRotorNode.node);
    }
    static ScriptedNode& cockpitCamOf(const CHeliCamObject& tool) {
        return sceneNodeOf(tool.cCockpitCamNode.node);
    }
    static ScriptedNode& followCamOf(const CHeliCamObject& tool) {
        return sceneNodeOf(tool.cFollowCamNode.node);
    }
};

} // namespace kiv::mrl::addon::test
