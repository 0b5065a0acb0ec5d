/*
 * Checks how a plug-in reports its version and its default texts, what _create writes into the
 * parameter and the new tool, and that the SDK's version texts agree with its number.
 */
#include "SdkProbes.h"

#include "sdk/Version.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kiv::mrl {
namespace {

struct VersionTextCase {
    int version;
    const char* text;
};

// GoogleTest finds this overload by argument type and prints a case with it instead of dumping its
// bytes.
void PrintTo(const VersionTextCase& c, std::ostream* out) {
    *out << "version " << c.version;
}

class VersionTextTest : public testing::TestWithParam<VersionTextCase> {};

TEST_P(VersionTextTest, SplitsIntoMajorMinorPatch) {
    auto* plugin = new test::ProbePlugin("Probe", GetParam().version);
    EXPECT_EQ(plugin->getVersionText(), GetParam().text);
    plugin->destroyMe();
}

// The number is split by hundreds: 20010 gives 20, 0 and 10, 123456 gives 123, 4 and 56, and 99
// fills only the patch part. Version 0 is expected to show the SDK's own version.
INSTANTIATE_TEST_SUITE_P(Versions, VersionTextTest,
                         testing::Values(VersionTextCase{0, "20.2.3"}, VersionTextCase{20203, "20.2.3"},
                                         VersionTextCase{20010, "20.0.10"},
                                         VersionTextCase{123456, "123.4.56"}, VersionTextCase{99, "0.0.99"}));

TEST(CCameraPluginTest, DefaultsFollowTheName) {
    auto* plugin = new test::ProbePlugin("Sinus Probe");
    EXPECT_EQ(plugin->getFilename(), "Sinus Probe");
    EXPECT_EQ(plugin->getVersion(), 20203);
    EXPECT_EQ(plugin->getAboutText(), "");
    EXPECT_EQ(plugin->getAuthor(), "");
    plugin->destroyMe();
}

TEST(CCameraPluginTest, CreateRecordsTheDescriptorWhateverTheParameterHeld) {
    auto* plugin = new test::ProbePlugin();
    auto* other = new test::ProbePlugin("Other");
    // The parameter starts out naming another plug-in, which _create must replace with the one it
    // is called on.
    CCamera::CreateParam param(100, other, "Probe_01");

    CCamera* tool = plugin->_create(&param);

    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(param.plugin, plugin);
    EXPECT_EQ(tool->plugin, plugin);
    EXPECT_EQ(tool->name, "Probe_01");
    EXPECT_EQ(tool->host, nullptr);
    tool->destroyMe();
    other->destroyMe();
    plugin->destroyMe();
}

TEST(VersionTest, TextsMatchTheNumber) {
    EXPECT_EQ(getVersion(), 20203);
    EXPECT_EQ(getVersionString(), "20.2.3");
    EXPECT_EQ(getMajorMinorVersionString(), "20.2");
}

} // namespace
} // namespace kiv::mrl
