/*
 * Checks how a frame's time is divided into equal sub-steps of about 0.003, including frames that
 * are too short, negative, not a number or too long to count.
 */
#include "common/InnerSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

struct InnerStepsCase {
    std::string name;
    double frame;
    int count;
    double length;
};

TEST(InnerStepsTest, AFrameIsCutIntoWholeSubStepsOrKeptWholeOrSkipped) {
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    // The quotient is rounded down: 1/24 / 0.003 is about 13.9 and gives 13 steps, each slightly
    // longer than 0.003. Below one sub-step the count stays 1, even for a frame of zero.
    const std::vector<InnerStepsCase> cases = {
        {"25 frames per second", 0.04, 13, 0.04 / 13},
        {"24 frames per second", 1.0 / 24, 13, 1.0 / 24 / 13},
        {"100 frames per second", 0.01, 3, 0.01 / 3},
        {"shorter than a sub-step", 0.002, 1, 0.002},
        {"no time", 0, 1, 0},
        {"negative", -0.04, 0, 0},
        {"no number", notANumber, 0, 0},
    };
    for (const InnerStepsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const InnerSteps steps = innerStepsOf(c.frame, 0.003);
        EXPECT_EQ(steps.count, c.count);
        EXPECT_EQ(steps.length, c.length);
    }
}

// The quotient, about 3.3e302, does not fit an int, so the count stops at the largest int and the
// length grows to make up for it.
TEST(InnerStepsTest, AFrameTooLongToCountStillSpansTheWholeFrame) {
    const InnerSteps steps = innerStepsOf(1e300, 0.003);
    EXPECT_EQ(steps.count, std::numeric_limits<int>::max());
    EXPECT_DOUBLE_EQ(steps.count * steps.length, 1e300);
}

} // namespace
} // namespace kiv::mrl::addon::test
