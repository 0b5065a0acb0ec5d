#include "kiv/unidevice/KeyboardDevice_Qt.h"

#include "kiv/gui/Component.h"
#include "kiv/unidevice/ControlList.h"
#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/unidevice/DummyDriver.h"
#include "kiv/util/Message.h"

#include <Qt>

#include <algorithm>
#include <sstream>

namespace kiv::unidevice {

namespace {

constexpr double keyThreshold = 0.5;

struct NamedKey {
    int code;
    const char* name;
};

// The stored identities of bindings carry these names, the lower-case "right" included.
constexpr NamedKey namedKeys[] = {
    {Qt::Key_Left, "Left"},
    {Qt::Key_Up, "Up"},
    {Qt::Key_Right, "right"},
    {Qt::Key_Down, "Down"},
    {Qt::Key_Escape, "Escape"},
    {Qt::Key_Tab, "Tab"},
    {Qt::Key_Backspace, "Backspace"},
    {Qt::Key_Return, "Return"},
    {Qt::Key_Enter, "Enter"},
    {Qt::Key_Insert, "Insert"},
    {Qt::Key_Delete, "Delete"},
    {Qt::Key_Home, "Home"},
    {Qt::Key_End, "End"},
    {Qt::Key_PageUp, "PageUp"},
    {Qt::Key_PageDown, "PageDown"},
    {Qt::Key_Shift, "Shift"},
    {Qt::Key_Control, "Control"},
    {Qt::Key_Meta, "Meta"},
    {Qt::Key_Alt, "Alt"},
    {Qt::Key_AltGr, "AltGr"},
    {Qt::Key_Space, "Space"},
};

constexpr int functionKeyCount = 35;

std::string hexadecimal(int code) {
    std::ostringstream text;
    text << std::hex << code;
    return text.str();
}

} // namespace

KeyboardDevice_Qt::KeyControl::KeyControl(KeyboardDevice_Qt* keyboard, int code, const std::string& keyName)
    : Control(keyboard, TYPE_BINARY, keyThreshold) {
    name = keyName;
    description = keyName;
    index = code;
}

void KeyboardDevice_Qt::loadKeyboard() {
    instance();
}

KeyboardDevice_Qt::KeyboardDevice_Qt()
    : Device(true), util::MessageNode("KeyboardDevice"), grabbing(nullptr), active(false) {
    registerMeAtDriver(util::Singleton<DeviceHandler>::instance()->getDriver(DummyDriver::NAME));
    Device::name = NAME;
    for (const NamedKey& key : namedKeys)
        addKey(key.code, key.name);
    for (char digit = '0'; digit <= '9'; ++digit)
        addKey(digit, std::string(1, digit));
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        addKey(letter, std::string(1, letter));
    for (int number = 1; number <= functionKeyCount; ++number)
        addKey(Qt::Key_F1 + number - 1, "F" + std::to_string(number));
}

KeyboardDevice_Qt::~KeyboardDevice_Qt() {
    deactivate(nullptr);
}

void KeyboardDevice_Qt::destroyMe() {
    unregisterMeAtHandler();
    unregisterMeAtDriver();
}

Control* KeyboardDevice_Qt::addKey(int code, const std::string& keyName) {
    keys.push_back(std::make_unique<KeyControl>(this, code, keyName));
    return keys.back().get();
}

Control* KeyboardDevice_Qt::getControlByCode(int code) {
    for (auto key = keys.rbegin(); key != keys.rend(); ++key)
        if ((*key)->index == code)
            return key->get();
    return addKey(code, "key " + hexadecimal(code));
}

void KeyboardDevice_Qt::registerEventComponent(gui::Component* component) {
    eventComponents.erase(std::remove(eventComponents.begin(), eventComponents.end(), component),
                          eventComponents.end());
    eventComponents.push_back(component);
    listenTo(component);
}

void KeyboardDevice_Qt::unregisterEventComponent(gui::Component* component) {
    eventComponents.erase(std::remove(eventComponents.begin(), eventComponents.end(), component),
                          eventComponents.end());
    stopListenTo(component);
    if (component && component == grabbing) {
        grabbing = nullptr;
        component->releaseKeyboardInput();
    }
}

int KeyboardDevice_Qt::numControls() const {
    return static_cast<int>(keys.size());
}

Control* KeyboardDevice_Qt::getControl(int position) {
    return controlAt(keys, position);
}

bool KeyboardDevice_Qt::update(void*) {
    return true;
}

bool KeyboardDevice_Qt::prepareDetect(void*) {
    clear();
    activate(nullptr);
    return true;
}

Control* KeyboardDevice_Qt::detect(const std::vector<Control*>* excluded, void*) {
    return detectAmongControls(excluded);
}

void KeyboardDevice_Qt::clear() {
    clearControls();
}

bool KeyboardDevice_Qt::activate(void*) {
    if (active)
        return true;
    if (eventComponents.empty())
        return false;
    grabbing = eventComponents.back();
    grabbing->grabKeyboardInput();
    active = true;
    return true;
}

bool KeyboardDevice_Qt::deactivate(void*) {
    if (!active)
        return false;
    active = false;
    gui::Component* holder = grabbing;
    grabbing = nullptr;
    if (!holder)
        return false;
    holder->releaseKeyboardInput();
    return true;
}

void KeyboardDevice_Qt::onMessage(const util::Message& message, bool) {
    switch (message.code) {
    case gui::Component::KeyPressed:
        onKey(message, 1.0);
        break;
    case gui::Component::KeyReleased:
        onKey(message, 0.0);
        break;
    case gui::Component::Destroying:
    case util::Message::NodeDestroyed:
        forgetComponent(message.constSender);
        break;
    default:
        break;
    }
}

void KeyboardDevice_Qt::onKey(const util::Message& message, double value) {
    if (!active)
        return;
    getControlByCode(message.value)->setValue(value);
    message.addReturnValue(new util::Message::ReturnValue);
}

void KeyboardDevice_Qt::forgetComponent(const util::MessageNode* sender) {
    eventComponents.erase(
        std::remove_if(eventComponents.begin(), eventComponents.end(),
                       [sender](const gui::Component* component) { return component == sender; }),
        eventComponents.end());
    if (grabbing && grabbing == sender)
        grabbing = nullptr;
}

} // namespace kiv::unidevice
