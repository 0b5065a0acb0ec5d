/*
 * Moves virtual SDL sticks and checks what the joystick devices report: their control lists, axis
 * and hat values, the routing of events, detection and clearing. A global environment attaches the
 * sticks, makes the driver and loads the joysticks once, and the cases share those devices. Values
 * arrive through a reader on another thread, so a case changes a stick and then polls the control
 * until it shows the new value. To show that an event had no effect, a case waits for a later
 * event to arrive and looks only then.
 */
#include "Eventually.h"
#include "VirtualStick.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/DummyDriver.h"
#include "kiv/unidevice/SDLJoystickDevice.h"
#include "kiv/util/Singleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Two virtual sticks attached before the joysticks are loaded: a pad with 2 axes, 4 buttons and
// 1 hat, and a stick with 2 axes, 2 buttons and 2 hats. A third stick came and went before them,
// so SDL numbers them 1 and 2 while they sit at positions 0 and 1. Each case moves controls no
// other case moves, so the cases also pass in one process.
namespace kiv::unidevice {
namespace {

using test::eventually;
using test::VirtualStick;

// Compared with ==, so the last digit counts: sqrt(0.5) as a double is the next value up, while 1
// / sqrt(2) gives this one.
constexpr double diagonal = 0.7071067811865475;

DeviceHandler& registry() {
    return *util::Singleton<DeviceHandler>::instance();
}

class JoystickEnvironment : public testing::Environment {
public:
    // The order matters: SDL has to be initialised before a stick can be attached, and the sticks
    // and the driver have to exist before loadJoysticks looks for them.
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        // Uses up SDL's instance number 0, so that a stick's number and its position differ and a
        // mix-up of the two shows in the cases.
        SDL_JoystickDetachVirtual(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 1, 1, 0));
        pad = std::make_unique<VirtualStick>(2, 4, 1);
        twoHats = std::make_unique<VirtualStick>(2, 2, 2);
        ASSERT_TRUE(pad->attached() && twoHats->attached()) << SDL_GetError();
        // Not kept here, since the cases get the driver from the registry by its name.
        new DummyDriver(DummyDriver::NAME);
        ASSERT_EQ(SDLJoystickDevice::loadJoysticks(), 0);
    }

    static inline std::unique_ptr<VirtualStick> pad;
    static inline std::unique_ptr<VirtualStick> twoHats;
};

// Runs during static initialisation, so the environment is known before the tests start.
// GoogleTest takes ownership of it.
const auto* const environment = testing::AddGlobalTestEnvironment(new JoystickEnvironment);

class JoystickTest : public testing::Test {
protected:
    static const VirtualStick& pad() { return *JoystickEnvironment::pad; }
    static const VirtualStick& twoHats() { return *JoystickEnvironment::twoHats; }
    static Device& padDevice() { return deviceAt(0); }
    static Device& twoHatsDevice() { return deviceAt(1); }

    static Device& deviceAt(int index) {
        Device* device = registry().getDevice(SDLJoystickDevice::NAME, index);
        EXPECT_NE(device, nullptr) << "no stick with index " << index;
        return *device;
    }

    // The device's control named by type and index, found as a stored identity finds it.
    static Control& control(Device& device, const std::string& type, int index) {
        // The identity names no device, because the device itself is asked.
        util::xml::Element identity = util::xml::Tag("control");
        identity.attribute("type") = type;
        identity.attribute("index") = std::to_string(index);
        Control* found = device.find(identity);
        EXPECT_NE(found, nullptr) << type << " " << index;
        return *found;
    }

    // There is no tolerance, so an expected value has to come from the same arithmetic as the
    // reading, for example 16384 / 32767.0.
    static bool reads(const Control& control, double value) { return control.get() == value; }
};

// The fields of a control that differ within a stick, copied so that whole lists can be compared
// and printed.
struct ExpectedControl {
    std::string name;
    int index;
    std::string description;
    int type;
};

