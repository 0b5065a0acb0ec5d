/*
 * Adds high-poly names to a node of the scripted host and reads them back, expecting repeated
 * names to stay and the order of addition to hold.
 */
#include "ScriptedAdaptor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::core {
namespace {

std::vector<std::string> hpNamesOf(const CoreNode& node) {
    // The vector starts with an entry so that an empty result shows the call replaced the contents
    // rather than appending to them.
    std::vector<std::string> names = {"stale"};
    node.getHPNames(util::ReturnValue<std::vector<std::string>>(names));
    return names;
}

TEST(CoreNodeTest, HighPolyNamesKeepEveryAdditionInOrder) {
    test::ScriptedAdaptor adaptor;
    auto* node = static_cast<CoreNode*>(adaptor.createCamera(nullptr, "body", nullptr, nullptr));
    EXPECT_TRUE(hpNamesOf(*node).empty());

    node->addHPName("wheel");
    node->addHPName("door");
    node->addHPName("wheel");

    EXPECT_EQ(hpNamesOf(*node), (std::vector<std::string>{"wheel", "door", "wheel"}));
}

} // namespace
} // namespace kiv::mrl::core
