#include "TemporaryFolder.h"

#include "runtime/PortabilityShims.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

TEST(PortabilityShimsTest, TickCountFollowsTheSteadyClockInMilliseconds) {
    const std::uint32_t before = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::uint32_t elapsed = GetTickCount() - before;
    EXPECT_GE(elapsed, 50u);
    EXPECT_LT(elapsed, 1000u);
}

TEST(PortabilityShimsTest, CurrentDirectoryNeedsRoomForTheWholePath) {
    kiv::mrl::test::TemporaryFolder root;
    char previous[1024];
    ASSERT_EQ(GetCurrentDirectory(sizeof previous, previous), previous);
    ASSERT_EQ(SetCurrentDirectory(root.path().c_str()), 0);

    char buffer[1024];
    EXPECT_EQ(GetCurrentDirectory(sizeof buffer, buffer), buffer);
    EXPECT_EQ(std::string(buffer), root.path());
    EXPECT_EQ(GetCurrentDirectory(static_cast<int>(root.path().size()), buffer), nullptr);
    EXPECT_EQ(GetCurrentDirectory(0, buffer), nullptr);
    EXPECT_EQ(GetCurrentDirectory(-5, buffer), nullptr);

    EXPECT_EQ(SetCurrentDirectory(previous), 0);
}

TEST(PortabilityShimsTest, CreateDirectoryFailsForAnExistingFolder) {
    kiv::mrl::test::TemporaryFolder root;
    EXPECT_EQ(CreateDirectory(root.path() + "/new", nullptr), 0);
    EXPECT_EQ(CreateDirectory(root.path() + "/new", nullptr), -1);
}

} // namespace
