#include "runtime/Hooks.h"

#include <algorithm>

namespace kiv::mrl::core {

namespace {

struct HookState {
    int stackSize = 0;
    bool locked = false;
    std::vector<UnlockedKey> unlockedKeys;
    std::vector<Hooks::KeyEventCallback*> callbacks;
};

HookState& state() {
    static HookState hooks;
    return hooks;
}

} // namespace

void Hooks::start() {
    ++state().stackSize;
}

void Hooks::stop() {
    --state().stackSize;
}

int Hooks::getStackSize() {
    return state().stackSize;
}

void Hooks::setLocked(bool locked) {
    state().locked = locked;
}

bool Hooks::isLocked() {
    return state().locked;
}

void Hooks::registerCallback(KeyEventCallback* callback) {
    state().callbacks.push_back(callback);
}

void Hooks::unregisterCallback(KeyEventCallback* callback) {
    std::vector<KeyEventCallback*>& callbacks = state().callbacks;
    const auto found = std::find(callbacks.begin(), callbacks.end(), callback);
    if (found != callbacks.end()) {
        callbacks.erase(found);
    }
}

const std::vector<Hooks::KeyEventCallback*>& Hooks::getCallbacks() {
    return state().callbacks;
}

void Hooks::setUnlockedKeys(const std::vector<UnlockedKey>& keys) {
    std::vector<UnlockedKey>& table = state().unlockedKeys;
    table.resize(keyCount, UnlockedKey{-1, 0});
    for (const UnlockedKey& key : keys) {
        if (key.key >= 0 && key.key < keyCount) {
            table[static_cast<std::size_t>(key.key)] = key;
        }
    }
}

const std::vector<UnlockedKey>& Hooks::getUnlockedKeys() {
    return state().unlockedKeys;
}

} // namespace kiv::mrl::core
