#pragma once

namespace kiv::mrl::core {

// A key that stays usable while a take locks the keyboard.
struct UnlockedKey {
    int key = -1;
    // Stored with the key; the host passes 0.
    int data = 0;
};

} // namespace kiv::mrl::core
