#pragma once

#include <functional>

namespace kiv::mrl::core::test {

// Runs the Qt event loop until the condition holds; false when it still fails after the limit,
// which is generous because test machines are loaded.
bool waitFor(const std::function<bool()>& condition, int limitMilliseconds = 60000);
// Runs the Qt event loop for a moment, so that posted and deferred work is done.
void settle();

} // namespace kiv::mrl::core::test
