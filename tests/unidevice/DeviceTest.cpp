#include "TestDevice.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/DeviceHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::unidevice {
namespace {

using test::TestDevice;

util::xml::Element identity(const std::string& text) {
    return util::xml::Element(text);
}

TEST(DeviceRegistrationTest, NegativePositionAppendsAndAPositionInserts) {
    DeviceHandler handler;
    TestDevice first("A", 0);
    TestDevice second("B", 0);
    TestDevice third("C", 0);
    first.registerMeAtHandler(-1, &handler);
    second.registerMeAtHandler(-1, &handler);
    third.registerMeAtHandler(1, &handler);

    EXPECT_EQ(first.getHandlerLocation(), 0);
    EXPECT_EQ(third.getHandlerLocation(), 1);
    EXPECT_EQ(second.getHandlerLocation(), 2);
}

TEST(DeviceRegistrationTest, APositionBeyondTheEndLeavesTheListUnchanged) {
    DeviceHandler handler;
    TestDevice listed("A", 0);
    TestDevice outside("B", 0);
    listed.registerMeAtHandler(-1, &handler);
    outside.registerMeAtHandler(2, &handler);

    EXPECT_EQ(outside.getHandlerLocation(), -1);
    EXPECT_EQ(handler.getDeviceIndex(&outside), -1);
    EXPECT_EQ(handler.getDeviceIndex(&listed), 0);
}

TEST(DeviceRegistrationTest, AHiddenDeviceComesBackAtItsRememberedPlace) {
    DeviceHandler handler;
    TestDevice first("A", 0);
    TestDevice tool("Tool", 0);
    TestDevice last("C", 0);
    for (TestDevice* device : {&first, &tool, &last})
        device->registerMeAtHandler(-1, &handler);

    const int place = tool.getHandlerLocation();
    tool.unregisterMeAtHandler();
    EXPECT_EQ(tool.getHandlerLocation(), -1);
    EXPECT_EQ(last.getHandlerLocation(), 1);
    tool.registerMeAtHandler(place, &handler);

    EXPECT_EQ(tool.getHandlerLocation(), 1);
    EXPECT_EQ(last.getHandlerLocation(), 2);
}

TEST(DeviceRegistrationTest, RegisteringAtAnotherHandlerLeavesTheFormerOne) {
    DeviceHandler former;
    DeviceHandler latter;
    TestDevice device("A", 0);
    device.registerMeAtHandler(-1, &former);
    device.registerMeAtHandler(-1, &latter);

    EXPECT_EQ(former.getDeviceIndex(&device), -1);
    EXPECT_EQ(latter.getDeviceIndex(&device), 0);
}

TEST(DeviceRegistrationTest, ADestroyedDeviceLeavesItsHandler) {
    DeviceHandler handler;
    TestDevice kept("A", 0);
    kept.registerMeAtHandler(-1, &handler);
    {
        TestDevice gone("B", 0);
        gone.registerMeAtHandler(0, &handler);
        EXPECT_EQ(kept.getHandlerLocation(), 1);
    }
    EXPECT_EQ(kept.getHandlerLocation(), 0);
    EXPECT_EQ(handler.getDevice("B", 0), nullptr);
}

TEST(DeviceHandlerTest, DestroysTheDevicesStillListedLastFirst) {
    std::vector<std::string> destroyed;
    TestDevice unlisted("Unlisted", 0);
    unlisted.destructionLog = &destroyed;
    {
        DeviceHandler handler;
        for (const char* name : {"First", "Second", "Third"}) {
            auto* device = new TestDevice(name, 0);
            device->destructionLog = &destroyed;
            device->registerMeAtHandler(-1, &handler);
        }
        unlisted.registerMeAtHandler(1, &handler);
        unlisted.unregisterMeAtHandler();
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"Third", "Second", "First"}));
}

// A device whose owner releases it in its own time, as a tool instance does.
class OwnedElsewhereDevice : public TestDevice {
public:
    using TestDevice::TestDevice;
    void destroyMe() override { ++destroyRequests; }
    int destroyRequests = 0;
};

