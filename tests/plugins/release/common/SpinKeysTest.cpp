#include "common/SpinKeys.h"

#include "CaseName.h"

#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::pi;

struct SpinKey {
    double angle;
    double fraction;
};

std::vector<SpinKey> keysOf(double totalPitch, double increment, double keyStep, int mostKeysPerFrame) {
    std::vector<SpinKey> keys;
    forEachSpinKey(totalPitch, increment, keyStep, mostKeysPerFrame, [&keys](double angle, double fraction) {
        keys.push_back({angle, fraction});
    });
    return keys;
}

struct SpinCase {
    std::string name;
    double totalPitch;
    double increment;
    int mostKeysPerFrame;
    std::vector<SpinKey> keys;
    // The largest turn between two keys.
    double keyStep = spinKeyStep;
};

void PrintTo(const SpinCase& c, std::ostream* out) {
    *out << c.name;
}

class SpinKeySchedule : public testing::TestWithParam<SpinCase> {};

// A steady spin from the frame's start (totalPitch - increment) passes each key step a fraction
// of the frame before the end.
TEST_P(SpinKeySchedule, PlacesAKeyAtEachStepOfTheFramesSpin) {
    const SpinCase& c = GetParam();
    const std::vector<SpinKey> keys = keysOf(c.totalPitch, c.increment, c.keyStep, c.mostKeysPerFrame);
    ASSERT_EQ(keys.size(), c.keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_NEAR(keys[i].angle, c.keys[i].angle, 1e-12) << "key " << i;
        EXPECT_NEAR(keys[i].fraction, c.keys[i].fraction, 1e-12) << "key " << i;
    }
}

const double step = spinKeyStep;
constexpr double infinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Spins, SpinKeySchedule,
    testing::Values(SpinCase{"LessThanAStepNeedsNoKey", 1, 0.9 * step, 64, {}},
                    SpinCase{"ExactlyAStepNeedsNoKey", 1, step, 64, {}},
                    SpinCase{"TwoAndAHalfStepsForward",
                             0,
                             2.5 * step,
                             64,
                             {{-1.5 * step, 0.6}, {std::fmod(-0.5 * step, 2 * pi), 0.2}}},
                    SpinCase{"TwoAndAHalfStepsBackward",
                             0,
                             -2.5 * step,
                             64,
                             {{1.5 * step, 0.6}, {std::fmod(0.5 * step, 2 * pi), 0.2}}},
                    SpinCase{"TheCapEndsTheKeys", 0, 2.5 * step, 1, {{-1.5 * step, 0.6}}},
                    SpinCase{"ANotFiniteSpinGetsNoKeys", 0, infinity, 64, {}},
                    SpinCase{"AStepOfItsOwn", 5, 2.5, 64, {{5 - 2.5 + 1, 0.6}, {5 - 2.5 + 2, 0.2}}, 1.0}),
    CaseName());

// Past a full turn the angles wrap, so the host never sees a key beyond (-2π, 2π).
TEST(SpinKeyScheduleTest, AnglesStayWithinAFullTurn) {
    const std::vector<SpinKey> keys = keysOf(100, 20.5 * step, step, 64);
    ASSERT_EQ(keys.size(), 20u);
    for (const SpinKey& key : keys) {
        EXPECT_LT(std::abs(key.angle), 2 * pi);
        EXPECT_GT(key.fraction, 0);
        EXPECT_LT(key.fraction, 1);
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
