#pragma once

namespace kiv::util {

// Half a turn in radians.
constexpr double pi = 3.14159265358979323846;

} // namespace kiv::util
