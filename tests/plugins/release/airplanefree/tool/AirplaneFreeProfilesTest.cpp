/*
 * Checks the input profiles that come with the free airplane tool. One test compares the names of
 * the example profiles with a fixed list; the other applies the keyboard profile to an instance
 * and looks at the resulting bindings.
 */
#include "AppliedInputProfile.h"
#include "ControlIdentityText.h"
#include "ToolSceneTest.h"

#include "airplanefree/CAeroFreeCamObject.h"

#include "runtime/Tool.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

// What an input reads its control with once an input profile is applied.
struct Reading {
    double offset;
    // The control's identity as the applied profile is written back; empty when unbound.
    std::string control;
};

// Gathers each input's reading from two places: the control from the profile as written back, the
// offset from the live property of the same name. The map is keyed by input name.
std::map<std::string, Reading> readingsAfter(core::Instance& instance, const std::string& profile) {
    const util::xml::Element written = appliedInputProfile(instance, profile);
    std::map<std::string, Reading> readings;
    for (int index = 0; index < written.findCount("property"); ++index) {
        const util::xml::Element& stored = written.find("property", index);
        const std::string name = stored.getAttribute("name");
        const unidevice::Property* property = instance.getProperty(name);
        // A fatal assertion cannot be used in a function that returns a value, so an unknown name
        // is recorded as a failure and then skipped by the check below.
        EXPECT_NE(property, nullptr) << name;
        if (property) {
            readings[name] = {property->offset,
                              stored.findCount("control") ? core::test::identityOf(stored.find("control")) : ""};
        }
    }
    return readings;
}

class AirplaneFreeProfilesTest : public ToolSceneTest {};

TEST_F(AirplaneFreeProfilesTest, SixExampleInputProfilesShipWithTheTool) {
    std::vector<std::string> names;
    for (const auto& [name, profile] :
         instanceOf(create<CAeroFreeCamObject>("AirplaneFree")).getTool()->inputProfileManager.getEntries()) {
        // Only names starting with the prefix count, so a profile without it does not affect the
        // list. The order of getEntries() does matter.
        if (name.rfind("Example: ", 0) == 0) {
            names.push_back(name);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Example: Vexlo gamepad", "Example: gamepad", "Example: joystick",
                                               "Example: 3dxmouse", "Example: keyboard",
                                               "Example: Logitech Gamepad"}));
}

TEST_F(AirplaneFreeProfilesTest, TheKeyboardProfileFliesTheThrottleWithWAndS) {
    core::Instance& instance = instanceOf(create<CAeroFreeCamObject>("AirplaneFree"));

    const std::map<std::string, Reading> keyboard = readingsAfter(instance, "Example: keyboard");

    ASSERT_EQ(keyboard.count("Throttle"), 1u);
    // One emulated control joins two keys, W for the positive and S for the negative direction.
    EXPECT_EQ(keyboard.at("Throttle").control,
              "TrinaryEmulator/control/0 [Keyboard/W/87 positive, Keyboard/S/83 negative]");
    EXPECT_EQ(keyboard.at("Throttle").offset, 1.0);
    EXPECT_EQ(keyboard.at("Air Brake").control, "Keyboard/Alt/16777251");
}

} // namespace
} // namespace kiv::mrl::addon::test
