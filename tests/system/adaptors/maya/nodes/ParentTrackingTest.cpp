// The parent-removed callbacks on tool transforms: their bookkeeping through undo, their removal and
// reinstallation, and the one-shot callback a hand-made reparenting arms.

#include "AdaptorFixture.h"

#include "adaptors/maya/UtilityManager.h"

#include <maya/MDagMessage.h>
#include <standin/MessageHub.h>

#include <set>
#include <string>
#include <vector>

namespace kiv::mrl::adaptor::maya::test {
namespace {

// These tests hold the adaptor's own record of its parent callbacks against the number the message
// hub has installed, so a callback dropped on one side only shows up. The first two drive the
// record through undo, redo, uninstalling and reinstalling. The reparenting tests add a callback
// of their own that samples the adaptor in the middle of a host command, because the one-shot
// callback may be gone again once the command returns.
std::size_t installedCallbacks() {
    return standin::MessageHub::instance().installedCount();
}

using ParentTrackingTest = AdaptorFixture;

// The paths keep the container's order, and the tests compare them in that order: body transform
// first, then marker transform.
std::vector<std::string> watchedPaths() {
    std::vector<std::string> paths;
    for (const auto& entry : MayaAdaptorInterface::instance()->getParentCallbacks()) {
        paths.push_back(entry.second.fullPathName().asChar());
    }
    return paths;
}

std::set<MCallbackId> watchIds() {
    std::set<MCallbackId> ids;
    for (const auto& entry : MayaAdaptorInterface::instance()->getParentCallbacks()) {
        ids.insert(entry.first);
    }
    return ids;
}

TEST_F(ParentTrackingTest, UndoingACreationForgetsItsWatchesAndRedoingRemembersThem) {
    // Counts are compared with this starting value, as the hub may hold callbacks that are not the
    // probe's.
    const std::size_t before = installedCallbacks();
    const std::string tool = createProbe();
    const std::vector<std::string> watched = {"|" + tool + "_bodyTransform",
                                              "|" + tool + "_bodyTransform|" + tool + "_markerTransform"};
    EXPECT_EQ(watchedPaths(), watched);
    EXPECT_EQ(installedCallbacks(), before + 2);
    runOk("undo");
    EXPECT_TRUE(watchedPaths().empty());
    runOk("redo");
    EXPECT_EQ(watchedPaths(), watched);
}

TEST_F(ParentTrackingTest, ReinstallingWatchesEveryPathStillInTheSceneOnceWithNewIds) {
    const std::string kept = createProbe();
    // Undoing this second probe takes its transforms out of the scene, so reinstalling must bring
    // back the first probe's two paths only.
    createProbe();
    runOk("undo");
    // The ids are copied now because uninstalling empties the record they come from.
    const std::set<MCallbackId> oldIds = watchIds();
    const std::size_t before = installedCallbacks();

    adaptor().uninstallCallbackPaths();
    EXPECT_TRUE(watchIds().empty());
    EXPECT_EQ(installedCallbacks(), before - 2);
    adaptor().reinstallCallbackPaths();

    EXPECT_EQ(watchedPaths(),
              (std::vector<std::string>{"|" + kept + "_bodyTransform",
                                        "|" + kept + "_bodyTransform|" + kept + "_markerTransform"}));
    EXPECT_EQ(installedCallbacks(), before);
    // The path check above shows there are two ids to go through, so this loop cannot pass by
    // being empty.
    for (const MCallbackId id : watchIds()) {
        EXPECT_EQ(oldIds.count(id), 0u);
    }
}

// Watches the parent removals after the adaptor: how many one-shot callbacks stood armed then, and
// whether a new scene was under way for the rest of the reparenting.
struct RemovalWatch {
    std::size_t armed = 0;
    bool holdAsNewScene = false;
};

// Each removal overwrites the count and sets the new-scene state either way, so both reflect the
// latest removal.
void watchRemoval(MDagPath&, MDagPath&, void* data) {
    auto* watch = static_cast<RemovalWatch*>(data);
    watch->armed = MayaAdaptorInterface::instance()->armedParentAddedCallbacks();
    if (watch->holdAsNewScene) {
        UtilityManager::instance()->beginNewScene();
    } else {
        UtilityManager::instance()->endNewScene();
    }
}

class HandReparentingTest : public ParentTrackingTest {
protected:
    void SetUp() override {
        ParentTrackingTest::SetUp();
        tool = createProbe();
        runOk("createNode transform -n group");
        // It is added after the probe's creation so that it runs behind the adaptor's callbacks
        // and counts what they have just armed.
        watchId = MDagMessage::addParentRemovedCallback(watchRemoval, &watch);
    }
    void TearDown() override {
        // The callback holds the address of a fixture member, so it has to go before the fixture
        // does.
        MMessage::removeCallback(watchId);
        // The new-scene state lives in a shared instance and would otherwise reach the next test.
        UtilityManager::instance()->endNewScene();
        ParentTrackingTest::TearDown();
    }

    std::string tool;
    RemovalWatch watch;
    MCallbackId watchId = 0;
};

TEST_F(HandReparentingTest, ArmsAOneShotCallbackThatGoesWithTheNewParent) {
    const std::size_t before = installedCallbacks();
    runOk("parent " + tool + "_markerTransform group");
    EXPECT_EQ(watch.armed, 1u);
    EXPECT_EQ(adaptor().armedParentAddedCallbacks(), 0u);
    EXPECT_EQ(installedCallbacks(), before);
    EXPECT_EQ(nodeOf(tool, "marker")->getParent(), nullptr);

    // A user's object arms nothing.
    runOk("createNode transform -n user; parent user group");
    // The marker's move left 1 here, so 0 also shows that the watch ran again.
    EXPECT_EQ(watch.armed, 0u);
}

TEST_F(HandReparentingTest, AnArmedCallbackLeftByANewSceneGoesAtTheReset) {
    const std::size_t before = installedCallbacks();
    watch.holdAsNewScene = true;
    runOk("parent " + tool + "_bodyTransform group");
    EXPECT_EQ(adaptor().armedParentAddedCallbacks(), 1u);
    EXPECT_EQ(installedCallbacks(), before + 1);
    UtilityManager::instance()->endNewScene();

    adaptor().reset();
    EXPECT_EQ(adaptor().armedParentAddedCallbacks(), 0u);
    // From one above the starting count, the reset removes the armed callback and the probe's two
    // watches; the test's own callback stays until TearDown.
    EXPECT_EQ(installedCallbacks(), before - 2);
}

} // namespace
} // namespace kiv::mrl::adaptor::maya::test
