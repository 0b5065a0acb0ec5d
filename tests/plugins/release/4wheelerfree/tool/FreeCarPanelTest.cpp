/*
 * Drives the settings panel of a 4WheelerFree car and checks what the car, its scene nodes and the
 * undo list make of it. The spinners and the presets fill percentage settings inside cCarCam, and
 * updateDefaultValues() then turns these into the pedal, spring and mass values of the same
 * object. The switches work in two moves: a test sets the bool member of the car, then sends the
 * panel label, and the nodes change as one undo step. The fixture empties the undo list and the
 * call log before a test body runs, so the counts start from nothing.
 */
#include "CaseName.h"
#include "ToolInitChecks.h"
#include "ToolSceneTest.h"

#include "4wheelerfree/CCarCamFreeObject.h"

#include "runtime/Tool.h"

#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CCarCamFreeObject;

// A new car whose creation has left the undo list.
class FreeCarPanelTest : public ToolSceneTest {
protected:
    // The call log is emptied last, so whatever the creation and the flush put into it is gone
    // before the test body starts.
    FreeCarPanelTest() : car(create<Object>("4WheelerFree")) {
        adaptor().flushUndoBuffer();
        adaptor().calls.clear();
    }

    // Hides the two-argument function of the base class, so the base name has to be spelled out:
    // an unqualified call would find only this overload.
    void panelEvent(const std::string& label) { ToolSceneTest::panelEvent(car, label); }
    static ScriptedNode& scene(const Object::SceneNode& node) { return sceneNodeOf(node.pcNode); }
    // The wheel entries point into cWheelNodes. The list is built anew on each call and must not
    // be kept across a change of the wheel count.
    std::vector<Object::SceneNode*> helpers() {
        std::vector<Object::SceneNode*> nodes = {&car.cGravityDirectionNode, &car.cBaseMeshNode,
                                                 &car.cCarBodyNode};
        for (Object::CWheelNode& wheel : car.cWheelNodes) {
            nodes.push_back(&wheel);
        }
        return nodes;
    }
    std::vector<Object::SceneNode*> cameras() {
        return {&car.cDriverCamNode, &car.cTopViewCamNode, &car.cFollowCamNode};
    }

    // A reference to the object that create() hands out; the fixture itself neither owns nor
    // deletes it.
    Object& car;
};

// Starts with a space and a line break and ends with a space, so a tooltip can put its noun right
// behind: "equals maximum " + "weight.".
const std::string percentTail = " \n 100 % equals maximum ";

TEST_F(FreeCarPanelTest, ANoteAndTwoGroupsHoldTheSixSettingsWithTheIdsOfThePresets) {
    const PanelElement& root = *instanceOf(car).getConfigRoot();
    // Compares from the first ":0 " on, which leaves out what shapeOf() prints before it. If no
    // ":0 " is there, find() gives npos and substr() throws, so the test fails instead of passing
    // on an empty text.
    EXPECT_EQ(shapeOf(root).substr(shapeOf(root).find(":0 ")),
              ":0 General Settings:-1 [Acceleration (in Percent):1 Top Speed (in Percent):2 Maximum Steering "
              "Angle:3 Brake Force (in Percent):4] Vehicle settings:-1 [Suspension (in Percent):5 Weight (in "
              "Percent):6]");
    expectSpinners(
        root, {{"Acceleration (in Percent)", 0, 1e16, 0.001, 1, true,
                "A percentage value that determines how strong and fast the engine is." + percentTail +
                    "acceleration. A lower percentage value equals lower acceleration."},
               {"Top Speed (in Percent)", 0, 1e4, 0.001, 1, true,
                "A percentage value that determines how fast the vehicle is." + percentTail +
                    "speed. A lower percentage value equals lower top speed."},
               {"Maximum Steering Angle", 0, 90, 0.001, 1, true, "The Maximum angle of the steering wheel."},
               {"Brake Force (in Percent)", 0, 1e16, 0.001, 1, true,
                "A percentage value that determines how strong the brakes are." + percentTail +
                    "brake force. A lower percentage value equals lower brake force."},
               {"Suspension (in Percent)", 0, 100, 0.01, 1, true,
                "A percentage value that determines how much force and damping the springs have." +
                    percentTail + "stiffness and damping. 0 % equals very low stiffness and damping."},
               {"Weight (in Percent)", 0, 100, 0.001, 1, true,
                "A percentage value of how much the vehicle weighs." + percentTail + "weight."}});
}

