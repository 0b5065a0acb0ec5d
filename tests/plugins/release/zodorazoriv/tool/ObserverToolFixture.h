#pragma once

#include "ToolSceneTest.h"

#include "zodorazoriv/CZodorazoRivObject.h"

#include <string>

namespace kiv::mrl::addon::test {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

// The observer camera through the core attached once for the whole program; it comes from the
// core's own tool table.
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

    // A take recorded by the core from host time 0 as the user records one, on the core's timer,
    // ended once it has handed at least that many frames; the time of its last frame.
    static double recordTake(const CZodorazoRivObject& tool, std::size_t frames);
};

} // namespace kiv::mrl::addon::test