// Checks on the way what is the same for all controls of a stick: the pointer back to the device
// and the threshold of 0.1.
std::vector<ExpectedControl> controlsOf(Device& device) {
    std::vector<ExpectedControl> controls;
    for (int position = 0; position < device.numControls(); ++position) {
        const Control& control = *device.getControl(position);
        EXPECT_EQ(control.device, &device);
        EXPECT_EQ(control.threshold, 0.1);
        controls.push_back({control.name, control.index, control.description, control.type});
    }
    return controls;
}

// Lets two vectors of ExpectedControl be compared with EXPECT_EQ.
bool operator==(const ExpectedControl& a, const ExpectedControl& b) {
    return a.name == b.name && a.index == b.index && a.description == b.description && a.type == b.type;
}

// GoogleTest prints the lists with this when they differ.
std::ostream& operator<<(std::ostream& out, const ExpectedControl& control) {
    return out << control.name << " " << control.index << " \"" << control.description << "\" "
               << control.type;
}

// With two hats, the X controls of both hats come before the Y controls. Hat h has the indexes 2h
// for X and 2h + 1 for Y, so the list runs 0, 2, 1, 3. An index is therefore not a control's place
// in the list.
TEST_F(JoystickTest, EachStickIsOneDeviceWithAxesThenTheHatListThenButtons) {
    constexpr int finite = Control::TYPE_FINITE;
    constexpr int trinary = Control::TYPE_TRINARY;
    constexpr int binary = Control::TYPE_BINARY;
    const std::vector<ExpectedControl> padControls{
        {"Axis", 0, "Axis 0", finite},       {"Axis", 1, "Axis 1", finite},
        {"Hat", 0, "Hat (X axis)", trinary}, {"Hat", 1, "Hat (Y axis)", trinary},
        {"Button", 0, "Button 0", binary},   {"Button", 1, "Button 1", binary},
        {"Button", 2, "Button 2", binary},   {"Button", 3, "Button 3", binary}};
    const std::vector<ExpectedControl> twoHatsControls{
        {"Axis", 0, "Axis 0", finite},       {"Axis", 1, "Axis 1", finite},
        {"Hat", 0, "Hat (X axis)", trinary}, {"Hat", 2, "Hat (X axis)", trinary},
        {"Hat", 1, "Hat (Y axis)", trinary}, {"Hat", 3, "Hat (Y axis)", trinary},
        {"Button", 0, "Button 0", binary},   {"Button", 1, "Button 1", binary}};

    EXPECT_EQ(controlsOf(padDevice()), padControls);
    EXPECT_EQ(controlsOf(twoHatsDevice()), twoHatsControls);
    // One past the end: the pad has 2 axes, 2 hat controls and 4 buttons, at positions 0 to 7.
    EXPECT_EQ(padDevice().getControl(8), nullptr);
    EXPECT_EQ(padDevice().getControl(-1), nullptr);
    // The stick that was detached before the load has left no device behind.
    EXPECT_EQ(registry().getDevice(SDLJoystickDevice::NAME, 2), nullptr);
    Driver* driver = registry().getDriver(DummyDriver::NAME);
    EXPECT_EQ(driver->getDevice(0), &padDevice());
    EXPECT_EQ(driver->getDevice(1), &twoHatsDevice());
    EXPECT_EQ(padDevice().getIdentifier().serialize("", "", ""),
              R"(<control device="Generic Joystick / Controller"/>)");
    // Position 7 follows 2 axes, 4 hat controls and button 0, so it is button 1. The devindex is
    // written for this second stick but not for the pad above.
    EXPECT_EQ(twoHatsDevice().getControl(7)->getIdentifier().serialize("", "", ""),
              R"(<control device="Generic Joystick / Controller" devindex="1" type="Button" index="1">)"
              "<description>Button 1</description></control>");
}

