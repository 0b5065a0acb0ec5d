#include "CaseName.h"
#include "CrawlerToolFixture.h"
#include "HeldInputs.h"
#include "RecordedKeys.h"
#include "ScenePoses.h"

#include "common/RigMath.h"
#include "common/SpinKeys.h"
#include "common/VehicleMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CCrawlerObject;
using Quat = util::Quat<double>;

// The default rig of a new crawler: the body, at its full length as scale, 0.18 over the plane
// y = 0 under the gravity arrow; wheels of radius 0.28 at x ±0.9, z ±1 (front at -1). The test
// holds the seven inputs; gravel is off, so that a take depends on nothing drawn.
constexpr double length = 3.522;
constexpr double radius = 0.28;
constexpr double step = 0.04;

class CrawlerTakeTest : public CrawlerToolTest {
protected:
    CrawlerTakeTest()
        : crawler(createCrawler()), inputs({std::begin(crawler.pcProperty), std::end(crawler.pcProperty)}) {
        crawler.cCrawler.dGravelShakeOffset = 0;
    }
    void TearDown() override {
        inputs.release();
        CrawlerToolTest::TearDown();
    }

    // Every node of the rig keeps a transform per time, as animated ones do.
    void keyTheRig() {
        for (ScriptedNode* node : adaptor().nodes) {
            node->keyed = node->getOwner() == crawler.host;
        }
    }
    // The start as the core's recorder brackets it: one undo step.
    void startAt(double t) {
        adaptor().time = t;
        adaptor().beginUndo("Record");
        crawler.onStart(t);
        adaptor().acceptUndo();
    }
    void frameAt(double t) {
        adaptor().time = t;
        crawler.onFrame(t);
    }
    // A take from the first frame to the last, 25 frames a second. The host cuts the rig's keys after
    // the take's start; the scripted host only notes the call.
    void takeFrom(int first, int last) {
        for (ScriptedNode* node : adaptor().nodes) {
            if (node->getOwner() == crawler.host) {
                auto& keys = node->keys;
                keys.erase(
                    std::remove_if(keys.begin(), keys.end(),
                                   [first](const auto& key) { return key.first > first * step + 1e-9; }),
                    keys.end());
            }
        }
        take(crawler, frames(first, last));
    }
    ScriptedNode& body() { return sceneNodeOf(crawler.cCrawlerBodyNode.node); }
    ScriptedNode& wheel(unsigned j) { return sceneNodeOf(crawler.vecWheelNode[j].node); }
    Matrix bodyAt(double t) { return crawler.cCrawlerBodyNode.getWorldTransform(t); }

    Object& crawler;
    HeldInputs inputs;
};

// --- How a take starts ----------------------------------------------------------------------------

