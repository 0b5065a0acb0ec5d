#include "CaseName.h"
#include "TrackRigTest.h"

#include "kiv/unidevice/Control.h"

#include "common/RigMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Keys = std::vector<std::pair<double, Matrix>>;

constexpr double pi = 3.14159265358979323846;
constexpr double framesPerSecond = 25;
constexpr double frameLength = 1 / framesPerSecond;
// "Maximum (Input Driven) Rotation Speed" at its default, 5° a frame: a full turn in 72 frames.
constexpr int framesForATurn = 72;
const Vector3 drivePlace(0.9, 0.99, 0);
constexpr double wheelRadius = 0.9;

Matrix spunAboutX(double angle) {
    Matrix m;
    m.setAxis(1, Vector3(0, std::cos(angle), std::sin(angle)));
    m.setAxis(2, Vector3(0, -std::sin(angle), std::cos(angle)));
    return m;
}

// The rig as the panel leaves it: "Add Wheel" puts the bogie 1.8 along the drive wheel's z and counts
// the steps of the default length that fit round both (24), "Create Track" lays them with the gap
// that closes the loop. The track's path: circles of the step centres' radius round both wheels,
// joined by the runs above and below.
class CrawlerTracksPathTest : public TrackRigTest {
protected:
    void SetUp() override {
        TrackRigTest::SetUp();
        adaptor().fps = framesPerSecond;
    }
    void layTheDefaultTrack(double gravity) {
        rig.gravity = gravity;
        panelEvent(rig, "Add Wheel");
        panelEvent(rig, "Create Track");
        ASSERT_NE(rig.track, nullptr);
        bogieAt = (rig.driveWheel->getNodeWorldTransform(0).inverse() *
                   rig.wheels[1]->getNodeWorldTransform(0).getTranslation())
                      .z;
        pathRadius = wheelRadius + rig.getTrackDimensions(0).y / 2;
        for (CrawlerTracks::Track::Step* step : rig.track->steps) {
            sceneNodeOf(step->node).keyed = true;
        }
    }
    // The drive wheel keyed on every sub-frame, turning evenly by `turns` over the frames.
    void keyDriveWheel(double turns, int frames) {
        sceneNodeOf(rig.driveWheel->node).keyed = true;
        const int subFrames = frames * (rig.subFrames + 1);
        for (int subFrame = 0; subFrame <= subFrames; ++subFrame) {
            const double share = static_cast<double>(subFrame) / subFrames;
            rig.driveWheel->setNodeTransform(share * frames * frameLength,
                                             movedBy(drivePlace) * spunAboutX(share * turns * 2 * pi));
        }
    }
    void takeOf(int frames) {
        std::vector<double> times;
        for (int frame = 0; frame <= frames; ++frame) {
            times.push_back(frame * frameLength);
        }
        take(rig, times);
    }
    // How far a step centre lies outside (+) or inside (-) the path.
    double offPath(const Vector3& place) const {
        const double y = place.y - drivePlace.y;
        const double z = place.z - drivePlace.z;
        if (z < 0) {
            return std::hypot(y, z) - pathRadius;
        }
        if (z > bogieAt) {
            return std::hypot(y, z - bogieAt) - pathRadius;
        }
        return std::abs(y) - pathRadius;
    }
    std::vector<Keys> stepKeys() const {
        std::vector<Keys> keys;
        for (CrawlerTracks::Track::Step* step : rig.track->steps) {
            keys.push_back(sceneNodeOf(step->node).keys);
        }
        return keys;
    }

    double bogieAt = 0;
    double pathRadius = 0;
};

// A full turn of the drive wheel over that many frames, turned by its own keys or by
// "Forward/Backward" held at the share of its full value that takes that long.
struct TurnCase {
    std::string name;
    int frames;
    bool byInput;
};

void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksFullTurn : public CrawlerTracksPathTest, public testing::WithParamInterface<TurnCase> {
protected:
    void turnOnce() {
        const TurnCase& turn = GetParam();
        if (!turn.byInput) {
            keyDriveWheel(1, turn.frames);
            takeOf(turn.frames);
            return;
        }
        unidevice::Control stick(nullptr, unidevice::Control::TYPE_INFINITE, 0.0);
        bindForwardBackward(stick);
        stick.setValue(static_cast<double>(framesForATurn) / turn.frames);
        takeOf(turn.frames);
        rig.forwardBackwardInput->bindControl(nullptr);
    }
};

