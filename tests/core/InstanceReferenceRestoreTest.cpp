/*
 * Exercises the undo records for creating and deleting tree nodes, both through the adaptor's undo
 * list and by calling the records directly. A record stores the node's parent and index, takes the
 * node out or puts it back, and switches its alive flag. It owns the node while that is out of the
 * tree on its account, so dropping the record then destroys node and instance. The tests read
 * ownership from the count of living probes.
 */
#include "ProbeRegistry.h"

#include "runtime/Instance.h"
#include "runtime/InstanceManager.h"
#include "runtime/InstanceReference.h"
#include "runtime/InstanceReferenceCreateRestore.h"
#include "runtime/InstanceReferenceDeleteRestore.h"
#include "runtime/plugins/Group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

// A tree outside any core: the root with the tools A, B and C.
class InstanceReferenceRestoreTest : public CoreFixture {
protected:
    // The group and the tool must be in the library before the manager sets up its tree and
    // creates instances by the tool's name.
    InstanceReferenceRestoreTest() : group(new plugins::Group) {
        Plugin::instanciate(registry->library, group);
        probe = registry->addTool("Probe");
        manager.initSubSystem();
        for (const char* name : {"A", "B", "C"}) {
            manager.createInstance("Probe", name, nullptr);
        }
    }
    // The order matters: the undo records go first, while the nodes they point to exist, then the
    // tree, then the registry with the tools the instances came from, and the group last.
    ~InstanceReferenceRestoreTest() override {
        adaptor.flushUndoBuffer();
        manager.destroyInstanceTree();
        registry.reset();
        group->destroyMe();
    }

    InstanceReference& root() { return *manager.getRoot(); }
    InstanceReference& child(int index) { return *root().getChild(index); }

    std::vector<std::string> childNames() {
        std::vector<std::string> names;
        for (int index = 0; index < root().getChildCount(); ++index) {
            names.push_back(child(index).getLabel());
        }
        return names;
    }

    // Takes the node out of the tree the way a deletion does and records it.
    InstanceReferenceDeleteRestore* deleteRecorded(InstanceReference& node) {
        // Parent and index are read first, because the node has neither once it has left the tree.
        InstanceReference* parent = node.getParent();
        const int index = node.getMyIndex();
        node.setAliveFlag(false);
        *parent >> &node;
        return new InstanceReferenceDeleteRestore(&node, parent, index);
    }

    plugins::Group* group;
    Plugin* probe = nullptr;
    InstanceManager manager{nullptr};
};

// A tree node that notes whether it was alive each time it joined a parent.
class WatchedReference : public InstanceReference {
public:
    using InstanceReference::InstanceReference;

    // Notes the flag at the moment of joining, which shows whether a record sets it before or
    // after the move.
    void onAttach() override { aliveWhenAttached.push_back(isAlive()); }

    std::vector<bool> aliveWhenAttached;
};

