/*
 * Checks that host callbacks fire at the right moment, in the right order and with the right
 * arguments. The callbacks are plain functions that append text to the shared list events; a test
 * installs some, changes the scene by command or API call, and compares the list with the expected
 * sequence. The fixture empties the list before each test and compares the number of callbacks in
 * MessageHub before and after, so a callback left installed fails the test. Ids still installed
 * when a test body ends must therefore have gone through keep.
 */
#include "SceneFixture.h"

#include <maya/MAnimControl.h>
#include <maya/MCommandMessage.h>
#include <maya/MConditionMessage.h>
#include <maya/MDGMessage.h>
#include <maya/MDagMessage.h>
#include <maya/MEventMessage.h>
#include <maya/MFnDagNode.h>
#include <maya/MSceneMessage.h>
#include <maya/MSelectionList.h>
#include <standin/MessageHub.h>
#include <standin/TimeState.h>

#include <string>
#include <vector>

namespace {

// Shared by the free callback functions, which have no access to the fixture. The order of entries
// is the order of the calls.
std::vector<std::string> events;

// The client data must be a C string that outlives the callback; the tests pass literals, whose
// const is cast away only to fit the void pointer and which are just read here.
void countEvent(void* clientData) {
    events.push_back(static_cast<const char*>(clientData));
}

void recordState(bool state, void*) {
    events.push_back(state ? "playing" : "stopped");
}

void recordCommand(const MString& text, void*) {
    events.push_back(text.str());
}

void recordParent(MDagPath& child, MDagPath& parent, void* clientData) {
    events.push_back(std::string(static_cast<const char*>(clientData)) + " " + child.partialPathName().str() +
                     " " + parent.fullPathName().str());
}

void recordNode(MObject& node, void*) {
    events.push_back(MFnDependencyNode(node).name().str());
}

// The id exists only once the callback is installed, so it cannot be passed as that callback's own
// client data and is handed over here instead.
MCallbackId selfRemovingId = 0;

void removeItself(void*) {
    events.push_back("once");
    MMessage::removeCallback(selfRemovingId);
}

// The callback after the reshuffling one, which it removes, and the one it installs instead.
MCallbackId removedLater = 0;
MCallbackId installedMeanwhile = 0;

// Swaps the callbacks on the first call only: removedLater is set to 0 there, so later calls just
// record themselves and install nothing more.
void reshuffle(void*) {
    events.push_back("reshuffle");
    if (removedLater != 0) {
        MMessage::removeCallback(removedLater);
        removedLater = 0;
        installedMeanwhile = MSceneMessage::addCallback(MSceneMessage::kBeforeNew, countEvent, const_cast<char*>("new"));
    }
}

class HostMessageTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        events.clear();
        // Taken after the base SetUp, so callbacks installed there belong to the baseline and are
        // not counted as left behind.
        installedBefore_ = standin::MessageHub::instance().installedCount();
    }

    void TearDown() override {
        // Kept callbacks must be gone before the count is compared, or each of them would look
        // like a leak.
        for (MCallbackId id : ids_)
            MMessage::removeCallback(id);
        EXPECT_EQ(standin::MessageHub::instance().installedCount(), installedBefore_);
        SceneFixture::TearDown();
    }

    // Hands the id over to TearDown for removal. An id of 0 means the installation failed.
    MCallbackId keep(MCallbackId id) {
        EXPECT_NE(id, 0u);
        ids_.push_back(id);
        return id;
    }

    MDagPath pathOf(const char* name) {
        MSelectionList list;
        list.add(name);
        MDagPath path;
        list.getDagPath(0, path);
        return path;
    }

    std::vector<MCallbackId> ids_;
    size_t installedBefore_ = 0;
};

TEST_F(HostMessageTest, IdsAreDistinctAndRemovableOnce) {
    const MCallbackId first =
        MEventMessage::addEventCallback("timeChanged", countEvent, const_cast<char*>("a"));
    const MCallbackId second =
        MEventMessage::addEventCallback("timeChanged", countEvent, const_cast<char*>("b"));
    EXPECT_NE(first, second);
    EXPECT_EQ(standin::MessageHub::instance().installedCount(), installedBefore_ + 2);
    EXPECT_TRUE(MMessage::removeCallback(first));
    EXPECT_FALSE(MMessage::removeCallback(first));
    MAnimControl::setCurrentTime(MTime(1.0, MTime::kSeconds));
    EXPECT_EQ(events, std::vector<std::string>{"b"});
    EXPECT_TRUE(MMessage::removeCallback(second));
}

TEST_F(HostMessageTest, EveryTimeChangeFiresTimeChanged) {
    keep(MEventMessage::addEventCallback("timeChanged", countEvent, const_cast<char*>("time")));
    MAnimControl::setCurrentTime(MTime(0.5, MTime::kSeconds));
    // The same time is set again on purpose: the message follows the setting, not a difference in
    // value, so this call gives the second of the three events.
    MAnimControl::setCurrentTime(MTime(0.5, MTime::kSeconds));
    ASSERT_TRUE(run("currentTime 2"));
    EXPECT_EQ(events.size(), 3u);
    EXPECT_DOUBLE_EQ(MAnimControl::currentTime().as(MTime::kSeconds), 2.0);
}

