#include "TakeCore.h"

#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/DummyDriver.h"
#include "kiv/unidevice/EmulatedTrinaryDevice.h"
#include "kiv/unidevice/KeyboardDevice_Qt.h"
#include "kiv/unidevice/Property.h"
#include "kiv/unidevice/SDLJoystickDevice.h"
#include "kiv/util/Singleton.h"
#include "kiv/util/xml/Element.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

// The input devices as the core loads them at start-up, with one virtual stick of 2 axes, 4
// buttons and 1 hat plugged in, driven through takes of the take tools.
namespace kiv::mrl::core::test {
namespace {

using unidevice::DeviceHandler;
using util::xml::Element;

// Plugged in while the program starts, before the core attaches in the test environment.
class PluggedStick {
public:
    PluggedStick()
        : stick(SDL_Init(SDL_INIT_JOYSTICK) == 0
                    ? SDL_JoystickOpen(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 1))
                    : nullptr) {}

    SDL_Joystick* const stick;
};

const PluggedStick plugged;

DeviceHandler& registry() {
    return *util::Singleton<DeviceHandler>::instance();
}

unidevice::Device* stickDevice() {
    return registry().getDevice(unidevice::SDLJoystickDevice::NAME, 0);
}

class InputDevicesTest : public TakeCoreTest {
protected:
    static Instance& instanceOf(InstanceReference* tool) { return *tool->getInstance(); }

    // Moves the stick's axis and waits until the reader thread has delivered the value. It runs
    // inside frames too, so it waits without running the event loop.
    static bool moveAxis(int axis, Sint16 raw, double value) {
        SDL_JoystickSetVirtualAxis(plugged.stick, axis, raw);
        const unidevice::Control* control = stickDevice()->getControl(axis);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (control->get() != value) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(InputDevicesTest, TheRegistryListsTheKeyboardTheStickAndTheEmulatorInThatOrder) {
    ASSERT_NE(plugged.stick, nullptr) << SDL_GetError();
    unidevice::Device* keyboard = unidevice::KeyboardDevice_Qt::instance();
    unidevice::Device* emulator = registry().getDevice(unidevice::EmulatedTrinaryDevice::NAME, 0);
    ASSERT_NE(stickDevice(), nullptr);
    ASSERT_NE(emulator, nullptr);

    EXPECT_EQ(registry().getDeviceIndex(keyboard), 0);
    EXPECT_EQ(registry().getDeviceIndex(stickDevice()), 1);
    EXPECT_EQ(registry().getDeviceIndex(emulator), 2);
    unidevice::Driver* driver = registry().getDriver(unidevice::DummyDriver::NAME);
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->getDevice(0), keyboard);
    EXPECT_EQ(driver->getDevice(1), stickDevice());
    EXPECT_EQ(driver->getDevice(2), emulator);
    EXPECT_EQ(stickDevice()->numControls(), 2 + 2 + 4);
}

TEST_F(InputDevicesTest, ATakeRecordsTheStickAxisAnInputProfileBindsToATool) {
    ASSERT_NE(plugged.stick, nullptr) << SDL_GetError();
    InstanceReference* car = createTool("Car");
    ASSERT_NE(car, nullptr);
    const Element profile(R"(<profile name="Stick"><property name="Steering"><deadzone>0</deadzone>)"
                          R"(<control device="Generic Joystick / Controller" type="Axis" index="1"/>)"
                          "</property></profile>");
    ASSERT_EQ(instanceOf(car).setCurrentInputProfile(profile), 0);
    unidevice::Control* axis = stickDevice()->getControl(1);
    ASSERT_EQ(instanceOf(car).getProperty("Steering")->getControl(), axis);
    ASSERT_TRUE(moveAxis(1, 16384, 16384 / 32767.0));

    // Each frame moves the stick on, so the next frame reads the new position.
    const struct {
        Sint16 raw;
        double value;
    } positions[] = {{-32768, -1.0}, {32767, 1.0}, {0, 0.0}, {-16384, -0.5}};
    bool delivered = true;
    script().duringFrame = [&](int frame) {
        if (frame <= 4) {
            delivered = moveAxis(1, positions[frame - 1].raw, positions[frame - 1].value) && delivered;
        }
    };
    ASSERT_EQ(core().start(), 0);
    ASSERT_TRUE(waitFor([] { return log().frameTimes().size() >= 5; }));
    core().stop();
    EXPECT_TRUE(delivered);

    const std::vector<TakeEvent> frames = log().of(TakeEvent::Kind::Frame);
    const std::vector<double> expected{16384 / 32767.0, -1.0, 1.0, 0.0, -0.5};
    const util::AVar_Linear<double>& recorded = instanceOf(car).getRecordedInputValues().at(0);
    ASSERT_GE(frames.size(), expected.size());
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(frames[frame].input, expected[frame]);
        EXPECT_EQ(recorded(frames[frame].time), expected[frame]);
    }
}

TEST_F(InputDevicesTest, AProfileNamingAStickNotPluggedInStaysPendingAndIsWrittenBackUnchanged) {
    InstanceReference* car = createTool("Car");
    ASSERT_NE(car, nullptr);
    const std::string stored = R"(<control device="Generic Joystick / Controller" devindex="1" type="Axis" )"
                               R"(index="0"><description>Axis 0</description></control>)";
    Element profile(R"(<profile name="Second stick"><property name="Steering"/></profile>)");
    profile.find("property", 0) << Element(stored);

    EXPECT_EQ(instanceOf(car).setCurrentInputProfile(profile), 1);

    EXPECT_EQ(instanceOf(car).getProperty("Steering")->getControl(), nullptr);
    const Element written = instanceOf(car).getCurrentInputProfile();
    EXPECT_EQ(written.find("property", 0).find("control", 0).serialize("", "", ""), stored);
}

} // namespace
} // namespace kiv::mrl::core::test
