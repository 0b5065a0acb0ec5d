/*
 * Drives the rig's undo records as a host would: build one over a laid track or a wheel, call undo
 * and redo in turn, then drop it. The rig is the shared state, and the checks read its wheel
 * lists, current track, physics world and gap after each call. Wheel records move a wheel between
 * two lists, creation and removal records take the whole track away and hand it back, and
 * recording records restore one step's motion. The later tests vary the order in which records are
 * dropped, down to records used after the scene has closed.
 */
#include "CaseName.h"
#include "TrackRigTest.h"

#include "crawlertracks/TrackUndo.h"

#include "common/RigMath.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Wheel = CrawlerTracks::Wheel;
using Track = CrawlerTracks::Track;
using Step = Track::Step;

// Frees a record as the host does when it drops it.
struct DestroyRecord {
    void operator()(CUndo* record) const { record->destroyMe(); }
};
// Resetting the pointer, or leaving the test's scope, calls destroyMe instead of plain delete, so
// a test picks the moment a record is dropped.
template <typename Record> using Held = std::unique_ptr<Record, DestroyRecord>;

class CrawlerTracksUndoTest : public TrackRigTest {
protected:
    // A rig with a track of 14 steps, wheel bodies and a ground, as a take leaves it.
    void layTrackAsATakeLeavesIt() {
        // Laying comes first because it sets rig.track, through which the joints are made below.
        layTrack();
        rig.createActorWheels(0, 0);
        rig.createGroundPlane();
        rig.track->createJoints();
    }
    // The wheel joins no list here. Its name comes from the list's size at the call: with only the
    // drive wheel listed it is bogie1, and after that one is pushed the next is bogie2.
    Wheel* newWheel() {
        return new Wheel(&rig, "bogie" + std::to_string(rig.wheels.size()), 0.9, false, true, true, 0);
    }
};

struct WheelMoveCase {
    std::string name;
    bool adding;
};

