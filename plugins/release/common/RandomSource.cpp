/*
 * Implements a per-instance Mersenne twister that is reseeded for each take from seed and start
 * frame.
 */
#include "common/RandomSource.h"

namespace kiv::mrl::addon {

RandomSource::RandomSource(std::uint32_t seed) : generator(seed) {}

void RandomSource::restart(std::uint32_t seed, std::int64_t startFrame) {
    // The cast wraps modulo 2^64, so frame -1 gives 4294967295 for both 32-bit words.
    const auto frame = static_cast<std::uint64_t>(startFrame);
    std::seed_seq sequence{seed, static_cast<std::uint32_t>(frame), static_cast<std::uint32_t>(frame >> 32)};
    generator.seed(sequence);
}

std::uint32_t RandomSource::next() {
    return static_cast<std::uint32_t>(generator()) >> 1;
}

std::uint32_t RandomSource::freshSeed() {
    std::random_device entropy;
    return entropy();
}

} // namespace kiv::mrl::addon
