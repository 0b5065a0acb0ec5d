/*
 * Drives the process-wide DeviceHandler with two drivers and with TestDevices that count the calls
 * reaching them. Calls such as update and activate go from the registry to its drivers and from a
 * driver to its devices, so a device needs a driver to be reached, not just a place in the
 * registry. The fixture owns its devices, and their destructors take them off both lists. The
 * shutdown test differs: there the registry is left to destroy its devices itself, in a separate
 * process.
 */
#include "TestDevice.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/DummyDriver.h"
#include "kiv/util/Singleton.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The process-wide registry cannot be reset, so these cases share one: it holds the driver
// "dummydriver" and a second driver, and every case leaves it without devices.
namespace kiv::unidevice {
namespace {

using test::TestDevice;

DeviceHandler& registry() {
    return *util::Singleton<DeviceHandler>::instance();
}

Driver& driverNamed(const char* name) {
    // The pointer needs no keeping: a driver lists itself with the registry when made, so the next
    // case finds it by name instead of making another.
    if (Driver* driver = registry().getDriver(name))
        return *driver;
    return *new DummyDriver(name);
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        first = &driverNamed(DummyDriver::NAME);
        second = &driverNamed("seconddriver");
    }

    void TearDown() override {
        // Must come before the checks, as the destructors are what takes the devices off their
        // drivers.
        devices.clear();
        EXPECT_EQ(first->getDevices(), 0);
        EXPECT_EQ(second->getDevices(), 0);
    }

    // A device listed with the registry and registered with a driver; it leaves both when destroyed.
    TestDevice& addDevice(const std::string& name, Driver* driver) {
        devices.push_back(std::make_unique<TestDevice>(name, 0));
        TestDevice& device = *devices.back();
        device.registerMeAtHandler(-1, nullptr);
        // driver may be null; the device is then known to the registry but to no driver.
        device.registerMeAtDriver(driver);
        return device;
    }