TEST_F(HostMessageTest, PlayAndStopSetThePlayingBackCondition) {
    keep(MConditionMessage::addConditionCallback("playingBack", recordState));
    ASSERT_TRUE(run("play"));
    EXPECT_TRUE(MAnimControl::isPlaying());
    EXPECT_TRUE(MConditionMessage::getConditionState("playingBack"));
    // Playing is already on, so this second play changes no condition and adds no event.
    ASSERT_TRUE(run("play"));
    ASSERT_TRUE(run("play -state off"));
    MAnimControl::playForward();
    MAnimControl::stop();
    EXPECT_EQ(events, (std::vector<std::string>{"playing", "stopped", "playing", "stopped"}));
}

TEST_F(HostMessageTest, PlaybackStepsByFramesAndStopsAtTheEndOfTheRange) {
    keep(MConditionMessage::addConditionCallback("playingBack", recordState));
    ASSERT_TRUE(run("currentUnit -time film"));
    ASSERT_TRUE(run("playbackOptions -min 0 -max 0.1"));
    ASSERT_TRUE(run("play"));
    auto& time = standin::TimeState::instance();
    // At 24 frames a second the range of 0.1 s holds 2.4 frames, so the last whole frame inside it
    // is 2, at 2/24 s. Five steps are more than enough to run past it, and the time must stay on
    // that frame.
    for (int frame = 0; frame < 5; ++frame)
        time.step();
    EXPECT_FALSE(time.playing());
    EXPECT_DOUBLE_EQ(time.currentSeconds(), 2.0 / 24.0);
    EXPECT_EQ(events, (std::vector<std::string>{"playing", "stopped"}));
}

TEST_F(HostMessageTest, ReparentFiresRemovedThenAddedForThatNodeOnly) {
    ASSERT_TRUE(
        run("createNode transform -n up; createNode transform -n down; createNode transform -n other"));
    MDagPath down = pathOf("down");
    keep(MDagMessage::addParentRemovedCallback(down, recordParent, const_cast<char*>("removed")));
    keep(MDagMessage::addParentAddedCallback(down, recordParent, const_cast<char*>("added")));
    // Moves a node that is not watched, which must leave no event.
    ASSERT_TRUE(run("parent other up"));
    ASSERT_TRUE(run("parent down up"));
    // The node leaves the world, whose full path is empty, so the first entry ends in the space
    // that recordParent puts before the parent's name.
    EXPECT_EQ(events, (std::vector<std::string>{"removed down ", "added down |up"}));
}

TEST_F(HostMessageTest, NodeAddedFilterTakesOneTypeOrEveryNode) {
    keep(MDGMessage::addNodeAddedCallback(recordNode, "transform"));
    ASSERT_TRUE(run("createNode lambert -n paint; createNode transform -n frame"));
    EXPECT_EQ(events, std::vector<std::string>{"frame"});
    // The transform filter is still installed, but paint2 is a lambert, so only this unfiltered
    // callback reports it and the list holds one entry.
    keep(MDGMessage::addNodeAddedCallback(recordNode));
    events.clear();
    ASSERT_TRUE(run("createNode lambert -n paint2"));
    EXPECT_EQ(events, std::vector<std::string>{"paint2"});
}

TEST_F(HostMessageTest, CommandMessageHearsEachStatementAfterItRan) {
    keep(MCommandMessage::addCommandCallback(recordCommand));
    // One call with three statements gives three events, and the last is reported with a closing
    // semicolon although none was typed.
    ASSERT_TRUE(run("createNode transform -n doomed; select doomed; delete"));
    EXPECT_EQ(events,
              (std::vector<std::string>{"createNode transform -n doomed;", "select doomed;", "delete;"}));
    EXPECT_EQ(resultOf("ls"), "");
}

TEST_F(HostMessageTest, CallbackMayRemoveItselfWhileFiring) {
    selfRemovingId = MSceneMessage::addCallback(MSceneMessage::kBeforeNew, removeItself);
    MFileIO::newFile(true);
    MFileIO::newFile(true);
    EXPECT_EQ(events, std::vector<std::string>{"once"});
}

// A callback removed by an earlier one of the same message is not called; one installed meanwhile
// hears the next message only.
TEST_F(HostMessageTest, CallbacksRemovedOrInstalledWhileFiringWaitForTheirTurn) {
    // The order of installation matters: reshuffle has to come before the callback it removes.
    // That one does not go through keep, because reshuffle takes it out during the first new
    // scene.
    keep(MSceneMessage::addCallback(MSceneMessage::kBeforeNew, reshuffle));
    removedLater = MSceneMessage::addCallback(MSceneMessage::kBeforeNew, countEvent, const_cast<char*>("removed"));
    keep(MSceneMessage::addCallback(MSceneMessage::kBeforeNew, countEvent, const_cast<char*>("kept")));
    MFileIO::newFile(true);
    EXPECT_EQ(events, (std::vector<std::string>{"reshuffle", "kept"}));
    MFileIO::newFile(true);
    // The id is set only while the first new scene fires, so it cannot be kept earlier. The second
    // new scene adds reshuffle, kept and then new, as the late callback stands last.
    keep(installedMeanwhile);
    EXPECT_EQ(events, (std::vector<std::string>{"reshuffle", "kept", "reshuffle", "kept", "new"}));
}

TEST_F(HostMessageTest, NullFunctionIsRefused) {
    MStatus status;
    EXPECT_EQ(MEventMessage::addEventCallback("timeChanged", nullptr, nullptr, &status), 0u);
    EXPECT_FALSE(status);
}

} // namespace