// The two halves are scaled differently: a negative value is divided by 32768, so -16384 gives
// -0.5, and a positive one by 32767, so both ends reach exactly 1. Each step differs from the one
// before, so no wait can end on an old value.
TEST_F(JoystickTest, AxisValuesReachBothEndsExactly) {
    const Control& axis = control(padDevice(), "Axis", 1);
    const struct {
        Sint16 raw;
        double value;
    } cases[] = {{-32768, -1.0}, {32767, 1.0}, {0, 0.0}, {16384, 16384 / 32767.0}, {-16384, -0.5}};
    for (const auto& step : cases) {
        pad().moveAxis(1, step.raw);
        ASSERT_TRUE(eventually([&] { return reads(axis, step.value); }))
            << step.raw << " reads " << axis.get() << ", not " << step.value;
    }
}

TEST_F(JoystickTest, HatPositionsGiveTheVerticalOnTheXControlAndTheHorizontalOnTheYControl) {
    const Control& x = control(padDevice(), "Hat", 0);
    const Control& y = control(padDevice(), "Hat", 1);
    // Diagonals are scaled to length 1. Each row changes at least one of the two values. LEFT
    // stands a second time before the last row so that the zeros there come from the impossible
    // position and not from the centred one.
    const struct {
        Uint8 position;
        double x;
        double y;
    } cases[] = {{SDL_HAT_RIGHTUP, -diagonal, diagonal},
                 {SDL_HAT_UP, -1, 0},
                 {SDL_HAT_RIGHT, 0, 1},
                 {SDL_HAT_DOWN, 1, 0},
                 {SDL_HAT_RIGHTDOWN, diagonal, diagonal},
                 {SDL_HAT_LEFT, 0, -1},
                 {SDL_HAT_LEFTUP, -diagonal, -diagonal},
                 {SDL_HAT_LEFTDOWN, diagonal, -diagonal},
                 {SDL_HAT_CENTERED, 0, 0},
                 {SDL_HAT_LEFT, 0, -1},
                 // Up and down at once is no position a hat reports.
                 {SDL_HAT_UP | SDL_HAT_DOWN, 0, 0}};
    for (const auto& step : cases) {
        pad().setHat(0, step.position);
        ASSERT_TRUE(eventually([&] { return reads(x, step.x) && reads(y, step.y); }))
            << "position " << int(step.position) << " reads " << x.get() << ", " << y.get();
    }
}

// The first hat is moved away from 0 beforehand, so that an event of the second hat written to the
// wrong controls would show as a changed value. The second hat's controls have the indexes 2 and
// 3.
TEST_F(JoystickTest, AnEventOfTheSecondHatMovesOnlyItsTwoControls) {
    const Control& firstX = control(twoHatsDevice(), "Hat", 0);
    twoHats().setHat(0, SDL_HAT_DOWN);
    ASSERT_TRUE(eventually([&] { return reads(firstX, 1); }));

    twoHats().setHat(1, SDL_HAT_LEFT);
    ASSERT_TRUE(eventually([&] { return reads(control(twoHatsDevice(), "Hat", 3), -1); }));

    EXPECT_EQ(control(twoHatsDevice(), "Hat", 2).get(), 0);
    EXPECT_EQ(firstX.get(), 1);
    EXPECT_EQ(control(twoHatsDevice(), "Hat", 1).get(), 0);
}

TEST_F(JoystickTest, EventsReachTheStickTheyComeFromWhateverItsPosition) {
    ASSERT_NE(pad().instance(), 0) << "the sticks' numbers were meant not to start at 0";
    // An event of the stick that went away, whose number is the pad's position.
    SDL_Event stale{};
    stale.jaxis.type = SDL_JOYAXISMOTION;
    stale.jaxis.which = 0;
    stale.jaxis.axis = 0;
    stale.jaxis.value = 32767;
    ASSERT_EQ(SDL_PushEvent(&stale), 1);
    const Control& padAxis = control(padDevice(), "Axis", 0);
    const Control& twoHatsAxis = control(twoHatsDevice(), "Axis", 0);

    // This event is queued after the stale one, so once the pad's axis reads -1 the stale event
    // has been dealt with too.
    pad().moveAxis(0, -32768);
    EXPECT_TRUE(eventually([&] { return reads(padAxis, -1); })) << "the pad's axis reads " << padAxis.get();
    EXPECT_EQ(twoHatsAxis.get(), 0);
    // The axis went from 0 straight to -1. Had the stale value of 32767 been applied in between,
    // previous would be 1.
    EXPECT_EQ(padAxis.previous, 0) << "the stale event reached the pad";

    twoHats().moveAxis(0, 32767);
    EXPECT_TRUE(eventually([&] { return reads(twoHatsAxis, 1); }));
    EXPECT_EQ(padAxis.get(), -1);
}

