#include "ProbeRegistry.h"

#include "runtime/Instance.h"
#include "runtime/InstanceManager.h"
#include "runtime/InstanceReference.h"
#include "runtime/plugins/Group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

std::vector<std::string> namesOf(const std::vector<Instance*>& instances) {
    std::vector<std::string> names;
    for (const Instance* instance : instances) {
        names.push_back(instance->getName());
    }
    return names;
}

std::vector<std::string> labelsOf(const ScriptedAdaptor& adaptor) {
    std::vector<std::string> labels;
    for (const ScriptedAdaptor::UndoEntry& entry : adaptor.undoList) {
        labels.push_back(entry.label);
    }
    return labels;
}

// A manager outside any core, over the group tool and a probe tool.
class InstanceManagerTest : public CoreFixture {
protected:
    InstanceManagerTest() : group(new plugins::Group), probe(registry->addTool("Probe")) {
        Plugin::instanciate(registry->library, group);
        manager.initSubSystem();
    }
    ~InstanceManagerTest() override {
        manager.destroyInstanceTree();
        registry.reset();
        group->destroyMe();
    }

    plugins::Group* group;
    Plugin* probe;
    InstanceManager manager{nullptr};
};

TEST_F(InstanceManagerTest, TheRootIsAGroupNamedRoot) {
    ASSERT_NE(manager.getRoot(), nullptr);
    EXPECT_EQ(manager.getRoot()->getInstance()->getName(), "root");
    EXPECT_EQ(manager.getRoot()->getInstance()->getTool()->getName(), "Group");
    EXPECT_EQ(manager.getRoot()->getParent(), nullptr);
    EXPECT_TRUE(manager.getInstanceList(false).empty());
    EXPECT_TRUE(adaptor.undoList.empty());
}

TEST_F(InstanceManagerTest, AManagerWithoutCoreIsNoRegisteredSubsystem) {
    const std::vector<CoreSubSystem*>& registered = CoreSubSystem::getRegisteredSystems();

    EXPECT_EQ(std::find(registered.begin(), registered.end(), &manager), registered.end());
    EXPECT_EQ(manager.cip(), nullptr);
}

TEST_F(InstanceManagerTest, CreatedToolsJoinTheTreeAsLastChildrenInOneUndoStep) {
    InstanceReference* first = manager.createInstance("Probe", "", nullptr);
    InstanceReference* second = manager.createInstance("Probe", "", nullptr);
    InstanceReference* child = manager.createInstance("Probe", "Child", first);
    InstanceReference* group = manager.createInstance("Empty Plugin", "", first);

    ASSERT_NE(child, nullptr);
    EXPECT_EQ(first->getParent(), manager.getRoot());
    EXPECT_EQ(second->getMyIndex(), 1);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(group->getMyIndex(), 1);
    EXPECT_EQ(namesOf(manager.getInstanceList(false)),
              (std::vector<std::string>{"Probe_01", "Child", "Group_01", "Probe_02"}));
    EXPECT_EQ(namesOf(manager.getInstanceList(true)), namesOf(manager.getInstanceList(false)));
    EXPECT_EQ(namesOf(manager.getInstanceList(first, false)),
              (std::vector<std::string>{"Child", "Group_01"}));
    EXPECT_EQ(labelsOf(adaptor), std::vector<std::string>(4, "Creating instance"));
    EXPECT_EQ(registry->log->calls.back(), "afterCreate Child");
    EXPECT_EQ(adaptor.nodes.size(), 6u);
}

TEST_F(InstanceManagerTest, UnknownOrFailingToolsCancelTheirBracket) {
    Plugin* failing = registry->addTool("Failing", [](ProbeToolPlugin& tool) { tool.onCreateResult = 1; });

    EXPECT_EQ(manager.createInstance("Unknown", "", nullptr), nullptr);
    EXPECT_EQ(manager.createInstance("Failing", "", nullptr), nullptr);

    EXPECT_TRUE(adaptor.undoList.empty());
    EXPECT_EQ(manager.getRoot()->getChildCount(), 0);
    EXPECT_EQ(failing->getInstanceCount(), 0);
    EXPECT_TRUE(adaptor.nodes.empty());
}

TEST_F(InstanceManagerTest, DestroyingTheTreeTakesEveryInstanceOnce) {
    InstanceReference* parent = manager.createInstance("Probe", "", nullptr);
    manager.createInstance("Probe", "", parent);
    probe->createUninitializedInstance("Outside");

    manager.destroyInstanceTree();

    EXPECT_EQ(manager.getRoot(), nullptr);
    EXPECT_TRUE(manager.getInstanceList(false).empty());
    EXPECT_EQ(registry->log->live, 1);
    EXPECT_EQ(manager.createInstance("Probe", "", nullptr), nullptr);
    { InstanceManager other(nullptr); }
    EXPECT_EQ(registry->log->live, 0);
    EXPECT_EQ(registry->log->made, 3);
}

} // namespace
} // namespace kiv::mrl::core::test
