/*
 * Checks that breakIt() prints exactly "HERE" to standard output, with no newline after it.
 */
#include "kiv/util/breakIt.h"

#include <gtest/gtest.h>

namespace kiv::util {
namespace {

TEST(BreakItTest, WritesHereWithoutALineEnd) {
    testing::internal::CaptureStdout();
    breakIt();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "HERE");
}

} // namespace
} // namespace kiv::util
