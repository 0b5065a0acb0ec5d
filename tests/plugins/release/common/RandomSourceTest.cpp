/*
 * Pins the random source to exact, repeatable numbers. A default-built source is walked to a known
 * draw, while the other tests restart it from a seed and a frame and compare runs of draws
 * collected through one shared helper.
 */
#include "common/RandomSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

// Advances the caller's source, so a second call carries on where the first stopped; comparing
// sequences needs a restart in between.
std::vector<std::uint32_t> draws(RandomSource& source, int count) {
    std::vector<std::uint32_t> numbers;
    for (int index = 0; index < count; ++index) {
        numbers.push_back(source.next());
    }
    return numbers;
}

// The standard fixes the 10000th number of a default-seeded std::mt19937 at 4123659995; the source
// gives its upper 31 bits.
TEST(RandomSourceTest, TheSequenceIsTheStandardGeneratorsUpper31Bits) {
    RandomSource source;
    std::uint32_t number = 0;
    for (int index = 0; index < 10000; ++index) {
        number = source.next();
    }
    EXPECT_EQ(number, 4123659995U >> 1);
}

TEST(RandomSourceTest, DrawsStayWithinTheRangeOfTheCLibrarysRand) {
    RandomSource source;
    source.restart(0xffffffffU, -3);
    std::uint32_t largest = 0;
    for (const std::uint32_t number : draws(source, 100000)) {
        ASSERT_LE(number, RandomSource::maximum);
        largest = std::max(largest, number);
    }
    // Evenly spread draws put about 100 of the 100000 in the top thousandth, so a source covering
    // less than the range fails.
    EXPECT_GT(largest, RandomSource::maximum - RandomSource::maximum / 1000);
}

TEST(RandomSourceTest, ARestartFromTheSameSeedAndFrameRepeatsTheSequenceWhateverWasDrawnBefore) {
    RandomSource first;
    first.restart(1234, 75);
    const std::vector<std::uint32_t> expected = draws(first, 50);

    RandomSource second(99);
    draws(second, 17);
    second.restart(1234, 75);
    EXPECT_EQ(draws(second, 50), expected);
    first.restart(1234, 75);
    EXPECT_EQ(draws(first, 50), expected);
}

TEST(RandomSourceTest, OtherSeedsAndOtherFramesGiveOtherSequences) {
    RandomSource source;
    source.restart(1234, 75);
    const std::vector<std::uint32_t> reference = draws(source, 8);
    // The third frame equals 75 in its low 32 bits, so seeding that drops the high half would
    // repeat the reference; -75 does the same for a lost sign.
    const struct {
        std::uint32_t seed;
        std::int64_t frame;
    } others[] = {{1235, 75}, {1234, 76}, {1234, 75 + (std::int64_t{1} << 32)}, {1234, -75}};
    for (const auto& other : others) {
        source.restart(other.seed, other.frame);
        EXPECT_NE(draws(source, 8), reference) << other.seed << " at frame " << other.frame;
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