TEST(DeviceHandlerTest, ADeviceThatOutlivesTheHandlerLeavesIt) {
    OwnedElsewhereDevice device("Tool", 0);
    {
        DeviceHandler handler;
        device.registerMeAtHandler(-1, &handler);
    }
    EXPECT_EQ(device.destroyRequests, 1);
    // Its link is gone, so neither this nor its destruction reaches the released handler.
    EXPECT_EQ(device.getHandlerLocation(), -1);
}

TEST(DeviceHandlerTest, GetDeviceNeedsNameAndIndex) {
    DeviceHandler handler;
    TestDevice first("Pad", 0);
    TestDevice second("Pad", 1);
    first.registerMeAtHandler(-1, &handler);
    second.registerMeAtHandler(-1, &handler);

    EXPECT_EQ(handler.getDevice("Pad", 1), &second);
    EXPECT_EQ(handler.getDevice("Pad", 0), &first);
    EXPECT_EQ(handler.getDevice("Pad", 2), nullptr);
    EXPECT_EQ(handler.getDevice("Keyboard", 0), nullptr);
}

// Two devices of one name, each with "Axis" 0; only the second has "Button" 5.
class DeviceLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        keyboard.addControl("Up", 16777235, Control::TYPE_BINARY);
        firstAxis = &first.addControl("Axis", 0);
        first.addControl("Axis", 1);
        secondAxis = &second.addControl("Axis", 0);
        button = &second.addControl("Button", 5, Control::TYPE_BINARY);
        for (TestDevice* device : {&keyboard, &first, &second})
            device->registerMeAtHandler(-1, &handler);
    }

    DeviceHandler handler;
    TestDevice keyboard{"Keyboard", 0};
    TestDevice first{"Generic Joystick / Controller", 0};
    TestDevice second{"Generic Joystick / Controller", 1};
    Control* firstAxis = nullptr;
    Control* secondAxis = nullptr;
    Control* button = nullptr;
};

TEST_F(DeviceLookupTest, WithoutDeviceIndexTheFirstListedDeviceOfThatNameAnswers) {
    EXPECT_EQ(
        handler.find(identity(R"(<control device="Generic Joystick / Controller" type="Axis" index="0"/>)")),
        firstAxis);
    EXPECT_EQ(handler.findDevice(identity(R"(<control device="Generic Joystick / Controller"/>)")), &first);
}

TEST_F(DeviceLookupTest, WithDeviceIndexOnlyThatDeviceAnswers) {
    const auto axis =
        identity(R"(<control device="Generic Joystick / Controller" devindex="1" type="Axis" index="0"/>)");
    EXPECT_EQ(handler.find(axis), secondAxis);
    EXPECT_EQ(handler.findDevice(axis), &second);
}

TEST_F(DeviceLookupTest, AMatchingDeviceWithoutTheControlDoesNotStopTheWalk) {
    EXPECT_EQ(handler.find(
                  identity(R"(<control device="Generic Joystick / Controller" type="Button" index="5"/>)")),
              button);
}

TEST_F(DeviceLookupTest, WithoutIndexTheFirstControlOfThatNameAnswers) {
    EXPECT_EQ(first.find(identity(R"(<control device="Generic Joystick / Controller" type="Axis"/>)")),
              firstAxis);
    EXPECT_EQ(
        first.find(identity(R"(<control device="Generic Joystick / Controller" type="Axis" index=""/>)")),
        firstAxis);
}

TEST_F(DeviceLookupTest, IdentitiesThatNameNothingFindNothing) {
    EXPECT_EQ(handler.find(
                  identity(R"(<control device="Generic Joystick / Controller" devindex="2" type="Axis"/>)")),
              nullptr);
    EXPECT_EQ(handler.find(identity(R"(<control device="Keyboard" type="Down" index="16777237"/>)")),
              nullptr);
    EXPECT_EQ(handler.findDevice(identity(R"(<control device="Mouse"/>)")), nullptr);
    EXPECT_EQ(first.getControl(2), nullptr);
    EXPECT_EQ(first.getControl(-1), nullptr);
}

TEST_F(DeviceLookupTest, ClearResetsEveryListedDevice) {
    firstAxis->setValue(0.5);
    button->setValue(1.0);

    handler.clear();

    EXPECT_EQ(firstAxis->get(), 0.0);
    EXPECT_EQ(button->get(), 0.0);
    EXPECT_FALSE(button->hasChanged());
}

} // namespace
} // namespace kiv::unidevice
