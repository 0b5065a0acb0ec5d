/*
 * Runs takes on a rig with a drive wheel, further wheels and a track of steps, and checks what the
 * simulation leaves behind. The fixture sets the frame rate, lays the track and keys the drive
 * wheel; a take is then given a list of times, of which the first starts it and each further one
 * is a frame. Results are read from the keys that the step and wheel nodes collected, from the
 * bodies or from the joints. Tests that need to look inside a take call onStart, onFrame and onEnd
 * themselves, in that order.
 */
#include "CaseName.h"
#include "GroundMeshes.h"
#include "SavedToolState.h"
#include "TrackRigTest.h"

#include "kiv/unidevice/Control.h"

#include "common/RigMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Wheel = CrawlerTracks::Wheel;
using Keys = std::vector<std::pair<double, Matrix>>;

// 32 frames a second: every frame and sub-frame time is exact, so the drive wheel's keys are
// found again at the times a frame reads them.
constexpr double framesPerSecond = 32;
// This is 0.03125, a power of two, so the multiples of it used here carry no rounding.
constexpr double frameLength = 1 / framesPerSecond;
const Vector3 drivePlace(0.9, 0.99, 0);

// A wheel's spin about its axle by angle radians, +y turning towards +z.
Matrix spunAboutX(double angle) {
    // At angle 0 the y and z axes are unchanged; at a quarter turn y becomes (0, 0, 1) and z
    // becomes (0, -1, 0), up to rounding.
    Matrix m;
    m.setAxis(1, Vector3(0, std::cos(angle), std::sin(angle)));
    m.setAxis(2, Vector3(0, -std::sin(angle), std::cos(angle)));
    return m;
}

// Frame times from 0 on, one per frame.
std::vector<double> frameTimes(int frames) {
    std::vector<double> times;
    // The end is included, so 2 frames give three times, 0, 1/32 and 2/32, the first being the
    // take's start.
    for (int frame = 0; frame <= frames; ++frame) {
        times.push_back(frame * frameLength);
    }
    return times;
}

// A rig with a bogie 3 below the drive wheel and a track of 14 steps whose nodes keep a key per
// time, as animated nodes do, the drive wheel keyed turning by `turn` radians a frame.
class CrawlerTracksTakeTest : public TrackRigTest {
protected:
    void SetUp() override {
        TrackRigTest::SetUp();
        // Must agree with frameLength, from which the tests compute both the frame times and the
        // wheel's keys.
        adaptor().fps = framesPerSecond;
    }
    // The order matters: the bogie has to be in its place before the track is laid round the
    // wheels, and the bogie and the steps are marked as keyed only afterwards, so the poses
    // written while laying are not among the keys a test counts.
    void rigWithBogie(double turn, int frames) {
        rig.wheels.push_back(new Wheel(&rig, "bogie1", 0.9, false, false, true, 0));
        rig.wheels[1]->setNodeWorldTransform(0, movedBy(drivePlace + Vector3(0, -3, 0)));
        layTrack(14);
        keyDriveWheel(turn, frames);
        sceneNodeOf(rig.wheels[1]->node).keyed = true;
        for (CrawlerTracks::Track::Step* step : rig.track->steps) {
            sceneNodeOf(step->node).keyed = true;
        }
    }
    // Writes one key per frame, both ends included, with the wheel spinning in place. A turn of
    // 0.15 over 25 frames ends at 3.75 radians.
    void keyDriveWheel(double turn, int frames) {
        ScriptedNode& drive = sceneNodeOf(rig.driveWheel->node);
        drive.keyed = true;
        for (int frame = 0; frame <= frames; ++frame) {
            rig.driveWheel->setNodeTransform(frame * frameLength,
                                             movedBy(drivePlace) * spunAboutX(frame * turn));
        }
    }
    // Returns copies, so a result stays as it was when the nodes' keys are cleared or the scene is
    // closed.
    std::vector<Keys> stepKeys() const {
        std::vector<Keys> keys;
        for (CrawlerTracks::Track::Step* step : rig.track->steps) {
            keys.push_back(sceneNodeOf(step->node).keys);
        }
        return keys;
    }
    // Empties the nodes between two takes, so that what is read afterwards was written by the
    // second take alone.
    static void clearKeys(std::vector<CNode*> nodes) {
        for (CNode* node : nodes) {
            sceneNodeOf(node).keys.clear();
        }
    }
    std::vector<CNode*> stepNodes() const {
        std::vector<CNode*> nodes;
        for (CrawlerTracks::Track::Step* step : rig.track->steps) {
            nodes.push_back(step->node);
        }
        return nodes;
    }
};