// A preset's item reaches the spinner with its own id and label.
TEST_F(FreeCarPanelTest, TheBusPresetSetsTheSixSettings) {
    CCarCamFreeSettings& settings = car.cCarCam;
    // 77 is none of the values expected below, so a setting that the preset leaves out cannot pass
    // by already holding the right number.
    for (double* setting :
         {&settings.dAccelerationPercentage, &settings.dTopSpeedPercentage, &settings.dMaxSteeringAngle,
          &settings.dBrakeForcePercentage, &settings.dSuspensionValue, &settings.dMassPercentage}) {
        *setting = 77;
    }
    core::Instance& instance = instanceOf(car);
    // The expected result is false even though all six values arrive, so false does not mean here
    // that the preset was turned down.
    EXPECT_FALSE(
        instance.setCurrentConfigProfile(instance.getTool()->configProfileManager.getElement("Bus")));
    // Compared as one list, so that a failure prints the six settings side by side.
    EXPECT_EQ((std::vector<double>{settings.dAccelerationPercentage, settings.dTopSpeedPercentage,
                                   settings.dMaxSteeringAngle, settings.dBrakeForcePercentage,
                                   settings.dSuspensionValue, settings.dMassPercentage}),
              (std::vector<double>{10, 10, 40, 10, 10, 10}));
}

