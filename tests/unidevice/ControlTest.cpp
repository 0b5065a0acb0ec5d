#include "TestDevice.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/ControlTarget.h"
#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace kiv::unidevice {
namespace {

std::string oneLine(const util::xml::Element& element) {
    return element.serialize("", "", "");
}

struct IdentityCase {
    const char* deviceName; // null: the control has no device
    int deviceIndex;
    const char* controlName;
    int controlIndex;
    const char* description;
    const char* expected;
};

void PrintTo(const IdentityCase& c, std::ostream* out) {
    *out << c.expected;
}

class ControlIdentityTest : public ::testing::TestWithParam<IdentityCase> {};

TEST_P(ControlIdentityTest, WritesDeviceThenControlAttributesAndTheDescription) {
    const IdentityCase& c = GetParam();
    test::TestDevice device(c.deviceName ? c.deviceName : "", c.deviceIndex);
    Control control(c.deviceName ? &device : nullptr, Control::TYPE_BINARY, 0.5);
    control.name = c.controlName;
    control.index = c.controlIndex;
    control.description = c.description;

    EXPECT_EQ(oneLine(control.getIdentifier()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Identities, ControlIdentityTest,
    ::testing::Values(
        IdentityCase{
            "Keyboard", 0, "Up", 16777235, "Up",
            R"(<control device="Keyboard" type="Up" index="16777235"><description>Up</description></control>)"},
        IdentityCase{"Generic Joystick / Controller", 1, "Axis", 3, "Axis 3",
                     R"(<control device="Generic Joystick / Controller" devindex="1" type="Axis" index="3">)"
                     R"(<description>Axis 3</description></control>)"},
        IdentityCase{
            nullptr, 0, "Temporary control", 4, "Temporary control",
            R"(<control type="Temporary control" index="4"><description>Temporary control</description></control>)"},
        IdentityCase{"Pad", 0, "Button", 0, "",
                     R"(<control device="Pad" type="Button" index="0"><description/></control>)"}));

TEST(DeviceIdentityTest, LeavesOutTheDeviceIndexWhenItIsZero) {
    test::TestDevice first("Pad", 0);
    test::TestDevice second("Pad", 1);

    EXPECT_EQ(oneLine(first.getIdentifier()), R"(<control device="Pad"/>)");
    EXPECT_FALSE(first.getIdentifier().isAttribute("devindex"));
    EXPECT_EQ(oneLine(second.getIdentifier()), R"(<control device="Pad" devindex="1"/>)");
}

struct MatchCase {
    const char* identity;
    bool matches;
};

void PrintTo(const MatchCase& c, std::ostream* out) {
    *out << c.identity;
}

class ControlMatchTest : public ::testing::TestWithParam<MatchCase> {};

// The control under test is "Axis" 2 of the device "Pad" with per-name index 1.
TEST_P(ControlMatchTest, MatchesByDeviceNameDeviceIndexTypeAndIndex) {
    test::TestDevice device("Pad", 1);
    Control& control = device.addControl("Axis", 2);

    EXPECT_EQ(control.isThisMe(util::xml::Element(GetParam().identity)), GetParam().matches)
        << GetParam().identity;
}

INSTANTIATE_TEST_SUITE_P(
    Identities, ControlMatchTest,
    ::testing::Values(
        MatchCase{R"(<control device="Pad" devindex="1" type="Axis" index="2"/>)", true},
        MatchCase{R"(<control type="Axis" index="2"/>)", true},
        MatchCase{R"(<control device="Pad" type="Axis" index="2"/>)", true},
        MatchCase{R"(<control device="Pad" devindex="" type="Axis" index="2"/>)", true},
        MatchCase{R"(<control device="Pad" devindex=" +1" type="Axis" index="2"/>)", true},
        MatchCase{R"(<control device="Pad" devindex="1st" type="Axis" index="2"/>)", true},
        MatchCase{R"(<control device="Pad" devindex="0" type="Axis" index="2"/>)", false},
        MatchCase{R"(<control device="Pad" devindex="one" type="Axis" index="2"/>)", false},
        MatchCase{R"(<control device="Stick" type="Axis" index="2"/>)", false},
        MatchCase{R"(<control device="Pad" type="axis" index="2"/>)", false},
        MatchCase{R"(<control device="Pad" index="2"/>)", false},
        MatchCase{R"(<control device="Pad" type="Axis"/>)", true},
        MatchCase{R"(<control device="Pad" type="Axis" index=""/>)", true},
        MatchCase{R"(<control device="Pad" type="Axis" index="3"/>)", false},
        MatchCase{R"(<control device="Pad" type="Axis" index="x2"/>)", false},
        MatchCase{R"(<control device="Pad" type="Axis" index="2"><description>Other</description></control>)",
                  true}));

TEST(ControlMatchTest, WithoutDeviceComparesOnlyTypeAndIndex) {
    Control control(nullptr, Control::TYPE_FINITE, 0.0);
    control.name = "Temporary control";

    EXPECT_TRUE(control.isThisMe(
        util::xml::Element(R"(<control device="Any" devindex="7" type="Temporary control"/>)")));
    EXPECT_FALSE(control.isThisMe(util::xml::Element(R"(<control type="Other"/>)")));
}

TEST(ControlValueTest, AWriteMovesTheCurrentValueToThePrevious) {
    Control control(nullptr, Control::TYPE_FINITE, 0.1);
    control.setValue(0.5);
    control.setValue(-0.25);

    EXPECT_EQ(control.previous, 0.5);
    EXPECT_EQ(control.current, -0.25);
    EXPECT_EQ(control.get(), -0.25);
}

struct ChangeCase {
    double previous;
    double current;
    double threshold;
    bool changed;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.previous << " to " << c.current << ", threshold " << c.threshold;
}

class ControlChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ControlChangeTest, HasChangedOnlyBeyondTheThreshold) {
    Control control(nullptr, Control::TYPE_FINITE, GetParam().threshold);
    control.previous = GetParam().previous;
    control.current = GetParam().current;

    EXPECT_EQ(control.hasChanged(), GetParam().changed);
}

INSTANTIATE_TEST_SUITE_P(Steps, ControlChangeTest,
                         ::testing::Values(ChangeCase{0.0, 0.5, 0.5, false}, ChangeCase{0.0, 1.0, 0.5, true},
                                           ChangeCase{1.0, 0.0, 0.5, true},
                                           ChangeCase{-0.25, 0.25, 0.5, false},
                                           ChangeCase{0.0, 0.0, 0.0, false},
                                           ChangeCase{0.0, 0.01, 0.0, true}));

class LoggingTarget : public ControlTarget {
public:
    LoggingTarget(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void controlDestroyed(Control*) override { log.push_back(name); }

private:
    std::string name;
    std::vector<std::string>& log;
};

TEST(ControlTargetTest, DestroyingAControlTellsItsTargetsInTheOrderTheyWereAdded) {
    std::vector<std::string> log;
    LoggingTarget first("first", log);
    LoggingTarget second("second", log);
    LoggingTarget removed("removed", log);
    auto* control = new Control(nullptr, Control::TYPE_BINARY, 0.5);
    control->addTarget(&second);
    control->addTarget(&removed);
    control->addTarget(&first);
    control->removeTarget(&removed);

    control->destroyMe();

    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
}

TEST(ControlTargetTest, DestroyingABoundControlUnbindsEveryPropertyBoundToIt) {
    Property steering("Steering", Control::TYPE_FINITE);
    Property throttle("Throttle", Control::TYPE_FINITE);
    auto* control = new Control(nullptr, Control::TYPE_FINITE, 0.1);
    control->setValue(1.0);
    steering.bindControl(control);
    throttle.bindControl(control);

    control->destroyMe();

    EXPECT_EQ(steering.getControl(), nullptr);
    EXPECT_EQ(throttle.getControl(), nullptr);
    EXPECT_EQ(steering.get(), 0.0);
}

// The joystick reader thread writes values while the main thread samples them; built with the
// thread sanitizer this shows that no access is a data race.
TEST(ControlThreadTest, ValuesWrittenByAnotherThreadAreReadWhole) {
    Control control(nullptr, Control::TYPE_FINITE, 0.1);
    Property property("Steering", Control::TYPE_FINITE);
    property.deadzone = 0.0;
    property.bindControl(&control);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int step = 0; step < 20000; ++step)
            control.setValue(step % 2 == 0 ? 0.75 : -0.5);
        done = true;
    });

    bool onlyWrittenValues = true;
    while (!done) {
        const double value = property.get();
        onlyWrittenValues = onlyWrittenValues && (value == 0.0 || value == 0.75 || value == -0.5);
        control.hasChanged();
    }
    writer.join();

    EXPECT_TRUE(onlyWrittenValues);
}

} // namespace
} // namespace kiv::unidevice
