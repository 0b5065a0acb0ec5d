/*
 * Builds instances in several kinds of places, detaches, and checks that none of them survives and
 * that the core has dropped its root and its host.
 */
#include "ProbeRegistry.h"

#include "runtime/Core.h"
#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/LibraryManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kiv::mrl::core::test {
namespace {

// Detach ends the core's content for good; it needs a process of its own.
TEST(CoreDetachTest, DetachDestroysEveryInstanceAndForgetsTheHost) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TemporaryHome home;
    ScriptedAdaptor adaptor;
    CoreImplementation* core = attach(adaptor);
    ASSERT_NE(core, nullptr);
    ProbeRegistry probes;
    probes.addTool("Probe");
    InstanceReference* parent = core->createInstance("Probe", "", nullptr);
    core->createInstance("Probe", "", parent);
    core->createInstance("Group", "", parent);
    // Taken out of the root by the next statement, so that detaching also has to find an instance
    // outside the tree.
    InstanceReference* aside = core->createInstance("Probe", "", nullptr);
    *core->getRoot() >> aside;
    LibraryManager::instance()->getTool("Probe")->createUninitializedInstance("Loose");
    // The parent, its child, the one set aside and "Loose" make four. The group is no probe and
    // does not count in this log.
    ASSERT_EQ(probes.log->live, 4);

    EXPECT_EQ(detach(), 0);

    EXPECT_EQ(probes.log->live, 0);
    EXPECT_EQ(LibraryManager::instance()->getInstances(), 0);
    // The core object itself can still be asked after the detach; only its content is gone.
    EXPECT_EQ(core->getRoot(), nullptr);
    EXPECT_TRUE(adaptor.nodes.empty());
    EXPECT_EQ(AdaptorManager::adaptorInterface, nullptr);
    EXPECT_EQ(Hooks::stacksize, -1);
}

} // namespace
} // namespace kiv::mrl::core::test
