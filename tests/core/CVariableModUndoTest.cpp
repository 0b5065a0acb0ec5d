/*
 * Checks the undo record that saves a variable's value when it is made and exchanges it with the
 * current one on undo and redo. The first tests use plain values and pin down repeated or
 * unmatched calls; the later ones use animated values, at the end with several records in one
 * adaptor bracket.
 */
#include "ScriptedAdaptor.h"

#include "sdk/CVariableModUndo.h"

#include <gtest/gtest.h>

#include <vector>

namespace kiv::mrl {
namespace {

// Deduces T from the variable, so the tests need not spell out long value types. The record acts
// on this very variable, which must outlive it.
template <typename T> CVariableModUndo<T>* recordOf(T& variable) {
    return new CVariableModUndo<T>(variable);
}

template <typename T> std::vector<typename T::Key> keysOf(const T& value) {
    return value.getKeys();
}

TEST(CVariableModUndoTest, UndoAndRedoSwapOnceEach) {
    double variable = 1;
    CVariableModUndo<double>* record = recordOf(variable);
    variable = 2;

    record->undo(true);
    EXPECT_EQ(variable, 1);
    // A second undo in a row must not swap again, or the variable would return to 2.
    record->undo(true);
    EXPECT_EQ(variable, 1);
    record->redo();
    EXPECT_EQ(variable, 2);
    record->redo();
    EXPECT_EQ(variable, 2);
    record->destroyMe();
}

TEST(CVariableModUndoTest, RedoWithoutUndoChangesNothing) {
    int variable = 1;
    CVariableModUndo<int>* record = recordOf(variable);
    variable = 5;
    // No undo came first, so the saved 1 must not come in here.
    record->redo();
    EXPECT_EQ(variable, 5);
    record->destroyMe();
}

TEST(CVariableModUndoTest, ReapplyCopiesTheSavedValueAndStaysUndone) {
    bool variable = false;
    CVariableModUndo<bool>* record = recordOf(variable);
    variable = true;
    // The swap puts the saved false into the variable and leaves true in the record.
    record->undo(true);
    EXPECT_FALSE(variable);

    // The record now holds the value from the undo, so reapplying gives it back ...
    record->undo(false);
    EXPECT_TRUE(variable);
    // ... and the record is still undone: redo swaps once more.
    variable = false;
    record->redo();
    EXPECT_TRUE(variable);
    record->destroyMe();
}

TEST(CVariableModUndoTest, AnimatedValueGetsBackEveryKeyAndItsDefault) {
    util::AVar_Linear<double> value(0.5);
    value.add(0, 1);
    value.add(1, 2);
    value.add(2, 3);
    const auto before = keysOf(value);
    CVariableModUndo<util::AVar_Linear<double>>* record = recordOf(value);
    // Replaces the whole value, default included: three keys and default 0.5 give way to one key
    // of value 9 and default 0, which redo must bring back.
    value = util::AVar_Linear<double>(0);
    value.add(5, 9);

    record->undo(true);
    ASSERT_EQ(value.getKeys().size(), 3u);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(value.getKeys()[i].time, before[i].time);
        EXPECT_EQ(value.getKeys()[i].value, before[i].value);
    }
    EXPECT_EQ(value.getDefaultValue(), 0.5);

    record->redo();
    ASSERT_EQ(value.getKeys().size(), 1u);
    EXPECT_EQ(value.getKeys()[0].value, 9);
    EXPECT_EQ(value.getDefaultValue(), 0);
    record->destroyMe();
}

// The take's path: records made before a take join the bracket "Record", and the host's undo and
// redo of that one entry move every animated value and the recorded inputs back and forth.
TEST(CVariableModUndoTest, HostUndoAndRedoOfATakeRestoreEveryKey) {
    core::test::ScriptedAdaptor adaptor;
    util::AVar_Nearest<util::Quat<double>> orientation(util::Quat<double>(0, 0, 0, 1));
    orientation.add(0, util::Quat<double>(0, 0, 1, 0));
    util::AVar_Latest<unsigned char> gear(1);
    std::vector<util::AVar_Linear<double>> inputs(2);
    inputs[0].add(0, 0.25);

    adaptor.beginUndo("Record");
    // The answer 0 means the open bracket kept the record, so the test does not destroy it.
    ASSERT_EQ(adaptor.addUndo(recordOf(orientation)), 0);
    ASSERT_EQ(adaptor.addUndo(recordOf(gear)), 0);
    // One record covers the whole vector, so both inputs move together.
    ASSERT_EQ(adaptor.addUndo(recordOf(inputs)), 0);
    // The key at time 0 is dropped here, so the two added below are the only ones after redo,
    // against the single earlier key after undo.
    orientation.truncate(0);
    orientation.add(1, util::Quat<double>(1, 0, 0, 0));
    orientation.add(2, util::Quat<double>(0, 1, 0, 0));
    gear.add(0.5, 3);
    inputs[1].add(1, -1);
    adaptor.acceptUndo();

    adaptor.undo();
    ASSERT_EQ(orientation.getKeys().size(), 1u);
    EXPECT_EQ(orientation.getKeys()[0].value.z, 1);
    // The key of value 3 was added inside the bracket; before it gear had only its default 1.
    EXPECT_TRUE(gear.getKeys().empty());
    EXPECT_EQ(gear.getDefaultValue(), 1);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].getKeys().size(), 1u);
    EXPECT_TRUE(inputs[1].getKeys().empty());

    adaptor.redo();
    ASSERT_EQ(orientation.getKeys().size(), 2u);
    EXPECT_EQ(orientation.getKeys()[1].value.y, 1);
    ASSERT_EQ(gear.getKeys().size(), 1u);
    EXPECT_EQ(gear.getKeys()[0].value, 3);
    EXPECT_EQ(inputs[1].getKeys().size(), 1u);
}

} // namespace
} // namespace kiv::mrl
