#pragma once

#include "ToolSceneTest.h"

#include "actuator/CActuatorObject.h"
#include "state/TestPad.h"

#include "kiv/unidevice/Property.h"

#include <string>

namespace kiv::mrl::addon::test {

// The actuator tools through the real core, with a pad to bind to any of their channels.
class ActuatorToolTest : public ToolSceneTest {
protected:
    static CActuatorObject& createActuator(const std::string& type) { return create<CActuatorObject>(type); }
    static CActuatorObject* findActuator(const std::string& name) { return find<CActuatorObject>(name); }
    static ScriptedNode& cageOf(const CActuatorObject& tool) {
        return sceneNodeOf(tool.cRelativeCageNode.node);
    }
    static ScriptedNode& actuatorOf(const CActuatorObject& tool) {
        return sceneNodeOf(tool.cActuatorNode.node);
    }
    static ScriptedNode& cameraOf(const CActuatorObject& tool) { return sceneNodeOf(tool.cCameraNode.node); }

    // Binds the channel's input to the pad, which passes its value on unshaped, and keys the
    // actuator as a take's host does.
    void bindPad(CActuatorObject& tool, const std::string& channel) {
        unidevice::Property* input = instanceOf(tool).getProperty(channel);
        input->deadzone = 0;
        input->bindControl(&pad.axis);
        actuatorOf(tool).keyed = true;
    }

    // Frames of a take run by the core's recorder without its timer.
    static void start(CActuatorObject& tool, double t) { core().prepare({&instanceOf(tool)}, t); }
    static void frame(double t) { core().tick(t); }
    static void end(double t) { core().finish(t); }

    core::test::TestPad pad{"Actuator Pad"};
};

} // namespace kiv::mrl::addon::test
