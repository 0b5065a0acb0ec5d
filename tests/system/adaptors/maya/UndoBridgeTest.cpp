// The undo bridge in process: the adaptor's bracket levels, the undo stack and the wrapper command in
// the stand-in host's real undo queue.

#include "SceneFixture.h"

#include "adaptors/maya/commands/VexloUndoWrapper.h"
#include "adaptors/maya/undo/UndoBrackets.h"
#include "adaptors/maya/undo/UndoManagement.h"

#include <maya/MCommandMessage.h>
#include <maya/MFnAnimCurve.h>
#include <maya/MFnTransform.h>
#include <standin/CommandRegistry.h>
#include <standin/UndoQueue.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya {
namespace {

using Log = std::vector<std::string>;

// A record that writes what happens to it, and may act while it is undone.
class LoggedRecord : public CUndo {
public:
    LoggedRecord(std::string name, Log& log, std::function<void()> onUndo = {})
        : name(std::move(name)), log(log), onUndo(std::move(onUndo)) {}

    // Undoing with first false adds " (state)" to the entry. No expected log below contains it, so
    // the bridge has to pass true in those tests.
    void undo(bool first) override {
        log.push_back("undo " + name + (first ? "" : " (state)"));
        if (onUndo) {
            onUndo();
        }
    }
    void redo() override { log.push_back("redo " + name); }
    // The record ends itself, so it must come from new and nothing may touch it after this call.
    // The entry is written first, while the name still exists.
    void destroyMe() override {
        log.push_back("destroyed " + name);
        delete this;
    }

private:
    std::string name;
    Log& log;
    std::function<void()> onUndo;
};

// SetUp registers the command and TearDown removes it under this same owner number.
constexpr int wrapperOwner = 90;

// The wrapper command registered in the host, an empty stack, and the host entries the bridge makes.
class UndoBridgeTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The stack is one object for the process. Resetting it drops units left by earlier tests
        // and lets identifiers start at 0, which the expected host entries rely on.
        stack().Reset();
        standin::UndoQueue::instance().setLimit(standin::UndoQueue::defaultLimit);
        ASSERT_TRUE(standin::CommandRegistry::instance().add("VexloUndoWrapperII", VexloUndoWrapper::creator,
                                                             wrapperOwner));
        // The callback is a plain function pointer, so the log travels as its untyped argument.
        // Other commands, such as the undo and redo that the tests run, are left out by the
        // prefix.
        commandCallback = MCommandMessage::addCommandCallback(
            [](const MString& text, void* entries) {
                if (text.str().rfind("VexloUndoWrapperII", 0) == 0) {
                    static_cast<Log*>(entries)->push_back(text.str());
                }
            },
            &hostEntries);
    }

    // The callback goes first because it writes into a member of this fixture. Flushing the queue
    // and resetting the stack also belong here: the remaining records write their end into log,
    // which must still exist.
    void TearDown() override {
        MMessage::removeCallback(commandCallback);
        standin::UndoQueue::instance().flush();
        stack().Reset();
        standin::UndoQueue::instance().setLimit(standin::UndoQueue::defaultLimit);
        standin::CommandRegistry::instance().remove("VexloUndoWrapperII", wrapperOwner);
        SceneFixture::TearDown();
    }

public:
    static UndoManagement& stack() { return *UndoManagement::instance(); }

    // Hands the record over for good: it is either kept in the open bracket or destroyed at once,
    // and a result of 1 goes with the latter. The caller must not delete it.
    int add(const std::string& name, std::function<void()> onUndo = {}) {
        return brackets.addUndo(new LoggedRecord(name, log, std::move(onUndo)));
    }
    // One outermost bracket holding one record each.
    void recordBrackets(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            brackets.beginUndo(name);
            add(name);
            brackets.acceptUndo();
        }
    }
    // A failed assertion in this helper ends the helper and not the test that called it.
    void hostUndo() { ASSERT_TRUE(run("undo")); }
    void hostRedo() { ASSERT_TRUE(run("redo")); }

    UndoBrackets brackets;
    Log log;
    Log hostEntries;
    MCallbackId commandCallback = 0;
};

// One row of the table: the steps to run on the fixture and the exact contents, order included,
// that both logs must have afterwards.
struct BridgeCase {
    std::string name;
    std::function<void(UndoBridgeTest&)> steps;
    Log log;
    Log hostEntries;
};

class UndoBridgeCaseTest : public UndoBridgeTest, public testing::WithParamInterface<BridgeCase> {};

TEST_P(UndoBridgeCaseTest, StepsLeaveTheirRecordsAndHostEntries) {
    GetParam().steps(*this);
    // Compared before TearDown, so records that are freed there do not show up in the expected
    // log.
    EXPECT_EQ(log, GetParam().log);
    EXPECT_EQ(hostEntries, GetParam().hostEntries);
}