// A chain of rigid flat links cannot follow a circle exactly: a link lying on a wheel touches it at
// one point, and its centre lies sqrt(r² + x²) from the wheel's centre, x being how far the point
// lies from the link's middle, up to half the pitch p. With the 24 steps of the defaults (p =
// 0.3915, r = 0.9225) that is at most r·(sqrt(1 + (p/2r)²) - 1) = 0.021, 2.3 % of the wheel's
// radius, within the 5 % the track keeps to however slowly the wheel turns: the slower the turn, the
// longer a contact the world kept with the turning drive wheel would ride round its rim, pushing
// the upper run off its path.
TEST_P(CrawlerTracksFullTurn, WithoutGravityKeepsEveryStepWithinAtwentiethOfTheRadiusOfItsPath) {
    layTheDefaultTrack(0);
    ASSERT_EQ(rig.track->steps.size(), 24u);

    turnOnce();

    const std::vector<Keys> keys = stepKeys();
    double worst = 0;
    for (std::size_t index = 0; index < keys.size(); ++index) {
        ASSERT_EQ(keys[index].size(), static_cast<std::size_t>(GetParam().frames)) << index;
        for (const auto& key : keys[index]) {
            worst = std::max(worst, std::abs(offPath(key.second.getTranslation())));
        }
    }
    EXPECT_LT(worst, 0.05 * wheelRadius);
    // The track went round: the first step is keyed a turn of the rim, 5.80 of the loop's 9.40, on.
    const Vector3 laid = keys.front().front().second.getTranslation();
    const Vector3 last = keys.front().back().second.getTranslation();
    EXPECT_GT((last - laid).getLength(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Turns, CrawlerTracksFullTurn,
                         testing::Values(TurnCase{"KeyedIn72Frames", 72, false},
                                         TurnCase{"KeyedIn144Frames", 144, false},
                                         TurnCase{"KeyedIn288Frames", 288, false},
                                         TurnCase{"InputFullIn72Frames", 72, true},
                                         TurnCase{"InputHalfIn144Frames", 144, true},
                                         TurnCase{"InputQuarterIn288Frames", 288, true}),
                         CaseName());

// The bodies live in the Frame's space: a rig whose Frame stands away from the origin, turned,
// keeps its steps on the path laid round its wheels just as at the origin.
TEST_F(CrawlerTracksPathTest, AFrameMovedAndTurnedKeepsEveryStepOnThePathInItsSpace) {
    const Matrix frame =
        movedBy(Vector3(5, 2, -3)) * Matrix().rotate(30, 0, 1, 0) * Matrix().rotate(20, 1, 0, 0);
    rig.host->setWorldTransform(rig.frameNode, 0, frame);
    layTheDefaultTrack(0);
    keyDriveWheel(0.25, framesForATurn / 4);

    takeOf(framesForATurn / 4);

    double worst = 0;
    for (CrawlerTracks::Track::Step* step : rig.track->steps) {
        for (int frameIndex = 1; frameIndex <= framesForATurn / 4; ++frameIndex) {
            const Vector3 world = step->getNodeWorldTransform(frameIndex * frameLength).getTranslation();
            worst = std::max(worst, std::abs(offPath(frame.inverse() * world)));
        }
    }
    EXPECT_LT(worst, 0.05 * wheelRadius);
}

// Standing still under the rig's gravity for two seconds, the upper run sags below its path between
// the wheels while the steps under the wheels lie on them, within the same twentieth of the radius.
TEST_F(CrawlerTracksPathTest, UnderGravityTheUpperRunSagsAndTheStepsUnderTheWheelsLieOnThem) {
    layTheDefaultTrack(40);
    keyDriveWheel(0, 50);

    takeOf(50);

    double lowestOfTheUpperRun = 0;
    std::size_t underTheWheels = 0;
    for (const Keys& keys : stepKeys()) {
        const Vector3 place = keys.back().second.getTranslation();
        const double below = place.y - drivePlace.y;
        const bool betweenTheWheels = place.z > 0.25 * bogieAt && place.z < 0.75 * bogieAt;
        if (below > 0 && betweenTheWheels) {
            lowestOfTheUpperRun = std::min(lowestOfTheUpperRun, offPath(place));
        }
        // Within 30° of a wheel's lowest point, on the outer side of the wheel.
        const double fromAWheel = std::min(std::abs(place.z), std::abs(place.z - bogieAt));
        if (below < 0 && (place.z < 0 || place.z > bogieAt) &&
            fromAWheel < 0.5 * pathRadius) {
            ++underTheWheels;
            EXPECT_NEAR(offPath(place), 0, 0.05 * wheelRadius) << place.y << " " << place.z;
        }
    }
    EXPECT_LT(lowestOfTheUpperRun, -0.05 * wheelRadius);
    EXPECT_GE(underTheWheels, 2u);
}

// "Forward/Backward" held fully turns the drive wheel 5° a frame, evenly through the frame's ten
// sub-frames: the runs between the wheels travel at the rim's speed in every sub-frame, not still
// for ten of them and eleven times as fast in the last.
TEST_F(CrawlerTracksPathTest, AnInputDrivenTurnMovesTheRunsAtTheRimSpeedInEverySubFrame) {
    layTheDefaultTrack(0);
    unidevice::Control stick(nullptr, unidevice::Control::TYPE_INFINITE, 0.0);
    bindForwardBackward(stick);
    stick.setValue(1);
    constexpr int frames = 24;

    takeOf(frames);
    rig.forwardBackwardInput->bindControl(nullptr);

    const double rimSpeed = rig.rotationInput * pi / 180 * framesPerSecond * pathRadius;
    const int n = rig.subFrames;
    double slowest = rimSpeed;
    double fastest = 0;
    for (int frame = frames / 2; frame <= frames; ++frame) {
        for (int i = 1; i <= n + 1; ++i) {
            const double ti = frame * frameLength - frameLength * (1 - static_cast<double>(i) / (n + 1));
            for (CrawlerTracks::Track::Step* step : rig.track->steps) {
                const double z = step->getNodeWorldTransform(frame * frameLength).getTranslation().z;
                if (z > 0.25 * bogieAt && z < 0.75 * bogieAt) {
                    const double speed = std::abs(step->linVelocity(ti).z);
                    slowest = std::min(slowest, speed);
                    fastest = std::max(fastest, speed);
                }
            }
        }
    }
    EXPECT_GT(slowest, 0.8 * rimSpeed);
    EXPECT_LT(fastest, 1.2 * rimSpeed);
}

} // namespace
} // namespace kiv::mrl::addon::test
