#pragma once

#include <cstdint>
#include <random>

namespace kiv::mrl::addon {

// A tool instance's own random numbers. The sequence depends only on what the source was seeded
// with (the Mersenne twister's sequence and the seed sequence's mixing are both fixed by the C++
// standard), so a take re-simulated from the same seed and start draws the same numbers, and no
// tool disturbs another's.
class RandomSource {
public:
    // The largest number next() gives.
    static constexpr std::uint32_t maximum = 2147483647;

    // Seeded as std::mt19937 is with that seed.
    explicit RandomSource(std::uint32_t seed = std::mt19937::default_seed);

    // Starts the sequence a take beginning at that frame draws from the instance's seed.
    void restart(std::uint32_t seed, std::int64_t startFrame);
    // The next number, 0 to maximum: the generator's 32 bits without the lowest.
    std::uint32_t next();

    // A seed for a new instance, from the system's entropy source.
    static std::uint32_t freshSeed();

private:
    std::mt19937 generator;
};

} // namespace kiv::mrl::addon
