#include "common/noise01.h"

namespace kiv::mrl::addon {

std::uint32_t noiseHash(std::uint32_t n) {
    const std::uint32_t x = n ^ (n << 13);
    return (x * (x * x * 15731u + 789221u) + 1376312589u) & 0x7fffffffu;
}

double noise01(std::int32_t& counter) {
    // Unsigned arithmetic wraps where signed arithmetic would overflow.
    const std::uint32_t next = static_cast<std::uint32_t>(counter) + 1u;
    counter = static_cast<std::int32_t>(next);
    return noiseHash(next) * 0.5 * 9.313225746154785e-10;
}

} // namespace kiv::mrl::addon
