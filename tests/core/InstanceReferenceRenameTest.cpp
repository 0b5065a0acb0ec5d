/*
 * Applies rename records directly to a node, without the undo list in between. A record gets the
 * new name and the old one; undo gives the node the old, redo the new, and both pass through the
 * rule that makes names unique. A second node holds the name "Taken" to provoke a clash.
 */
#include "ProbeRegistry.h"

#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/InstanceReferenceRename.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::mrl::core::test {
namespace {

// Two tools of the kind "Probe" in nodes of their own, outside any tree.
class InstanceReferenceRenameTest : public CoreFixture {
protected:
    ~InstanceReferenceRenameTest() override {
        // No tree owns these two nodes, so the fixture has to destroy them itself.
        renamed->destroyMe();
        other->destroyMe();
    }

    Plugin* probe = registry->addTool("Probe");
    InstanceReference* renamed = probe->createInstance("Renamed");
    InstanceReference* other = probe->createInstance("Taken");
};

struct RenameCase {
    std::string name;
    std::string newName;
    std::string oldName;
    std::string afterUndo;
    std::string afterRedo;
};

class RenameRecordTest : public InstanceReferenceRenameTest,
                         public testing::WithParamInterface<RenameCase> {};

TEST_P(RenameRecordTest, UndoAndRedoGiveTheNamesBackMadeUnique) {
    const RenameCase& renameCase = GetParam();
    // The node is still called "Renamed" here; the record works with the names it was given, not
    // with the current label.
    auto* record = new InstanceReferenceRename(renameCase.newName, renameCase.oldName, renamed);

    record->undo(true);
    EXPECT_EQ(renamed->getLabel(), renameCase.afterUndo);
    record->redo();
    EXPECT_EQ(renamed->getLabel(), renameCase.afterRedo);
    EXPECT_EQ(other->getLabel(), "Taken");

    record->destroyMe();
}

// "Taken" belongs to the other node and becomes "Taken_01"; an empty name, old or new, turns into
// the tool's name "Probe".
INSTANTIATE_TEST_SUITE_P(Names, RenameRecordTest,
                         testing::Values(RenameCase{"Plain", "Car", "Old", "Old", "Car"},
                                         RenameCase{"TakenName", "Taken", "Old", "Old", "Taken_01"},
                                         RenameCase{"EmptyNewName", "", "Old", "Old", "Probe"},
                                         RenameCase{"EmptyOldName", "Car", "", "Probe", "Car"}),
                         [](const testing::TestParamInfo<RenameCase>& info) { return info.param.name; });

} // namespace
} // namespace kiv::mrl::core::test
