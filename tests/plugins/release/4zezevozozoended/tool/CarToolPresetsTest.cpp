/*
 * Loads shipped profiles into a live car and checks what they leave in its fields and properties.
 * Configuration presets are fetched by name from the tool's configProfileManager and applied one
 * after another to the same car, so a value that one preset failed to set would carry over from
 * the one before. Input profiles come from inputProfileManager; the keyboard example is loaded,
 * written back and compared by the identity of its controls.
 */
#include "CarToolFixture.h"
#include "ControlIdentityText.h"

#include "runtime/Tool.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::xml::Element;

// Drives both configuration tests. The names are lookup keys and data at once, as the second test
// derives the expected flags from their text. "Factory Settings" is not listed: it sets the ray
// multiplier to 1, while the first test expects 10.
const std::vector<std::string> configurationPresets = {"Start Profile",
                                                       "Sports Car",
                                                       "Truck",
                                                       "Bus",
                                                       "Humvee",
                                                       "Microcar (city car)",
                                                       "Toony Car",
                                                       "F1",
                                                       "Moon Buggy",
                                                       "Boat",
                                                       "Boat (for animatable meshes)",
                                                       "Bad Suspension",
                                                       "5 unit Avoidance Sphere",
                                                       "Autonomous mode - loose",
                                                       "Autonomous mode - standard",
                                                       "Autonomous mode - tight",
                                                       "Autonomous mode - slippery"};

// Counts items across the groups without looking at their labels, so two items with the same label
// count twice.
int itemCount(const Element& profile) {
    int items = 0;
    for (int group = 0; group < profile.findCount("group"); ++group) {
        items += profile.find("group", group).findCount("item");
    }
    return items;
}

using core::test::identityOf;

// One expected binding: the property's name, the text that identityOf() gives for its stored
// control, and the exponent after loading.
struct KeyBinding {
    std::string input;
    std::string control;
    double exponent;
};

using CarToolPresetsTest = CarToolTest;

// Every shipped configuration profile covers every panel element and shows the gauges of a body
// 3.522 long for its own gas maximum, multiplier and acceleration.
TEST_F(CarToolPresetsTest, EveryConfigurationPresetLoadsWithConsistentGauges) {
    CCarCamObject& car = createCar();
    core::Instance& instance = instanceOf(car);
    const core::Tool::ConfigProfileManager& store = instance.getTool()->configProfileManager;
    // The factory settings are the yardstick. A preset with fewer items would leave some elements
    // at the values of the preset loaded before it.
    const int elements = itemCount(store.getElement("Factory Settings"));
    for (const std::string& name : configurationPresets) {
        const Element& preset = store.getElement(name);
        // Makes sure that the store returned the profile asked for before its contents are judged.
        ASSERT_EQ(preset.getAttribute("name"), name);
        EXPECT_EQ(itemCount(preset), elements) << name;
        EXPECT_FALSE(instance.setCurrentConfigProfile(preset)) << name;
        EXPECT_EQ(instance.getCurrentConfigProfileName(), name);
        EXPECT_EQ(car.iRayMultiplier, 10) << name;
        // The expected gauges are worked out from the values the preset has just set, so a preset
        // has to agree with itself. A multiplier of 3.6 and a gas maximum of 3 give 3.522 * 3.6 *
        // 3 = 38.0376. EXPECT_DOUBLE_EQ allows a few units in the last place, as products taken in
        // another order can round differently.
        const double multiplier = car.dVelocityConversionMult;
        const double acceleration = car.cCarCam.dGasPedalMaxRateOfChange;
        EXPECT_DOUBLE_EQ(car.dMaxVelocityGauge,
                         3.522 * multiplier * car.cCarCam.pcInput[CCarCam::GAS_PEDAL].dMaximum)
            << name;
        // Seconds to reach 100 on the gauge's scale: a multiplier of 3.6 and an acceleration of 2
        // give 100 / 3.6 / 2 / 3.522 = 3.9435. Both values are divisors, so a preset must not set
        // either to zero.
        EXPECT_DOUBLE_EQ(car.dAcceleration100Gauge, 100 / multiplier / acceleration / 3.522) << name;
        EXPECT_DOUBLE_EQ(car.dAcceleration60Gauge, 60 / multiplier / acceleration / 3.522) << name;
    }
}

