#pragma once

#include <cmath>
#include <limits>

namespace kiv::mrl::core {

// The value truncated toward zero as an int, held within the int range; 0 for no number. Times and
// frame counts from the host may be arbitrarily large, and converting such a value to int would be
// undefined.
inline int clampedInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    if (value <= lowest) {
        return std::numeric_limits<int>::min();
    }
    if (value >= highest) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

} // namespace kiv::mrl::core
