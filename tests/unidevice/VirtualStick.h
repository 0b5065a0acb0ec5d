#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <thread>

namespace kiv::unidevice::test {

// Waits until the condition holds, checking it every millisecond; false when it still fails after
// the limit, which is generous because test machines are loaded. Joystick values arrive from the
// reader thread, so tests wait for what they expect rather than for a time.
inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::seconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A joystick of SDL's virtual driver, attached for the life of the process; the test moves its
// axes, hats and buttons as a player would.
class VirtualStick {
public:
    // SDL's joystick subsystem must be initialised.
    VirtualStick(int axes, int buttons, int hats)
        : stick(SDL_JoystickOpen(
              SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, axes, buttons, hats))) {}

    bool attached() const { return stick != nullptr; }
    SDL_JoystickID instance() const { return SDL_JoystickInstanceID(stick); }

    void moveAxis(int axis, Sint16 value) const { SDL_JoystickSetVirtualAxis(stick, axis, value); }
    void setButton(int button, bool pressed) const {
        SDL_JoystickSetVirtualButton(stick, button, pressed ? 1 : 0);
    }
    void setHat(int hat, Uint8 position) const { SDL_JoystickSetVirtualHat(stick, hat, position); }

private:
    SDL_Joystick* stick;
};

} // namespace kiv::unidevice::test