struct StartCase {
    std::string name;
    bool firstFrame;
    double startTime;
    double start;
    bool measures;
    double startTimeAfter;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class StartMode : public CrawlerTakeTest, public testing::WithParamInterface<StartCase> {};

// The rig stands at (5, 0, 2); a start from the scene replaces the stored layout with the wheels'
// places in the body and puts the crawler frame on their contact points under the body.
TEST_P(StartMode, MeasuresTheRigOnlyFromTheScene) {
    const StartCase& c = GetParam();
    body().transform = pose(Quat(), length, Vector3(5, 0.18, 2));
    CCrawler& model = crawler.cCrawler;
    for (CCrawler::CWheelSetup& setup : model.cWheelSetup) {
        setup = {1, 0, 0};
    }
    model.dBodyCentreHeight = 0.5;
    crawler.bFirstFrame = c.firstFrame;
    crawler.dStartTime = c.startTime;
    crawler.anqTransCrawlerAbs.set(c.start, util::QTransform<double>(Vector3(7, 8, 9), Quat()));
    startAt(c.start);
    EXPECT_EQ(crawler.dStartTime, c.startTimeAfter);
    EXPECT_EQ(crawler.bFirstFrame, c.measures);
    const double expectedX[] = {-0.9, 0.9, -0.9, 0.9};
    const double expectedZ[] = {-1, -1, 1, 1};
    for (int j = 0; j < CCrawler::WHEEL_COUNT; ++j) {
        const CCrawler::CWheelSetup& setup = model.cWheelSetup[j];
        EXPECT_NEAR(setup.dRadius, c.measures ? radius : 1, 1e-12) << j;
        EXPECT_NEAR(setup.dX, c.measures ? expectedX[j] : 0, 1e-12) << j;
        EXPECT_NEAR(setup.dZ, c.measures ? expectedZ[j] : 0, 1e-12) << j;
    }
    EXPECT_NEAR(model.dBodyCentreHeight, c.measures ? 0.18 : 0.5, 1e-12);
    const Vector3 origin = model.qTransCrawlerAbs.translation;
    const Vector3 expected = c.measures ? Vector3(5, 0, 2) : Vector3(7, 8, 9);
    EXPECT_NEAR((origin - expected).getLength(), 0, 1e-12);
    EXPECT_NEAR(std::abs(model.qTransCrawlerAbs.rotation.w), 1, 1e-12);
    EXPECT_EQ(model.dCrawlerLength, length);
}

INSTANTIATE_TEST_SUITE_P(Starts, StartMode,
                         testing::Values(StartCase{"NewToolAtItsStartTime", true, 0, 0, true, 0},
                                         StartCase{"LaterTakeResumes", false, 0, 1, false, 0},
                                         StartCase{"EarlierTakeLowersTheStartTime", false, 2, 1, true, 1},
                                         StartCase{"ReInitializedLaterKeepsTheStartTime", true, 0, 1, true,
                                                   0}),
                         CaseName());

// What an earlier take left in the model and the start does not seed comes back to the value a new
// tool has, so that a take depends only on the scene, the recorded state and the seed.
TEST_F(CrawlerTakeTest, AStartFromTheSceneForgetsWhatTheLastTakeLeft) {
    CCrawler& model = crawler.cCrawler;
    model.bBoosterOn = true;
    model.bABSArmed = false;
    model.dABSDecrement = 0.3;
    model.dPrevSteeringValue = 0.7;
    model.pcSideRay[5].dGravelValue = 0.2;
    startAt(0);
    EXPECT_FALSE(model.bBoosterOn);
    EXPECT_TRUE(model.bABSArmed);
    EXPECT_EQ(model.dABSDecrement, 0);
    EXPECT_EQ(model.dPrevSteeringValue, 0);
    EXPECT_EQ(model.pcSideRay[5].dGravelValue, 0);
    crawler.onEnd(0);
}

struct WheelPlaceCase {
    std::string name;
    double x;
    double after;
};

void PrintTo(const WheelPlaceCase& c, std::ostream* out) {
    *out << c.name;
}

class WheelPlaceAtStart : public CrawlerTakeTest, public testing::WithParamInterface<WheelPlaceCase> {};

// Only a wheel on the body's centre plane is moved aside, once: three starts from the scene leave
// every other wheel where the user put it.
TEST_P(WheelPlaceAtStart, OnlyAWheelOnTheCentrePlaneMovesAsideOnce) {
    const WheelPlaceCase& c = GetParam();
    crawler.host->setWorldTransform(crawler.vecWheelNode[0].node, 0,
                                    pose(Quat(), radius, Vector3(c.x, radius, -1)));
    for (int start = 0; start < 3; ++start) {
        crawler.bFirstFrame = true;
        startAt(0);
        crawler.onEnd(0);
    }
    const Vector3 place = crawler.vecWheelNode[0].getWorldTransform(0).getTranslation();
    EXPECT_NEAR(place.x, c.after, 1e-12);
    EXPECT_NEAR(place.y, radius, 1e-12);
    EXPECT_NEAR(place.z, -1, 1e-12);
    EXPECT_NEAR(crawler.cCrawler.cWheelSetup[0].dX, c.after, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Wheels, WheelPlaceAtStart,
                         testing::Values(WheelPlaceCase{"LeftHalf", -0.9, -0.9},
                                         WheelPlaceCase{"CentrePlane", 0, -0.01 * radius},
                                         WheelPlaceCase{"RightHalf", 0.9, 0.9}),
                         CaseName());

struct SpeedCase {
    std::string name;
    double gas;
    // How far the body moved forward (along -z) in the step before the start.
    double moved;
    double initialVelocity;
    // The start speed in gas maxima, and the panel's velocity afterwards.
    double ofMaximum;
    double initialVelocityAfter;
};

void PrintTo(const SpeedCase& c, std::ostream* out) {
    *out << c.name;
}

class StartSpeed : public CrawlerTakeTest, public testing::WithParamInterface<SpeedCase> {};

TEST_P(StartSpeed, ComesFromTheGasTheKeyedMotionOrThePanel) {
    const SpeedCase& c = GetParam();
    const double t = 1;
    keyTheRig();
    body().keys = {{t - step, pose(Quat(), length, Vector3(0, 0.18, c.moved))},
                   {t, pose(Quat(), length, Vector3(0, 0.18, 0))}};
    inputs.hold(CCrawler::GAS_PEDAL, c.gas);
    crawler.dInitialVelocity = c.initialVelocity;
    startAt(t);
    const double maximum = crawler.cCrawler.pcInput[CCrawler::GAS_PEDAL].dMaximum;
    const double speed = crawler.cCrawler.pcInput[CCrawler::GAS_PEDAL].dFilteredValue;
    EXPECT_NEAR(speed, c.ofMaximum * maximum, 1e-12);
    EXPECT_NEAR(crawler.dInitialVelocity, c.initialVelocityAfter, 1e-9);
    // Forward at that many body lengths a second, over one inner step.
    for (const auto* increment :
         {&crawler.cCrawler.qTransCrawlerAbsIncr, &crawler.cCrawler.qTransCrawlerAbsIncrPrev}) {
        EXPECT_NEAR(increment->translation.x, 0, 1e-15);
        EXPECT_NEAR(increment->translation.z, -length * speed * CCrawler::innerStepLength, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, StartSpeed,
    testing::Values(SpeedCase{"PanelWithNothingHeld", 0, 0, 50, 0.5, 50},
                    SpeedCase{"HeldGasOverThePanel", 0.5, 0, 10, 0.5, 50},
                    SpeedCase{"KeyedMotion", 0, 0.5 * length* step, 10, 0.5 / 1.5, 100 * 0.5 / 1.5},
                    SpeedCase{"KeyedMotionTooSlow", 0, 0.001 * length* step, 20, 0.2, 20}),
    CaseName());

// --- The recorded state across takes ---------------------------------------------------------------

struct SeamlessCase {
    std::string name;
    bool seamless;
    std::size_t undoRecords;
};

void PrintTo(const SeamlessCase& c, std::ostream* out) {
    *out << c.name;
}

class LaterTake : public CrawlerTakeTest, public testing::WithParamInterface<SeamlessCase> {};

// A first take of 20 frames, then a second from frame 10: with seamless transitions the second one
// keeps every recorded value for undo, and one host undo brings back the whole first take; without
// them nothing is keyed and nothing kept.
TEST_P(LaterTake, KeepsTheCutStateForOneUndo) {
    const SeamlessCase& c = GetParam();
    crawler.bSaveDynamicData = c.seamless;
    inputs.hold(CCrawler::GAS_PEDAL, 0.4);
    inputs.hold(CCrawler::STEERING_WHEEL, 0.5);
    takeFrom(0, 20);
    const auto recorded = [this] {
        return std::vector<Record>{recordOf(crawler.ancCrawlercCrawlerBodyfRelXAng),
                                   recordOf(crawler.ancCrawlerpcWheelpfTotalPitch[3]),
                                   recordOf(crawler.ancCrawlerpcSideRayfSuspZeroDiff_prev[19]),
                                   recordOf(crawler.anqTransCrawlerAbs), recordOf(crawler.anvAcceleration)};
    };
    const auto first = recorded();
    EXPECT_EQ(crawler.ancCrawlercCrawlerBodyfRelXAng.getKeys().empty(), !c.seamless);
    EXPECT_EQ(crawler.anqTransCrawlerAbs.getKeys().empty(), !c.seamless);

    adaptor().flushUndoBuffer();
    startAt(10 * step);
    const std::size_t records = adaptor().undoList.empty() ? 0 : adaptor().undoList.back().records.size();
    EXPECT_EQ(records, c.undoRecords);
    for (int frame = 11; frame <= 14; ++frame) {
        frameAt(frame * step);
    }
    crawler.onEnd(14 * step);
    if (!c.seamless) {
        EXPECT_TRUE(crawler.ancCrawlercCrawlerBodyfRelXAng.getKeys().empty());
        return;
    }
    EXPECT_NE(recordOf(crawler.anqTransCrawlerAbs), first[3]);
    adaptor().undo();
    EXPECT_EQ(recorded(), first);
}

INSTANTIATE_TEST_SUITE_P(Options, LaterTake,
                         testing::Values(SeamlessCase{"Seamless", true, 2038},
                                         SeamlessCase{"NotSeamless", false, 0}),
                         CaseName());

// The second take starts from the state the first keyed at frame 10: the crawler frame and the
// body's sprung state are the recorded ones, and each of its frames moves the body as the first
// take's did, to half a percent of a frame's travel.
TEST_F(CrawlerTakeTest, AResumedTakeGoesOnWithoutAJump) {
    keyTheRig();
    inputs.hold(CCrawler::GAS_PEDAL, 0.4);
    inputs.hold(CCrawler::STEERING_WHEEL, 0.5);
    takeFrom(0, 20);
    const Keys first = keysOf(body());
    const util::QTransform<double> frame = crawler.anqTransCrawlerAbs(10 * step);
    const double pitch = crawler.ancCrawlercCrawlerBodyfRelXAng(10 * step);
    const double travel = (first[10].second.getTranslation() - first[9].second.getTranslation()).getLength();
    startAt(10 * step);
    const CCrawler& model = crawler.cCrawler;
    EXPECT_NEAR((model.qTransCrawlerAbs.translation - frame.translation).getLength(), 0, 1e-9);
    EXPECT_NEAR(std::abs(model.qTransCrawlerAbs.rotation.dot(frame.rotation)), 1, 1e-9);
    EXPECT_EQ(model.cCrawlerBody.fRelXAng, pitch);
    crawler.onEnd(10 * step);
    takeFrom(10, 20);
    for (int frame = 11; frame <= 20; ++frame) {
        ASSERT_NEAR(first[frame - 1].first, frame * step, 1e-9);
        const Vector3 recorded =
            first[frame - 1].second.getTranslation() - first[frame - 2].second.getTranslation();
        const Vector3 moved =
            bodyAt(frame * step).getTranslation() - bodyAt((frame - 1) * step).getTranslation();
        EXPECT_NEAR((moved - recorded).getLength(), 0, 5e-3 * travel) << frame;
    }
}

// Steered hard, the second take turns on at the first take's rate: the steering memory it resumes
// from is in the input's unit, not in the steering maximum's that the recorded value carries.
TEST_F(CrawlerTakeTest, AResumedTakeTurnsOnAtTheSameRate) {
    keyTheRig();
    inputs.hold(CCrawler::GAS_PEDAL, 0.4);
    inputs.hold(CCrawler::STEERING_WHEEL, 1.0);
    const auto headingAt = [this](double t) {
        const Vector3 forward = bodyAt(t).getAxis(2);
        return std::atan2(forward.x, forward.z);
    };
    takeFrom(0, 40);
    std::vector<double> turned;
    for (int frame = 21; frame <= 40; ++frame) {
        turned.push_back(std::remainder(headingAt(frame * step) - headingAt((frame - 1) * step), 2 * M_PI));
    }
    crawler.onEnd(40 * step);
    takeFrom(20, 40);
    for (int frame = 21; frame <= 40; ++frame) {
        const double again =
            std::remainder(headingAt(frame * step) - headingAt((frame - 1) * step), 2 * M_PI);
        EXPECT_NEAR(again, turned[frame - 21], 1e-3 * std::abs(turned[frame - 21])) << frame;
    }
}

// Repeating a take from its start, or from the middle of it, gives every key back to the bit.
TEST_F(CrawlerTakeTest, ARepeatedTakeGivesTheSameKeys) {
    keyTheRig();
    inputs.hold(CCrawler::GAS_PEDAL, 0.6);
    inputs.hold(CCrawler::STEERING_WHEEL, -0.7);
    const auto recorded = [this] {
        return std::make_tuple(keysOf(body()), keysOf(wheel(0)), keysOf(wheel(3)),
                               recordOf(crawler.ancCrawlerpcWheelpfTotalPitch[1]),
                               recordOf(crawler.anqTransCrawlerAbs),
                               recordOf(crawler.ancCrawlercCrawlerBodyfRelZAng));
    };
    for (int first : {0, 8}) {
        SCOPED_TRACE(first);
        takeFrom(first, 16);
        const auto once = recorded();
        takeFrom(first, 16);
        const auto twice = recorded();
        EXPECT_TRUE(sameKeys(std::get<0>(twice), std::get<0>(once)));
        EXPECT_TRUE(sameKeys(std::get<1>(twice), std::get<1>(once)));
        EXPECT_TRUE(sameKeys(std::get<2>(twice), std::get<2>(once)));
        EXPECT_EQ(std::get<3>(twice), std::get<3>(once));
        EXPECT_EQ(std::get<4>(twice), std::get<4>(once));
        EXPECT_EQ(std::get<5>(twice), std::get<5>(once));
    }
}

// --- The frame --------------------------------------------------------------------------------------

// Level ground: the wheels stand on it, the body keeps its height, and the crawler frame stays on
// the ground under the body.
TEST_F(CrawlerTakeTest, OnLevelGroundTheVehicleDrivesOnTheGround) {
    keyTheRig();
    inputs.hold(CCrawler::GAS_PEDAL, 0.5);
    takeFrom(0, 25);
    const CCrawler& model = crawler.cCrawler;
    const Matrix end = bodyAt(25 * step);
    EXPECT_LT(end.getTranslation().z, -0.5 * length);
    EXPECT_NEAR(end.getTranslation().y, 0.18, 0.02);
    EXPECT_NEAR(model.qTransCrawlerAbs.translation.y, 0, 1e-9);
    EXPECT_NEAR(model.qTransCrawlerAbs.translation.z, end.getTranslation().z, 1e-6);
    for (unsigned j = 0; j < 4; ++j) {
        EXPECT_NEAR(crawler.vecWheelNode[j].getWorldTransform(25 * step).getTranslation().y, radius, 1e-6)
            << j;
        EXPECT_TRUE(std::isfinite(model.pcWheel[j].pfTotalPitch));
    }
}

// A button input held through a turn at full gas, at a maximum the panel allows far beyond the
// usual: a skid beyond full and the gravel shake at its largest.
struct FarInputCase {
    std::string name;
    CCrawler::Input button;
    double maximum;
};

void PrintTo(const FarInputCase& c, std::ostream* out) {
    *out << c.name;
}

class FarInput : public CrawlerTakeTest, public testing::WithParamInterface<FarInputCase> {};

// Every key of the rig stays finite and no further than the gas at its maximum drives in the take.
TEST_P(FarInput, KeepsTheRigFiniteAndNear) {
    keyTheRig();
    crawler.cCrawler.dGravelShakeOffset = 0;
    crawler.cCrawler.pcInput[GetParam().button].dMaximum = GetParam().maximum;
    inputs.hold(CCrawler::GAS_PEDAL, 1);
    inputs.hold(CCrawler::STEERING_WHEEL, 0.5);
    inputs.hold(GetParam().button, 1);
    takeFrom(0, 50);
    const double reach = 2 * crawler.cCrawler.pcInput[CCrawler::GAS_PEDAL].dMaximum * length * 2;
    for (ScriptedNode* node : adaptor().nodes) {
        for (const auto& [t, world] : node->keys) {
            ASSERT_TRUE(std::all_of(std::begin(world.m), std::end(world.m), [](double e) { return std::isfinite(e); }))
                << node->getObjectName() << " at " << t;
            ASSERT_LT(world.getTranslation().getLength(), reach) << node->getObjectName() << " at " << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, FarInput,
                         testing::Values(FarInputCase{"SkidTwiceTheFullSkid", CCrawler::SKIDDING, 2},
                                         FarInputCase{"GravelShakeAtThePanelsEnd", CCrawler::GRAVEL_SHAKE, 1e16}),
                         CaseName());

// A body scaled to 0 has no length to drive with: the take keys a still rig, and the user learns
// why once, by the tool's name, rather than from a rig that silently does not move.
TEST_F(CrawlerTakeTest, ABodyScaledToZeroTellsTheUserOnceByName) {
    keyTheRig();
    body().transform = pose(Quat(), 0, Vector3(0, 0.18, 0));
    inputs.hold(CCrawler::GAS_PEDAL, 0.5);
    const std::vector<std::string> told = messagesShownBy([this] { takeFrom(0, 10); });
    EXPECT_EQ(told,
              std::vector<std::string>{crawler.host->getOwnerName() +
                                       ": The crawler body is scaled to 0, so the crawler cannot move."});
    for (const auto& [t, world] : keysOf(body())) {
        EXPECT_TRUE(std::isfinite(world.getTranslation().getLength())) << t;
    }
}

// The gravity arrow tilted before the first take: a new tool's first frame has no arrow matrix of
// a previous frame yet and falls straight down; the next frame follows the arrow.
TEST_F(CrawlerTakeTest, TheFirstFrameOfANewToolFallsStraightDown) {
    const Quat tilt = aboutZ(0.5);
    crawler.host->setWorldTransform(crawler.cGravityDirectionNode.node, 0, pose(tilt, length, Vector3()));
    startAt(0);
    frameAt(step);
    EXPECT_EQ(crawler.cCrawler.vGravityDir, Vector3(0, -1, 0));
    frameAt(2 * step);
    const Vector3 down = -(tilt * Vector3(0, 1, 0));
    EXPECT_NEAR(crawler.cCrawler.vGravityDir.dot(down), 1, 1e-9);
    crawler.onEnd(2 * step);
}

struct GroundNodesCase {
    std::string name;
    bool disabled;
};

void PrintTo(const GroundNodesCase& c, std::ostream* out) {
    *out << c.name;
}

class GroundNodes : public CrawlerTakeTest, public testing::WithParamInterface<GroundNodesCase> {};

TEST_P(GroundNodes, FollowTheTakeUnlessDisabled) {
    const GroundNodesCase& c = GetParam();
    keyTheRig();
    crawler.bDisableGroundNodesAnimation = c.disabled;
    inputs.hold(CCrawler::GAS_PEDAL, 0.5);
    takeFrom(0, 5);
    for (unsigned j = 0; j < 4; ++j) {
        EXPECT_EQ(sceneNodeOf(crawler.vecWheelCenterNode[j].node).keys.empty(), c.disabled) << j;
    }
    EXPECT_EQ(sceneNodeOf(crawler.cGravityDirectionNode.node).keys.empty(), c.disabled);
    EXPECT_FALSE(body().keys.empty());
}

INSTANTIATE_TEST_SUITE_P(Options, GroundNodes,
                         testing::Values(GroundNodesCase{"Animated", false},
                                         GroundNodesCase{"Disabled", true}),
                         CaseName());

// A start at twice the body's length per frame spins the wheels about 400° in the first frame: the
// wheel gets a key at each half-turn step before the frame's own, where a steady spin reaches it.
TEST_F(CrawlerTakeTest, AFastWheelGetsKeysInsideTheFrame) {
    keyTheRig();
    const double maximum = crawler.cCrawler.pcInput[CCrawler::GAS_PEDAL].dMaximum;
    crawler.dInitialVelocity = 100 * 7 * radius / step / length / maximum;
    startAt(0);
    frameAt(step);
    crawler.onEnd(step);
    const CCrawler::CWheel& record = crawler.cCrawler.pcWheel[0];
    const double spin = std::abs(record.dPitchIncr);
    ASSERT_GT(spin, 2 * spinKeyStep);
    ASSERT_LT(spin, 3 * spinKeyStep);
    const Keys keys = keysOf(wheel(0));
    std::vector<double> inside;
    for (const auto& [time, transform] : keys) {
        if (time > 0 && time < step) {
            inside.push_back(time);
        }
    }
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_NEAR(inside[0], step - step * (spin - spinKeyStep) / spin, 1e-12);
    EXPECT_NEAR(inside[1], step - step * (spin - 2 * spinKeyStep) / spin, 1e-12);
}

// --- Autonomous mode --------------------------------------------------------------------------------

struct TargetCase {
    std::string name;
    // The target's place in the body's frame at the start.
    Vector3 target;
    bool stops;
    // The sign of the filtered steering after the frame: full lock towards the target's side.
    double steeringSign;
};

void PrintTo(const TargetCase& c, std::ostream* out) {
    *out << c.name;
}

class FollowTheTarget : public CrawlerTakeTest, public testing::WithParamInterface<TargetCase> {};

// The crawler starts at half speed and is given a turn under way; nothing is held, so a stop leaves
// the steering at 0 through the frame's filters and the gas at the least the model divides by.
TEST_P(FollowTheTarget, StopsInsideTheSphereAndLocksTowardsATargetBehind) {
    const TargetCase& c = GetParam();
    crawler.cCrawler.bAutonomousMode = true;
    crawler.andFollowAccMem.set(0, 0.25);
    crawler.dInitialVelocity = 50;
    crawler.host->setWorldTransform(crawler.cTargetNode.node, 0, placedAt(c.target + Vector3(0, 0.18, 0)));
    startAt(0);
    ASSERT_EQ(crawler.dFollowAccMem, 0.25);
    CCrawler& model = crawler.cCrawler;
    CCrawler::CInput& gas = model.pcInput[CCrawler::GAS_PEDAL];
    CCrawler::CInput& steering = model.pcInput[CCrawler::STEERING_WHEEL];
    ASSERT_EQ(gas.dFilteredValue, 0.5 * gas.dMaximum);
    steering.dFilteredValue = 0.5 * steering.dMaximum;
    frameAt(step);
    const double steeringMaximum = steering.dMaximum;
    EXPECT_EQ(model.pcInput[CCrawler::ABS_BRAKE].dValue, c.stops ? 1.0 : 0.0);
    if (c.stops) {
        EXPECT_EQ(gas.dFilteredValue, heldAwayFromZero(0));
        EXPECT_EQ(steering.dFilteredValue, 0);
        EXPECT_EQ(crawler.dFollowAccMem, 0.25);
        EXPECT_EQ(crawler.dAutoSteeringValueMem, 0);
    } else {
        // Half the way at 0.04 s, twice: 1 - 0.75².
        EXPECT_NEAR(crawler.dAutoSteeringValueMem, c.steeringSign * 0.4375 * steeringMaximum, 1e-12);
    }
    crawler.onEnd(step);
}

INSTANTIATE_TEST_SUITE_P(Targets, FollowTheTarget,
                         testing::Values(TargetCase{"InsideTheIgnoreSphere",
                                                    Vector3(0.1, 0, -0.5 * length - 0.1), true, 0},
                                         TargetCase{"BehindOnTheRight", Vector3(0.3, 0, 2), false, 1},
                                         TargetCase{"BehindOnTheLeft", Vector3(-0.3, 0, 2), false, -1}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
