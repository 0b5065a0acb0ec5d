#include "Eventually.h"
#include "ReaderThreads.h"

#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/DummyDriver.h"
#include "kiv/unidevice/SDLJoystickDevice.h"
#include "kiv/util/Singleton.h"

#include <gtest/gtest.h>

#include <csignal>

// Joysticks loaded with no stick plugged in. The reader runs on; when the process ends, its exit
// must still stop it, or the program hangs at exit and its time-out fails the test.
namespace kiv::unidevice {
namespace {

using test::eventually;
using test::readerThreadCount;

// The handler the process has for the signal now.
void* handlerOf(int signal) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return reinterpret_cast<void*>(action.sa_handler);
}

TEST(NoJoystickTest, NoStickMakesNoDeviceButTheReaderStillRunsAndTheHostKeepsItsSignals) {
    DeviceHandler& registry = *util::Singleton<DeviceHandler>::instance();
    Driver* driver = new DummyDriver(DummyDriver::NAME);
    ASSERT_EQ(readerThreadCount(), 0);
    void* const interruptHandler = handlerOf(SIGINT);
    void* const terminationHandler = handlerOf(SIGTERM);

    ASSERT_EQ(SDLJoystickDevice::loadJoysticks(), 0);

    EXPECT_EQ(registry.getDevice(SDLJoystickDevice::NAME, 0), nullptr);
    EXPECT_EQ(registry.findDevice(util::xml::Element(R"(<control device="Generic Joystick / Controller"/>)")),
              nullptr);
    EXPECT_EQ(driver->getDevices(), 0);
    EXPECT_TRUE(eventually([] { return readerThreadCount() == 1; }));
    EXPECT_EQ(SDLJoystickDevice::loadJoysticks(), 0);
    EXPECT_EQ(readerThreadCount(), 1) << "a second load started a second reader";
    // The host process keeps its own answer to being interrupted or terminated.
    EXPECT_EQ(handlerOf(SIGINT), interruptHandler);
    EXPECT_EQ(handlerOf(SIGTERM), terminationHandler);
}

} // namespace
} // namespace kiv::unidevice
