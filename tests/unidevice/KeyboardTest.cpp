/*
 * Sends Qt key events to real dialog windows and checks which keys the keyboard device hears,
 * which it keeps from the window, and which window holds Qt's keyboard grab. A global environment
 * sets up the application, the toolkit and the devices once, and the cases share that keyboard. A
 * case opens windows, registers them with the keyboard, activates it directly or through the
 * registry, and presses keys. The controls have their new values when the key call returns, so
 * nothing here has to wait.
 */
#include "kiv/gui/Component.h"
#include "kiv/gui/Toolkit.h"
#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/DummyDriver.h"
#include "kiv/unidevice/EmulatedTrinaryDevice.h"
#include "kiv/unidevice/KeyboardDevice_Qt.h"
#include "kiv/unidevice/Property.h"
#include "kiv/unidevice/PropertyHandler.h"
#include "kiv/util/Message.h"
#include "kiv/util/MessageNode.h"
#include "kiv/util/Singleton.h"
#include "kiv/util/xml/Element.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// The keyboard of a widget application, heard through real dialog windows of the toolkit, in the
// registry after the dummy driver and before the emulator, as start-up leaves them. Every case
// leaves the keyboard inactive, without windows and with its keys at 0.
namespace kiv::unidevice {
namespace {

DeviceHandler& registry() {
    return *util::Singleton<DeviceHandler>::instance();
}

KeyboardDevice_Qt& keyboard() {
    return *KeyboardDevice_Qt::instance();
}

class KeyboardEnvironment : public testing::Environment {
public:
    // The application comes first because Qt needs it before any widget is made.
    void SetUp() override {
        application = std::make_unique<QApplication>(argumentCount, arguments);
        gui::init();
        new DummyDriver(DummyDriver::NAME);
        KeyboardDevice_Qt::loadKeyboard();
        EmulatedTrinaryDevice::loadEmulator();
    }

    // The reverse of SetUp: the toolkit is shut down while the application still exists.
    void TearDown() override {
        gui::quit();
        application.reset();
    }

private:
    // QApplication keeps references to the argument count and the array, so they have to live as
    // long as it does. Static storage ensures that.
    static inline char programName[] = "kiv_unidevice_keyboard_tests";
    static inline char* arguments[] = {programName, nullptr};
    static inline int argumentCount = 1;
    std::unique_ptr<QApplication> application;
};

// Registered during static initialisation, before the tests start. GoogleTest owns the
// environment.
const auto* const environment = testing::AddGlobalTestEnvironment(new KeyboardEnvironment);

// Listens to a window before the keyboard does, so it hears each key message after the keyboard
// and can tell whether the keyboard answered it.
class AnswerProbe : public util::MessageNode {
public:
    AnswerProbe() : util::MessageNode("probe") {}

    // An answer already in the message means the keyboard took the key. Other messages are
    // skipped, so the list has one entry for each press or release, in order.
    void onMessage(const util::Message& message, bool) override {
        if (message.code == gui::Component::KeyPressed || message.code == gui::Component::KeyReleased)
            answered.push_back(!message.answers.empty());
    }

    std::vector<bool> answered;
};

// A component is given up through destroyMe, not through delete, so a plain unique_ptr would not
// do.
struct DestroyComponent {
    void operator()(gui::Component* component) const { component->destroyMe(); }
};
using Window = std::unique_ptr<gui::Component, DestroyComponent>;

class KeyboardTest : public testing::Test {
protected:
    // Deactivates first, while the window that holds the grab still exists, and clears last. The
    // final check catches a case that leaves the grab behind.
    void TearDown() override {
        registry().deactivate();
        windows.clear();
        registry().clear();
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    }

    // A started dialog window of the toolkit.
    gui::Component* openWindow() {
        // The fixture owns the window. The returned pointer is good until the entry leaves the
        // list, by pop_back, clear or the teardown.
        windows.emplace_back(gui::Component::instance()->create(
            util::xml::Element(R"(<dialog id="100" width="200" height="120"/>)")));
        gui::Component* window = windows.back().get();
        window->start();
        return window;
    }

    // In this toolkit the handle of a window is its QWidget, which QTest sends keys to and
    // keyboardGrabber returns.
    static QWidget* widgetOf(const gui::Component* window) {
        return static_cast<QWidget*>(window->getHandle());
    }
    static void press(const gui::Component* window, Qt::Key key) { QTest::keyPress(widgetOf(window), key); }
    static void release(const gui::Component* window, Qt::Key key) {
        QTest::keyRelease(widgetOf(window), key);
    }
    // Only for codes the keyboard has a control for, since the result is dereferenced.
    static Control& key(int code) { return *keyboard().getControlByCode(code); }

