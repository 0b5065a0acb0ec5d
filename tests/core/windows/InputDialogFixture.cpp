/*
 * Plugs two virtual SDL joysticks in during static initialisation and gives input dialog tests a
 * tool with three inputs to bind them to. The suite registers that tool once; each case then
 * empties its profile folder, reloads the store and creates one instance. Stick movements go in
 * through SDL and are read back from the device layer, so a test goes on only when the value has
 * arrived. Profile lists are reached through the open dialog's window, which openDialog must have
 * shown first.
 */
#include "InputDialogFixture.h"

#include "ProbeRegistry.h"

#include "runtime/LibraryManager.h"
#include "runtime/Tool.h"
#include "windows/InterfaceOf.h"

#include "kiv/gui/componentinterface/ListBox.h"
#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Device.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/SDLJoystickDevice.h"
#include "kiv/util/Singleton.h"

#include <QDir>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

namespace kiv::mrl::core::test {

namespace {

// Plugged in while the program starts, before the core attaches in the test environment.
class PluggedSticks {
public:
    PluggedSticks() {
        // When SDL can't start, both pointers stay null and SetUp fails each case with SDL's error
        // text.
        if (SDL_Init(SDL_INIT_JOYSTICK) != 0) {
            return;
        }
        for (SDL_Joystick*& stick : sticks) {
            stick = SDL_JoystickOpen(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 2, 0));
        }
    }

    SDL_Joystick* sticks[2] = {nullptr, nullptr};
};

// A namespace-scope object, so its constructor runs before main and the sticks exist before any
// test code does.
const PluggedSticks plugged;

std::unique_ptr<ProbeRegistry> padRegistry;

} // namespace

SDL_Joystick* stick(int which) {
    return plugged.sticks[which];
}

bool moveAxis(int which, int axis, Sint16 raw) {
    SDL_JoystickSetVirtualAxis(stick(which), axis, raw);
    const unidevice::Device* device = util::Singleton<unidevice::DeviceHandler>::instance()->getDevice(
        unidevice::SDLJoystickDevice::NAME, which);
    const unidevice::Control* control = const_cast<unidevice::Device*>(device)->getControl(axis);
    // Each half is scaled by its own limit, so -32768 gives exactly -1 and 32767 exactly 1; 16000
    // gives about 0.488.
    const double value = raw < 0 ? raw / 32768.0 : raw / 32767.0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The value is delivered by another thread, hence polling every millisecond, with false after
    // 20 seconds.
    while (std::abs(control->get() - value) > 1e-3) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void InputDialogTest::SetUpTestSuite() {
    padRegistry = std::make_unique<ProbeRegistry>("InputProbes");
    padRegistry->addTool(padTool, [](ProbeToolPlugin& descriptor) {
        descriptor.inputs = {
            {hornInput, unidevice::Control::TYPE_BINARY},
            {steeringInput, unidevice::Control::TYPE_TRINARY | unidevice::Control::TYPE_FINITE},
            {throttleInput, unidevice::Control::TYPE_FINITE}};
    });
}

void InputDialogTest::TearDownTestSuite() {
    padRegistry.reset();
}

void InputDialogTest::SetUp() {
    TakeCoreTest::SetUp();
    ASSERT_NE(stick(0), nullptr) << SDL_GetError();
    ASSERT_NE(stick(1), nullptr) << SDL_GetError();
    // Each case starts from the profiles a new tool has.
    QDir(QString::fromStdString(profileFolder())).removeRecursively();
    // Must follow the removal, so that the store drops the profiles an earlier case left in
    // memory.
    store().reload();
    tool = core().createInstance(padTool, "", nullptr);
    ASSERT_NE(tool, nullptr);
}

void InputDialogTest::openDialog() {
    instance().openInputConfigDlg();
    ASSERT_NE(instance().getInputConfigDlg(), nullptr);
    ASSERT_NE(dialog().getWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widgetOf(&window())));
}

Tool::InputProfileManager& InputDialogTest::store() {
    return LibraryManager::instance()->getTool(padTool)->inputProfileManager;
}

std::string InputDialogTest::profileFolder() {
    return store().saveFolder;
}

std::vector<std::string> InputDialogTest::profileNames() {
    std::vector<std::string> names;
    auto* list = interfaceOf<gui::componentinterface::ListBox>(window().find(InputId::profileList));
    // A missing list yields an empty result, the same as a list without rows.
    for (int index = 0; list && index < list->getItems(); ++index) {
        names.push_back(list->getItem(index));
    }
    return names;
}

void InputDialogTest::selectProfile(const std::string& name) {
    auto* list = interfaceOf<gui::componentinterface::ListBox>(window().find(InputId::profileList));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->select(name)) << name;
}

void InputDialogTest::clearProfileChoice() {
    interfaceOf<gui::componentinterface::ListBox>(window().find(InputId::profileList))->select(-1);
}

void InputDialogTest::click(gui::Component* component) {
    // A fatal failure leaves only this function; the calling test runs on.
    ASSERT_NE(component, nullptr);
    QWidget* target = widgetOf(component);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
}

} // namespace kiv::mrl::core::test
