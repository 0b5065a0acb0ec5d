#pragma once

#include "runtime/UnlockedKey.h"

#include <vector>

namespace kiv::mrl::core {

// The process-wide state of the core's keyboard lock: a nesting counter, the flag that is set for
// the length of a take, the table of keys that stay unlocked and the key-event callbacks. Only the
// state is kept here; no platform hook acts on it.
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

    static void start();
    static void stop();
    static int getStackSize();

    static void setLocked(bool locked);
    static bool isLocked();

    // Appends the callback.
    static void registerCallback(KeyEventCallback* callback);
    // Removes the callback's first occurrence; nothing when it is not registered.
    static void unregisterCallback(KeyEventCallback* callback);
    static const std::vector<KeyEventCallback*>& getCallbacks();

    // Grows the table to keyCount entries ({-1, 0} for new ones), then stores each given key whose
    // code lies in 0 .. keyCount - 1 at its code; others are ignored.
    static void setUnlockedKeys(const std::vector<UnlockedKey>& keys);
    static const std::vector<UnlockedKey>& getUnlockedKeys();
};

} // namespace kiv::mrl::core
