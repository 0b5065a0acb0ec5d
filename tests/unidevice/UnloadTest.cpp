#include "ThreadCount.h"
#include "VirtualStick.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

// A library holding the input layer, loaded and closed as a host loads and unloads the plug-in.
// Its reader must end before the library's code goes, whether a stick's device stops it or, with
// no stick, the layer itself; a reader left running would crash the process once the code is
// unmapped, and one nobody stopped would hang the close.
namespace kiv::unidevice {
namespace {

using test::threadCount;

// Loads the library, starts the layer, closes the library; answers whether the library left the
// process. Thread counts are taken before loading, after starting and after closing.
bool loadAndClose(int& before, int& running, int& after) {
    before = threadCount();
    void* library = dlopen(INPUT_LAYER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(library, nullptr) << dlerror();
    if (!library)
        return false;
    auto* load = reinterpret_cast<int (*)()>(dlsym(library, "loadInputLayer"));
    EXPECT_NE(load, nullptr);
    if (load) {
        EXPECT_EQ(load(), 0);
    }
    running = threadCount();
    EXPECT_EQ(dlclose(library), 0) << dlerror();
    after = threadCount();
    return dlopen(INPUT_LAYER_LIBRARY, RTLD_NOW | RTLD_NOLOAD) == nullptr;
}

TEST(UnloadTest, ClosingTheLibraryEndsTheReaderWithAndWithoutAStick) {
    const struct {
        const char* name;
        bool withStick;
    } cases[] = {{"no stick", false}, {"one stick", true}};
    for (const auto& scenario : cases) {
        SCOPED_TRACE(scenario.name);
        if (scenario.withStick) {
            ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
            ASSERT_TRUE(test::VirtualStick(2, 2, 1).attached()) << SDL_GetError();
        }
        int before = 0;
        int running = 0;
        int after = 0;
        EXPECT_TRUE(loadAndClose(before, running, after)) << "the library stayed loaded";
        EXPECT_EQ(running, before + 1) << "no reader started";
        EXPECT_EQ(after, before) << "a thread outlived the library";
    }
}

} // namespace
} // namespace kiv::unidevice
