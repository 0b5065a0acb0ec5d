#include "SceneFixture.h"

#include <maya/MDGMessage.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>
#include <maya/MPxCommand.h>
#include <standin/CommandRegistry.h>
#include <standin/UndoQueue.h>

#include <string>
#include <vector>

namespace {

constexpr int testOwner = 900;

// An undoable command that counts its living objects and the undo and redo calls it gets.
class CountedCommand : public MPxCommand {
public:
    CountedCommand() { ++alive; }
    ~CountedCommand() override { --alive; }
    static void* creator() { return new CountedCommand; }
    MStatus doIt(const MArgList&) override { return MStatus::kSuccess; }
    MStatus undoIt() override {
        ++undone;
        return MStatus::kSuccess;
    }
    MStatus redoIt() override {
        ++redone;
        return MStatus::kSuccess;
    }
    bool isUndoable() const override { return true; }

    static int alive;
    static int undone;
    static int redone;
};

int CountedCommand::alive = 0;
int CountedCommand::undone = 0;
int CountedCommand::redone = 0;

// The same command, not undoable.
class PlainCommand : public CountedCommand {
public:
    static void* creator() { return new PlainCommand; }
    bool isUndoable() const override { return false; }
};

class UndoQueueTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        auto& registry = standin::CommandRegistry::instance();
        registry.add("countedCommand", CountedCommand::creator, testOwner);
        registry.add("plainCommand", PlainCommand::creator, testOwner);
        CountedCommand::undone = CountedCommand::redone = 0;
    }

    void TearDown() override {
        SceneFixture::TearDown();
        standin::UndoQueue::instance().setLimit(standin::UndoQueue::defaultLimit);
        auto& registry = standin::CommandRegistry::instance();
        registry.remove("countedCommand", testOwner);
        registry.remove("plainCommand", testOwner);
        EXPECT_EQ(CountedCommand::alive, 0);
    }
};

TEST_F(UndoQueueTest, NewCommandDestroysTheUndoneObjects) {
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(run("countedCommand"));
    ASSERT_TRUE(run("undo"));
    ASSERT_TRUE(run("undo"));
    EXPECT_EQ(CountedCommand::alive, 3);
    EXPECT_EQ(CountedCommand::undone, 2);
    ASSERT_TRUE(run("countedCommand"));
    EXPECT_EQ(CountedCommand::alive, 2);
    EXPECT_EQ(standin::UndoQueue::instance().position(), 2u);
}

TEST_F(UndoQueueTest, LimitDropsTheOldest) {
    standin::UndoQueue::instance().setLimit(2);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(run("countedCommand"));
    EXPECT_EQ(CountedCommand::alive, 2);
    ASSERT_TRUE(run("undo"));
    ASSERT_TRUE(run("undo"));
    ASSERT_TRUE(run("undo"));
    EXPECT_EQ(CountedCommand::undone, 2);
    EXPECT_TRUE(wrote(standin::Output::Channel::Warning, "no more commands to undo"));
}

TEST_F(UndoQueueTest, LoweringTheLimitDropsAtOnceThroughUndoInfo) {
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(run("countedCommand"));
    ASSERT_TRUE(run("undoInfo -length 1"));
    EXPECT_EQ(CountedCommand::alive, 1);
    EXPECT_EQ(resultOf("undoInfo -query -length"), "1");
}

TEST_F(UndoQueueTest, CommandsThatAreNotUndoableAreDestroyedAfterDoIt) {
    ASSERT_TRUE(run("plainCommand"));
    EXPECT_EQ(CountedCommand::alive, 0);
    EXPECT_EQ(standin::UndoQueue::instance().size(), 0u);
}

TEST_F(UndoQueueTest, ExecuteCommandQueuesOnlyWithUndoEnabled) {
    ASSERT_TRUE(MGlobal::executeCommand("countedCommand"));
    EXPECT_EQ(CountedCommand::alive, 0);
    ASSERT_TRUE(MGlobal::executeCommand("countedCommand", false, true));
    EXPECT_EQ(CountedCommand::alive, 1);
}

TEST_F(UndoQueueTest, RedoRunsRedoItAndMovesForward) {
    ASSERT_TRUE(run("countedCommand"));
    ASSERT_TRUE(run("undo"));
    ASSERT_TRUE(run("redo"));
    EXPECT_EQ(CountedCommand::redone, 1);
    EXPECT_EQ(standin::UndoQueue::instance().position(), 1u);
}

struct NodeEvent {
    std::string what;
    std::string name;
    bool undoing;
    bool redoing;
    bool operator==(const NodeEvent& other) const {
        return what == other.what && name == other.name && undoing == other.undoing &&
               redoing == other.redoing;
    }
};

std::vector<NodeEvent> nodeEvents;

void recordAdded(MObject& node, void*) {
    nodeEvents.push_back(
        {"added", MFnDependencyNode(node).name().str(), MGlobal::isUndoing(), MGlobal::isRedoing()});
}

void recordRemoved(MObject& node, void*) {
    nodeEvents.push_back(
        {"removed", MFnDependencyNode(node).name().str(), MGlobal::isUndoing(), MGlobal::isRedoing()});
}

TEST_F(UndoQueueTest, UndoAndRedoOfDeleteFireNodeMessagesWithTheirFlags) {
    ASSERT_TRUE(run("createNode transform -n lonely"));
    const MCallbackId added = MDGMessage::addNodeAddedCallback(recordAdded);
    const MCallbackId removed = MDGMessage::addNodeRemovedCallback(recordRemoved);
    nodeEvents.clear();
    ASSERT_TRUE(run("delete lonely"));
    ASSERT_TRUE(run("undo"));
    ASSERT_TRUE(run("redo"));
    MMessage::removeCallback(added);
    MMessage::removeCallback(removed);
    const std::vector<NodeEvent> expected = {{"removed", "lonely", false, false},
                                             {"added", "lonely", true, false},
                                             {"removed", "lonely", false, true}};
    EXPECT_EQ(nodeEvents, expected);
}

} // namespace
