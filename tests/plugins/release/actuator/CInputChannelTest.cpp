/*
 * Checks the input channel's filter chain by its numbers: a fresh channel is set up, given a
 * reading, stepped by one frame's time, and one of its values is compared after each step. The
 * table takes smoothing, the held state, the change limit, integrating and the floor in separate
 * cases, so a failing case points to the stage that broke. The channel carries its memory from
 * step to step, which makes the order of the readings part of a case. A separate test drives one
 * channel through a simulated minute.
 */
#include "actuator/CInputChannel.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

// One channel stepped at a frame rate through a series of readings, and what one of its values is
// after each step.
struct FilterCase {
    std::string name;
    double fps;
    std::function<void(CInputChannel&)> setUp;
    std::vector<double> readings;
    std::function<double(const CInputChannel&)> observed;
    // Needs an entry for each reading, as the loop runs over the readings and uses the same index
    // here.
    std::vector<double> expected;
    // The cases that write a fraction as 0.8333333 or 0.5208333 need 1e-7; the floor cases take 0,
    // which demands the exact value.
    double tolerance = 1e-12;
    // The scaler's floor.
    bool floored = false;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct;
// without it a failing case would be printed as raw bytes.
void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << c.name;
}

double firstStage(const CInputChannel& input) {
    return input.FilterMem;
}
// The second stage takes up the first stage's finished value: at 25 frames per second and factor
// 0.5 the first ends at 0.4375 and the second moves by 0.4375 of that, to 0.1914. Interleaving
// their sub-steps would give 0.15625.
double filtered(const CInputChannel& input) {
    return input.fFilteredInpValue;
}
double held(const CInputChannel& input) {
    return input.iTrinaryState;
}
double afterIntegrating(const CInputChannel& input) {
    return input.fIntegratedInpValue;
}

// Smoothing only, without a change limit.
std::function<void(CInputChannel&)> smoothing(double factor, double maximum = 1) {
    return [factor, maximum](CInputChannel& input) {
        input.fResponseFactor = factor;
        input.fMaximum = maximum;
        // Zero means no limit, not no movement. With the default limit a jump to 1 at 24 frames
        // per second gets only to 20 / 24 in the first step, which would blur the smoothing's
        // numbers.
        input.fChangeLimit = 0;
    };
}

// A press needs a reading beyond 0.5 and a release before it: 0.7 sets the state to 1, staying at
// 0.7 changes nothing, 0.2 releases, and -0.9 then brings it back to 0. Going straight from 0.7 to
// -0.9 leaves it at 1.
std::function<void(CInputChannel&)> holding() {
    return [](CInputChannel& input) { input.bIsTrinaryStateValue = true; };
}

std::function<void(CInputChannel&)> floor(double minimum) {
    return [minimum](CInputChannel& input) {
        input.fMinimum = minimum;
        // Factor 1 follows at once, so the result is either the reading or the floor, with no
        // smoothing in between.
        input.fResponseFactor = 1;
    };
}

class CInputChannelTest : public testing::TestWithParam<FilterCase> {};

TEST_P(CInputChannelTest, StepsGiveTheExpectedValues) {
    const FilterCase& c = GetParam();
    CInputChannel input;
    c.setUp(input);
    for (std::size_t step = 0; step < c.readings.size(); ++step) {
        input.fInpValue = c.readings[step];
        input.fnFilter(1 / c.fps, c.floored);
        EXPECT_NEAR(c.observed(input), c.expected[step], c.tolerance) << "step " << step;
    }
}

