#include "ScriptedAdaptor.h"
#include "SdkProbes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The scripted adaptor stands for the host in the core's tests, so it must keep the promises of the
// adaptor interface that the core relies on.
namespace kiv::mrl::core {
namespace {

class ScriptedAdaptorTest : public testing::Test {
protected:
    CUndo* record(const std::string& name) { return new mrl::test::ProbeUndo(log, name); }

    std::vector<std::string> log;
    test::ScriptedAdaptor adaptor;
};

TEST_F(ScriptedAdaptorTest, RecordOutsideABracketIsDestroyedAtOnce) {
    EXPECT_FALSE(adaptor.isAcceptingUndo());
    EXPECT_EQ(adaptor.addUndo(record("a")), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed a"}));
}

TEST_F(ScriptedAdaptorTest, RecordIsRefusedWhileTheHostDoesNotRecordUndo) {
    adaptor.recordingUndo = false;
    adaptor.beginUndo("Record");
    EXPECT_FALSE(adaptor.isAcceptingUndo());
    EXPECT_EQ(adaptor.addUndo(record("a")), 1);
    adaptor.acceptUndo();
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed a"}));
}

TEST_F(ScriptedAdaptorTest, NestedBracketsMakeOneEntryUnderTheOuterLabel) {
    adaptor.beginUndo("Create Tool");
    adaptor.addUndo(record("outer"));
    adaptor.beginUndo("Creating instance");
    adaptor.addUndo(record("inner"));
    adaptor.acceptUndo();
    EXPECT_TRUE(adaptor.undoList.empty());
    adaptor.acceptUndo();

    ASSERT_EQ(adaptor.undoList.size(), 1u);
    EXPECT_EQ(adaptor.undoList[0].label, "Create Tool");
    adaptor.undo();
    adaptor.redo();
    EXPECT_EQ(log, (std::vector<std::string>{"undo inner", "undo outer", "redo outer", "redo inner"}));
}

TEST_F(ScriptedAdaptorTest, CancelInsideDiscardsTheWholeEntry) {
    adaptor.beginUndo("Creating instance");
    adaptor.addUndo(record("a"));
    adaptor.beginUndo("inner");
    adaptor.cancelUndo();
    adaptor.acceptUndo();

    EXPECT_TRUE(adaptor.undoList.empty());
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed a"}));
}

TEST_F(ScriptedAdaptorTest, NewEntryDropsWhatCouldBeRedone) {
    adaptor.beginUndo("first");
    adaptor.addUndo(record("a"));
    adaptor.acceptUndo();
    adaptor.undo();
    adaptor.beginUndo("second");
    adaptor.addUndo(record("b"));
    adaptor.acceptUndo();

    ASSERT_EQ(adaptor.undoList.size(), 1u);
    EXPECT_EQ(adaptor.undoList[0].label, "second");
    EXPECT_EQ(log, (std::vector<std::string>{"undo a", "destroyed a"}));
}

TEST_F(ScriptedAdaptorTest, KeepsTheDefaultsOfTheInterface) {
    AdaptorInterface& host = adaptor;
    EXPECT_TRUE(host.supportsViewportUpdates());
    host.setTimeDivider(4);
    EXPECT_TRUE(adaptor.calls.empty());
}

} // namespace
} // namespace kiv::mrl::core
