#pragma once

#include <cstdint>

namespace kiv::mrl::addon {

// The hash of a 32-bit index behind every repeatable noise of the tools, 0 to 2^31 - 1, in
// wrapping unsigned arithmetic.
std::uint32_t noiseHash(std::uint32_t n);

// A repeatable noise value in [0, 1): advances the counter by one (wrapping in 32 bits) and hashes
// it. Each noise source of the model keeps its own counter, so a take replays exactly.
double noise01(std::int32_t& counter);

} // namespace kiv::mrl::addon