// Compares times and matrices exactly, with no tolerance. The sizes come first because std::equal,
// given no end for the second list, would run past it if it were shorter.
bool sameKeys(const std::vector<Keys>& a, const std::vector<Keys>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const Keys& x, const Keys& y) {
               return x.size() == y.size() &&
                      std::equal(x.begin(), x.end(), y.begin(), [](const auto& p, const auto& q) {
                          return p.first == q.first && p.second == q.second;
                      });
           });
}

TEST_F(CrawlerTracksTakeTest, ATakeMovesTheStepsAndARerunGivesTheSameKeysBitForBit) {
    rig.subFrames = 0;
    rigWithBogie(0.15, 25);
    const std::vector<Vector3> laid = [this] {
        std::vector<Vector3> places;
        for (CrawlerTracks::Track::Step* step : rig.track->steps) {
            places.push_back(step->getNodeWorldTransform(0).getTranslation());
        }
        return places;
    }();
    take(rig, frameTimes(25));
    const std::vector<Keys> live = stepKeys();
    double farthest = 0;
    for (std::size_t index = 0; index < live.size(); ++index) {
        ASSERT_EQ(live[index].size(), 25u);
        const Vector3 last = live[index].back().second.getTranslation();
        // Checked before the maximum is taken: std::max(farthest, NaN) returns farthest, so a NaN
        // distance would go unnoticed.
        ASSERT_TRUE(std::isfinite(last.x) && std::isfinite(last.y) && std::isfinite(last.z));
        farthest = std::max(farthest, (last - laid[index]).getLength());
    }
    // Without this, a track that never moved would pass the comparison of the two takes below.
    EXPECT_GT(farthest, 0.1);
    clearKeys(stepNodes());
    take(rig, frameTimes(25));
    EXPECT_TRUE(sameKeys(stepKeys(), live));
}

// An inner bogie 3 along the drive wheel's z, which is keyed on every sub-frame through half a turn
// in 2 s: the steps travel round the loop, the top run towards the bogie, and in every frame each
// step stays within a fifth of the pitch of the next, the last of the first.
TEST_F(CrawlerTracksTakeTest, TheDriveWheelsTurnCarriesTheTrackRoundWithoutTearingIt) {
    rig.subFrames = 10;
    rig.wheels.push_back(new Wheel(&rig, "bogie1", 0.9, false, true, true, 0));
    rig.wheels[1]->setNodeWorldTransform(0, movedBy(drivePlace + Vector3(0, 0, 3)));
    layTrack(14);
    const int frames = 64;
    // With 10 sub-frames a frame is split into 11 parts, so 64 frames make 704 of them. The loop
    // below writes 705 keys, the last at half a turn and 2 seconds.
    const int subFramesInAll = frames * (rig.subFrames + 1);
    ScriptedNode& drive = sceneNodeOf(rig.driveWheel->node);
    drive.keyed = true;
    for (int subFrame = 0; subFrame <= subFramesInAll; ++subFrame) {
        const double share = static_cast<double>(subFrame) / subFramesInAll;
        rig.driveWheel->setNodeTransform(share * frames * frameLength,
                                         movedBy(drivePlace) * spunAboutX(share * 3.14159265358979323846));
    }
    for (CrawlerTracks::Track::Step* step : rig.track->steps) {
        sceneNodeOf(step->node).keyed = true;
    }
    std::vector<Vector3> laid;
    for (CrawlerTracks::Track::Step* step : rig.track->steps) {
        laid.push_back(step->getNodeWorldTransform(0).getTranslation());
    }

    take(rig, frameTimes(frames));

    const std::vector<Keys> keys = stepKeys();
    const double pitch = rig.track->dim.z + rig.track->gap;
    for (std::size_t frame = 0; frame < keys.front().size(); ++frame) {
        for (std::size_t index = 0; index < keys.size(); ++index) {
            ASSERT_EQ(keys[index].size(), static_cast<std::size_t>(frames)) << index;
            const Vector3 here = keys[index][frame].second.getTranslation();
            // The modulo closes the loop: the step after 13 is step 0.
            const Vector3 next = keys[(index + 1) % keys.size()][frame].second.getTranslation();
            EXPECT_NEAR((next - here).getLength(), pitch, 0.2 * pitch)
                << "frame " << frame << ", step " << index;
        }
    }
    // Half a turn of the rim moves every step about a quarter of the loop's 14 places on.
    for (std::size_t index = 0; index < keys.size(); ++index) {
        // A quarter of 14 is 3.5, which lies between two places, so index + 3 with one pitch of
        // play covers it. Step 12 is compared with place 15 % 14 = 1.
        const Vector3 last = keys[index].back().second.getTranslation();
        EXPECT_LT((last - laid[(index + 3) % laid.size()]).getLength(), pitch) << index;
    }
}

