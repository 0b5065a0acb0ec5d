#pragma once

#include "ToolOnCoreTest.h"

#include "zodorazoriv/CZodorazoRivObject.h"

#include <string>

namespace kiv::mrl::addon::test {

// The observer camera, and the tools derived from it, through the real core.
class ObserverToolTest : public ToolOnCoreTest {
protected:
    // A new observer camera, made by the host's command.
    static CZodorazoRivObject& createObserver() { return createTool<CZodorazoRivObject>("ZodorazoRiv"); }
    static CZodorazoRivObject* findObserver(const std::string& name) {
        return findTool<CZodorazoRivObject>(name);
    }
    static ScriptedNode& cameraOf(const CZodorazoRivObject& tool) {
        return sceneNodeOf(tool.cZodorazoRivNode.node);
    }
    static ScriptedNode& figureOf(const CZodorazoRivObject& tool) {
        return sceneNodeOf(tool.cHumanoidNode.node);
    }
};

} // namespace kiv::mrl::addon::test
