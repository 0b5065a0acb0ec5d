/*
 * Runs noise01 on fixed counters and compares both the number it returns and the counter it leaves
 * behind. The counter goes in by reference, so the same variable is input and output, and a caller
 * draws a sequence just by calling again.
 */
#include "common/noise01.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>

namespace kiv::mrl::addon {
namespace {

struct NoiseCase {
    std::int32_t counter;
    std::int32_t counterAfter;
    double value;
};

void PrintTo(const NoiseCase& c, std::ostream* out) {
    *out << "counter " << c.counter;
}

class Noise01 : public ::testing::TestWithParam<NoiseCase> {};

TEST_P(Noise01, AdvancesTheCounterAndHashesIt) {
    std::int32_t counter = GetParam().counter;
    const double value = noise01(counter);
    EXPECT_EQ(counter, GetParam().counterAfter);
    // EXPECT_EQ compares doubles exactly, so a change in even the last bit of the result fails.
    EXPECT_EQ(value, GetParam().value);
    EXPECT_GE(value, 0.0);
    EXPECT_LT(value, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Counters, Noise01,
                         ::testing::Values(NoiseCase{1000, 1001, 0.847361306194216},
                                           NoiseCase{1001, 1002, 0.14648176310583949},
                                           // Wraps in 32 bits instead of overflowing.
                                           NoiseCase{INT32_MAX, INT32_MIN, 0.64089549193158746}));

TEST(Noise01Sequence, RepeatsFromTheSameCounter) {
    std::int32_t first = 123456;
    std::int32_t second = 123456;
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(noise01(first), noise01(second));
    }
    // 100 calls at one step each: 123456 + 100.
    EXPECT_EQ(first, 123556);
}

} // namespace
} // namespace kiv::mrl::addon
