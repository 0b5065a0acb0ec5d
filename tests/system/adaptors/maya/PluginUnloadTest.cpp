#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

// The deliveries must leave the process when the host closes them, so that loading one again
// starts from fresh process-wide objects; a symbol bound as unique would keep a library mapped.
// Runs with each compiler the tree is built with.
namespace {

class PluginUnloadTest : public testing::TestWithParam<std::string> {};

TEST_P(PluginUnloadTest, TheDeliveryLeavesTheProcessWhenClosed) {
    const std::string& path = GetParam();
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    ASSERT_EQ(dlclose(library), 0) << dlerror();
    EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library stayed loaded";
}

std::string yearOf(const testing::TestParamInfo<std::string>& info) {
    return info.param.substr(info.param.size() - 7, 4);
}

INSTANTIATE_TEST_SUITE_P(Deliveries, PluginUnloadTest, testing::Values(TOVRIN2018, TOVRIN2019, TOVRIN2020),
                         yearOf);

} // namespace