    Driver* first = nullptr;
    Driver* second = nullptr;
    // Held by pointer so that the references addDevice gives out stay valid when the vector grows.
    std::vector<std::unique_ptr<TestDevice>> devices;
};

TEST_F(RegistryTest, ADriverListsItselfWithTheRegistry) {
    EXPECT_EQ(registry().getDriver("dummydriver"), first);
    EXPECT_EQ(registry().getDriver("seconddriver"), second);
    EXPECT_EQ(registry().getDriver("nodriver"), nullptr);
}

TEST_F(RegistryTest, ADeviceLeavesItsFormerDriverAndADestroyedDeviceLeavesItsDriver) {
    TestDevice& pad = addDevice("Pad", first);
    TestDevice& keyboard = addDevice("Keyboard", first);
    EXPECT_EQ(first->getDevices(), 2);
    EXPECT_EQ(first->getDevice(1), &keyboard);
    EXPECT_EQ(first->getDevice(2), nullptr);
    EXPECT_EQ(first->getDevice(-1), nullptr);

    pad.registerMeAtDriver(second);
    // The list closes up: with Pad gone, Keyboard moves from position 1 to 0.
    EXPECT_EQ(first->getDevice(0), &keyboard);
    EXPECT_EQ(second->getDevice(0), &pad);
    EXPECT_FALSE(first->removeDevice(&pad));

    devices.clear();
    EXPECT_EQ(second->getDevices(), 0);
    EXPECT_EQ(registry().getDeviceIndex(&pad), -1);
}

TEST_F(RegistryTest, UpdateReachesEveryDeviceOfEveryDriverOnce) {
    TestDevice& pad = addDevice("Pad", first);
    TestDevice& keyboard = addDevice("Keyboard", second);
    TestDevice& withoutDriver = addDevice("Loose", nullptr);

    EXPECT_TRUE(registry().update());

    EXPECT_EQ(pad.updates, 1);
    EXPECT_EQ(keyboard.updates, 1);
    EXPECT_EQ(withoutDriver.updates, 0);
}

TEST_F(RegistryTest, ActivationCallsEveryDeviceAndFailsWhenOneFails) {
    TestDevice& pad = addDevice("Pad", first);
    TestDevice& refusing = addDevice("Keyboard", first);
    TestDevice& later = addDevice("Emulator", second);
    refusing.answer = false;

    // Keyboard refuses between two others, Pad before it on the same driver and Emulator on the
    // next one, so a loop that stopped at the first failure would leave Emulator's counts at 0.
    EXPECT_FALSE(registry().activate());
    EXPECT_FALSE(registry().deactivate());
    for (TestDevice* device : {&pad, &refusing, &later}) {
        EXPECT_EQ(device->activations, 1) << device->name;
        EXPECT_EQ(device->deactivations, 1) << device->name;
    }

    refusing.answer = true;
    EXPECT_TRUE(registry().activate());
    EXPECT_TRUE(registry().deactivate());
}

TEST_F(RegistryTest, PrepareDetectIsTrueWhenAnyDeviceIsReady) {
    TestDevice& pad = addDevice("Pad", first);
    TestDevice& emulator = addDevice("Emulator", second);
    pad.readyForDetection = false;
    emulator.readyForDetection = false;
    EXPECT_FALSE(registry().prepareDetect());

    emulator.readyForDetection = true;
    EXPECT_TRUE(registry().prepareDetect());
    // A driver answers with a number where the registry answers yes or no: 0 while its one device
    // is not ready, 1 when it is.
    EXPECT_EQ(first->prepareDetect(), 0);
    EXPECT_EQ(second->prepareDetect(), 1);
}

TEST_F(RegistryTest, AnEmptyRegistryDetectsAndClearsNothing) {
    EXPECT_EQ(registry().detect(nullptr), nullptr);
    registry().clear();
    EXPECT_TRUE(registry().update());
}

// Controls a0, a1 on device A and b0 on device B of the first driver; c0 on device C of the
// second driver. Each case moves some of them and may exclude some.
struct DetectCase {
    const char* what;
    double moves[4]; // a0, a1, b0, c0; a move of 0 leaves the control unchanged
    // Positions in moves, counted from 0.
    std::vector<int> excluded;
    int expected; // -1: nothing
};

void PrintTo(const DetectCase& c, std::ostream* out) {
    *out << c.what;
}

// Takes the parameter from WithParamInterface because TestWithParam would bring in a second
// testing::Test base beside the fixture's.
class RegistryDetectTest : public RegistryTest, public ::testing::WithParamInterface<DetectCase> {};

TEST_P(RegistryDetectTest, PicksTheLargestMoveAndTheFirstOnATie) {
    const DetectCase& c = GetParam();
    TestDevice& a = addDevice("A", first);
    TestDevice& b = addDevice("B", first);
    TestDevice& onSecond = addDevice("C", second);
    // Same order as in moves, and also the order in which ties are settled.
    Control* controls[] = {&a.addControl("Axis", 0), &a.addControl("Axis", 1), &b.addControl("Axis", 0),
                           &onSecond.addControl("Axis", 0)};
    for (int i = 0; i < 4; ++i)
        controls[i]->setValue(c.moves[i]);
    std::vector<Control*> excluded;
    for (int i : c.excluded)
        excluded.push_back(controls[i]);

    Control* detected = registry().detect(&excluded);

    EXPECT_EQ(detected, c.expected < 0 ? nullptr : controls[c.expected]) << c.what;
}

// Size counts, not sign: of 0.3, -0.9, 0.5 and 0.8 the second wins, so 1 is expected. A move of
// exactly 0.1 is still too small.
INSTANTIATE_TEST_SUITE_P(
    Moves, RegistryDetectTest,
    ::testing::Values(DetectCase{"nothing moved", {0, 0, 0, 0}, {}, -1},
                      DetectCase{"moves within the threshold", {0.1, -0.05, 0.1, 0.1}, {}, -1},
                      DetectCase{"the largest move wins", {0.3, -0.9, 0.5, 0.8}, {}, 1},
                      DetectCase{"a later driver with the largest move", {0.3, 0.2, 0.5, -0.8}, {}, 3},
                      DetectCase{"a tie within a device goes to its first control", {0.5, -0.5, 0, 0}, {}, 0},
                      DetectCase{"a tie between devices goes to the first device", {0, 0.6, -0.6, 0}, {}, 1},
                      DetectCase{"a tie between drivers goes to the first driver", {0, 0, 0.7, 0.7}, {}, 2},
                      DetectCase{"an excluded control is never offered", {0.2, 1.0, 0.4, 0}, {1}, 2},
                      DetectCase{"every moved control excluded", {0.5, 0, 0.9, 0}, {0, 2}, -1},
                      DetectCase{
                          "excluding unmoved controls changes nothing", {0, 0.5, 0, 0}, {0, 2, 3}, 1}));

TEST_F(RegistryTest, ANullExcludedListExcludesNothing) {
    TestDevice& pad = addDevice("Pad", first);
    Control& axis = pad.addControl("Axis", 0);
    axis.setValue(-1.0);

    EXPECT_EQ(registry().detect(nullptr), &axis);
    // The first detection does not use the move up, so asking the driver afterwards gives the same
    // control.
    EXPECT_EQ(first->detect(nullptr), &axis);
}

// A device that announces its destruction on the error stream, which a death test can read.
class AnnouncingDevice : public TestDevice {
public:
    using TestDevice::TestDevice;
    ~AnnouncingDevice() override { std::fprintf(stderr, "destroyed %s\n", name.c_str()); }
};

void exitWithDevicesInTheRegistry() {
    // Made before the registry, so it is destroyed after it.
    static AnnouncingDevice survivor("Survivor", 0);
    // Making the driver creates the registry, which is therefore younger than survivor and goes
    // first at exit.
    Driver* driver = new DummyDriver(DummyDriver::NAME);
    for (const char* name : {"First", "Second"}) {
        // Nothing here deletes these two; the registry has to.
        auto* device = new AnnouncingDevice(name, 0);
        device->registerMeAtHandler(-1, nullptr);
        device->registerMeAtDriver(driver);
    }
    // Registered with the driver alone, so the registry must let go of it and not delete an object
    // with static lifetime.
    survivor.registerMeAtDriver(driver);
    std::exit(0);
}

TEST(RegistryShutdownTest, AtExitTheRegistryDestroysItsDevicesAndReleasesTheOthers) {
    // A fresh process: the registry is made here and only here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The registry's own devices go last to first, Second and then First; Survivor follows when
    // its static lifetime ends.
    EXPECT_EXIT(exitWithDevicesInTheRegistry(), ::testing::ExitedWithCode(0),
                "destroyed Second\ndestroyed First\ndestroyed Survivor");
}

} // namespace
} // namespace kiv::unidevice
