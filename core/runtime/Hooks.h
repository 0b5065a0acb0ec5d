#pragma once

#include "runtime/UnlockedKey.h"

#include <vector>

namespace kiv::mrl::core {

// The process-wide state of the core's keyboard lock: a nesting counter, the flag that is set for
// the length of a take, the table of keys that stay unlocked, the key-event callbacks and the
// modifier state. Only the state is kept here; no platform hook acts on it.
class Hooks {
public:
    // Receives key events while the keyboard is locked.
    class KeyEventCallback {
    public:
        // The key code and the four flags of the event.
        virtual void onLockedKeyEvent(int key, bool, bool, bool, bool) = 0;

    protected:
        ~KeyEventCallback() = default;
    };

    // The unlocked-key table has one entry per key code below this.
    static constexpr int keyCount = 256;

    // +1 and -1 on the nesting counter.
    static void start();
    static void stop();

    // Appends the callback.
    static void registerCallback(KeyEventCallback* callback);
    // Removes the callback's first occurrence; nothing when it is not registered.
    static void unregisterCallback(KeyEventCallback* callback);

    // Grows the table to keyCount entries ({-1, 0} for new ones), then stores each given key whose
    // code lies in 0 .. keyCount - 1 at its code and disables that key; others are ignored.
    static void setUnlockedKeys(const std::vector<UnlockedKey>& keys);

    static inline int stacksize = 0;
    // Set for the length of a take.
    static inline bool locked = false;
    static inline std::vector<UnlockedKey> unlockedkeys;
    // In registration order.
    static inline std::vector<KeyEventCallback*> eventCallback;
    static inline bool altdown = false;
    static inline bool shiftdown = false;
    static inline bool ctrldown = false;
};

// Takes the key away from the host while the keyboard is locked; no platform hook exists here, so
// it does nothing.
void disableKeyboardKey(unsigned int key);

} // namespace kiv::mrl::core
