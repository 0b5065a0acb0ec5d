#pragma once

#include <cstdint>

namespace kiv::mrl::addon {

// A repeatable noise value in [0, 1): advances the counter by one (wrapping in 32 bits) and hashes
// it. Each noise source of the model keeps its own counter, so a take replays exactly.
double noise01(std::int32_t& counter);

} // namespace kiv::mrl::addon