TEST_F(CarToolPresetsTest, TheAutonomousPresetsSwitchTheModeOnAndOnlyTheAnimatableBoatCastsThroughTheHost) {
    CCarCamObject& car = createCar();
    core::Instance& instance = instanceOf(car);
    const core::Tool::ConfigProfileManager& store = instance.getTool()->configProfileManager;
    for (const std::string& name : configurationPresets) {
        instance.setCurrentConfigProfile(store.getElement(name));
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test: "Autonomous mode - loose" gives 0, "Truck" gives npos.
        EXPECT_EQ(car.cCarCam.bAutonomousMode, name.rfind("Autonomous mode", 0) == 0) << name;
        // The animatable boat switches the flag off, and the preset loaded after it has to switch
        // it on again.
        EXPECT_EQ(car.bUseStaticMesh, name != "Boat (for animatable meshes)") << name;
    }
}

TEST_F(CarToolPresetsTest, TheKeyboardExampleBindsArrowsAndKeysWithTheirResponse) {
    // Gas and steering join two keys into one control with a positive and a negative side; the
    // other seven inputs take a single key. An exponent of 1 has to come from the profile, since a
    // new car starts with 1.3 on its inputs.
    const std::vector<KeyBinding> table = {
        {"Gas Pedal (Forw/Backw)",
         "TrinaryEmulator/control/0 [Keyboard/Up/16777235 positive, Keyboard/Down/16777237 negative]", 1.3},
        {"Steering Wheel (Right/Left)",
         "TrinaryEmulator/control/0 [Keyboard/right/16777236 positive, Keyboard/Left/16777234 negative]",
         1.3},
        {"Booster", "Keyboard/PageUp/16777238", 1},
        {"ABS Brake", "Keyboard/Control/16777249", 1},
        {"Skidding", "Keyboard/PageDown/16777239", 1},
        {"Skid Brake", "Keyboard/End/16777233", 1},
        {"Gravel Shake Amplitude", "Keyboard/Shift/16777248", 1},
        {"Burnout", "Keyboard/Home/16777232", 1.3},
        {"External Force", "Keyboard/Space/32", 1.3},
    };
    CCarCamObject& car = createCar();
    core::Instance& instance = instanceOf(car);
    const Element& example = instance.getTool()->inputProfileManager.getElement("Example: keyboard");
    ASSERT_EQ(example.getAttribute("name"), "Example: keyboard");
    EXPECT_NE(instance.setCurrentInputProfile(example), core::Instance::NoInputProfile);

    // Written back, the profile names the same controls whether or not this build has the devices.
    const Element written = instance.getCurrentInputProfile("Written");
    for (const KeyBinding& binding : table) {
        const unidevice::Property* property = instance.getProperty(binding.input);
        ASSERT_NE(property, nullptr) << binding.input;
        EXPECT_EQ(property->exponent, binding.exponent) << binding.input;
        EXPECT_EQ(property->deadzone, 0.1) << binding.input;
        EXPECT_EQ(property->multiplier, 1) << binding.input;
        // Found by a linear search over the written properties. The pointer refers into written,
        // which outlives it; if a name occurred twice, the later property would be the one
        // checked.
        const Element* stored = nullptr;
        for (int index = 0; index < written.findCount("property"); ++index) {
            if (written.find("property", index).getAttribute("name") == binding.input) {
                stored = &written.find("property", index);
            }
        }
        ASSERT_NE(stored, nullptr) << binding.input;
        // An input with two keys also counts as one control, since its keys are part of the
        // emulator's identity text.
        ASSERT_EQ(stored->findCount("control"), 1) << binding.input;
        EXPECT_EQ(identityOf(stored->find("control", 0)), binding.control) << binding.input;
    }
}

TEST_F(CarToolPresetsTest, SevenExampleInputProfilesShipWithTheTool) {
    CCarCamObject& car = createCar();
    const core::Tool::InputProfileManager& store = instanceOf(car).getTool()->inputProfileManager;
    for (const char* name :
         {"Example: 3dxmouse", "Example: steering wheel", "Example: joystick", "Example: gamepad",
          "Example: keyboard", "Example: Vexlo Gamepad", "Example: Logitech Gamepad"}) {
        // The profiles are looked up but not loaded, so this checks that the store holds them
        // under these names with at least one property.
        const Element& example = store.getElement(name);
        EXPECT_EQ(example.getAttribute("name"), name);
        EXPECT_GT(example.findCount("property"), 0) << name;
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
