/*
 * Checks the translation between a PropertyHandler and its profile element in both directions:
 * write turns the properties into an element, and apply sets them from one. Each case builds on a
 * fixture with three unbound properties, changes or applies settings, then compares the
 * properties, the number apply returns and the written text. Stored controls are looked up among
 * the registered devices, so the fixture registers its two devices before any profile is applied.
 * The profile's name travels apart from the properties, through a return value that stays
 * untouched when an element is refused or carries no name.
 */
#include "TestDevice.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/InputProfile.h"
#include "kiv/unidevice/PropertyHandler.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::unidevice {
namespace {

// The expected texts in the cases have no white space between elements, so they compare directly
// with this form.
std::string oneLine(const util::xml::Element& element) {
    return element.serialize("", "", "");
}

// Names no devindex, which is also how write gives a control of the first device of its name.
const char* const UP_KEY =
    R"(<control device="Keyboard" type="Up" index="16777235"><description>Up 16777235</description></control>)";
// The devindex asks for a second device of this name. The fixture registers just one, so the
// lookup fails.
const char* const SECOND_PAD_AXIS =
    R"(<control device="Generic Joystick / Controller" devindex="1" type="Axis" index="0">)"
    R"(<description>Axis 0</description></control>)";

// A keyboard and one joystick in the process-wide registry, and a tool with three inputs.
class InputProfileTest : public ::testing::Test {
protected:
    // The order in which the properties are registered is the order in which write lists them:
    // Steering, Throttle, Brake.
    void SetUp() override {
        up = &keyboard.addControl("Up", 16777235, Control::TYPE_BINARY);
        axis = &pad.addControl("Axis", 0);
        keyboard.registerMeAtHandler(-1, nullptr);
        pad.registerMeAtHandler(-1, nullptr);
        steering = properties.registerProperty("Steering", Control::TYPE_FINITE);
        throttle = properties.registerProperty("Throttle", Control::TYPE_BINARY);
        brake = properties.registerProperty("Brake", Control::TYPE_BINARY);
    }

    // Returns the number of controls the profile names that were not found, or REFUSED when the
    // element is no input profile.
    int apply(const util::xml::Element& element) {
        return InputProfile::apply(properties, element, util::ReturnValue<std::string>(profileName));
    }

