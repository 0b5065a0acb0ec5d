/*
 * Checks how a Property turns the value of its bound Control into a result, and how the two keep
 * track of each other. get() puts the control's value through dead zone, exponent, multiplier and
 * offset in that order. Binding enters the property as a target of the control; a property that is
 * rebound or destroyed takes itself off that list. The settings tests write the four numbers as
 * XML and read them back.
 */
#include "kiv/unidevice/Property.h"
#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/FFEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace kiv::unidevice {
namespace {

std::string oneLine(const util::xml::Element& element) {
    return element.serialize("", "", "");
}

// NaN equals nothing, not even itself, so the test recognises it with std::isnan and not with ==.
const double UNBOUND_VALUE = std::numeric_limits<double>::quiet_NaN();

struct ResponseCase {
    const char* what;
    double value; // UNBOUND_VALUE: no control is bound
    double deadzone;
    double exponent;
    double multiplier;
    double offset;
    double expected;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside ResponseCase;
// without it a failing case would be shown as raw bytes.
void PrintTo(const ResponseCase& c, std::ostream* out) {
    *out << c.what;
}

class PropertyResponseTest : public ::testing::TestWithParam<ResponseCase> {};

TEST_P(PropertyResponseTest, FollowsTheResponseCurve) {
    const ResponseCase& c = GetParam();
    Control control(nullptr, Control::TYPE_FINITE, 0.1);
    control.setValue(c.value);
    Property property("Steering", Control::TYPE_FINITE);
    property.deadzone = c.deadzone;
    property.exponent = c.exponent;
    property.multiplier = c.multiplier;
    property.offset = c.offset;
    if (!std::isnan(c.value))
        property.bindControl(&control);

    const double result = property.get();

    EXPECT_TRUE(std::isfinite(result)) << c.what;
    // The tolerance is there because decimal values such as 0.55 and 0.1 have no exact binary
    // form, so the rescaled value may be off in its last digits.
    EXPECT_NEAR(result, c.expected, 1e-12) << c.what;
}

// Beyond the dead zone the size of the value becomes (size - deadzone) / (1 - deadzone), is raised
// to the exponent, gets its sign back, and is multiplied and offset. For -0.8 with dead zone 0.2,
// exponent 2, multiplier 2 and offset 1 that is 0.6 / 0.8 = 0.75, squared 0.5625, then -1.125 + 1
// = -0.125. Inside the dead zone the size is 0: exponent 0 makes it 1, and a negative exponent
// must give the offset, not a division by 0. With a dead zone of 1 or more, full deflection still
// counts as 1.
INSTANTIATE_TEST_SUITE_P(
    Curves, PropertyResponseTest,
    ::testing::Values(ResponseCase{"unbound, defaults", UNBOUND_VALUE, 0.1, 1.0, 1.0, 0.0, 0.0},
                      ResponseCase{"unbound gives the offset", UNBOUND_VALUE, 0.1, 1.0, 2.0, 0.3, 0.3},
                      ResponseCase{"inside the dead zone gives the offset", 0.05, 0.1, 1.0, 4.0, 0.2, 0.2},
                      ResponseCase{"negative inside the dead zone", -0.1, 0.1, 1.0, 4.0, -0.2, -0.2},
                      ResponseCase{"full deflection, defaults", 1.0, 0.1, 1.0, 1.0, 0.0, 1.0},
                      ResponseCase{"negative full deflection, defaults", -1.0, 0.1, 1.0, 1.0, 0.0, -1.0},
                      ResponseCase{"rescaled from the edge of the dead zone", 0.55, 0.1, 1.0, 1.0, 0.0, 0.5},
                      ResponseCase{"negative rescaled", -0.55, 0.1, 1.0, 1.0, 0.0, -0.5},
                      ResponseCase{"exponent squares the rescaled value", 0.55, 0.1, 2.0, 1.0, 0.0, 0.25},
                      ResponseCase{"exponent keeps the sign", -0.55, 0.1, 2.0, 1.0, 0.0, -0.25},
                      ResponseCase{"multiplier, then offset", 0.55, 0.1, 1.0, 3.0, 0.25, 1.75},
                      ResponseCase{"all settings on a negative value", -0.8, 0.2, 2.0, 2.0, 1.0, -0.125},
                      ResponseCase{"exponent 0 inside the dead zone", 0.05, 0.1, 0.0, 2.0, 0.5, 2.5},
                      ResponseCase{"exponent 0 at rest counts as positive", 0.0, 0.1, 0.0, 2.0, 0.5, 2.5},
                      ResponseCase{"exponent 0 on a negative value", -0.05, 0.1, 0.0, 2.0, 0.5, -1.5},
                      ResponseCase{"negative exponent inside the dead zone", 0.05, 0.1, -1.0, 2.0, 0.5, 0.5},
                      ResponseCase{"negative exponent, unbound", UNBOUND_VALUE, 0.1, -2.0, 0.0, 0.25, 0.25},
                      ResponseCase{"negative exponent outside the dead zone", -0.55, 0.1, -1.0, 1.0, 0.0,
                                   -2.0},
                      ResponseCase{"no dead zone", 0.3, 0.0, 1.0, 1.0, 0.0, 0.3},
                      ResponseCase{"dead zone 1 below full deflection", 0.9, 1.0, 1.0, 1.0, 0.5, 0.5},
                      ResponseCase{"dead zone 1 at full deflection", 1.0, 1.0, 1.0, 1.0, 0.0, 1.0},
                      ResponseCase{"dead zone 1 at negative full deflection", -1.0, 1.0, 1.0, 1.0, 0.0, -1.0},
                      ResponseCase{"dead zone above 1", 0.9, 3.0, 1.0, 1.0, 0.25, 0.25},
                      ResponseCase{"dead zone above 1 at full deflection", 1.0, 3.0, 1.0, 2.0, 0.0, 2.0}));

struct BindCase {
    int acceptedTypes;
    int controlType;
    // 0 means the type is not accepted; otherwise this is the control's own type.
    int answer;
};

void PrintTo(const BindCase& c, std::ostream* out) {
    *out << "accepted " << c.acceptedTypes << ", control type " << c.controlType;
}

class PropertyBindTest : public ::testing::TestWithParam<BindCase> {};

TEST_P(PropertyBindTest, BindsAndAnswersWhetherTheTypeIsAccepted) {
    Control control(nullptr, GetParam().controlType, 0.5);
    Property property("Steering", GetParam().acceptedTypes);

    // An answer of 0 does not refuse the binding: the control is bound all the same, and the
    // caller just learns that its type does not fit.
    EXPECT_EQ(property.bindControl(&control), GetParam().answer);
    EXPECT_EQ(property.getControl(), &control);
}

INSTANTIATE_TEST_SUITE_P(Types, PropertyBindTest,
                         ::testing::Values(BindCase{Control::TYPE_TRINARY, Control::TYPE_BINARY, 0},
                                           BindCase{Control::TYPE_TRINARY | Control::TYPE_FINITE,
                                                    Control::TYPE_FINITE, Control::TYPE_FINITE},
                                           BindCase{Control::TYPE_BINARY, Control::TYPE_BINARY,
                                                    Control::TYPE_BINARY},
                                           BindCase{0xffff, Control::TYPE_INFINITE, Control::TYPE_INFINITE}));

// Unbinding has no type to answer, so the result is a non-zero value that a caller cannot mistake
// for a type not accepted.
TEST(PropertyBindTest, UnbindingAnswers0xffff) {
    Control control(nullptr, Control::TYPE_FINITE, 0.1);
    Property property("Steering", Control::TYPE_FINITE);
    property.bindControl(&control);

    EXPECT_EQ(property.bindControl(nullptr), 0xffff);
    EXPECT_EQ(property.getControl(), nullptr);
}

TEST(PropertyBindTest, RebindingLeavesTheFormerControl) {
    auto* former = new Control(nullptr, Control::TYPE_FINITE, 0.1);
    Control latter(nullptr, Control::TYPE_FINITE, 0.1);
    latter.setValue(1.0);
    Property property("Steering", Control::TYPE_FINITE);
    property.bindControl(former);
    property.bindControl(&latter);

    // Had the property stayed a target of the former control, this could clear a binding that now
    // belongs to the other one.
    former->destroyMe();

    EXPECT_EQ(property.getControl(), &latter);
    EXPECT_EQ(property.get(), 1.0);
}

TEST(PropertyBindTest, ADestroyedPropertyLeavesItsControl) {
    Control control(nullptr, Control::TYPE_FINITE, 0.1);
    Property kept("Throttle", Control::TYPE_FINITE);
    auto* property = new Property("Steering", Control::TYPE_FINITE);
    kept.bindControl(&control);
    property->bindControl(&control);
    ASSERT_EQ(control.getTargetCount(), 2u);

    property->destroyMe();

    // The control, destroyed at the end of the test, tells only the property still bound to it.
    EXPECT_EQ(control.getTargetCount(), 1u);
    EXPECT_EQ(kept.getControl(), &control);
}

TEST(PropertySettingsTest, WritesTheFourSettingsInOrder) {
    Property property("Steering", Control::TYPE_FINITE);
    EXPECT_EQ(oneLine(property.getSettings()),
              R"(<property name="Steering"><multiplier>1</multiplier><exponent>1</exponent>)"
              R"(<deadzone>0.1</deadzone><offset>0</offset></property>)");

    property.multiplier = -2.5e-07;
    // Numbers are written with six significant digits, so 1234567 comes out as 1.23457e+06 and
    // loses its last digit.
    property.exponent = 1234567.0;
    property.deadzone = 0.333333333;
    property.offset = 0.5;
    EXPECT_EQ(oneLine(property.getSettings()),
              R"(<property name="Steering"><multiplier>-2.5e-07</multiplier><exponent>1.23457e+06</exponent>)"
              R"(<deadzone>0.333333</deadzone><offset>0.5</offset></property>)");
}

TEST(PropertySettingsTest, ReadsBackWhatItWrote) {
    Property written("Steering", Control::TYPE_FINITE);
    // These values fit in six significant digits and are exact in binary, so they can be compared
    // for equality after the trip through text.
    written.multiplier = 3.0;
    written.exponent = 2.0;
    written.deadzone = 0.25;
    written.offset = -0.5;
    Property read("Other", Control::TYPE_BINARY);

    read.setSettings(util::xml::Element(oneLine(written.getSettings())));

    EXPECT_EQ(read.multiplier, 3.0);
    EXPECT_EQ(read.exponent, 2.0);
    EXPECT_EQ(read.deadzone, 0.25);
    EXPECT_EQ(read.offset, -0.5);
    EXPECT_EQ(read.name, "Other");
}

TEST(PropertySettingsTest, ASettingThatIsMissingStaysUnchanged) {
    Property property("Steering", Control::TYPE_FINITE);
    Control control(nullptr, Control::TYPE_FINITE, 0.1);
    property.bindControl(&control);

    // Neither the element's name nor its name attribute matters, and a space before the number is
    // skipped.
    property.setSettings(util::xml::Element("<anything name='Other'><deadzone> 0.3</deadzone></anything>"));

    EXPECT_EQ(property.deadzone, 0.3);
    EXPECT_EQ(property.multiplier, 1.0);
    EXPECT_EQ(property.exponent, 1.0);
    EXPECT_EQ(property.offset, 0.0);
    EXPECT_EQ(property.name, "Steering");
    EXPECT_EQ(property.getControl(), &control);
}

TEST(PropertySettingsTest, ASettingThatIsNoNumberReadsAs0) {
    Property property("Steering", Control::TYPE_FINITE);
    // An empty element counts as present: exponent drops from its default 1 to 0. Reading stops at
    // the first character that does not belong to the number, so 0.2x gives 0.2.
    property.setSettings(util::xml::Element("<property><multiplier>many</multiplier><exponent/"
                                            "><deadzone>0.2x</deadzone><offset>-1e-3</offset></property>"));

    EXPECT_EQ(property.multiplier, 0.0);
    EXPECT_EQ(property.exponent, 0.0);
    EXPECT_EQ(property.deadzone, 0.2);
    EXPECT_EQ(property.offset, -0.001);
}

// A control of a device with force feedback.
class RumbleControl : public Control {
public:
    RumbleControl() : Control(nullptr, Control::TYPE_FINITE, 0.1) {}
    bool supportsFF() override { return true; }
    // Ignores the type asked for; the new effect goes to the property that acquires it, which then
    // holds it.
    FFEffect* createEffect(int) override { return new FFEffect(this); }
};

TEST(PropertyEffectTest, HoldsEffectsOfItsControlUntilReleased) {
    Control plain(nullptr, Control::TYPE_FINITE, 0.1);
    auto* rumble = new RumbleControl;
    Property property("Steering", Control::TYPE_FINITE);
    EXPECT_EQ(property.acquireEffect(1), nullptr);
    property.bindControl(&plain);
    EXPECT_EQ(property.acquireEffect(1), nullptr);

    property.bindControl(rumble);
    FFEffect* released = property.acquireEffect(1);
    FFEffect* kept = property.acquireEffect(2);
    ASSERT_NE(released, nullptr);
    ASSERT_NE(kept, nullptr);
    property.releaseEffect(released);
    property.releaseEffect(nullptr);
    // Destroying the control must clear the link in the kept effect but not delete the effect,
    // since the property still holds it. The released effect is not looked at again, for it no
    // longer belongs to the property.
    rumble->destroyMe();

    EXPECT_EQ(kept->control, nullptr);
    // The kept effect goes with the property.
}

} // namespace
} // namespace kiv::unidevice
