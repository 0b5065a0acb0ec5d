#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace kiv::unidevice::test {

// Waits until the condition holds, checking it every millisecond; false when it still fails after
// the limit, which is generous because test machines are loaded. What another thread does is
// waited for this way, never for a guessed time.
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

} // namespace kiv::unidevice::test