// GoogleTest finds this overload by the argument's namespace and prints the case's name in place
// of its raw bytes.
void PrintTo(const WheelMoveCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksWheelUndo : public CrawlerTracksUndoTest,
                               public testing::WithParamInterface<WheelMoveCase> {};

// Undoing an addition and redoing it, or undoing a removal, puts the wheel last in its list.
TEST_P(CrawlerTracksWheelUndo, MovesTheWheelBetweenItsListsAndBackToTheEnd) {
    Wheel* first = newWheel();
    rig.wheels.push_back(first);
    Wheel* second = newWheel();
    rig.wheels.push_back(second);
    // An added wheel starts in neither list, while a removed one must already stand in rig.wheels.
    Wheel* moved = GetParam().adding ? newWheel() : first;
    auto& target = GetParam().adding ? rig.wheels : rig.removedWheels;
    auto& source = GetParam().adding ? rig.removedWheels : rig.wheels;

    // The constructor makes the move itself, so the wheel is already last in target before any
    // undo or redo.
    Held<CrawlerTracks::WheelUndo> record(new CrawlerTracks::WheelUndo(&rig, target, source, moved));
    EXPECT_EQ(target.back(), moved);
    record->undo(true);

    EXPECT_EQ(std::count(target.begin(), target.end(), moved), 0);
    EXPECT_EQ(source.back(), moved);
    record->redo();
    EXPECT_EQ(target.back(), moved);
    EXPECT_EQ(std::count(source.begin(), source.end(), moved), 0);
    if (!GetParam().adding) {
        record->undo(true);
        // From drive, first, second the removal leaves drive, second; undoing it appends, giving
        // drive, second, first. The old position is not restored.
        EXPECT_EQ(rig.wheels, (std::vector<Wheel*>{rig.driveWheel, second, first}));
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, CrawlerTracksWheelUndo,
                         testing::Values(WheelMoveCase{"AddWheel", true},
                                         WheelMoveCase{"RemoveWheel", false}),
                         CaseName());

TEST_F(CrawlerTracksUndoTest, UndoingTheCreationTakesTheWorldDownAndRedoBringsTheStepsBackAsTheyWere) {
    // Laying replaces this gap with the one that fits: for 14 steps round the drive wheel alone,
    // 5.796 / 14 - 0.378, about 0.036. Were the two equal, the gap checks after undo and redo
    // would prove nothing.
    rig.trackGap = 0.25;
    layTrackAsATakeLeavesIt();
    const double laidGap = rig.trackGap;
    ASSERT_NE(laidGap, 0.25);
    Held<CrawlerTracks::BulletTrackCreationUndo> record(
        new CrawlerTracks::BulletTrackCreationUndo(&rig, 0.25));
    Track* laid = rig.track;
    // Values other than zero, so that a body rebuilt at rest would fail the checks after redo.
    laid->steps[2]->body->setLinearVelocity(btVector3(1, 2, 3));
    laid->steps[2]->body->setAngularVelocity(btVector3(-1, 0.5, 0));
    const btTransform pose = laid->steps[2]->body->getWorldTransform();

    record->undo(true);

    EXPECT_EQ(rig.physics.m_world, nullptr);
    EXPECT_EQ(rig.track, nullptr);
    EXPECT_EQ(rig.ground, nullptr);
    EXPECT_EQ(rig.driveWheel->body, nullptr);
    // The flag stays set although the world is gone, so it does not tell whether a world exists.
    EXPECT_TRUE(rig.bulletInitialized);
    EXPECT_EQ(rig.trackGap, 0.25);
    record->redo();
    EXPECT_EQ(rig.trackGap, laidGap);
    ASSERT_EQ(rig.track, laid);
    ASSERT_NE(rig.physics.m_world, nullptr);
    // Only the 14 steps are in the rebuilt world; redo brings back neither the wheels' bodies nor
    // the ground.
    EXPECT_EQ(rig.physics.m_world->getNumCollisionObjects(), 14);
    // Fetched anew through the step, as a body pointer from before the undo need not hold after
    // the rebuild.
    const btRigidBody& body = *laid->steps[2]->body;
    EXPECT_EQ(body.getLinearVelocity(), btVector3(1, 2, 3));
    EXPECT_EQ(body.getAngularVelocity(), btVector3(-1, 0.5, 0));
    EXPECT_EQ(body.getWorldTransform().getOrigin(), pose.getOrigin());
    EXPECT_EQ(rig.physics.m_world->getGravity(), btVector3(0, -40.0 / 64, 0));
}

TEST_F(CrawlerTracksUndoTest, AnUndoneCreationDroppedByTheHostFreesTheTrackItHolds) {
    layTrackAsATakeLeavesIt();
    Held<CrawlerTracks::BulletTrackCreationUndo> record(
        new CrawlerTracks::BulletTrackCreationUndo(&rig, rig.trackGap));
    record->undo(true);
    // A second undo finds no track on the rig and must not make the record lose the one it already
    // holds.
    record->undo(true);

    record.reset();

    EXPECT_EQ(rig.track, nullptr);
    // Undoing a creation leaves the step nodes in the scene, unlike a removal, which deletes them.
    EXPECT_NE(rig.host->getNode("step0"), nullptr);
}

TEST_F(CrawlerTracksUndoTest, RemovalUndoneThenRemovedAgainLeavesTheTrackWithTheSecondRecordOnly) {
    layTrackAsATakeLeavesIt();
    Held<CrawlerTracks::BulletTrackRemovalUndo> first(new CrawlerTracks::BulletTrackRemovalUndo(&rig));
    // Unlike the wheel record, constructing this one changes nothing yet; removeTrack does the
    // removal.
    first->removeTrack();
    EXPECT_EQ(rig.track, nullptr);
    EXPECT_EQ(rig.host->getNode("step0"), nullptr);
    first->undo(true);
    ASSERT_NE(rig.track, nullptr);
    Held<CrawlerTracks::BulletTrackRemovalUndo> second(new CrawlerTracks::BulletTrackRemovalUndo(&rig));
    second->removeTrack();

    // The first record gave its track back on undo, so dropping it must not free what the second
    // now holds, or the undo below would restore a dead pointer.
    first.reset();
    second->undo(true);

    ASSERT_NE(rig.track, nullptr);
    EXPECT_EQ(rig.track->steps.size(), 14u);
    second->redo();
    EXPECT_EQ(rig.track, nullptr);
}

// The other order: the second record, holding the track, goes first and frees it; the first one,
// redone, undone and dropped, reaches for it no more.
TEST_F(CrawlerTracksUndoTest, ASecondRemovalDroppedFirstFreesTheTrackAndTheFirstRecordLeavesItAlone) {
    layTrackAsATakeLeavesIt();
    Held<CrawlerTracks::BulletTrackRemovalUndo> first(new CrawlerTracks::BulletTrackRemovalUndo(&rig));
    first->removeTrack();
    first->undo(true);
    ASSERT_NE(rig.track, nullptr);
    Held<CrawlerTracks::BulletTrackRemovalUndo> second(new CrawlerTracks::BulletTrackRemovalUndo(&rig));
    second->removeTrack();

    second.reset();
    // The rig has no track at this point, so redo has nothing to take and the undo after it
    // nothing to give back.
    first->redo();
    first->undo(true);

    EXPECT_EQ(rig.track, nullptr);
    first.reset();
    EXPECT_EQ(rig.track, nullptr);
    EXPECT_EQ(rig.host->getNode("step0"), nullptr);
}

TEST_F(CrawlerTracksUndoTest, ARecordingRecordPutsTheStepBackAsAtTheStartAndRedoAsAtTheUndo) {
    layTrackAsATakeLeavesIt();
    Step& step = *rig.track->steps[4];
    step.body->setLinearVelocity(btVector3(1, 0, 0));
    const btVector3 start = step.body->getWorldTransform().getOrigin();
    // The record takes the start state when it is built, so the velocity is set before this line.
    Held<BulletActorRecordingUndo<Step*>> record(new BulletActorRecordingUndo<Step*>(*rig.track, &step));
    for (int substep = 0; substep < 30; ++substep) {
        // Time step and fixed step are equal with one substep allowed, so each call advances the
        // world by exactly one step, 30 / 275 s in all.
        rig.physics.m_world->stepSimulation(1.0 / 275, 1, 1.0 / 275);
    }
    const btVector3 velocityAtUndo = step.body->getLinearVelocity();
    const btVector3 placeAtUndo = step.body->getWorldTransform().getOrigin();
    // If the step had not moved, the undo check below would pass without restoring anything.
    ASSERT_NE(placeAtUndo, start);

    record->undo(true);
    EXPECT_EQ(step.body->getLinearVelocity(), btVector3(1, 0, 0));
    EXPECT_EQ(step.body->getWorldTransform().getOrigin(), start);
    record->redo();

    EXPECT_EQ(step.body->getLinearVelocity(), velocityAtUndo);
    EXPECT_EQ(step.body->getWorldTransform().getOrigin(), placeAtUndo);
}

TEST_F(CrawlerTracksUndoTest, ARecordingRecordOfAStepWithoutNodeChangesNothing) {
    layTrackAsATakeLeavesIt();
    Step& step = *rig.track->steps[4];
    // Cleared before the record is built, so the record never sees a step with a node.
    step.node = nullptr;
    Held<BulletActorRecordingUndo<Step*>> record(new BulletActorRecordingUndo<Step*>(*rig.track, &step));
    // Set after the record is built: an undo that restored the start state would wipe it out.
    step.body->setLinearVelocity(btVector3(0, 5, 0));

    record->undo(true);
    record->redo();

    EXPECT_EQ(step.body->getLinearVelocity(), btVector3(0, 5, 0));
    // The other steps are checked too, since a record that cannot place its own step must not act
    // on a neighbour.
    for (const Step* other : rig.track->steps) {
        if (other != &step) {
            EXPECT_EQ(other->body->getLinearVelocity(), btVector3(0, 0, 0)) << other->name;
        }
    }
}

// The host may keep records past the tool; they run and go without reaching it.
TEST_F(CrawlerTracksUndoTest, RecordsThatOutliveTheRigTouchNothingOfIt) {
    layTrackAsATakeLeavesIt();
    Wheel* wheel = newWheel();
    Held<CrawlerTracks::WheelUndo> wheelRecord(
        new CrawlerTracks::WheelUndo(&rig, rig.wheels, rig.removedWheels, wheel));
    Held<BulletActorRecordingUndo<Step*>> stepRecord(
        new BulletActorRecordingUndo<Step*>(*rig.track, rig.track->steps[0]));
    Held<CrawlerTracks::BulletTrackCreationUndo> creation(
        new CrawlerTracks::BulletTrackCreationUndo(&rig, rig.trackGap));
    Held<CrawlerTracks::BulletTrackRemovalUndo> removal(new CrawlerTracks::BulletTrackRemovalUndo(&rig));
    removal->removeTrack();
    // Copied now, because the host cannot be asked for its name once the scene is closed.
    const std::string name = rig.host->getOwnerName();

    closeScene();

    // Undo runs from the newest record to the oldest and redo the other way, as on a host's undo
    // stack. The records themselves are freed only at the end of the test, so destroyMe also has
    // to work without the rig.
    removal->undo(true);
    creation->undo(true);
    stepRecord->undo(true);
    wheelRecord->undo(true);
    wheelRecord->redo();
    stepRecord->redo();
    creation->redo();
    removal->redo();
    EXPECT_EQ(findTool(name), nullptr);
}

} // namespace
} // namespace kiv::mrl::addon::test