    // One detection round of the input configuration dialog: it prepares, the user presses the
    // keys, it takes the detected control, then deactivates and clears.
    static Control* detectRound(const gui::Component* window, std::initializer_list<Qt::Key> keys,
                                const std::vector<Control*>& excluded) {
        // The detection before the key presses has to find nothing, or a change left from an
        // earlier round would be taken for the user's choice.
        EXPECT_TRUE(registry().prepareDetect());
        EXPECT_EQ(registry().detect(&excluded), nullptr);
        for (const Qt::Key pressed : keys)
            press(window, pressed);
        Control* detected = registry().detect(&excluded);
        registry().deactivate();
        // The keys were never released, so this is what puts them back to 0. The next round can
        // then press the same key and have it count as a change.
        registry().clear();
        return detected;
    }

    std::vector<Window> windows;
};

// The positions checked are mostly the ends of the runs in the table: digits at 21 to 30, letters
// at 31 to 56 and function keys at 57 to 91. Codes rise with positions inside a run: F35 is 34
// places after F1, and 16777264 + 34 is 16777298. The names are compared as they are spelt, with
// "right" in lower case, because they are also the type in a stored identity.
TEST_F(KeyboardTest, ThereAre92KeysInTheirOrderAndTheKeyboardIsOneDevice) {
    const struct {
        int position;
        const char* name;
        int code;
    } cases[] = {{0, "Left", 16777234},   {2, "right", 16777236}, {16, "Control", 16777249},
                 {19, "AltGr", 16781571}, {20, "Space", 32},      {21, "0", 48},
                 {30, "9", 57},           {31, "A", 65},          {56, "Z", 90},
                 {57, "F1", 16777264},    {91, "F35", 16777298}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        const Control* control = keyboard().getControl(expected.position);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->name, expected.name);
        EXPECT_EQ(control->description, expected.name);
        EXPECT_EQ(control->index, expected.code);
        EXPECT_EQ(control->type, Control::TYPE_BINARY);
        EXPECT_EQ(control->threshold, 0.5);
        EXPECT_EQ(control->device, &keyboard());
    }
    EXPECT_EQ(keyboard().getControl(-1), nullptr);
    EXPECT_EQ(registry().getDevice("Keyboard", 0), &keyboard());
    EXPECT_EQ(registry().getDeviceIndex(&keyboard()), 0);
    EXPECT_EQ(registry().getDriver(DummyDriver::NAME)->getDevice(0), &keyboard());
    // Not the name that the registry and stored identities use, which is "Keyboard".
    EXPECT_EQ(keyboard().getName(), "KeyboardDevice");
    EXPECT_EQ(
        keyboard().getControl(2)->getIdentifier().serialize("", "", ""),
        R"(<control device="Keyboard" type="right" index="16777236"><description>right</description></control>)");
}

// Registering a window is not enough to hear its keys. The three messages go by unanswered, and
// Escape closes the dialog as it would without the keyboard.
TEST_F(KeyboardTest, WhileInactiveKeysReachTheWindowAndAreNotHeard) {
    gui::Component* window = openWindow();
    AnswerProbe probe;
    probe.listenTo(window);
    // Has to come after the probe's listenTo, or the probe would hear each message before the
    // keyboard could answer it.
    keyboard().registerEventComponent(window);

    press(window, Qt::Key_A);
    release(window, Qt::Key_A);
    press(window, Qt::Key_Escape);

    EXPECT_EQ(key(Qt::Key_A).get(), 0);
    EXPECT_EQ(key(Qt::Key_Escape).get(), 0);
    EXPECT_EQ(probe.answered, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(widgetOf(window)->isVisible()) << "the dialog never saw its Escape key";
}

// The counterpart of the case above: an answered key message does not reach the dialog, so Escape
// leaves it open.
TEST_F(KeyboardTest, WhileActiveKeysAreHeardAnsweredAndKeptFromTheWindow) {
    gui::Component* window = openWindow();
    AnswerProbe probe;
    probe.listenTo(window);
    keyboard().registerEventComponent(window);
    ASSERT_TRUE(registry().activate());
    EXPECT_EQ(QWidget::keyboardGrabber(), widgetOf(window));

    press(window, Qt::Key_A);
    EXPECT_EQ(key(65).get(), 1);
    release(window, Qt::Key_A);
    EXPECT_EQ(key(65).get(), 0);
    // The release moved the pressed value into previous, which is what a change is measured
    // against.
    EXPECT_EQ(key(65).previous, 1);
    press(window, Qt::Key_Escape);

    EXPECT_EQ(key(Qt::Key_Escape).get(), 1);
    EXPECT_EQ(probe.answered, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(widgetOf(window)->isVisible()) << "the dialog acted on an Escape key the keyboard took";
}

// The new key is named after its code in hexadecimal: 16777227 is 0x100000b. A binding stored for
// such a key cannot be found until the key has been pressed once while the keyboard listens.
TEST_F(KeyboardTest, AKeyOutsideTheTableGetsAKeyOfItsOwnThatBindingsThenFind) {
    gui::Component* window = openWindow();
    keyboard().registerEventComponent(window);
    const util::xml::Element stored(R"(<control device="Keyboard" type="key 100000b" index="16777227"/>)");
    // The keyboard is shared by all cases and can grow, so the count is read here and not assumed
    // to be 92.
    const int keysBefore = keyboard().numControls();
    ASSERT_EQ(registry().find(stored), nullptr);
    // This also makes the keyboard listen, so the press is heard without a separate activate.
    ASSERT_TRUE(registry().prepareDetect());

    press(window, Qt::Key_Clear);

    ASSERT_EQ(keyboard().numControls(), keysBefore + 1);
    Control* clear = keyboard().getControl(keysBefore);
    EXPECT_EQ(clear->name, "key 100000b");
    EXPECT_EQ(clear->description, "key 100000b");
    EXPECT_EQ(clear->index, 16777227);
    EXPECT_EQ(clear->get(), 1);
    EXPECT_EQ(registry().detect(nullptr), clear);
    EXPECT_EQ(registry().find(stored), clear);
    EXPECT_EQ(keyboard().getControlByCode(16777227), clear);
}

// Z is pressed first but stands at position 56, behind Up. Detection goes through the controls in
// their order and knows nothing of the order of the presses.
TEST_F(KeyboardTest, OfTwoKeysPressedBeforeDetectionTheFirstInKeyOrderIsOffered) {
    gui::Component* window = openWindow();
    keyboard().registerEventComponent(window);
    ASSERT_TRUE(registry().prepareDetect());

    press(window, Qt::Key_Z);
    press(window, Qt::Key_Up);

    EXPECT_EQ(registry().detect(nullptr), &key(Qt::Key_Up));
    const std::vector<Control*> excluded{&key(Qt::Key_Up)};
    EXPECT_EQ(registry().detect(&excluded), &key(Qt::Key_Z));
}

TEST_F(KeyboardTest, TheLastRegisteredWindowTakesTheGrabAndTheSameWindowReleasesIt) {
    gui::Component* first = openWindow();
    gui::Component* second = openWindow();

    keyboard().registerEventComponent(first);
    keyboard().registerEventComponent(second);
    // Registering a window again moves it to the end, so the first window is now the last
    // registered one.
    keyboard().registerEventComponent(first);
    ASSERT_TRUE(keyboard().activate(nullptr));
    EXPECT_EQ(QWidget::keyboardGrabber(), widgetOf(first));
    // Activating twice succeeds but is not counted: a single deactivate gives the grab back.
    EXPECT_TRUE(keyboard().activate(nullptr));
    EXPECT_TRUE(keyboard().deactivate(nullptr));
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);

    // A window registered during a take must not leave the one that took the grab holding it.
    keyboard().unregisterEventComponent(second);
    // Only the first window is registered now, so it takes the grab. The second one is added
    // afterwards, and deactivating still has to release the first.
    ASSERT_TRUE(keyboard().activate(nullptr));
    keyboard().registerEventComponent(second);
    EXPECT_TRUE(keyboard().deactivate(nullptr));
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
}

// The window grabs the keyboard on its own account here. A deactivate that released the registered
// window without checking its own state would take that grab away.
TEST_F(KeyboardTest, DeactivatingWhileInactiveAnswersFalseAndTouchesNoWindow) {
    gui::Component* window = openWindow();
    keyboard().registerEventComponent(window);
    window->grabKeyboardInput();

    EXPECT_FALSE(keyboard().deactivate(nullptr));

    EXPECT_EQ(QWidget::keyboardGrabber(), widgetOf(window));
    // The grab was not taken by the keyboard, so the case gives it back itself.
    window->releaseKeyboardInput();
}

// Registering and unregistering first shows that the window really is forgotten, which an empty
// start would not.
TEST_F(KeyboardTest, WithoutAWindowActivationFailsAndKeysStayUnheard) {
    gui::Component* window = openWindow();
    keyboard().registerEventComponent(window);
    keyboard().unregisterEventComponent(window);

    EXPECT_FALSE(keyboard().activate(nullptr));
    press(window, Qt::Key_B);

    EXPECT_EQ(key(Qt::Key_B).get(), 0);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
}

TEST_F(KeyboardTest, AWindowDestroyedWithoutUnregisteringIsDropped) {
    gui::Component* kept = openWindow();
    gui::Component* destroyed = openWindow();
    keyboard().registerEventComponent(kept);
    keyboard().registerEventComponent(destroyed);
    // Destroys the second window while it is still registered. It was the last one registered, so
    // the activation below has to fall back to the one that is left.
    windows.pop_back();

    ASSERT_TRUE(keyboard().activate(nullptr));
    EXPECT_EQ(QWidget::keyboardGrabber(), widgetOf(kept));

    // The window that holds the grab going away leaves nothing to release.
    windows.clear();
    // The keyboard became inactive when the window holding the grab went away, so there is nothing
    // to deactivate, and with no window left it cannot be activated again.
    EXPECT_FALSE(keyboard().deactivate(nullptr));
    EXPECT_FALSE(keyboard().activate(nullptr));
}

// Unregistering the holder also ends the active state, which is why the deactivate afterwards
// answers false.
TEST_F(KeyboardTest, UnregisteringTheWindowThatHoldsTheGrabReleasesIt) {
    gui::Component* window = openWindow();
    keyboard().registerEventComponent(window);
    ASSERT_TRUE(keyboard().activate(nullptr));

    keyboard().unregisterEventComponent(window);

    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    EXPECT_FALSE(keyboard().deactivate(nullptr));
}

// The input configuration dialog binds a key pair to an analogue input: it detects one key, finds
// it binary, detects a second with the first excluded and binds the emulated control of the two.
TEST_F(KeyboardTest, TheDetectionSequenceBindsTwoKeysToAnAnalogueInputThroughTheEmulator) {
    gui::Component* window = openWindow();
    keyboard().registerEventComponent(window);
    PropertyHandler properties;
    Property& steering =
        *properties.registerProperty("Steering", Control::TYPE_TRINARY | Control::TYPE_FINITE);

    Control* first = detectRound(window, {Qt::Key_Up}, {});
    ASSERT_EQ(first, &key(Qt::Key_Up));
    // A key is binary and Steering accepts trinary and finite controls, so the binding is refused
    // with 0. That is the sign to ask for a second key.
    EXPECT_EQ(steering.bindControl(first), 0);
    // Up is pressed again along with Down. Without the exclusion it could be offered a second
    // time.
    Control* second = detectRound(window, {Qt::Key_Up, Qt::Key_Down}, {first});
    ASSERT_EQ(second, &key(Qt::Key_Down));
    // The registry gives out plain Devices. The cast relies on the emulator being the device with
    // this name.
    auto* emulator = static_cast<EmulatedTrinaryDevice*>(registry().getDevice("TrinaryEmulator", 0));
    ASSERT_NE(emulator, nullptr);
    // The order of the two keys sets the direction: the first one gives 1 and the second one -1.
    Control* pair = emulator->addControl(first, second);
    ASSERT_NE(pair, nullptr);
    EXPECT_NE(steering.bindControl(pair), 0);
    EXPECT_EQ(pair->description, "emulated control (Keyboard:Up, Keyboard:Down)");

    // Each detection round ended by deactivating, so the keyboard has to be activated before the
    // keys count again.
    ASSERT_TRUE(registry().activate());
    press(window, Qt::Key_Up);
    EXPECT_EQ(steering.get(), 1);
    release(window, Qt::Key_Up);
    press(window, Qt::Key_Down);
    EXPECT_EQ(steering.get(), -1);
    release(window, Qt::Key_Down);
    EXPECT_EQ(steering.get(), 0);
}

} // namespace
} // namespace kiv::unidevice