using T = UndoBridgeTest;

INSTANTIATE_TEST_SUITE_P(
    Brackets, UndoBridgeCaseTest,
    testing::Values(
        BridgeCase{"NestedBracketsAreOneHostEntryUndoneNewestFirst",
                   [](T& t) {
                       // The inner accept just closes its level; the outermost one makes the
                       // single host entry. Undo runs r2 then r1, and redo goes the original way,
                       // r1 then r2.
                       t.brackets.beginUndo("A");
                       t.brackets.beginUndo("B");
                       t.add("r1");
                       t.add("r2");
                       t.brackets.acceptUndo();
                       t.brackets.acceptUndo();
                       t.hostUndo();
                       t.hostRedo();
                   },
                   {"undo r2", "undo r1", "redo r1", "redo r2"},
                   {"VexloUndoWrapperII -id 0;"}},
        BridgeCase{"AnEmptyBracketUsesUpItsIdentifier",
                   [](T& t) {
                       // The brackets take the identifiers 0, 1 and 2. The empty one reaches
                       // neither the log nor the host, which leaves the gap between 0 and 2.
                       t.recordBrackets({"first"});
                       t.brackets.beginUndo("empty");
                       t.brackets.acceptUndo();
                       t.recordBrackets({"third"});
                   },
                   {},
                   {"VexloUndoWrapperII -id 0;", "VexloUndoWrapperII -id 2;"}},
        BridgeCase{"ARecordOutsideABracketIsDestroyed",
                   [](T& t) { EXPECT_EQ(t.add("loose"), 1); },
                   {"destroyed loose"},
                   {}},
        BridgeCase{"CancellingTheOutermostLevelRollsBackNewestFirstWithoutEntry",
                   [](T& t) {
                       t.brackets.beginUndo("A");
                       t.add("r1");
                       t.add("r2");
                       // The rollback runs at once and without the host's undo. No "destroyed"
                       // follows, so the records have not been freed when the steps end.
                       t.brackets.cancelUndo();
                   },
                   {"undo r2", "undo r1"},
                   {}},
        BridgeCase{"CancellingAnEmptyBracketLeavesThePreviousApplied",
                   [](T& t) {
                       t.recordBrackets({"kept"});
                       t.brackets.beginUndo("nothing");
                       // With nothing of its own to roll back, the cancel must not reach for the
                       // newest unit on the stack: "kept" is undone once, by the host's undo after
                       // it.
                       t.brackets.cancelUndo();
                       t.hostUndo();
                   },
                   {"undo kept"},
                   {"VexloUndoWrapperII -id 0;"}},
        BridgeCase{"AnInnerCancelCancelsTheWholeBracketWhenItCloses",
                   [](T& t) {
                       t.brackets.beginUndo("outer");
                       t.add("r1");
                       t.brackets.beginUndo("inner");
                       // Nothing is undone at this point; the bracket is merely marked. It still
                       // takes r2, and the outer accept then rolls back r2 and r1 instead of
                       // making an entry. Its identifier 0 is used up, so "next" gets 1.
                       t.brackets.cancelUndo();
                       t.add("r2");
                       t.brackets.acceptUndo();
                       t.recordBrackets({"next"});
                   },
                   {"undo r2", "undo r1"},
                   {"VexloUndoWrapperII -id 1;"}},
        BridgeCase{"ANewBracketAfterAnUndoFreesTheUndoneBracketWhenTheHostDropsIt",
                   [](T& t) {
                       t.recordBrackets({"b0", "b1", "b2", "b3"});
                       t.hostUndo();
                       // A new entry makes the host drop what could be redone, here the wrapper of
                       // b3, and with it the bracket's record is destroyed. The new bracket gets
                       // 4; the 3 is not given out again.
                       t.recordBrackets({"b4"});
                   },
                   {"undo b3", "destroyed b3"},
                   {"VexloUndoWrapperII -id 0;", "VexloUndoWrapperII -id 1;", "VexloUndoWrapperII -id 2;",
                    "VexloUndoWrapperII -id 3;", "VexloUndoWrapperII -id 4;"}},
        BridgeCase{"AFullHostQueueFreesTheOldestBrackets",
                   [](T& t) {
                       // With room for two entries, b2 pushes out b0, whose record is destroyed
                       // while still applied. The third undo finds nothing left but still reports
                       // success, as hostUndo requires.
                       standin::UndoQueue::instance().setLimit(2);
                       t.recordBrackets({"b0", "b1", "b2"});
                       t.hostUndo();
                       t.hostUndo();
                       t.hostUndo();
                   },
                   {"destroyed b0", "undo b2", "undo b1"},
                   {"VexloUndoWrapperII -id 0;", "VexloUndoWrapperII -id 1;", "VexloUndoWrapperII -id 2;"}},
        BridgeCase{"ABracketOpenedDuringHostUndoRecordsNothing",
                   [](T& t) {
                       t.brackets.beginUndo("A");
                       // A new host entry made in the middle of an undo would cost the redo. The
                       // inner record is therefore refused and destroyed, no entry appears, and
                       // the redo afterwards still reaches "outer".
                       t.add("outer", [&t] {
                           t.brackets.beginUndo("during undo");
                           EXPECT_EQ(t.add("inner"), 1);
                           t.brackets.acceptUndo();
                       });
                       t.brackets.acceptUndo();
                       t.hostUndo();
                       t.hostRedo();
                   },
                   {"undo outer", "destroyed inner", "redo outer"},
                   {"VexloUndoWrapperII -id 0;"}}),
    [](const testing::TestParamInfo<BridgeCase>& info) { return info.param.name; });