// The low-pass stage moves by k·(dt / 0.04) of the difference in one sub-step at 30 frames per
// second and by half that in each of two at 25 and 24.
INSTANTIATE_TEST_SUITE_P(
    Filters, CInputChannelTest,
    testing::Values(
        FilterCase{"LowPassAt30FpsOneSubStep", 30, smoothing(0.5), {1}, firstStage, {0.8333333 * 0.5}, 1e-7},
        FilterCase{"LowPassAt25FpsTwoHalfSubSteps", 25, smoothing(0.5), {1}, firstStage, {1 - 0.75 * 0.75}},
        FilterCase{"LowPassAt24FpsTwoSubSteps",
                   24,
                   smoothing(0.5),
                   {1},
                   firstStage,
                   {1 - (1 - 0.5208333 * 0.5) * (1 - 0.5208333 * 0.5)},
                   1e-7},
        FilterCase{"SecondStageFollowsTheFirst", 25, smoothing(0.5), {1}, filtered, {0.4375 * 0.4375}},
        FilterCase{"FactorOneFollowsAtOnce", 25, smoothing(1, 2), {0.3, -0.4}, filtered, {0.6, -0.8}},
        FilterCase{"FactorZeroFollowsAtOnce", 25, smoothing(0, 2), {0.3, -0.4}, filtered, {0.6, -0.8}},
        FilterCase{"FactorAboveOneIsHeldToOne", 25, smoothing(4.5), {1, 1, 1}, filtered, {1, 1, 1}},
        FilterCase{"FactorBelowZeroIsHeldToZero", 25, smoothing(-2), {1, -1}, filtered, {1, -1}},
        FilterCase{"PressesToggleTheHeldState",
                   25,
                   holding(),
                   {0, 0.7, 0.7, 0.2, -0.9, 0.1},
                   held,
                   {0, 1, 1, 1, 0, 0}},
        FilterCase{"ASwingWithoutReleaseIsNoPress", 25, holding(), {0.7, -0.9}, held, {1, 1}},
        FilterCase{"AReadingOfAHalfIsNoPress", 25, holding(), {0.5, -0.5}, held, {0, 0}},
        FilterCase{"ChangeLimitZeroPassesAJump", 24, smoothing(0.2), {1, 1}, afterIntegrating, {1, 1}},
        FilterCase{"ChangeLimitTwentyAt24Fps",
                   24,
                   [](CInputChannel&) {},
                   {1, 1},
                   afterIntegrating,
                   {20.0 / 24, 1.0}},
        FilterCase{"IntegratingAHeldOneGrowsOnePerSecondAndStops",
                   25,
                   [](CInputChannel& input) {
                       // A reading of 1 adds 1 · 0.04 per frame, so three frames give 0.12; the
                       // zeros after them leave the sum standing.
                       input.bIsIntegratedValue = true;
                       input.fChangeLimit = 0;
                   },
                   {1, 1, 1, 0, 0},
                   afterIntegrating,
                   {0.04, 0.08, 0.12, 0.12, 0.12}},
        FilterCase{
            "TheScalerAtRestSettlesAtItsMinimum", 25, floor(1e-6), {0, 0}, filtered, {1e-6, 1e-6}, 0, true},
        FilterCase{"AMinimumOfZeroIsHeldAboveIt", 25, floor(0), {0}, filtered, {1e-8}, 0, true},
        FilterCase{"ANegativeMinimumIsHeldAboveZero", 25, floor(-3), {-1}, filtered, {1e-8}, 0, true},
        FilterCase{"TheFloorRaisesTheFirstStageToo", 25, floor(0.5), {0.2}, firstStage, {0.5}, 0, true},
        FilterCase{"OnlyTheScalerIsFloored", 25, floor(0.5), {0.2}, filtered, {0.2}, 0, false}),
    CaseName());

// Held to 0..1, a factor driven far beyond 1 by an input keeps every value finite and within the
// target's reach, where the raw factor oscillates and grows beyond every bound.
TEST(CInputChannelDivergenceTest, AFactorBeyondOneNeverDivergesOverAMinute) {
    CInputChannel input;
    input.fResponseFactor = 4.5;
    input.fChangeLimit = 0;
    for (int frame = 0; frame < 25 * 60; ++frame) {
        // The target flips every 25 frames, one second each way. A NaN fails the check below as
        // well, since no comparison with it holds.
        input.fInpValue = frame % 50 < 25 ? 1 : -1;
        input.fnFilter(1.0 / 25, false);
        ASSERT_LE(std::abs(input.fFilteredInpValue), 1.0) << frame;
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
