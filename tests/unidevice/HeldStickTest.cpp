#include "ReaderThreads.h"
#include "VirtualStick.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/DummyDriver.h"
#include "kiv/unidevice/SDLJoystickDevice.h"
#include "kiv/util/Singleton.h"

#include <gtest/gtest.h>

// A stick already held away from its rest when the joysticks load, as a script sets a stick before
// it starts a take: the controls read its state as soon as the load returns, and the reader runs by
// then, so that a value set afterwards can be waited for. Nothing here waits for the reader.
namespace kiv::unidevice {
namespace {

using test::readerThreadCount;
using test::VirtualStick;

constexpr double diagonal = 0.7071067811865475;

TEST(HeldStickTest, TheControlsReadTheHeldStateAndTheReaderRunsWhenTheLoadReturns) {
    ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    const VirtualStick stick(2, 2, 1);
    ASSERT_TRUE(stick.attached()) << SDL_GetError();
    stick.moveAxis(1, -32768);
    stick.setButton(0, true);
    stick.setHat(0, SDL_HAT_RIGHTUP);
    new DummyDriver(DummyDriver::NAME);

    ASSERT_EQ(SDLJoystickDevice::loadJoysticks(), 0);

    EXPECT_EQ(readerThreadCount(), 1);
    Device* device = util::Singleton<DeviceHandler>::instance()->getDevice(SDLJoystickDevice::NAME, 0);
    ASSERT_NE(device, nullptr);
    const struct {
        int position;
        double value;
    } held[] = {{0, 0.0}, {1, -1.0}, {2, -diagonal}, {3, diagonal}, {4, 1.0}, {5, 0.0}};
    for (const auto& control : held)
        EXPECT_EQ(device->getControl(control.position)->get(), control.value)
            << "control " << control.position;
}

} // namespace
} // namespace kiv::unidevice