    test::TestDevice keyboard{"Keyboard", 0};
    test::TestDevice pad{"Generic Joystick / Controller", 0};
    Control* up = nullptr;
    Control* axis = nullptr;
    PropertyHandler properties;
    Property* steering = nullptr;
    Property* throttle = nullptr;
    Property* brake = nullptr;
    // No profile in the cases has this name, so a case can tell an untouched name from one that
    // apply has set.
    std::string profileName = "Before";
};

// A property without a control is still written with its four settings, as Brake shows. The
// multiplier 2.0 appears as 2.
TEST_F(InputProfileTest, WritesEachPropertyWithItsSettingsAndBoundControl) {
    steering->bindControl(axis);
    steering->multiplier = 2.0;
    throttle->bindControl(up);

    EXPECT_EQ(
        oneLine(InputProfile::write(properties, "Racing")),
        R"(<profile name="Racing">)"
        R"(<property name="Steering"><multiplier>2</multiplier><exponent>1</exponent><deadzone>0.1</deadzone>)"
        R"(<offset>0</offset><control device="Generic Joystick / Controller" type="Axis" index="0">)"
        R"(<description>Axis 0</description></control></property>)"
        R"(<property name="Throttle"><multiplier>1</multiplier><exponent>1</exponent><deadzone>0.1</deadzone>)"
        R"(<offset>0</offset>)" +
            std::string(UP_KEY) +
            R"(</property>)"
            R"(<property name="Brake"><multiplier>1</multiplier><exponent>1</exponent><deadzone>0.1</deadzone>)"
            R"(<offset>0</offset></property>)"
            R"(</profile>)");
}

TEST_F(InputProfileTest, AControlOfAnAbsentDeviceIsMissingAndWrittenBackUnchanged) {
    const util::xml::Element stored(
        R"(<profile name="Two pads">)"
        R"(<property name="Steering"><multiplier>1.5</multiplier><exponent>2</exponent><deadzone>0.05</deadzone>)"
        R"(<offset>0</offset>)" +
        std::string(SECOND_PAD_AXIS) +
        R"(</property>)"
        R"(<property name="Throttle"><multiplier>1</multiplier><exponent>1</exponent><deadzone>0.1</deadzone>)"
        R"(<offset>0</offset>)" +
        std::string(UP_KEY) +
        R"(</property>)"
        R"(<property name="Brake"><multiplier>1</multiplier><exponent>1</exponent><deadzone>0.1</deadzone>)"
        R"(<offset>0</offset></property>)"
        R"(</profile>)");

    // The missing control is Steering's. Its settings are applied all the same, and Throttle's key
    // is found and bound.
    EXPECT_EQ(apply(stored), 1);

    EXPECT_EQ(steering->getControl(), nullptr);
    EXPECT_EQ(steering->exponent, 2.0);
    EXPECT_EQ(throttle->getControl(), up);
    EXPECT_EQ(profileName, "Two pads");
    const util::xml::Element written = InputProfile::write(properties, profileName);
    EXPECT_TRUE(written.equals(stored)) << oneLine(written);
}

// The first profile leaves Steering waiting for the absent pad. The second names Steering without
// a control, which has to drop the waiting one, or write would still put the pad's axis into the
// result.
TEST_F(InputProfileTest, AControlLeftPendingByAnEarlierProfileIsNotWrittenWithALaterOne) {
    const std::string withoutControl = R"(<property name="Steering"><multiplier>1</multiplier>)"
                                       R"(<exponent>1</exponent><deadzone>0.1</deadzone><offset>0</offset>)";
    const util::xml::Element absentPad("<profile name=\"Pad\">" + withoutControl + SECOND_PAD_AXIS +
                                       "</property></profile>");
    const util::xml::Element unbound("<profile name=\"None\">" + withoutControl + "</property></profile>");
    ASSERT_EQ(apply(absentPad), 1);

    EXPECT_EQ(apply(unbound), 0);

    // Steering is registered first, so it is property 0.
    EXPECT_EQ(oneLine(InputProfile::write(properties, profileName).find("property", 0)),
              withoutControl + "</property>");
}

TEST_F(InputProfileTest, AnInputProfileElementHoldingAProfileAppliesThatProfile) {
    const std::string profile =
        R"(<profile name="Keys"><property name="Brake">)" + std::string(UP_KEY) + R"(</property></profile>)";

    EXPECT_EQ(apply(util::xml::Element("<inputprofile>" + profile + "</inputprofile>")), 0);
    EXPECT_EQ(brake->getControl(), up);
    EXPECT_EQ(profileName, "Keys");

    // Without this the last check would already hold from the first application.
    brake->bindControl(nullptr);
    EXPECT_EQ(apply(util::xml::Element(profile)), 0);
    EXPECT_EQ(brake->getControl(), up);
}

// A profile that is accepted unbinds the properties it does not name but leaves their settings
// alone: Steering loses its axis and keeps its offset of 0.5. Within a named property, a setting
// that is left out keeps its value, as Throttle's deadzone of 0.3 does. An unknown property is
// passed over.
TEST_F(InputProfileTest, AppliesOnlyWhatTheProfileNames) {
    steering->bindControl(axis);
    steering->offset = 0.5;
    throttle->deadzone = 0.3;

    const int missing = apply(util::xml::Element(
        R"(<profile><property name="Unknown">)" + std::string(UP_KEY) +
        R"(</property><property name="Throttle"><offset>0.25</offset></property></profile>)"));

    EXPECT_EQ(missing, 0);
    EXPECT_EQ(steering->getControl(), nullptr);
    EXPECT_EQ(steering->offset, 0.5);
    EXPECT_EQ(throttle->getControl(), nullptr);
    EXPECT_EQ(throttle->offset, 0.25);
    EXPECT_EQ(throttle->deadzone, 0.3);
    EXPECT_EQ(brake->getControl(), nullptr);
    EXPECT_EQ(profileName, "Before");
}

class RefusedProfileTest : public InputProfileTest, public ::testing::WithParamInterface<const char*> {};

// Steering's binding is the telling check: an accepted profile that does not name Steering would
// have removed it.
TEST_P(RefusedProfileTest, AnElementThatIsNoInputProfileChangesNothing) {
    steering->bindControl(axis);

    EXPECT_EQ(apply(util::xml::Element(GetParam())), InputProfile::REFUSED);

    EXPECT_EQ(steering->getControl(), axis);
    EXPECT_EQ(throttle->getControl(), nullptr);
    EXPECT_EQ(profileName, "Before");
}

// A valid profile inside a foreign root element is not searched for, and the element name is
// matched with its case.
INSTANTIATE_TEST_SUITE_P(
    Elements, RefusedProfileTest,
    ::testing::Values("",
                      R"(<unidevice><profile name="Keys"><property name="Throttle"/></profile></unidevice>)",
                      R"(<Profile name="Keys"><property name="Throttle"/></Profile>)"));

} // namespace
} // namespace kiv::unidevice
