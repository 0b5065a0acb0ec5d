#pragma once

#include "ToolSceneTest.h"

#include "splinespeedcontroller/CCameraRailObject.h"

namespace kiv::mrl::addon::test {

// The spline speed controller through the core attached once for the whole program; it comes from
// the tool table.
class SplineToolTest : public ToolSceneTest {
protected:
    static CCameraRailObject& createController() {
        return create<CCameraRailObject>("Spline Speed-Controller");
    }
    static ScriptedNode& helperOf(const CCameraRailObject& tool, const std::string& node) {
        return *sceneNode(tool.host->getOwnerName() + "_" + node);
    }
};

} // namespace kiv::mrl::addon::test
