#include "ScriptedAdaptor.h"
#include "TemporaryHome.h"

#include "runtime/Core.h"
#include "runtime/CoreImplementation.h"

#include "kiv/unidevice/Device.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/DummyDriver.h"
#include "kiv/unidevice/EmulatedTrinaryDevice.h"
#include "kiv/unidevice/KeyboardDevice_Qt.h"
#include "kiv/util/Singleton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

// The input devices registered with the driver, in its order; the devices of tool instances, the
// root's among them, are left out.
std::vector<unidevice::Device*> inputDevicesOf(unidevice::Driver& driver) {
    std::vector<unidevice::Device*> devices;
    for (int position = 0; position < driver.getDevices(); ++position) {
        unidevice::Device* device = driver.getDevice(position);
        if (device->name == unidevice::KeyboardDevice_Qt::NAME ||
            device->name == unidevice::EmulatedTrinaryDevice::NAME)
            devices.push_back(device);
    }
    return devices;
}

// The input devices live as long as the process, across detach and attach; this needs a process
// of its own, with no stick plugged in.
TEST(CoreReattachTest, AttachingAgainAfterADetachMakesNoSecondDriverOrDevice) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TemporaryHome home;
    ScriptedAdaptor adaptor;
    unidevice::DeviceHandler& registry = *util::Singleton<unidevice::DeviceHandler>::instance();
    ASSERT_NE(attach(adaptor), nullptr);
    unidevice::Driver* driver = registry.getDriver(unidevice::DummyDriver::NAME);
    ASSERT_NE(driver, nullptr);
    const std::vector<unidevice::Device*> loaded = inputDevicesOf(*driver);
    unidevice::Device* emulator = registry.getDevice(unidevice::EmulatedTrinaryDevice::NAME, 0);
    ASSERT_EQ(loaded, (std::vector<unidevice::Device*>{unidevice::KeyboardDevice_Qt::instance(), emulator}));
    const int emulatorPosition = registry.getDeviceIndex(emulator);
    ASSERT_EQ(detach(), 0);

    ASSERT_NE(attach(adaptor), nullptr);

    EXPECT_EQ(registry.getDriver(unidevice::DummyDriver::NAME), driver);
    EXPECT_EQ(inputDevicesOf(*driver), loaded);
    EXPECT_EQ(registry.getDeviceIndex(emulator), emulatorPosition);
    EXPECT_EQ(detach(), 0);
}

} // namespace
} // namespace kiv::mrl::core::test