// The TemplateStep scaled to 0 before the track is laid: every step key stays finite.
TEST_F(CrawlerTracksTakeTest, ATemplateStepScaledToZeroKeysNothingNotFinite) {
    rig.subFrames = 2;
    rig.host->setWorldTransform(rig.templateStepNode, 0, scaledBy(0));
    rigWithBogie(0.15, 25);

    take(rig, frameTimes(25));

    for (const Keys& keys : stepKeys()) {
        for (const auto& key : keys) {
            const Vector3 place = key.second.getTranslation();
            ASSERT_TRUE(std::isfinite(place.x) && std::isfinite(place.y) && std::isfinite(place.z))
                << key.first;
        }
    }
}

// The reopened rig starts the take from its restored steps and keys what the live take keyed.
TEST_F(CrawlerTracksTakeTest, AReopenedSceneRerunsTheTakeBitForBit) {
    const std::string name = "CrawlerTracks_01";
    rig.subFrames = 2;
    rigWithBogie(0.15, 10);
    take(rig, frameTimes(10));
    const std::vector<Keys> live = stepKeys();
    ASSERT_EQ(live.front().size(), 10u);
    util::xml::Element state = saveState();
    leaveOutThePanelValues(state, name);
    // The state has been saved by now, and rig is not used after the scene is closed. Only live,
    // which is a copy, is carried over.
    closeScene();
    addState(state);
    CrawlerTracks* copy = find<CrawlerTracks>(name);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->track, nullptr);
    // The restored steps have nodes of their own, so these are collected from the copy and not
    // through stepNodes, which goes through rig.
    std::vector<CNode*> copiedSteps;
    for (CrawlerTracks::Track::Step* step : copy->track->steps) {
        copiedSteps.push_back(step->node);
    }
    // Any keys the restored nodes hold would otherwise be counted with those of the rerun.
    clearKeys(copiedSteps);

    take(*copy, frameTimes(10));

    std::vector<Keys> rerun;
    for (CNode* node : copiedSteps) {
        rerun.push_back(sceneNodeOf(node).keys);
    }
    EXPECT_TRUE(sameKeys(rerun, live));
}

TEST_F(CrawlerTracksTakeTest, AFrameAtTimeZeroIsTheFrameOneStepLater) {
    rig.subFrames = 2;
    rigWithBogie(0.15, 1);
    // Both takes start at 0, but here the one frame has time 0 as well. It must still be simulated
    // as a full frame and keyed at 1/32, just as in the second take, where the frame is given as
    // 1/32.
    take(rig, {0, 0});
    const std::vector<Keys> atZero = stepKeys();
    clearKeys(stepNodes());
    take(rig, {0, frameLength});
    EXPECT_TRUE(sameKeys(stepKeys(), atZero));
    ASSERT_EQ(atZero.front().size(), 1u);
    EXPECT_NEAR(atZero.front().front().first, frameLength, 1e-15);
}

// Keys on the step nodes per frame of a take of two frames.
struct SubFrameCase {
    std::string name;
    int subFrames;
    bool keyEverySubFrame;
    std::size_t keysPerStep;
};

