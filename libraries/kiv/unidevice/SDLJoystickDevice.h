#pragma once

#include "kiv/unidevice/Device.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace kiv::unidevice {

// A game controller that SDL reports at start-up: one control per axis, two per hat and one per
// button. The joystick reader, the one thread of the input layer, writes the control values as
// SDL's events arrive; the main thread reads them.
class SDLJoystickDevice : public Device {
public:
    static constexpr const char* NAME = "Generic Joystick / Controller";
    // The name of the reader thread.
    static constexpr const char* readerThreadName = "joystick reader";

    // Initialises SDL's joysticks, makes one device per joystick found, each control holding its
    // stick's state, and starts the reader, even when no joystick was found; returns once the
    // reader runs. Once the devices are made, later calls do nothing: the reader
    // walks the device list without a lock, so the list must not change under it. Answers SDL's
    // negative result when its initialisation fails, -1 when the reader cannot start, else 0.
    static int loadJoysticks();
    // Sets the stop flag and waits for the reader to end; nothing when no reader runs.
    static void stopReader();

    // Opens SDL's joystick at that index. When SDL cannot open it, the device stays registered
    // with an empty name and no controls, and no event ever reaches it.
    explicit SDLJoystickDevice(int joystickIndex);
    // Ends the reader first, so that it never writes into the controls being released.
    ~SDLJoystickDevice() override;

    int numControls() const override;
    // Axes first, then the hat list, then buttons.
    Control* getControl(int position) override;
    // Applies the SDL event that data points to; a null event changes nothing.
    bool update(void* data) override;
    bool prepareDetect(void* data) override;
    Control* detect(const std::vector<Control*>* excluded, void* data) override;
    void clear() override;

private:
    using Controls = std::vector<std::unique_ptr<Control>>;

    // The reader task. It is stopped and awaited when the joystick layer goes (process exit or
    // unload of the library) even when no device exists to stop it, so that exit never waits on a
    // reader nobody stopped and no thread runs on after this code is gone. SDL's joystick layer
    // is shut down then too, and SDL itself when nothing else uses it, so that a library unloaded
    // with this code leaves none of its memory behind.
    class Reader {
    public:
        ~Reader();
        // False when the process cannot start another thread.
        bool start();
        void stop();

    private:
        std::future<void> task;
    };

    // Tells running once it runs under its name.
    static void readEvents(std::promise<void>& running);
    // The opened joystick with that SDL instance number, or null.
    static SDLJoystickDevice* deviceFor(std::int32_t instance);

    // The controls set from the opened stick's state now.
    void holdState();
    // Both controls of the hat from its position.
    void setHat(std::size_t hat, std::uint8_t position);
    void addControl(Controls& list, const std::string& controlName, int controlIndex,
                    const std::string& controlDescription, int type);
    // The smallest per-name index no other device of this name holds.
    int freeIndex() const;

    Controls axes;
    // The X-axis controls of every hat in hat order, then the Y-axis controls.
    Controls hats;
    Controls buttons;
    bool opened;
    // SDL's number for the opened joystick, which its events carry.
    std::int32_t instance;

    // Every joystick device made by loadJoysticks, in creation order; complete before the reader
    // starts and unchanged while it runs.
    static std::vector<SDLJoystickDevice*> devices;
    static std::atomic<bool> done;
    static Reader m_eventLoop;
};

} // namespace kiv::unidevice
