#include "Eventually.h"
#include "ReaderThreads.h"
#include "VirtualStick.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

// A library holding the input layer, loaded and closed as a host loads and unloads the plug-in.
// Its reader must end before the library's code goes, whether a stick's device stops it or, with
// no stick, the layer itself; a reader left running would crash the process once the code is
// unmapped, and one nobody stopped would hang the close.
namespace kiv::unidevice {
namespace {

using test::eventually;
using test::readerThreadCount;

// Loads the library, starts the layer, closes the library; answers whether the library left the
// process. Tells whether one reader ran, and whether none runs once the library is closed.
bool loadAndClose(bool& readerRan, bool& readerEnded) {
    void* library = dlopen(INPUT_LAYER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(library, nullptr) << dlerror();
    if (!library)
        return false;
    auto* load = reinterpret_cast<int (*)()>(dlsym(library, "loadInputLayer"));
    EXPECT_NE(load, nullptr);
    if (load) {
        EXPECT_EQ(load(), 0);
    }
    readerRan = eventually([] { return readerThreadCount() == 1; });
    EXPECT_EQ(dlclose(library), 0) << dlerror();
    readerEnded = eventually([] { return readerThreadCount() == 0; });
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
        bool readerRan = false;
        bool readerEnded = false;
        EXPECT_TRUE(loadAndClose(readerRan, readerEnded)) << "the library stayed loaded";
        EXPECT_TRUE(readerRan);
        EXPECT_TRUE(readerEnded) << "a reader outlived the library";
    }
}

} // namespace
} // namespace kiv::unidevice
