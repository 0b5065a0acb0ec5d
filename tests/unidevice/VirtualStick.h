#pragma once

#include <SDL.h>

namespace kiv::unidevice::test {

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