// One change of the settings and the complete set of model values expected after it. The columns a
// case does not aim at repeat the defaults, which shows that a setting does not spill over into
// other values.
struct DefaultsCase {
    std::string name;
    std::function<void(CCarCamFreeSettings&)> set;
    // In radians, while the setting is in degrees: 90 gives pi / 2, and the default 0.698 is 40
    // degrees.
    double steering;
    // Grows with the top speed by 0.3 for each percent: 250 gives 75, and the default 3.0 is what
    // 10 percent gives.
    double gas;
    double gasResponse;
    double brake;
    double stiffness;
    double damping;
    double mass;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. Without it a failure would show the raw bytes of the case.
void PrintTo(const DefaultsCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class DefaultValues : public FreeCarPanelTest, public testing::WithParamInterface<DefaultsCase> {};

// A spinner's value reaches the model only with the next update of the defaults.
TEST_P(DefaultValues, FollowTheSettings) {
    const DefaultsCase& c = GetParam();
    // The settings are a base part of cCarCam, so the percentages written here and the model
    // values read below live in one object.
    c.set(car.cCarCam);
    // After the event alone the pedal must still have its old maximum. TopSpeedAt250 is the case
    // that proves it, going from 3.0 to 75 only after updateDefaultValues(); in the other cases
    // 3.0 is the final value too.
    car.onEvent("Top Speed (in Percent)");
    EXPECT_EQ(car.cCarCam.pcInput[CCarCamFree::GAS_PEDAL].dMaximum, 3.0);
    car.updateDefaultValues();
    const CCarCamFree& model = car.cCarCam;
    EXPECT_DOUBLE_EQ(model.pcInput[CCarCamFree::STEERING_WHEEL].dMaximum, c.steering);
    EXPECT_DOUBLE_EQ(model.pcInput[CCarCamFree::GAS_PEDAL].dMaximum, c.gas);
    EXPECT_DOUBLE_EQ(model.pcInput[CCarCamFree::GAS_PEDAL].dResponseFactor, c.gasResponse);
    EXPECT_DOUBLE_EQ(model.pcInput[CCarCamFree::BRAKE].dMaximum, c.brake);
    // One suspension setting feeds both axles, so front and back are held to the same number.
    EXPECT_DOUBLE_EQ(model.fStiffnessFront, c.stiffness);
    EXPECT_DOUBLE_EQ(model.fStiffnessBack, c.stiffness);
    EXPECT_DOUBLE_EQ(model.fDampingFront, c.damping);
    EXPECT_DOUBLE_EQ(model.fDampingBack, c.damping);
    EXPECT_DOUBLE_EQ(model.fMass, c.mass);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DefaultValues,
    testing::Values(DefaultsCase{"Defaults", [](CCarCamFreeSettings&) {}, 0.6981317007977318, 3.0, 0.01, 0.04,
                                 2000, 200, 2},
                    DefaultsCase{"TopSpeedAt250", [](CCarCamFreeSettings& s) { s.dTopSpeedPercentage = 250; },
                                 0.6981317007977318, 75, 0.01, 0.04, 2000, 200, 2},
                    DefaultsCase{"SuspensionAt100", [](CCarCamFreeSettings& s) { s.dSuspensionValue = 100; },
                                 0.6981317007977318, 3.0, 0.01, 0.04, 20000, 2000, 2},
                    DefaultsCase{"SteeringAt90", [](CCarCamFreeSettings& s) { s.dMaxSteeringAngle = 90; },
                                 util::pi / 2, 3.0, 0.01, 0.04, 2000, 200, 2},
                    DefaultsCase{"AccelerationBrakeAndWeightAt100",
                                 [](CCarCamFreeSettings& s) {
                                     // Three settings can share a case because each shows in a
                                     // column of its own: gas response 0.01 to 0.1, brake 0.04 to
                                     // 0.4, mass 2 to 20. The gas maximum stays at 3.0, as
                                     // acceleration does not touch it.
                                     s.dAccelerationPercentage = 100;
                                     s.dBrakeForcePercentage = 100;
                                     s.dMassPercentage = 100;
                                 },
                                 0.6981317007977318, 3.0, 0.1, 0.4, 2000, 200, 20}),
    CaseName());

// "Wireframe Mode" on: the arrow, base, body and wheels draw as wireframes, the cameras are left
// alone; undo takes it back without touching the switch, redo applies it again.
TEST_F(FreeCarPanelTest, TheWireframeSwitchIsOneUndoStepOfTheHelpers) {
    // The member has to be set before the event, because the event carries only the label and not
    // the new state.
    car.bWireframeMode = true;
    panelEvent("Wireframe Mode");
    ASSERT_EQ(adaptor().undoList.size(), 1u);
    // A single record has to cover the whole group, the arrow, base, body and wheels together.
    EXPECT_EQ(adaptor().undoList[0].records.size(), 1u);
    EXPECT_EQ(updatedFrames(), 1);
    for (Object::SceneNode* helper : helpers()) {
        EXPECT_TRUE(scene(*helper).wireframe) << helper->sName;
    }
    adaptor().undo();
    for (Object::SceneNode* helper : helpers()) {
        EXPECT_FALSE(scene(*helper).wireframe) << helper->sName;
    }
    EXPECT_TRUE(car.bWireframeMode);
    adaptor().redo();
    for (Object::SceneNode* helper : helpers()) {
        EXPECT_TRUE(scene(*helper).wireframe) << helper->sName;
    }
    // The count runs on from the start of the test: one frame each for the event, the undo and the
    // redo.
    EXPECT_EQ(updatedFrames(), 3);

    // Switched off again: each undo and redo shows the state around its own change, though the
    // switch is back where it started.
    const auto expectWireframe = [this](bool on) {
        for (Object::SceneNode* helper : helpers()) {
            EXPECT_EQ(scene(*helper).wireframe, on) << helper->sName;
        }
    };
    car.bWireframeMode = false;
    panelEvent("Wireframe Mode");
    expectWireframe(false);
    // The switch stays false through all four replays while the expected states go true, false,
    // true, false. A replay that read the switch, instead of the state kept with its step, would
    // fail at the first undo.
    adaptor().undo();
    expectWireframe(true);
    adaptor().undo();
    expectWireframe(false);
    adaptor().redo();
    expectWireframe(true);
    adaptor().redo();
    expectWireframe(false);
}

TEST_F(FreeCarPanelTest, HideHelpersOffShowsEveryHelperAndLeavesTheCameras) {
    car.bHideHelpers = false;
    panelEvent("Hide Helpers");
    EXPECT_EQ(undoRecords(), 1u);
    for (Object::SceneNode* helper : helpers()) {
        EXPECT_TRUE(scene(*helper).isVisible()) << helper->sName;
    }
    for (Object::SceneNode* camera : cameras()) {
        EXPECT_FALSE(scene(*camera).isVisible()) << camera->sName;
    }
    adaptor().undo();
    // Undo is expected to leave the whole group hidden, including the car body, which is visible
    // on a new car.
    for (Object::SceneNode* helper : helpers()) {
        EXPECT_FALSE(scene(*helper).isVisible()) << helper->sName;
    }
}

struct CameraSwitchCase {
    std::string name;
    std::string label;
    // A pointer to member lets the table name a switch before any car exists; the test joins it to
    // its own car with car.*c.flag.
    bool Object::*flag;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    Object::SceneNode& (*camera)(Object&);
};

void PrintTo(const CameraSwitchCase& c, std::ostream* out) {
    *out << c.name;
}

class CameraSwitches : public FreeCarPanelTest, public testing::WithParamInterface<CameraSwitchCase> {};

// Each camera follows its own switch only; undo hides it again, redo shows it.
TEST_P(CameraSwitches, ShowTheirOwnCameraAsOneUndoStep) {
    const CameraSwitchCase& c = GetParam();
    // The flag means hidden, so false asks for the camera to be shown.
    car.*c.flag = false;
    panelEvent(c.label);
    EXPECT_EQ(undoRecords(), 1u);
    for (Object::SceneNode* camera : cameras()) {
        // Compares addresses: exactly the camera of this case may be visible, and the other two
        // have to stay hidden.
        EXPECT_EQ(scene(*camera).isVisible(), camera == &c.camera(car)) << camera->sName;
    }
    adaptor().undo();
    EXPECT_FALSE(scene(c.camera(car)).isVisible());
    adaptor().redo();
    EXPECT_TRUE(scene(c.camera(car)).isVisible());
    EXPECT_FALSE(car.*c.flag);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraSwitches,
    testing::Values(CameraSwitchCase{"Driver", "Hide Driver Camera", &Object::bDriverCamHidden,
                                     [](Object& car) -> Object::SceneNode& { return car.cDriverCamNode; }},
                    CameraSwitchCase{"TopView", "Hide TopView Camera", &Object::bTopViewCamHidden,
                                     [](Object& car) -> Object::SceneNode& { return car.cTopViewCamNode; }},
                    CameraSwitchCase{"Follow", "Hide Follow Camera", &Object::bFollowCamHidden,
                                     [](Object& car) -> Object::SceneNode& { return car.cFollowCamNode; }}),
    CaseName());

// Replays, settings and labels the tool does not know push nothing and change nothing.
TEST_F(FreeCarPanelTest, OtherTextsChangeNothing) {
    // Labels must match in full and by case: "Hide" is only the start of known labels, and
    // "Wireframe mode" differs from the real one in a single letter.
    for (const char* text :
         {"REALUNDO", "REALREDO", "REALUNDOWheels", "Acceleration (in Percent)", "Hide", "Wireframe mode"}) {
        panelEvent(text);
        EXPECT_EQ(undoRecords(), 0u) << text;
    }
    EXPECT_EQ(updatedFrames(), 0);
    // The base is hidden and the body visible on a new car, so one check of each kind notices a
    // stray show as well as a stray hide.
    EXPECT_FALSE(scene(car.cBaseMeshNode).isVisible());
    EXPECT_TRUE(scene(car.cCarBodyNode).isVisible());
}

TEST_F(FreeCarPanelTest, ReInitializeAsksTheNextStartToStartAfreshWithoutAnUndoStep) {
    // Both members start away from the values expected below, so the checks can only pass if the
    // event wrote them.
    car.bReInitialize = false;
    car.dInitialVelocity = 12;
    panelEvent("Re-Initialize Car Attributes");
    EXPECT_EQ(undoRecords(), 0u);
    EXPECT_TRUE(car.bReInitialize);
    EXPECT_EQ(car.dInitialVelocity, 0);
    EXPECT_EQ(updatedFrames(), 0);
}

} // namespace
} // namespace kiv::mrl::addon::test