void PrintTo(const SubFrameCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksSubFrames : public CrawlerTracksTakeTest,
                               public testing::WithParamInterface<SubFrameCase> {};

TEST_P(CrawlerTracksSubFrames, KeyTheStepsOnTheFrameOrOnEverySubFrame) {
    const SubFrameCase& c = GetParam();
    rig.subFrames = c.subFrames;
    rig.setSubFrames = c.keyEverySubFrame;
    rigWithBogie(0.1, 2);
    take(rig, frameTimes(2));
    for (const Keys& keys : stepKeys()) {
        EXPECT_EQ(keys.size(), c.keysPerStep);
        ASSERT_FALSE(keys.empty());
        // Whichever way the steps are keyed, the last key falls on the end of the last frame,
        // 2/32.
        EXPECT_NEAR(keys.back().first, 2 * frameLength, 1e-12);
    }
}

// A frame has subFrames + 1 parts. With a key on each part, two frames with 3 sub-frames give 2 *
// (3 + 1) = 8 keys. Keyed on the frame only, they give 2, and with no sub-frames the flag makes no
// difference.
INSTANTIATE_TEST_SUITE_P(Take, CrawlerTracksSubFrames,
                         testing::Values(SubFrameCase{"NoSubFramesOneKeyedSubFrame", 0, false, 2},
                                         SubFrameCase{"NoSubFramesKeyedAnyway", 0, true, 2},
                                         SubFrameCase{"ThreeSubFramesKeyedOnTheFrame", 3, false, 2},
                                         SubFrameCase{"ThreeSubFramesEachKeyed", 3, true, 8}),
                         CaseName());

// During a take the steps in the drive wheel's zone (with the drive wheel alone, every step) are
// held by a joint to it; the take's end frees every one.
struct HeldStepsCase {
    std::string name;
    bool bogie;
    bool everyStepHeld;
};

void PrintTo(const HeldStepsCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksHeldSteps : public CrawlerTracksTakeTest,
                               public testing::WithParamInterface<HeldStepsCase> {};

TEST_P(CrawlerTracksHeldSteps, AreHeldByTheDriveWheelUntilTheTakeEnds) {
    const HeldStepsCase& c = GetParam();
    rig.subFrames = 1;
    if (c.bogie) {
        rigWithBogie(0.15, 2);
    } else {
        layTrack(8);
    }
    // The take is driven by hand because the joints have to be counted before onEnd removes them.
    rig.onStart(0);
    rig.onFrame(frameLength);
    rig.onFrame(2 * frameLength);
    std::size_t held = 0;
    for (const CrawlerTracks::Track::Step* step : rig.track->steps) {
        held += step->driveWheelJoint != nullptr;
    }
    if (c.everyStepHeld) {
        EXPECT_EQ(held, rig.track->steps.size());
    } else {
        // Both bounds matter: some steps must be held, while those outside the drive wheel's zone
        // must stay free.
        EXPECT_GT(held, 0u);
        EXPECT_LT(held, rig.track->steps.size());
    }
    rig.onEnd(2 * frameLength);
    for (const CrawlerTracks::Track::Step* step : rig.track->steps) {
        EXPECT_EQ(step->driveWheelJoint, nullptr) << step->name;
    }
}

INSTANTIATE_TEST_SUITE_P(Take, CrawlerTracksHeldSteps,
                         testing::Values(HeldStepsCase{"TheDriveWheelAloneHoldsEveryStep", false, true},
                                         HeldStepsCase{"WithABogieOnlyTheStepsInItsZone", true, false}),
                         CaseName());

// A bogie turned with the drive wheel by the ratio of their z scales; a turn beyond just under
// half a turn gets keys inside the sub-frame.
struct WheelTurnCase {
    std::string name;
    bool staticWheel;
    bool inner;
    double bogieZScale;
    double driveTurn;
    double bogieTurn;
    std::size_t keysInside;
};

void PrintTo(const WheelTurnCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksWheelTurns : public CrawlerTracksTakeTest,
                                public testing::WithParamInterface<WheelTurnCase> {};

TEST_P(CrawlerTracksWheelTurns, FollowTheDriveWheelAsTheirKindSays) {
    const WheelTurnCase& c = GetParam();
    rig.subFrames = 0;
    Wheel* bogie = new Wheel(&rig, "bogie1", 0.9, c.staticWheel, c.inner, true, 0);
    rig.wheels.push_back(bogie);
    // The scale is the right-hand factor and acts before the move, so it changes the bogie's size
    // but not its place.
    const Matrix start = movedBy(drivePlace + Vector3(0, -3, 0)) * scaledBy(Vector3(1, 1, c.bogieZScale));
    bogie->setNodeWorldTransform(0, start);
    layTrack(14);
    keyDriveWheel(c.driveTurn, 1);
    ScriptedNode& node = sceneNodeOf(bogie->node);
    node.keyed = true;
    take(rig, frameTimes(1));
    // Keys at 0 and at the frame's end are left out. The final pose alone cannot show whether the
    // bogie made its whole turn, since 7 radians look the same as 7 less a full turn, about 0.72;
    // the keys in between can.
    const auto inside = std::count_if(node.keys.begin(), node.keys.end(), [](const auto& key) {
        return key.first > 0 && key.first < frameLength;
    });
    EXPECT_EQ(static_cast<std::size_t>(inside), c.keysInside);
    // The spin is the right-hand factor, so it acts in the wheel's own space, before the scale and
    // the move.
    const Matrix expected = start * spunAboutX(c.bogieTurn);
    const Matrix turned = bogie->getNodeTransform(frameLength);
    for (int axis = 0; axis < 4; ++axis) {
        EXPECT_NEAR((turned.getAxis(axis) - expected.getAxis(axis)).getLength(), 0, 1e-9) << axis;
    }
}

// 7 radians need three parts to stay under half a turn each, about 2.33 radians a part, and so two
// keys inside. 1750 radians would need more than 500 parts, so there the limit of 64 keys takes
// over.
INSTANTIATE_TEST_SUITE_P(
    Take, CrawlerTracksWheelTurns,
    testing::Values(WheelTurnCase{"InnerTurnsWithTheDriveWheel", false, true, 1, 0.5, 0.5, 0},
                    WheelTurnCase{"OuterTurnsAgainstIt", false, false, 1, 0.5, -0.5, 0},
                    WheelTurnCase{"StaticNeverTurns", true, true, 1, 0.5, 0, 0},
                    WheelTurnCase{"SevenRadiansGetTwoKeysInside", false, true, 0.25, 1.75, 7, 2},
                    WheelTurnCase{"AHugeTurnGetsAtMostSixtyFourKeys", false, true, 0.001, 1.75, 1750, 64}),
    CaseName());

TEST_F(CrawlerTracksTakeTest, AStepWithoutNodeIsToldOncePerTake) {
    rig.subFrames = 3;
    rigWithBogie(0.1, 3);
    CrawlerTracks::Track::Step& lost = *rig.track->steps[4];
    rig.host->destroy(lost.node, nullptr);
    // The step stays in the track and only its node pointer is empty, which is the state under
    // test. Three frames with 3 sub-frames each make 12 parts, yet one message is expected.
    lost.node = nullptr;
    EXPECT_EQ(messagesShownBy([this] { take(rig, frameTimes(3)); }),
              std::vector<std::string>{"CrawlerTracks_01: Error when updating, can't find steps."});
}

TEST_F(CrawlerTracksTakeTest, AFrameScaledThreeTimesTheDriveWheelIsToldOnceAndTheTakeGoesOn) {
    rig.subFrames = 0;
    rigWithBogie(0.1, 3);
    rig.host->setWorldTransform(rig.frameNode, 0, scaledBy(3));
    // Writes over the keys from rigWithBogie with a smaller wheel that no longer turns. Under the
    // frame's scale of 3 the wheel's 1/3 comes to about 1, so the frame is three times as large.
    for (double t : frameTimes(3)) {
        rig.driveWheel->setNodeTransform(t, movedBy(drivePlace) * scaledBy(1.0 / 3));
    }
    EXPECT_EQ(messagesShownBy([this] { take(rig, frameTimes(3)); }),
              std::vector<std::string>{
                  "CrawlerTracks_01: Difference in scale between CrawlerTracks_01_driveWheel and "
                  "CrawlerTracks_01_Frame is too large. This may cause unwanted behaviour of the tracks.  "
                  "the Frame "
                  "and the Drivewheel should have roughly the same scale for best results."});
    // A key for each of the three frames shows that the message did not stop the take.
    EXPECT_EQ(stepKeys().front().size(), 3u);
}

// A step placed around the drive wheel at an angle (degrees, from the second wheel's direction
// towards +z) is fixed to it only when it is more than a quarter turn from both the second and the
// last wheel: on the whole wrap of a track round wheels of one size.
struct EngagementCase {
    std::string name;
    bool thirdWheel;
    double degrees;
    bool engaged;
};

void PrintTo(const EngagementCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksEngagement : public CrawlerTracksTakeTest,
                                public testing::WithParamInterface<EngagementCase> {};

TEST_P(CrawlerTracksEngagement, HappensOnlyBeyondAQuarterTurnFromBothNeighbours) {
    const EngagementCase& c = GetParam();
    rig.wheels.push_back(new Wheel(&rig, "bogie1", 0.9, false, true, true, 0));
    rig.wheels[1]->setNodeWorldTransform(0, movedBy(drivePlace + Vector3(0, -3, 0)));
    if (c.thirdWheel) {
        rig.wheels.push_back(new Wheel(&rig, "bogie2", 0.9, false, true, true, 0));
        rig.wheels[2]->setNodeWorldTransform(0, movedBy(drivePlace + Vector3(0, 0, 3)));
    }
    layTrack(14);
    // No take runs in this test, so createActorWheels and solveStepJoint are called directly, with
    // the step put in place between them.
    rig.createActorWheels(0, 0);
    CrawlerTracks::Track::Step& step = *rig.track->steps[0];
    const double angle = c.degrees * 3.14159265358979323846 / 180;
    btTransform pose = btTransform::getIdentity();
    // The step sits at a distance of 1 from the wheel's centre. At 0 degrees it lies towards -y,
    // where bogie1 is; at 90 degrees it lies towards +z, where bogie2 is if there is one.
    pose.setOrigin(btVector3(drivePlace.x, drivePlace.y - std::cos(angle), drivePlace.z + std::sin(angle)));
    step.body->setWorldTransform(pose);
    rig.solveStepJoint(0, 0, true);
    EXPECT_EQ(step.attachedToDriveWheel, c.engaged);
    EXPECT_EQ(step.driveWheelJoint != nullptr, c.engaged);
}

// At 170 degrees the step is far from bogie1 but only 170 - 90 = 80 degrees from bogie2, so it is
// not fixed. At 225 it is 135 degrees from both.
INSTANTIATE_TEST_SUITE_P(Take, CrawlerTracksEngagement,
                         testing::Values(EngagementCase{"BesideTheOnlyBogie", false, 60, false},
                                         EngagementCase{"JustWithinTheBogiesReach", false, 85, false},
                                         EngagementCase{"JustPastTheBogiesReach", false, 95, true},
                                         EngagementCase{"FarFromTheOnlyBogie", false, 150, true},
                                         EngagementCase{"OppositeTheSecondButBesideTheLast", true, 170,
                                                        false},
                                         EngagementCase{"FarFromBoth", true, 225, true}),
                         CaseName());

TEST_F(CrawlerTracksTakeTest, HelpersHiddenDuringATakeComeBackAsTheyWere) {
    rig.subFrames = 0;
    rig.hideHelpersDuringRecording = true;
    rigWithBogie(0.1, 2);
    // Hidden before the take and left out of the list below: the take's end must bring back each
    // helper's own earlier state and not simply show them all.
    rig.gravityDirectionNode->hide();
    std::vector<CNode*> helpers = {rig.frameNode, rig.templateStepNode, rig.trackDirectionNode,
                                   rig.driveWheel->node, rig.wheels[1]->node};
    const std::vector<CNode*> steps = stepNodes();
    helpers.insert(helpers.end(), steps.begin(), steps.end());
    rig.onStart(0);
    for (CNode* node : helpers) {
        EXPECT_FALSE(node->isVisible()) << sceneNodeOf(node).getObjectName();
    }
    rig.onFrame(frameLength);
    rig.onEnd(frameLength);
    for (CNode* node : helpers) {
        EXPECT_TRUE(node->isVisible()) << sceneNodeOf(node).getObjectName();
    }
    EXPECT_FALSE(rig.gravityDirectionNode->isVisible());
    EXPECT_FALSE(rig.recording);
}

// The take's host entry holds a record per step: its undo puts every step body back where the take
// started it, at its node, its redo where the take left it.
TEST_F(CrawlerTracksTakeTest, UndoingATakePutsTheStepBodiesBackWhereItStartedThem) {
    rig.subFrames = 1;
    rigWithBogie(0.15, 6);
    // Copies the coordinates out of the bodies, since the reference obtained from a body follows
    // its later moves.
    const auto bodyPlaces = [this] {
        std::vector<Vector3> places;
        for (const CrawlerTracks::Track::Step* step : rig.track->steps) {
            const btVector3& origin = step->body->getWorldTransform().getOrigin();
            places.emplace_back(origin.x(), origin.y(), origin.z());
        }
        return places;
    };
    std::vector<Vector3> started;
    for (CrawlerTracks::Track::Step* step : rig.track->steps) {
        started.push_back(step->getNodeWorldTransform(0).getTranslation());
    }
    // The undo entry is opened before the take and accepted after it, so that one undo takes back
    // the whole take.
    adaptor().beginUndo("Record");
    take(rig, frameTimes(6));
    adaptor().acceptUndo();
    const std::vector<Vector3> ended = bodyPlaces();
    adaptor().undo();
    const std::vector<Vector3> undone = bodyPlaces();
    for (std::size_t index = 0; index < started.size(); ++index) {
        EXPECT_NEAR((undone[index] - started[index]).getLength(), 0, 1e-12) << index;
        // A step that had not moved would make the undo check above mean nothing.
        EXPECT_GT((ended[index] - started[index]).getLength(), 1e-6) << index;
    }
    adaptor().redo();
    EXPECT_EQ(bodyPlaces(), ended);
}

// "Forward/Backward" from an unbounded control of the test's own, as a wheel or dial gives one. The
// rotation speed is the turn of a frame, whatever its number of sub-frames.
struct DriveInputCase {
    std::string name;
    double input;
    int subFrames;
    // The wheel's expected angle at each key, counted from the take's start, so the first entry is
    // the starting pose. An empty list means no key at all.
    std::vector<double> degrees;
};

void PrintTo(const DriveInputCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksDriveInput : public CrawlerTracksTakeTest,
                                public testing::WithParamInterface<DriveInputCase> {};

TEST_P(CrawlerTracksDriveInput, TurnsTheDriveWheelByTheRotationSpeedPerFrame) {
    const DriveInputCase& c = GetParam();
    rig.subFrames = c.subFrames;
    rig.rotationInput = 5;
    layTrack(8);
    ScriptedNode& drive = sceneNodeOf(rig.driveWheel->node);
    drive.keyed = true;
    unidevice::Control dial(nullptr, unidevice::Control::TYPE_INFINITE, 0.0);
    bindForwardBackward(dial);
    dial.setValue(c.input);
    take(rig, frameTimes(3));
    // The dial ends with this function while the rig lives on, so the input is unbound from it
    // first.
    rig.forwardBackwardInput->bindControl(nullptr);
    EXPECT_TRUE(drive.recordsWhenWritten);
    // The frames' turns, kept after the take, after a key at the take's start holding the pose the
    // turn began from: the host records the drive wheel once the take writes it.
    std::vector<std::pair<double, double>> written;
    for (std::size_t key = 0; key < c.degrees.size(); ++key) {
        written.emplace_back(key * frameLength, c.degrees[key]);
    }
    // Asserted first because the loop indexes both lists. With an input of 0 both are empty: not
    // even the starting pose is keyed.
    ASSERT_EQ(drive.keys.size(), written.size());
    for (std::size_t key = 0; key < written.size(); ++key) {
        const double angle = written[key].second * 3.14159265358979323846 / 180;
        const Matrix expected = movedBy(drivePlace) * spunAboutX(angle);
        EXPECT_NEAR(drive.keys[key].first, written[key].first, 1e-15);
        for (int axis = 0; axis < 4; ++axis) {
            EXPECT_NEAR((drive.keys[key].second.getAxis(axis) - expected.getAxis(axis)).getLength(), 0,
                        1e-12);
        }
    }
}

// The turn per frame is 5 degrees times the input, so -0.5 gives -2.5, then -5 and -7.5. With 10
// sub-frames the turn of a whole frame is still 5 degrees and the keys lie only at the frames'
// ends.
INSTANTIATE_TEST_SUITE_P(Take, CrawlerTracksDriveInput,
                         testing::Values(DriveInputCase{"AtZeroTheWheelIsNotWritten", 0, 0, {}},
                                         DriveInputCase{"AtOneFiveDegreesAFrame", 1, 0, {0, 5, 10, 15}},
                                         DriveInputCase{"BackwardsAtHalf", -0.5, 0, {0, -2.5, -5, -7.5}},
                                         DriveInputCase{
                                             "TenSubFramesShareTheFrameAndKeyItsEnd", 1, 10, {0, 5, 10, 15}}),
                         CaseName());

// Where the GravityDirection and the drive wheel hang decides the ground the take starts with.
enum class Hanging {
    BothUnderTheFrame,
    GravityUnderAPlane,
    GravityUnderAnEmptyMesh,
    DriveWheelUnderAnotherNode
};

// exists says whether the take has a ground, and mesh whether the shape of that ground is a
// concave one. mesh is not looked at when exists is false.
struct GroundCase {
    std::string name;
    Hanging hanging;
    bool exists;
    bool mesh;
};

void PrintTo(const GroundCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksGround : public CrawlerTracksTakeTest, public testing::WithParamInterface<GroundCase> {
protected:
    // Moves a helper under a new parent. It has to be called before the take, because the ground
    // is chosen as the take starts.
    void hang(Hanging hanging) {
        switch (hanging) {
        case Hanging::BothUnderTheFrame:
            break;
        case Hanging::GravityUnderAPlane:
            sceneNodeOf(rig.gravityDirectionNode).setParent(&sceneMesh("pPlane1", polyPlane(40, 40, 2, 2)));
            break;
        case Hanging::GravityUnderAnEmptyMesh:
            sceneNodeOf(rig.gravityDirectionNode).setParent(&sceneMesh("empty", util::CMesh()));
            break;
        case Hanging::DriveWheelUnderAnotherNode:
            sceneNodeOf(rig.driveWheel->node).setParent(&addTransform("base"));
            break;
        }
    }
    static ScriptedNode& sceneMesh(const std::string& name, const util::CMesh& mesh) {
        auto* node = new ScriptedNode(adaptor(), ScriptedNode::Kind::Mesh, nullptr, name, nullptr);
        node->mesh = mesh;
        return *node;
    }
};

TEST_P(CrawlerTracksGround, IsChosenByWhereTheHelpersHang) {
    const GroundCase& c = GetParam();
    rig.subFrames = 0;
    layTrack(8);
    hang(c.hanging);
    take(rig, frameTimes(1));
    // Ends the test on a mismatch, because the checks below go through rig.ground.
    ASSERT_EQ(rig.ground != nullptr, c.exists);
    if (!c.exists) {
        return;
    }
    // Bullet counts static planes as concave along with triangle meshes, so a ground that is not
    // concave cannot be a static plane either.
    EXPECT_EQ(btBroadphaseProxy::isConcave(rig.ground->getCollisionShape()->getShapeType()), c.mesh);
    if (!c.mesh) {
        btTransform pose;
        rig.ground->getMotionState()->getWorldTransform(pose);
        EXPECT_DOUBLE_EQ(pose.getOrigin().y(), -10);
    }
}

// An empty mesh gives no ground at all and does not fall back to the one placed at -10. That one
// appears in the case where the drive wheel hangs under another node.
INSTANTIATE_TEST_SUITE_P(
    Take, CrawlerTracksGround,
    testing::Values(GroundCase{"BothUnderTheFrame", Hanging::BothUnderTheFrame, false, false},
                    GroundCase{"GravityUnderAPlane", Hanging::GravityUnderAPlane, true, true},
                    GroundCase{"GravityUnderAnEmptyMesh", Hanging::GravityUnderAnEmptyMesh, false, false},
                    GroundCase{"DriveWheelUnderAnotherNode", Hanging::DriveWheelUnderAnotherNode, true,
                               false}),
    CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
