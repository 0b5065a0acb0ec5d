#pragma once

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Device.h"
#include "kiv/util/MessageNode.h"
#include "kiv/util/Singleton.h"

#include <memory>
#include <string>
#include <vector>

namespace kiv::gui {
class Component;
}

namespace kiv::unidevice {

// The keyboard as a device whose controls are keys. It hears the key messages of the plug-in's
// own windows that registered with it; while active it turns a press into 1 and a release into 0
// on the key's control and consumes the message, so the window does not act on it. Activation
// makes the most recently registered window grab the keyboard.
class KeyboardDevice_Qt : public Device, public util::Singleton<KeyboardDevice_Qt>, public util::MessageNode {
public:
    static constexpr const char* NAME = "Keyboard";

    class KeyControl : public Control {
    public:
        KeyControl(KeyboardDevice_Qt* keyboard, int code, const std::string& keyName);
    };

    // Creates the process-wide keyboard when it does not exist yet.
    static void loadKeyboard();

    KeyboardDevice_Qt();
    ~KeyboardDevice_Qt() override;
    // The keyboard lives until the process ends or the library is unloaded: a registry that lets
    // go of it only cuts its links to the registry and the driver.
    void destroyMe() override;

    // Appends a key with that Qt key code and name.
    Control* addKey(int code, const std::string& keyName);
    // The key with that code; a code without a key gets one of its own, named "key " and the code
    // in lower-case hexadecimal digits.
    Control* getControlByCode(int code);

    // The window's key messages are heard from now on; registering it again makes it the last one.
    void registerEventComponent(gui::Component* component);
    // When the window holds the keyboard grab, it is released.
    void unregisterEventComponent(gui::Component* component);

    int numControls() const override;
    Control* getControl(int position) override;
    bool update(void* data) override;
    // Clears the keys and activates; ready even when no window could take the keyboard.
    bool prepareDetect(void* data) override;
    Control* detect(const std::vector<Control*>* excluded, void* data) override;
    void clear() override;
    // The last registered window grabs the keyboard; false when no window is registered.
    bool activate(void* data) override;
    // The window that took the grab releases it; false when inactive or when that window is gone.
    bool deactivate(void* data) override;

    void onMessage(const util::Message& message, bool broadcast) override;

private:
    // Writes the value to the key of the message's code and consumes the message.
    void onKey(const util::Message& message, double value);
    // Drops a registered window that is being destroyed, so nothing ever touches it again.
    void forgetComponent(const util::MessageNode* sender);

    std::vector<std::unique_ptr<KeyControl>> keys;
    // Borrowed, in registration order, each at most once.
    std::vector<gui::Component*> eventComponents;
    // The window that took the grab at activation; null while inactive or once it has gone.
    gui::Component* grabbing;
    bool active;
};

} // namespace kiv::unidevice
