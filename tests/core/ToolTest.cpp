/*
 * Drives a tool from the registry fixture through the list it keeps of its instances, and through
 * its own destruction. Creating an instance already enters it in that list, so the explicit
 * register and unregister calls act on entries that exist or are already gone.
 */
#include "ProbeRegistry.h"

#include "runtime/Instance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

class ToolTest : public CoreFixture {};

TEST_F(ToolTest, InstanceListKeepsOneEntryPerInstanceInOrder) {
    Plugin* tool = registry->addTool("Probe");
    Instance* first = tool->createUninitializedInstance("First");
    Instance* second = tool->createUninitializedInstance("Second");
    Instance* third = tool->createUninitializedInstance("Third");

    tool->registerInstance(first);
    tool->unregisterInstance(second);
    tool->unregisterInstance(second);

    EXPECT_EQ(tool->getInstanceCount(), 2);
    EXPECT_EQ(tool->getInstance(0), first);
    EXPECT_EQ(tool->getInstance(1), third);
    EXPECT_EQ(tool->getInstance(-1), nullptr);
    EXPECT_EQ(tool->getInstance(2), nullptr);
    EXPECT_EQ(tool->getInstance("Third"), third);
    EXPECT_EQ(tool->getInstance("third"), nullptr);
    // Puts the second instance back on the list, since destroying a tool destroys the instances
    // listed there.
    tool->registerInstance(second);
}

TEST_F(ToolTest, DestroyingAToolDestroysItsInstancesLastFirstAndLeavesTheLibrary) {
    Plugin* tool = registry->addTool("Probe");
    for (const char* name : {"A", "B", "C"}) {
        tool->createUninitializedInstance(name);
    }
    const int tools = registry->library->getToolCount();

    // After this call the checks go through the registry alone, as the tool has left the library.
    tool->destroyMe();

    EXPECT_EQ(registry->log->calls, (std::vector<std::string>{"destroyed C", "destroyed B", "destroyed A"}));
    EXPECT_EQ(registry->library->getToolCount(), tools - 1);
    EXPECT_EQ(registry->library->getTool("Probe"), nullptr);
}

} // namespace
} // namespace kiv::mrl::core::test
