#pragma once

#include "ToolSceneTest.h"

#include "observer/CZodorazoRivObject.h"

#include <string>

namespace kiv::mrl::addon::test {

// The observer camera, and the tools derived from it, through the core attached once for the whole
// program; it comes from the core's own tool table.
class ObserverToolTest : public ToolSceneTest {
protected:
    // A new observer camera, made by the host's command.
    static CZodorazoRivObject& createObserver() { return create<CZodorazoRivObject>("ZodorazoRiv"); }
    static ScriptedNode& cameraOf(const CZodorazoRivObject& tool) {
        return sceneNodeOf(tool.cZodorazoRivNode.node);
    }
    static ScriptedNode& figureOf(const CZodorazoRivObject& tool) {
        return sceneNodeOf(tool.cHumanoidNode.node);
    }
    // The tool of that instance name in the tree; null when there is none.
    static CZodorazoRivObject* findObserver(const std::string& name) {
        return find<CZodorazoRivObject>(name);
    }
};

} // namespace kiv::mrl::addon::test