// Detection looks at the change between the last two values, not at the distance from rest. A step
// is 3276 / 32767, or 0.09998, just below the threshold of 0.1, so the axis gets to 0.9998 in ten
// steps without being offered. The jump from there to -1 is a change of nearly 2.
TEST_F(JoystickTest, SlowAxisStepsAreNeverDetectedAndAFlickIs) {
    // Other cases may have run in this process, and a change they left behind could be detected
    // here instead.
    registry().clear();
    Control& axis = control(twoHatsDevice(), "Axis", 1);
    // Just under 0.1 per step.
    constexpr int step = 3276;
    for (int raw = step; raw <= 10 * step; raw += step) {
        twoHats().moveAxis(1, static_cast<Sint16>(raw));
        ASSERT_TRUE(eventually([&] { return reads(axis, raw / 32767.0); })) << raw << " reads " << axis.get();
        EXPECT_EQ(registry().detect(nullptr), nullptr) << "at " << raw;
    }

    twoHats().moveAxis(1, -32768);
    ASSERT_TRUE(eventually([&] { return reads(axis, -1); }));
    EXPECT_EQ(registry().detect(nullptr), &axis);
    const std::vector<Control*> excluded{&axis};
    // Nothing else has changed, so excluding the axis leaves no control to offer.
    EXPECT_EQ(registry().detect(&excluded), nullptr);
}

// Clearing does not ask the stick for its state: button 2 is still held down but reads 0 until it
// sends another event.
TEST_F(JoystickTest, AClearedButtonReadsZeroUntilItsNextEvent) {
    const Control& cleared = control(padDevice(), "Button", 2);
    const Control& marker = control(padDevice(), "Button", 3);
    pad().setButton(2, true);
    ASSERT_TRUE(eventually([&] { return reads(cleared, 1); }));

    padDevice().clear();
    EXPECT_EQ(cleared.get(), 0);
    EXPECT_FALSE(cleared.hasChanged());
    registry().update();
    pad().setButton(3, true);
    // The marker's arrival shows that the reader has worked since the clear, so the 0 that follows
    // is not just an early look.
    ASSERT_TRUE(eventually([&] { return reads(marker, 1); }));
    EXPECT_EQ(cleared.get(), 0);

    // A stick sends button events in button order, so the marker's release comes after button 2's.
    pad().setButton(2, false);
    pad().setButton(3, false);
    ASSERT_TRUE(eventually([&] { return reads(marker, 0); }));
    pad().setButton(2, true);
    EXPECT_TRUE(eventually([&] { return reads(cleared, 1); }));
}

// The number of joysticks is one past the last valid position, so opening fails. The device still
// gets a place in the registry, but the driver's count does not grow.
TEST_F(JoystickTest, AStickThatCannotBeOpenedStaysRegisteredWithoutNameOrControls) {
    Driver* driver = registry().getDriver(DummyDriver::NAME);
    const int driverDevices = driver->getDevices();
    // The registry owns it from now on.
    auto* unopened = new SDLJoystickDevice(SDL_NumJoysticks());

    EXPECT_EQ(unopened->name, "");
    EXPECT_EQ(unopened->numControls(), 0);
    EXPECT_EQ(unopened->getControl(0), nullptr);
    EXPECT_GE(registry().getDeviceIndex(unopened), 0);
    EXPECT_EQ(driver->getDevices(), driverDevices);
}

} // namespace
} // namespace kiv::unidevice