TEST_F(UndoBridgeTest, UnitsCarryTheOutermostNameAndWrappersTheInnermost) {
    brackets.beginUndo("A");
    brackets.beginUndo("B");
    add("r1");
    add("r2");
    brackets.acceptUndo();
    brackets.acceptUndo();

    const auto& units = stack().getUnits();
    // Two records give two units, although both belong to the one bracket 0 and are undone
    // together.
    ASSERT_EQ(units.size(), 2u);
    for (const UndoManagement::UndoUnit* unit : units) {
        EXPECT_EQ(unit->bracketId, 0);
        EXPECT_EQ(unit->bracketLabel, "A");
        EXPECT_EQ(unit->Name(), "B");
    }
}

TEST_F(UndoBridgeTest, AWrapperTypedByAUserChangesNothing) {
    recordBrackets({"b0", "b1"});
    hostUndo();
    const size_t entries = standin::UndoQueue::instance().size();

    // The identifiers name an applied bracket, an undone one and an unknown one; then come a
    // number far beyond the range of int and no number at all. The command succeeds for all of
    // them but leaves the stack alone.
    for (const char* typed :
         {"VexloUndoWrapperII -id 0", "VexloUndoWrapperII -id 1", "VexloUndoWrapperII -id 7",
          "VexloUndoWrapperII -id 1e300", "VexloUndoWrapperII"}) {
        ASSERT_TRUE(run(typed)) << typed;
    }

    EXPECT_EQ(standin::UndoQueue::instance().size(), entries);
    EXPECT_EQ(stack().unitCount(), 2u);
    EXPECT_EQ(log, (Log{"undo b1"}));
    // The redo still works, so the typed commands made no queue entry; a new one would have
    // dropped b1. The undos that follow go on to b0, which shows that it was still applied.
    hostRedo();
    hostUndo();
    hostUndo();
    EXPECT_EQ(log, (Log{"undo b1", "redo b1", "undo b1", "undo b0"}));
}

TEST_F(UndoBridgeTest, DuringATakeTheHostsUndoAndRedoFailAndKeepTheQueueWhereItIs) {
    recordBrackets({"b0", "b1", "b2"});
    hostUndo();
    stack().beginTake();
    brackets.beginUndo("Record");
    add("take");
    // Read while b2 is undone and the take is open: both directions have a step they could go, so
    // the failures below come from the take and not from an empty queue.
    const size_t position = standin::UndoQueue::instance().position();

    EXPECT_FALSE(run("undo"));
    EXPECT_FALSE(run("redo"));
    EXPECT_FALSE(run("undo"));

    EXPECT_EQ(standin::UndoQueue::instance().position(), position);
    EXPECT_EQ(log, (Log{"undo b2"}));
    // The take ends before its bracket closes. The accept then makes the host entry, b2 can no
    // longer be redone and is destroyed, and the undos run through take, b1 and b0.
    stack().endTake();
    brackets.acceptUndo();
    hostUndo();
    hostUndo();
    hostUndo();
    EXPECT_EQ(log, (Log{"undo b2", "destroyed b2", "undo take", "undo b1", "undo b0"}));
}

// A curve on a new transform, and a key on it recorded in the open key change.
MObject curveOfANewTransform() {
    MFnTransform transform;
    transform.create();
    MFnAnimCurve curve;
    return curve.create(transform.findPlug("translateX", true), MFnAnimCurve::kAnimCurveTL);
}

// The key's value equals its time in seconds. The edit goes into the stack's current key change,
// so callers open a key modification first; that change is what later undoes the key.
void keyAt(MFnAnimCurve& curve, double seconds) {
    curve.addKey(MTime(seconds, MTime::kSeconds), seconds, MFnAnimCurve::kTangentLinear,
                 MFnAnimCurve::kTangentLinear, UndoBridgeTest::stack().getKeyChange());
}

