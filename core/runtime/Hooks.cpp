/*
 * Changes the static keyboard-lock state that the whole process shares. The callback list holds
 * plain pointers it does not own, and each start needs its matching stop to bring the counter
 * back.
 */
#include "runtime/Hooks.h"

#include <algorithm>

namespace kiv::mrl::core {

void Hooks::start() {
    ++stacksize;
}

void Hooks::stop() {
    --stacksize;
}

void Hooks::registerCallback(KeyEventCallback* callback) {
    eventCallback.push_back(callback);
}

void Hooks::unregisterCallback(KeyEventCallback* callback) {
    const auto found = std::find(eventCallback.begin(), eventCallback.end(), callback);
    if (found != eventCallback.end()) {
        eventCallback.erase(found);
    }
}

void Hooks::setUnlockedKeys(const std::vector<UnlockedKey>& keys) {
    // Only new entries get the filler, so keys stored by earlier calls remain. When a code is
    // given twice, the later entry wins.
    unlockedkeys.resize(keyCount, UnlockedKey{-1, 0});
    for (const UnlockedKey& key : keys) {
        if (key.key >= 0 && key.key < keyCount) {
            unlockedkeys[static_cast<std::size_t>(key.key)] = key;
            disableKeyboardKey(static_cast<unsigned int>(key.key));
        }
    }
}

void disableKeyboardKey(unsigned int) {}

} // namespace kiv::mrl::core