TEST_F(InstanceReferenceRestoreTest, UndoingCreationsTakesTheNodesOutAndRedoPutsThemBackInPlace) {
    InstanceReference& b = child(1);
    ASSERT_EQ(adaptor.undoList.size(), 3u);

    // The undo list runs backwards, so C goes first and then B; the two redos bring them back in
    // the order B, C.
    adaptor.undo();
    adaptor.undo();
    EXPECT_EQ(childNames(), std::vector<std::string>{"A"});
    EXPECT_EQ(b.getParent(), nullptr);
    EXPECT_FALSE(b.isAlive());

    adaptor.redo();
    adaptor.redo();
    EXPECT_EQ(childNames(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(b.isAlive());
    EXPECT_EQ(registry->log->live, 3);
}

TEST_F(InstanceReferenceRestoreTest, UndoingADeletionUsesTheOldIndexEvenAfterSiblingsWereAdded) {
    InstanceReference& b = child(1);
    InstanceReferenceDeleteRestore* record = deleteRecorded(b);
    // B stood at index 1. With D added the children are A, C, D, and putting B back at 1 gives A,
    // B, C, D.
    manager.createInstance("Probe", "D", nullptr);
    EXPECT_EQ(childNames(), (std::vector<std::string>{"A", "C", "D"}));

    record->undo(true);
    EXPECT_EQ(childNames(), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_TRUE(b.isAlive());
    EXPECT_FALSE(record->isApplied());

    record->redo();
    EXPECT_EQ(childNames(), (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_FALSE(b.isAlive());
    EXPECT_TRUE(record->isApplied());
    EXPECT_EQ(record->getStoredParent(), &root());
    EXPECT_EQ(record->getStoredIndex(), 1);

    // The deletion is in effect, so the record takes B with it: of four probes, three remain.
    record->destroyMe();
    EXPECT_EQ(registry->log->live, 3);
}

// An undone deletion brings the node back alive into the tree, while a redone creation puts it
// back first and makes it alive after.
TEST_F(InstanceReferenceRestoreTest, TheAliveFlagChangesOnTheSideOfTheMoveEachRecordGives) {
    auto* deleted = new WatchedReference(probe->createUninitializedInstance("Deleted"));
    // The index -1 appends. This first attachment is the leading true in both lists below.
    root().insertAt(deleted, -1);
    InstanceReferenceDeleteRestore* deletion = deleteRecorded(*deleted);
    deletion->undo(true);
    EXPECT_EQ(deleted->aliveWhenAttached, (std::vector<bool>{true, true}));
    deletion->destroyMe();

    auto* created = new WatchedReference(probe->createUninitializedInstance("Created"));
    root().insertAt(created, -1);
    auto* creation = new InstanceReferenceCreateRestore(created);
    creation->undo(true);
    creation->redo();
    // The second entry is false because redo attaches the node first and sets the flag afterwards.
    EXPECT_EQ(created->aliveWhenAttached, (std::vector<bool>{true, false}));
    EXPECT_TRUE(created->isAlive());
    creation->destroyMe();
}

TEST_F(InstanceReferenceRestoreTest, AnIndexBeyondTheChildrenAppends) {
    InstanceReference& a = child(0);
    root() >> &a;
    // Two children are left, so index 7 is out of range and the node goes to the end.
    auto* record = new InstanceReferenceDeleteRestore(&a, &root(), 7);

    record->undo(true);
    EXPECT_EQ(childNames(), (std::vector<std::string>{"B", "C", "A"}));
    record->destroyMe();
}

TEST_F(InstanceReferenceRestoreTest, AnUndoWithoutKeepingLeavesTheStoredPlace) {
    InstanceReference& c = child(2);
    auto* record = new InstanceReferenceCreateRestore(&c);

    // With false the record does not remember where the node stood, so the redo below has no
    // parent to put it under.
    record->undo(false);
    EXPECT_EQ(c.getParent(), nullptr);
    EXPECT_EQ(record->getStoredParent(), nullptr);
    record->redo();
    EXPECT_EQ(c.getParent(), nullptr);
    EXPECT_TRUE(c.isAlive());

    record->destroyMe();
    // The node is out of the tree and was not destroyed with the record, so it has to be destroyed
    // here.
    c.destroyMe();
}

struct DropCase {
    std::string name;
    bool deletion;
    bool undone;
    // Whether dropping the record destroys its node and instance.
    bool destroys;
};

class DroppedRecordTest : public InstanceReferenceRestoreTest,
                          public testing::WithParamInterface<DropCase> {};

// A deletion owns its node while in effect, a creation while undone. Dropping the record in one of
// these two states leaves 2 of the 3 probes; in the other two the tree keeps the node.
TEST_P(DroppedRecordTest, TheRecordDestroysTheNodeOnlyWhileItOwnsIt) {
    const DropCase& dropCase = GetParam();
    InstanceReference& b = child(1);
    // The cast gives both branches of the conditional a common type, which two different record
    // classes would not have.
    InstanceReferenceRestore* record = dropCase.deletion
                                           ? static_cast<InstanceReferenceRestore*>(deleteRecorded(b))
                                           : new InstanceReferenceCreateRestore(&b);
    if (dropCase.undone) {
        record->undo(true);
    }

    record->destroyMe();

    EXPECT_EQ(registry->log->live, dropCase.destroys ? 2 : 3);
    EXPECT_EQ(childNames(), dropCase.destroys ? (std::vector<std::string>{"A", "C"})
                                              : (std::vector<std::string>{"A", "B", "C"}));
}

INSTANTIATE_TEST_SUITE_P(Records, DroppedRecordTest,
                         testing::Values(DropCase{"CreationInEffect", false, false, false},
                                         DropCase{"CreationUndone", false, true, true},
                                         DropCase{"DeletionInEffect", true, false, true},
                                         DropCase{"DeletionUndone", true, true, false}),
                         [](const testing::TestParamInfo<DropCase>& info) { return info.param.name; });

} // namespace
} // namespace kiv::mrl::core::test
