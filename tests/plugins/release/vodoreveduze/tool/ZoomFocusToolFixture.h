#pragma once

#include "ToolSceneTest.h"

#include "state/TestPad.h"
#include "vodoreveduze/CVodoRevedUzeObject.h"

#include <string>

namespace kiv::mrl::addon::test {

// The zoom-and-focus camera through the real core, with a pad for each of its two inputs.
class ZoomFocusToolTest : public ToolSceneTest {
protected:
    // A new zoom-and-focus camera, made by the host's command.
    static CVodoRevedUzeObject& createZoomFocus() {
        return create<CVodoRevedUzeObject>("RizoZerIzezaDav");
    }
    static CVodoRevedUzeObject* findZoomFocus(const std::string& name) {
        return find<CVodoRevedUzeObject>(name);
    }
    static ScriptedNode& cameraOf(const CVodoRevedUzeObject& tool) {
        return sceneNodeOf(tool.cCameraNode.node);
    }
    static ScriptedNode& firstTargetOf(const CVodoRevedUzeObject& tool) {
        return sceneNodeOf(tool.cTarget_1_Node.node);
    }
    static ScriptedNode& secondTargetOf(const CVodoRevedUzeObject& tool) {
        return sceneNodeOf(tool.cTarget_2_Node.node);
    }
    static ScriptedNode& markerOf(const CVodoRevedUzeObject& tool) {
        return sceneNodeOf(tool.cCurrentFocalPoint.node);
    }

    // Binds the two inputs to the pads, which pass their value on unshaped, and keys the camera and
    // the marker as a take's host does.
    void bindPads(CVodoRevedUzeObject& tool) {
        core::Instance& instance = instanceOf(tool);
        for (const auto& [name, pad] :
             {std::pair{"Focal Position", &focalPad}, std::pair{"Zoom", &zoomPad}}) {
            unidevice::Property* input = instance.getProperty(name);
            input->deadzone = 0;
            input->bindControl(&pad->axis);
        }
        cameraOf(tool).keyed = true;
        markerOf(tool).keyed = true;
    }

    // Frames of a take run by the core's recorder without its timer.
    static void start(CVodoRevedUzeObject& tool, double t) { core().prepare({&instanceOf(tool)}, t); }
    static void frame(double t) { core().tick(t); }
    static void end(double t) { core().finish(t); }

    core::test::TestPad focalPad{"Focal Pad"};
    core::test::TestPad zoomPad{"Zoom Pad"};
};

} // namespace kiv::mrl::addon::test
