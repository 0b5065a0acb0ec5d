#include "TemporaryFolder.h"

#include "runtime/PortabilityShims.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// The origin is fixed by the first call of a process, so the call runs in a freshly started copy of
// this program, in which nothing has asked for a tick yet.
TEST(PortabilityShimsDeathTest, FirstTickOfAProcessIsZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(GetTickCount() == 0 ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(PortabilityShimsTest, TickCountFollowsTheSteadyClockInMilliseconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point outerStart = Clock::now();
    const std::uint32_t before = GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::uint32_t elapsed = GetTickCount() - before;
    const auto outer = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - outerStart);
    EXPECT_GE(elapsed, 50u);
    // A busy machine may oversleep by any amount, but the ticks cannot outrun the steady clock read
    // around them; both count whole milliseconds, so one more.
    EXPECT_LE(elapsed, outer.count() + 1);
}

TEST(PortabilityShimsTest, NoWindowIsMinimised) {
    int window = 0;
    EXPECT_FALSE(IsIconic(nullptr));
    EXPECT_FALSE(IsIconic(&window));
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

TEST(PortabilityShimsTest, ALibraryOpensWithItsSymbolsAndCloses) {
    void* library = LoadLibrary(SHIM_LIBRARY);
    ASSERT_NE(library, nullptr);

    void* answer = GetProcAddress(library, "shimLibraryAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(reinterpret_cast<int (*)()>(answer)(), 42);
    EXPECT_EQ(GetProcAddress(library, "shimLibraryQuestion"), nullptr);
    EXPECT_EQ(FreeLibrary(library), 0);
}

TEST(PortabilityShimsTest, WhatCannotBeOpenedOrFoundIsNull) {
    kiv::mrl::test::TemporaryFolder root;
    EXPECT_EQ(LoadLibrary((root.path() + "/missing.so").c_str()), nullptr);
    EXPECT_EQ(LoadLibrary(nullptr), nullptr);
    // Every symbol is bound while the library opens, so one that nothing defines refuses it.
    EXPECT_EQ(LoadLibrary(SHIM_UNRESOLVED_LIBRARY), nullptr);
    // Not even the symbols of the libraries already loaded are found without a library.
    EXPECT_EQ(GetProcAddress(nullptr, "malloc"), nullptr);
}

} // namespace