// Lists the units in the order in which they were added, oldest first.
std::vector<std::string> unitNames() {
    std::vector<std::string> names;
    for (const UndoManagement::UndoUnit* unit : UndoBridgeTest::stack().getUnits()) {
        names.push_back(unit->Name());
    }
    return names;
}

TEST_F(UndoBridgeTest, NestedKeyEditsAreOneUnitPlacedAroundRecordsAddedBetween) {
    MFnAnimCurve curve(curveOfANewTransform());
    const auto key = [&curve](double seconds) { keyAt(curve, seconds); };

    brackets.beginUndo("Keys");
    stack().beginKeyModification();
    key(1.0);
    // The inner level joins the change already open, so the keys at 1 and 2 share a unit.
    stack().beginKeyModification();
    key(2.0);
    // Adding a record splits the keys: those so far go into a unit before it, the key at 3 into
    // one after it. While being undone, the record logs how many keys the curve has at that
    // moment.
    add("between", [this, &curve] { log.push_back("keys " + std::to_string(curve.numKeys())); });
    key(3.0);
    stack().endKeyModification();
    stack().endKeyModification();
    brackets.acceptUndo();

    EXPECT_EQ(unitNames(), (std::vector<std::string>{"CAnimCurveRestoreObj", "Keys", "CAnimCurveRestoreObj"}));
    hostUndo();
    // Undo first removes the key at 3, then reaches the record with 2 keys left, then removes
    // those. Any other placing of the units would change this count.
    EXPECT_EQ(log, (Log{"undo between", "keys 2"}));
    EXPECT_EQ(curve.numKeys(), 0u);
    hostRedo();
    EXPECT_EQ(curve.numKeys(), 3u);
    EXPECT_EQ(hostEntries, (Log{"VexloUndoWrapperII -id 0;"}));
}

// Key brackets one after another, as a take writes one transform after another, add to one unit;
// a record put between, and the next outermost bracket, start units of their own. Each undo takes
// back its bracket's keys and no others.
TEST_F(UndoBridgeTest, KeyBracketsOneAfterAnotherAddToOneUnitUntilAnotherUnitOrBracket) {
    MFnAnimCurve curve(curveOfANewTransform());
    // A complete key modification holding one key, opened and closed again for every call.
    const auto keyBracket = [&curve](double seconds) {
        stack().beginKeyModification();
        keyAt(curve, seconds);
        stack().endKeyModification();
    };

    brackets.beginUndo("Keys");
    keyBracket(1.0);
    keyBracket(2.0);
    add("between", [this, &curve] { log.push_back("keys " + std::to_string(curve.numKeys())); });
    keyBracket(3.0);
    keyBracket(4.0);
    brackets.acceptUndo();
    brackets.beginUndo("More");
    keyBracket(5.0);
    brackets.acceptUndo();

    // Five key brackets give three key units: 1 and 2 before the record, 3 and 4 after it, and 5
    // in the next outermost bracket. The record's unit carries the name of its bracket, "Keys".
    EXPECT_EQ(unitNames(), (std::vector<std::string>{"CAnimCurveRestoreObj", "Keys", "CAnimCurveRestoreObj",
                                                     "CAnimCurveRestoreObj"}));
    hostUndo();
    // The key at 5 has a unit of its own although no record precedes it in its bracket; joined to
    // the unit of 3 and 4, it would have taken them along and left 2 keys.
    EXPECT_EQ(curve.numKeys(), 4u);
    hostUndo();
    EXPECT_EQ(log, (Log{"undo between", "keys 2"}));
    EXPECT_EQ(curve.numKeys(), 0u);
    hostRedo();
    EXPECT_EQ(curve.numKeys(), 4u);
    hostRedo();
    EXPECT_EQ(curve.numKeys(), 5u);
}

TEST_F(UndoBridgeTest, ResettingFreesEveryUnitAndStartsTheIdentifiersAnew) {
    recordBrackets({"b0", "b1"});
    hostUndo();
    stack().Reset();
    EXPECT_EQ(stack().unitCount(), 0u);
    // The reset frees applied and undone units alike, oldest first, and undoes nothing: b0 is
    // destroyed without an "undo b0" before it.
    EXPECT_EQ(log, (Log{"undo b1", "destroyed b0", "destroyed b1"}));
    // The host still has the wrappers of the old brackets. They go before the identifier 0 is
    // given out again, so no old entry shares it with the new bracket.
    standin::UndoQueue::instance().flush();
    recordBrackets({"again"});
    EXPECT_EQ(hostEntries.back(), "VexloUndoWrapperII -id 0;");
}

} // namespace
} // namespace kiv::mrl::adaptor::maya
