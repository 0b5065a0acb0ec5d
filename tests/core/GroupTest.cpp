#include "ProbeRegistry.h"

#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/LibraryManager.h"
#include "runtime/plugins/Group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

class GroupTest : public CoreFixture {
protected:
    GroupTest() : group(new plugins::Group), tool(Plugin::instanciate(registry->library, group)) {}
    ~GroupTest() override {
        registry.reset();
        group->destroyMe();
    }

    plugins::Group* group;
    Plugin* tool;
};

TEST_F(GroupTest, IsAHiddenEmptyToolKnownUnderItsOldNames) {
    EXPECT_EQ(tool->getNames(), (std::vector<std::string>{"Group", "Empty Plugin", "Empty plugin"}));
    EXPECT_EQ(LibraryManager::instance()->getTool("Empty Plugin"), tool);
    EXPECT_EQ(LibraryManager::instance()->getTool("Empty plugin"), tool);
    EXPECT_FALSE(tool->isVisible());
    EXPECT_EQ(tool->getExtensions(), (std::vector<int>{16, 51}));
    EXPECT_EQ(tool->getFilename(), "core/emptyplugin");
    EXPECT_EQ(tool->getCategory(), std::vector<std::string>{"Accessory"});
    EXPECT_EQ(tool->getAboutText(), "This plugin is an empty object and does nothing.");
    EXPECT_EQ(group->getTooltips(), "Is used to group various tools together");
    EXPECT_EQ(group->getVersion(), 8101);
    EXPECT_EQ(group->execute(16, nullptr), 0);
}

TEST_F(GroupTest, InstancesShowTheGroupIconAndMakeNothing) {
    InstanceReference* node = tool->createInstance("");

    ASSERT_NE(node, nullptr);
    Instance* instance = node->getInstance();
    EXPECT_EQ(instance->getName(), "Group_01");
    EXPECT_EQ(instance->getTreeIconPath(), ":/marlune/data/core/images/treeicons/group.png");
    EXPECT_TRUE(adaptor.nodes.empty());
    EXPECT_EQ(instance->getProperty("Steering"), nullptr);
    EXPECT_EQ(instance->getCurrentInputProfile("").children.size(), 0u);
    node->destroyMe();
}

} // namespace
} // namespace kiv::mrl::core::test
