#include "CaseName.h"
#include "TrackRigTest.h"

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

constexpr double frameLength = 0.04;
const Vector3 drivePlace(0.9, 0.99, 0);

// Frame times from 0 on, one per frame.
std::vector<double> frameTimes(int frames) {
    std::vector<double> times;
    for (int frame = 0; frame <= frames; ++frame) {
        times.push_back(frame * frameLength);
    }
    return times;
}

// A rig with a bogie 3 below the drive wheel and a track of 14 steps whose nodes keep a key per
// time, as animated nodes do, the drive wheel keyed turning by `turn` radians a frame.
class CrawlerTracksTakeTest : public TrackRigTest {
protected:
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
    void keyDriveWheel(double turn, int frames) {
        ScriptedNode& drive = sceneNodeOf(rig.driveWheel->node);
        drive.keyed = true;
        for (int frame = 0; frame <= frames; ++frame) {
            rig.driveWheel->setNodeTransform(frame * frameLength,
                                             movedBy(drivePlace) * turnedAboutX(std::cos(frame * turn),
                                                                                std::sin(frame * turn)));
        }
    }
    std::vector<Keys> stepKeys() const {
        std::vector<Keys> keys;
        for (CrawlerTracks::Track::Step* step : rig.track->steps) {
            keys.push_back(sceneNodeOf(step->node).keys);
        }
        return keys;
    }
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

bool sameKeys(const std::vector<Keys>& a, const std::vector<Keys>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Keys& x, const Keys& y) {
               return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](const auto& p, const auto& q) {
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
        ASSERT_TRUE(std::isfinite(last.x) && std::isfinite(last.y) && std::isfinite(last.z));
        farthest = std::max(farthest, (last - laid[index]).getLength());
    }
    EXPECT_GT(farthest, 0.1);
    clearKeys(stepNodes());
    take(rig, frameTimes(25));
    EXPECT_TRUE(sameKeys(stepKeys(), live));
}

TEST_F(CrawlerTracksTakeTest, AFrameAtTimeZeroIsTheFrameOneStepLater) {
    rig.subFrames = 2;
    rigWithBogie(0.15, 1);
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

class CrawlerTracksSubFrames : public CrawlerTracksTakeTest, public testing::WithParamInterface<SubFrameCase> {};

TEST_P(CrawlerTracksSubFrames, KeyTheStepsOnTheFrameOrOnEverySubFrame) {
    const SubFrameCase& c = GetParam();
    rig.subFrames = c.subFrames;
    rig.setSubFrames = c.keyEverySubFrame;
    rigWithBogie(0.1, 2);
    take(rig, frameTimes(2));
    for (const Keys& keys : stepKeys()) {
        EXPECT_EQ(keys.size(), c.keysPerStep);
        ASSERT_FALSE(keys.empty());
        EXPECT_NEAR(keys.back().first, 2 * frameLength, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Take, CrawlerTracksSubFrames,
                         testing::Values(SubFrameCase{"NoSubFramesOneKeyedSubFrame", 0, false, 2},
                                         SubFrameCase{"NoSubFramesKeyedAnyway", 0, true, 2},
                                         SubFrameCase{"ThreeSubFramesKeyedOnTheFrame", 3, false, 2},
                                         SubFrameCase{"ThreeSubFramesEachKeyed", 3, true, 8}),
                         CaseName());

TEST_F(CrawlerTracksTakeTest, WithOnlyTheDriveWheelEveryStepIsFixedToIt) {
    rig.subFrames = 1;
    layTrack(8);
    take(rig, frameTimes(2));
    for (const CrawlerTracks::Track::Step* step : rig.track->steps) {
        EXPECT_NE(step->driveWheelJoint, nullptr) << step->name;
    }
}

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

class CrawlerTracksWheelTurns : public CrawlerTracksTakeTest, public testing::WithParamInterface<WheelTurnCase> {};

TEST_P(CrawlerTracksWheelTurns, FollowTheDriveWheelAsTheirKindSays) {
    const WheelTurnCase& c = GetParam();
    rig.subFrames = 0;
    Wheel* bogie = new Wheel(&rig, "bogie1", 0.9, c.staticWheel, c.inner, true, 0);
    rig.wheels.push_back(bogie);
    const Matrix start = movedBy(drivePlace + Vector3(0, -3, 0)) * scaledBy(Vector3(1, 1, c.bogieZScale));
    bogie->setNodeWorldTransform(0, start);
    layTrack(14);
    keyDriveWheel(c.driveTurn, 1);
    ScriptedNode& node = sceneNodeOf(bogie->node);
    node.keyed = true;
    take(rig, frameTimes(1));
    const auto inside = std::count_if(node.keys.begin(), node.keys.end(), [](const auto& key) {
        return key.first > 0 && key.first < frameLength;
    });
    EXPECT_EQ(static_cast<std::size_t>(inside), c.keysInside);
    const Matrix expected = start * turnedAboutX(std::cos(c.bogieTurn), std::sin(c.bogieTurn));
    const Matrix turned = bogie->getNodeTransform(frameLength);
    for (int axis = 0; axis < 4; ++axis) {
        EXPECT_NEAR((turned.getAxis(axis) - expected.getAxis(axis)).getLength(), 0, 1e-9) << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(Take, CrawlerTracksWheelTurns,
                         testing::Values(WheelTurnCase{"InnerTurnsWithTheDriveWheel", false, true, 1, 0.5, 0.5, 0},
                                         WheelTurnCase{"OuterTurnsAgainstIt", false, false, 1, 0.5, -0.5, 0},
                                         WheelTurnCase{"StaticNeverTurns", true, true, 1, 0.5, 0, 0},
                                         WheelTurnCase{"SevenRadiansGetTwoKeysInside", false, true, 0.25, 1.75, 7, 2},
                                         WheelTurnCase{"AHugeTurnGetsAtMostSixtyFourKeys", false, true, 0.001, 1.75,
                                                       1750, 64}),
                         CaseName());

TEST_F(CrawlerTracksTakeTest, AStepWithoutNodeIsToldOncePerTake) {
    rig.subFrames = 3;
    rigWithBogie(0.1, 3);
    CrawlerTracks::Track::Step& lost = *rig.track->steps[4];
    rig.host->destroy(lost.node, nullptr);
    lost.node = nullptr;
    EXPECT_EQ(messagesShownBy([this] { take(rig, frameTimes(3)); }),
              std::vector<std::string>{": Error when updating, can't find steps."});
}

TEST_F(CrawlerTracksTakeTest, AFrameScaledThreeTimesTheDriveWheelIsToldOnceAndTheTakeGoesOn) {
    rig.subFrames = 0;
    rigWithBogie(0.1, 3);
    rig.host->setWorldTransform(rig.frameNode, 0, scaledBy(3));
    for (double t : frameTimes(3)) {
        rig.driveWheel->setNodeTransform(t, movedBy(drivePlace) * scaledBy(1.0 / 3));
    }
    EXPECT_EQ(messagesShownBy([this] { take(rig, frameTimes(3)); }),
              std::vector<std::string>{
                  "CrawlerTracks_01: Difference in scale between CrawlerTracks_01_driveWheel and "
                  "CrawlerTracks_01_Frame is too large. This may cause unwanted behaviour of the tracks.  the Frame "
                  "and the Drivewheel should have roughly the same scale for best results."});
    EXPECT_EQ(stepKeys().front().size(), 3u);
}

} // namespace
} // namespace kiv::mrl::addon::test
