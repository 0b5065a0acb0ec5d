/*
 * Drives the two-wheeler tool through recorded takes against a scripted scene and compares the
 * keys it leaves with expected ones. A test holds inputs, runs a bare start or a whole take, then
 * reads the recorded curves and the keys of the rig's nodes. Curves are compared as serialized
 * bytes and node keys through sameKeys, so replay, undo and refusal tests can take a snapshot
 * first and compare it later. Node keys can be compared this way once the nodes are marked as
 * keyed, which has to happen before the take whose keys are wanted. Parameterized suites built on
 * one shared fixture cover start modes, start velocity, broken and partial rigs, target following,
 * spin keys, gauges and extreme settings.
 */
#include "CaseName.h"
#include "HeldInputs.h"
#include "MotorcycleToolFixture.h"
#include "RecordedKeys.h"

#include "common/RigMath.h"
#include "common/SpinKeys.h"
#include "common/VehicleMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Bike = CMotorcycleCam;
using Object = CMotorcycleCamObject;
using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;
using Quat = util::Quat<double>;
using Bytes = std::vector<unsigned char>;

// Turns a curve into bytes so that curves of different value types can sit in one list and be
// compared exactly. The first call offers 16 bytes and its return value is taken as the size
// needed; a positive size leads to a second call into a buffer of just that size. If the result is
// 0 or less, the 16 bytes come back as the first call left them.
template <typename Channel> Bytes bytesOf(const Channel& channel) {
    Bytes bytes(16);
    const int needed = channel.serialize(bytes.data(), static_cast<int>(bytes.size()));
    if (needed > 0) {
        bytes.resize(static_cast<std::size_t>(needed));
        channel.serialize(bytes.data(), needed);
    }
    return bytes;
}

// The keys of every recorded value that has an undo record, in the order of the records.
std::vector<Bytes> undoneChannels(const Object& tool) {
    // The position in this list is what a failing comparison prints, so it identifies the curve.
    // Positions 0 to 10 are these eleven, then come three for each wheel: 11 is wheel 0's
    // suspension difference, 12 its total pitch and 13 its node delta. The size matters too, as
    // the test of a continuing start expects exactly that many undo records.
    std::vector<Bytes> all = {bytesOf(tool.ancMotorcycleCamcMotorcycleBodyfRelYPos),
                              bytesOf(tool.ancMotorcycleCamcMotorcycleBodyfRelZPos),
                              bytesOf(tool.ancMotorcycleCamcMotorcycleBodyfRelXAng),
                              bytesOf(tool.ancMotorcycleCamcMotorcycleBodyfRelYVel),
                              bytesOf(tool.ancMotorcycleCamcMotorcycleBodyfRelZVel),
                              bytesOf(tool.ancMotorcycleCamcMotorcycleBodyfRelXAngVel),
                              bytesOf(tool.cMotorcycleCamfTiltAngle),
                              bytesOf(tool.anFollowCamFilterMem),
                              bytesOf(tool.ancMotorcycleCampcInput_STEERING_WHEEL),
                              bytesOf(tool.ancMotorcycleCampcInput_GAS_PEDAL),
                              bytesOf(tool.ancMotorcycleCampcInput_BOOSTER)};
    for (std::size_t wheel = 0; wheel < Bike::WHEEL_COUNT; ++wheel) {
        all.push_back(bytesOf(tool.ancMotorcycleCampcWheelfSuspZeroDiff[wheel]));
        all.push_back(bytesOf(tool.ancMotorcycleCampcWheelpfTotalPitch[wheel]));
        all.push_back(bytesOf(tool.ancWheelNodeCurrDelta[wheel]));
    }
    for (const Bytes& bytes :
         {bytesOf(tool.ancMotorcycleCamqTransMotorcycleBaseAbsIncr), bytesOf(tool.ancMotorcycleCampcInput_SKIDDING),
          bytesOf(tool.ancMotorcycleCampcInput_BURNOUT), bytesOf(tool.ancMotorcycleCambSkiddingOn),
          bytesOf(tool.ancMotorcycleCamfSkidWantedGasPedalValue), bytesOf(tool.cMotorcycleCamdWantedSkiddingValue),
          bytesOf(tool.anvAcceleration), bytesOf(tool.cMotorcycleCamdInputFilterMem),
          bytesOf(tool.cMotorcycleCamdGasPedalInputFilterMem), bytesOf(tool.ancMotorcycleCamfMotorcycleLocalYawIncr)}) {
        all.push_back(bytes);
    }
    return all;
}

// Every recorded value, the two autonomous memories last.
std::vector<Bytes> allChannels(const Object& tool) {
    // Appending the two memories at the end keeps the positions of the other curves the same in
    // both lists.
    std::vector<Bytes> all = undoneChannels(tool);
    all.push_back(bytesOf(tool.andFollowAccMem));
    all.push_back(bytesOf(tool.andAutoSteeringValueMem));
    return all;
}

// The indexes at which the two lists of recorded values differ.
std::vector<std::size_t> differingValues(const std::vector<Bytes>& a, const std::vector<Bytes>& b) {
    // A position that exists in just one list counts as differing, so lists of unequal length
    // cannot compare as equal. For example {A, B} against {A, C, D} gives {1, 2}. An empty result
    // means that the lists are identical.
    std::vector<std::size_t> differing;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i >= a.size() || i >= b.size() || a[i] != b[i]) {
            differing.push_back(i);
        }
    }
    return differing;
}

// The times of all keys of an animated value.
template <typename Channel> std::vector<double> keyTimes(const Channel& channel) {
    // Keeps the order in which the curve hands out its keys; callers read front() and back() as
    // the earliest and latest time.
    std::vector<double> times;
    for (const auto& key : channel.getKeys()) {
        times.push_back(key.time);
    }
    return times;
}

// A new two-wheeler at 25 frames a second whose nine inputs the test holds through controls of its
// own (no dead zone, exponent 1).
class MotorcycleTakeTest : public MotorcycleToolTest {
protected:
    // The members are initialised in the order of their declaration, so tool exists before bike
    // refers into it and before inputs takes its properties. The old frame rate is saved before 25
    // replaces it, because the adaptor outlives the fixture object and TearDown has to put the old
    // rate back.
    MotorcycleTakeTest()
        : tool(createMotorcycle()), bike(tool.cMotorcycleCam),
          inputs({std::begin(tool.apcInputProperty), std::end(tool.apcInputProperty)}) {
        savedFps = adaptor().fps;
        adaptor().fps = 25;
    }
    // The tool goes with the scene; its properties let go of the test's controls first.
    void TearDown() override {
        // Must run before the base class's TearDown: once the scene has taken the tool away, the
        // properties that the controls are attached to are gone.
        inputs.release();
        adaptor().fps = savedFps;
        MotorcycleToolTest::TearDown();
    }

    void hold(Bike::Input input, double value) { inputs.hold(input, value); }
    // Reads the frame rate on each call, so a test that changes it gets the matching step: 1 / 25
    // = 0.04 s by default, 1 / 24 after a change to 24.
    double step() const { return 1.0 / adaptor().fps; }
    // Runs the start alone, without any frame after it, so a test can look at what the start
    // itself leaves behind. The time is set before the undo is opened, and the accepted undo holds
    // what onStart recorded, which is how the number of records can be counted afterwards.
    void start(double t) {
        adaptor().time = t;
        adaptor().beginUndo("Record");
        tool.onStart(t);
        adaptor().acceptUndo();
    }
    // A take run by the core from `from` over that many frames.
    void takeFrames(double from, int frames) {
        // Passes frames + 1 times, both ends included: takeFrames(0, 5) gives 0, 0.04 and so on to
        // 0.2. The body ends up with one key fewer than there are times, here 5. Each time is
        // multiplied out rather than summed up, so rounding does not build up and equal arguments
        // give bit-equal times.
        std::vector<double> times;
        for (int frame = 0; frame <= frames; ++frame) {
            times.push_back(from + frame * step());
        }
        take(tool, times);
    }
    ScriptedNode& node(const Object::SceneNode& sceneNode) { return sceneNodeOf(sceneNode.pcNode); }
    ScriptedNode& wheel(std::size_t i) { return node(tool.vecWheelNode[i]); }
    // The rig's nodes that a take moves, keyed so that every write stays as a key.
    std::vector<ScriptedNode*> rigNodes() {
        // The order is fixed, so the same index means the same node in rigKeys, in a saved
        // snapshot and in the name that expectRigKeys prints. The three wheel lists are indexed up
        // to WHEEL_COUNT without a check, so this may be called only while they are complete. The
        // partial rig tests, which shorten those lists, work without it.
        std::vector<ScriptedNode*> nodes = {&node(tool.cMotorcycleBodyNode), &node(tool.cSteeringBarsNode),
                                            &node(tool.cBodyBaseNode), &node(tool.cFollowCamNode),
                                            &node(tool.cGravityDirectionNode)};
        for (std::size_t i = 0; i < Bike::WHEEL_COUNT; ++i) {
            nodes.push_back(&wheel(i));
            nodes.push_back(&node(tool.vecWheelCenterNode[i]));
            nodes.push_back(&node(tool.vecWheelRelocatorNode[i]));
        }
        return nodes;
    }
    // Affects writes made from here on, so it is called before the take or start whose keys are
    // compared.
    void keyTheRig() {
        for (ScriptedNode* rigNode : rigNodes()) {
            rigNode->keyed = true;
        }
    }
    // The keys of the rig's nodes, node by node.
    std::vector<Keys> rigKeys() {
        // Returns copies, so a later take cannot change a snapshot that a test holds.
        std::vector<Keys> all;
        for (ScriptedNode* rigNode : rigNodes()) {
            all.push_back(keysOf(*rigNode));
        }
        return all;
    }
    void expectRigKeys(const std::vector<Keys>& expected) {
        // Takes its own fresh reading of the rig, then compares node by node and goes on after a
        // mismatch, so one run names each node that differs.
        const std::vector<Keys> actual = rigKeys();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_TRUE(sameKeys(actual[i], expected[i])) << rigNodes()[i]->getObjectName();
        }
    }

    // The declaration order is also the order of initialisation: bike refers into tool, and inputs
    // is built from tool's properties.
    Object& tool;
    Bike& bike;
    HeldInputs inputs;
    double savedFps = 24;
};

// A start after a take of eight frames at 25 a second.
struct StartCase {
    // Frames are counted from 0. The flag measures says whether the start is expected to measure
    // the rig afresh, and startTimeFrame is the frame at which the take is then held to have
    // begun. A resumed take keeps its old beginning, so frame 5 goes with 0.
    std::string name;
    int startFrame;
    bool measures;
    int startTimeFrame;
};

// GoogleTest finds this overload through the parameter's own namespace and uses it when it prints
// a case. Without it a failure would show the struct as raw bytes. The other case types below have
// one for the same reason.
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class StartMode : public MotorcycleTakeTest, public testing::WithParamInterface<StartCase> {};

TEST_P(StartMode, MeasuresWithinOneStepOfTheBeginningAndResumesLater) {
    const StartCase& c = GetParam();
    hold(Bike::GAS_PEDAL, 0.4);
    hold(Bike::STEERING_WHEEL, 0.3);
    takeFrames(0, 8);
    // The take has to leave the flag cleared, otherwise a true flag after the next start would not
    // show that the start set it.
    ASSERT_FALSE(tool.bFirstTime);
    const double t = c.startFrame * step();
    // Both values are read before the start, because the start may change the curves.
    const double recordedGas = tool.ancMotorcycleCampcInput_GAS_PEDAL(t);
    const double recordedHeave = tool.ancMotorcycleCamcMotorcycleBodyfRelYPos(t);
    // The gas now differs from what the take recorded, which tells the two modes apart: a fresh
    // start takes the held 0.9 times the maximum, a resumed one takes the recorded value.
    hold(Bike::GAS_PEDAL, 0.9);

    start(t);

    EXPECT_EQ(tool.bFirstTime, c.measures);
    EXPECT_EQ(tool.dStartTime, c.startTimeFrame * step());
    if (c.measures) {
        EXPECT_DOUBLE_EQ(bike.pcInput[Bike::GAS_PEDAL].dFiltered, 0.9 * bike.pcInput[Bike::GAS_PEDAL].dMaximum);
        EXPECT_EQ(bike.cMotorcycleBody.fRelYPos, 0);
    } else {
        EXPECT_EQ(bike.pcInput[Bike::GAS_PEDAL].dFiltered, recordedGas);
        EXPECT_EQ(bike.cMotorcycleBody.fRelYPos, recordedHeave);
        // A fresh start puts the heave to 0, so a recorded heave of 0 would make the check above
        // pass in either mode.
        EXPECT_NE(recordedHeave, 0);
    }
}

// The suites share one prefix, so the filter MotorcycleTakeTest* selects them together with the
// plain tests. Frame 1 lies exactly one step after the beginning, 0.04 s, and still starts afresh,
// so the limit is inclusive; the new beginning then moves to that frame.
INSTANTIATE_TEST_SUITE_P(MotorcycleTakeTest, StartMode,
                         testing::Values(StartCase{"AtZeroStartsAfresh", 0, true, 0},
                                         StartCase{"WithinOneStepStartsAfresh", 1, true, 1},
                                         StartCase{"LaterResumesTheTake", 5, false, 0}),
                         CaseName());

// A take resumed mid-timeline and then re-simulated from its resume time, twice, keys every
// recorded value and every rig node as the resumed take did, bit for bit.
TEST_F(MotorcycleTakeTest, AResumedTakeReSimulatesBitForBit) {
    keyTheRig();
    hold(Bike::GAS_PEDAL, 0.4);
    hold(Bike::STEERING_WHEEL, 0.3);
    takeFrames(0, 20);
    hold(Bike::GAS_PEDAL, 0.9);
    // Resumes at frame 8, 0.32 s, and runs 12 frames to frame 20, where the first take ended. The
    // changed gas makes the second part differ from what was there, so the snapshot below holds
    // keys of both takes.
    takeFrames(8 * step(), 12);
    ASSERT_FALSE(tool.bFirstTime);
    const std::vector<Bytes> curves = allChannels(tool);
    const std::vector<Keys> rig = rigKeys();
    // The second run starts from what the first one left, so state that leaks from one take into
    // the next would show there even if the first run matched.
    for (int run = 0; run < 2; ++run) {
        takeFrames(8 * step(), 12);
        EXPECT_EQ(differingValues(allChannels(tool), curves), std::vector<std::size_t>()) << run;
        expectRigKeys(rig);
    }
}

// A first start at 0: the gas held, the body key-framed forward over the last step, or neither.
struct VelocityCase {
    // Gas is a share of the pedal's maximum, which the test sets to 20, and the two settings are
    // percentages of it. Half gas gives 0.5 * 20 = 10 and writes back 50. A still body without gas
    // takes the setting: 30 percent of 20 is 6, and the setting stays 30.
    std::string name;
    double fps;
    double gas;
    double bodyAdvance;
    double initialVelocitySetting;
    double velocity;
    double initialVelocityAfter;
};

void PrintTo(const VelocityCase& c, std::ostream* out) {
    *out << c.name;
}

class StartVelocity : public MotorcycleTakeTest, public testing::WithParamInterface<VelocityCase> {};

TEST_P(StartVelocity, ComesFromTheGasTheBodysKeysOrTheSetting) {
    const VelocityCase& c = GetParam();
    adaptor().fps = c.fps;
    bike.pcInput[Bike::GAS_PEDAL].dMaximum = 20;
    tool.dInitialVelocity = c.initialVelocitySetting;
    hold(Bike::GAS_PEDAL, c.gas);
    ScriptedNode& body = node(tool.cMotorcycleBodyNode);
    const Matrix before = body.getWorldTransform(0);
    // The body keeps its old transform and gets a single key at 0 that lies ahead of it along its
    // negative Z axis. The advance is multiplied by the body's Z scale, so it counts in the
    // vehicle's own units: 0.1 in one step of 1/25 s is 2.5 a second, or 12.5 percent of 20.
    if (c.bodyAdvance != 0) {
        Matrix ahead = body.transform;
        const Vector3 forward = -before.getAxis(2).normalized();
        ahead.setTranslation(ahead.getTranslation() + forward * (c.bodyAdvance * before.getScaleVector().z));
        body.keyed = true;
        body.keys = {{0.0, ahead}};
    }

    start(0);

    EXPECT_DOUBLE_EQ(bike.pcInput[Bike::GAS_PEDAL].dFiltered, c.velocity);
    EXPECT_DOUBLE_EQ(tool.dInitialVelocity, c.initialVelocityAfter);
    // Both fps give 13 inner steps to the frame.
    const Vector3 increment = -tool.cMotorcycleBodyNode.mBodyWorld.getAxis(2) * c.velocity / (13 * c.fps);
    // The current and the previous increment must start out equal, so no difference in speed
    // exists between them at the first step.
    for (const Vector3& translation :
         {bike.qTransMotorcycleBaseAbsIncr.translation, bike.qTransPrevAbsIncr.translation}) {
        EXPECT_NEAR(translation.x, increment.x, 1e-12);
        EXPECT_NEAR(translation.y, increment.y, 1e-12);
        EXPECT_NEAR(translation.z, increment.z, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(MotorcycleTakeTest, StartVelocity,
                         testing::Values(VelocityCase{"GasHeldAtHalf", 25, 0.5, 0, 30, 10, 50},
                                         VelocityCase{"BodyKeyedForward", 25, 0, 0.1, 30, 2.5, 12.5},
                                         VelocityCase{"StillBodyTakesTheSetting", 25, 0, 0, 30, 6, 30},
                                         VelocityCase{"GasHeldAt24FramesASecond", 24, 0.5, 0, 30, 10, 50}),
                         CaseName());

TEST_F(MotorcycleTakeTest, OneUndoGivesEveryRecordedValueBackAndRedoTheTake) {
    hold(Bike::GAS_PEDAL, 0.4);
    tool.bFirstTime = false;
    takeFrames(0, 6);
    const std::vector<Bytes> before = allChannels(tool);
    hold(Bike::STEERING_WHEEL, -0.5);

    // This take runs from frame 3 to frame 8, past the end of the first one at frame 6. The undo
    // therefore has to bring back replaced keys and also remove added ones.
    adaptor().beginUndo("Record");
    takeFrames(3 * step(), 5);
    adaptor().acceptUndo();
    const std::vector<Bytes> after = allChannels(tool);
    // If the second take had changed nothing, the undo checks below would pass without showing
    // anything.
    ASSERT_FALSE(differingValues(after, before).empty());
    ASSERT_EQ(adaptor().undo(), 0);
    // The undone state must be copied before redo replaces it. The copy includes the two
    // autonomous memories; they have no undo record, so they match only if the take left them
    // alone.
    const std::vector<Bytes> undone = allChannels(tool);
    ASSERT_EQ(adaptor().redo(), 0);

    const std::vector<Bytes> redone = allChannels(tool);
    const std::vector<std::size_t> notUndone = differingValues(undone, before);
    const std::vector<std::size_t> notRedone = differingValues(redone, after);
    EXPECT_EQ(notUndone, std::vector<std::size_t>());
    EXPECT_EQ(notRedone, std::vector<std::size_t>());
}

// A continuing start keeps the keys at its time, which it has just read and a start repeated there
// reads again.
TEST_F(MotorcycleTakeTest, AContinuingStartCutsEveryUndoneValueAfterItsTimeAndKeepsTheKeysUpToIt) {
    hold(Bike::GAS_PEDAL, 0.4);
    tool.bFirstTime = false;
    takeFrames(0, 8);
    const double tc = 4 * step();

    start(tc);

    // One record for each value the start cuts: the two autonomous memories have none.
    EXPECT_EQ(adaptor().undoList.back().records.size(), undoneChannels(tool).size());
    // Generic because the curves hold different value types. A failed ASSERT leaves only this
    // lambda, so the remaining curves are still checked. Comparing the last key time with tc
    // covers both sides: a later key means that the cut missed something, an earlier one that the
    // key at tc was lost.
    const auto expectCut = [tc](const auto& channel, const char* name) {
        const std::vector<double> times = keyTimes(channel);
        ASSERT_FALSE(times.empty()) << name;
        EXPECT_DOUBLE_EQ(times.back(), tc) << name;
    };
    expectCut(tool.ancMotorcycleCamcMotorcycleBodyfRelYPos, "heave");
    expectCut(tool.anFollowCamFilterMem, "follow camera");
    expectCut(tool.ancMotorcycleCampcWheelpfTotalPitch[Bike::REAR], "rear pitch");
    expectCut(tool.ancWheelNodeCurrDelta[Bike::FRONT], "front delta");
    expectCut(tool.ancMotorcycleCamqTransMotorcycleBaseAbsIncr, "increment");
    expectCut(tool.anvAcceleration, "acceleration");
    expectCut(tool.ancMotorcycleCamfMotorcycleLocalYawIncr, "yaw");
}

TEST_F(MotorcycleTakeTest, AFirstStartSetsTheWheelsIntoTheMidPlaneAndTheFrontWheelOnTheSteeringAxis) {
    keyTheRig();
    const double t = 10 * step();
    // Pushes the wheels sideways, up and along, so that the start has something to correct; with
    // wheels already in the middle plane the checks on x would show nothing.
    for (std::size_t i = 0; i < Bike::WHEEL_COUNT; ++i) {
        Matrix& local = wheel(i).transform;
        local.setTranslation(local.getTranslation() + Vector3(0.3, 0.05, 0.1));
    }
    const Matrix bars = node(tool.cSteeringBarsNode).getWorldTransform(t);
    // Taken before the start moves the wheel. The start may slide the axle along the bars' Y axis
    // and take out its sideways offset, but the Z distance in the bars' space has to survive, and
    // this keeps the value to compare with. The scale is removed so that distances are in world
    // units.
    const Vector3 axleOnTheBars = withUnitScale(bars).inverse() * wheel(Bike::FRONT).getWorldTransform(t).getTranslation();

    start(t);

    Matrix body = node(tool.cMotorcycleBodyNode).getWorldTransform(t);
    const Vector3 bodyScale = body.getScaleVector();
    for (std::size_t i = 0; i < Bike::WHEEL_COUNT; ++i) {
        ASSERT_EQ(wheel(i).keys.size(), 1u) << i;
        EXPECT_DOUBLE_EQ(wheel(i).keys.front().first, t) << i;
        // The body's inverse brings the axle into body space, where x = 0 is the middle plane,
        // wherever the body stands and whichever way it faces.
        EXPECT_NEAR((body.inverse() * wheel(i).getWorldTransform(t).getTranslation()).x, 0, 1e-12) << i;
    }
    const Vector3 centre = wheel(Bike::FRONT).getWorldTransform(t).getTranslation();
    const Vector3 onTheBars = withUnitScale(bars).inverse() * centre;
    EXPECT_NEAR(onTheBars.x, 0, 1e-12);
    EXPECT_NEAR(onTheBars.z, axleOnTheBars.z, 1e-12);
    // The axle point slid along the bars' Y axis stands one radius above the base, as every frame
    // stands it.
    Matrix base = withUnitScale(body);
    base.setTranslation(tool.cMotorcycleCam.qTransMotorcycleBase.translation);
    EXPECT_NEAR((base.inverse() * centre).y, bike.pdWheelGeom[Bike::FRONT].dRadius, 1e-12);
    EXPECT_DOUBLE_EQ(bike.dVehicleScale, bodyScale.z);
    // The start is at 0.4 s, yet the camera memory gets its single key at time 0, holding the
    // filter value that the camera node has after the start.
    const std::vector<double> cameraKeys = keyTimes(tool.anFollowCamFilterMem);
    ASSERT_EQ(cameraKeys.size(), 1u);
    EXPECT_EQ(cameraKeys.front(), 0);
    EXPECT_EQ(tool.anFollowCamFilterMem(0).translation, tool.cFollowCamNode.qTransFilterMem.translation);
}

// A new motorcycle stands on level ground with its suspension at rest, so a first take without gas
// keys the body where it stood at the start on every frame, the first one too: the start stands the
// front axle one radius above the base, as each frame then stands it.
TEST_F(MotorcycleTakeTest, AFirstTakeWithoutGasKeepsTheBodyWhereItStood) {
    keyTheRig();
    ScriptedNode& body = node(tool.cMotorcycleBodyNode);
    const Vector3 atTheStart = body.getWorldTransform(0).getTranslation();
    takeFrames(0, 5);
    const Keys keys = keysOf(body);
    // The six times from 0 to 0.2 s give five body keys. The count is asserted first, as an empty
    // list would let the loop below pass unchecked.
    ASSERT_EQ(keys.size(), 5u);
    for (const auto& [time, world] : keys) {
        EXPECT_NEAR((world.getTranslation() - atTheStart).getLength(), 0, 1e-6) << time;
    }
}

TEST_F(MotorcycleTakeTest, AutonomousModeSeedsEmptyMemoriesOnceAtZeroTheStartAndOneStepOn) {
    bike.bAutonomousMode = true;
    bike.dFrontStiffness = 6100;
    const double t = 5 * step();
    tool.bFirstTime = false;
    // At 25 frames a second the start is at 0.2 s, so the seeded keys lie at 0, 0.2 and 0.24. The
    // expected times use the same expressions, which allows an exact comparison.
    start(t);
    const std::vector<double> seeded = {0, t, t + step()};
    EXPECT_EQ(keyTimes(tool.andFollowAccMem), seeded);
    EXPECT_EQ(keyTimes(tool.andAutoSteeringValueMem), seeded);
    EXPECT_EQ(keyTimes(bike.anFrontStiffness), seeded);
    EXPECT_EQ(bike.anFrontStiffness(t), 6100);
    EXPECT_EQ(bike.dFrontStiffnessEff, 6100);

    // Replaces the value of the seeded key at t. The second start has to read 0.7 back and keep
    // the key times as they are, so seeding is limited to empty curves. The changed stiffness of
    // 4000 likewise must not replace the keyed 6100, which remains the effective value.
    tool.andFollowAccMem.set(t, 0.7);
    bike.dFrontStiffness = 4000;
    start(t);

    EXPECT_EQ(keyTimes(tool.andFollowAccMem), seeded);
    EXPECT_EQ(tool.dFollowAccMem, 0.7);
    EXPECT_EQ(bike.anFrontStiffness(t), 6100);
    EXPECT_EQ(bike.dFrontStiffnessEff, 6100);
}

// A rig the first start would divide by 0 for.
struct DegenerateCase {
    // The node is a RigPart stored as an int, because the enum is declared further down. The
    // matrix gives scale and rotation only; the test puts the node's own translation back in.
    std::string name;
    int node;
    Matrix local;
};

void PrintTo(const DegenerateCase& c, std::ostream* out) {
    *out << c.name;
}

// Unscoped, so its values convert to the int in DegenerateCase and compare with it directly.
enum RigPart { Body, FrontWheel, SteeringBars };

class DegenerateRig : public MotorcycleTakeTest, public testing::WithParamInterface<DegenerateCase> {};

TEST_P(DegenerateRig, IsRefusedWithOneMessageAndLeavesRigAndCurvesAsTheyWere) {
    const DegenerateCase& c = GetParam();
    hold(Bike::GAS_PEDAL, 0.4);
    // A good take comes first, so there are curves that a refused take could damage. The rig is
    // marked as keyed after it, so keys on the rig can come only from the refused take.
    takeFrames(0, 4);
    keyTheRig();
    ScriptedNode& part = c.node == Body           ? node(tool.cMotorcycleBodyNode)
                         : c.node == FrontWheel   ? wheel(Bike::FRONT)
                                                  : node(tool.cSteeringBarsNode);
    const Vector3 place = part.transform.getTranslation();
    part.transform = c.local;
    part.transform.setTranslation(place);
    const std::vector<Bytes> curves = allChannels(tool);
    const std::vector<Keys> rig = rigKeys();

    // The take passes four times but must show one message, so the refusal is reported once and
    // not again at each frame.
    const std::vector<std::string> messages = messagesShownBy([this] { takeFrames(0, 3); });

    EXPECT_EQ(messages,
              std::vector<std::string>{
                  "2WheelerExt_01: The rig cannot be measured: the body, a wheel or the steering "
                  "bars has a scale of 0, or the steering bars lie flat.\nNothing is recorded and the "
                  "rig stays as it is."});
    EXPECT_EQ(differingValues(allChannels(tool), curves), std::vector<std::size_t>());
    expectRigKeys(rig);
}

// One zero component is enough for a refusal: the body loses only its X scale, the wheel and the
// bars only their Y scale. The last case keeps a full scale but turns the bars by a right angle
// about X, which lays their Y axis level; sliding an axle along it can then no longer change the
// axle's height.
INSTANTIATE_TEST_SUITE_P(
    MotorcycleTakeTest, DegenerateRig,
    testing::Values(DegenerateCase{"BodyWithoutWidth", Body, scaledBy(Vector3(0, 1.331, 1.331))},
                    DegenerateCase{"FrontWheelWithoutRadius", FrontWheel, scaledBy(Vector3(0.1, 0, 0.25))},
                    DegenerateCase{"SteeringBarsWithoutHeight", SteeringBars, scaledBy(Vector3(1, 0, 1))},
                    DegenerateCase{"SteeringBarsLyingFlat", SteeringBars, aboutX(pi / 2).getTransform()}),
    CaseName());

// A rig loaded from an older layout, without some of its wheel nodes.
struct PartialRigCase {
    std::string name;
    bool relocators;
    bool rearCentre;
    bool rearWheel;
};

void PrintTo(const PartialRigCase& c, std::ostream* out) {
    *out << c.name;
}

class PartialRig : public MotorcycleTakeTest, public testing::WithParamInterface<PartialRigCase> {};

TEST_P(PartialRig, DrivesWithTheNodesItHas) {
    const PartialRigCase& c = GetParam();
    // Removes nodes before the first start, so the tool meets the shortened lists from the
    // beginning. The rear entry is the last of its list, which is why pop_back takes it.
    if (!c.relocators) {
        tool.vecWheelRelocatorNode.clear();
    }
    if (!c.rearCentre) {
        tool.vecWheelCenterNode.pop_back();
    }
    if (!c.rearWheel) {
        tool.vecWheelNode.pop_back();
    }
    hold(Bike::GAS_PEDAL, 0.5);
    const Vector3 before = node(tool.cMotorcycleBodyNode).getWorldTransform(0).getTranslation();

    takeFrames(0, 5);

    const Vector3 after = node(tool.cMotorcycleBodyNode).getWorldTransform(5 * step()).getTranslation();
    // Forward is along -Z, so the body must have gone more than one unit that way in five frames;
    // a rig that stands still because of the absent nodes would fail.
    EXPECT_LT(after.z, before.z - 1);
    for (const double time : keyTimes(tool.ancMotorcycleCamqTransMotorcycleBaseAbsIncr)) {
        const Vector3 increment = tool.ancMotorcycleCamqTransMotorcycleBaseAbsIncr(time).translation;
        // One check on the sum covers the three components, since a NaN or an infinity in any of
        // them makes the sum not finite.
        EXPECT_TRUE(std::isfinite(increment.x + increment.y + increment.z)) << time;
    }
    // The rear wheel's delta curve is empty exactly when that wheel was removed, and holds keys
    // otherwise.
    EXPECT_EQ(keyTimes(tool.ancWheelNodeCurrDelta[Bike::REAR]).empty(), !c.rearWheel);
}

INSTANTIATE_TEST_SUITE_P(MotorcycleTakeTest, PartialRig,
                         testing::Values(PartialRigCase{"WithoutWheelRelocators", false, true, true},
                                         PartialRigCase{"WithoutTheRearCentre", true, false, true},
                                         PartialRigCase{"WithoutTheRearWheel", false, false, false}),
                         CaseName());

// The target where the front wheel stands on the ground, the base heading along -Z.
struct FollowCase {
    // The target is given relative to the front wheel's contact point, and the test adds that
    // point to get the world position.
    std::string name;
    Vector3 target;
    bool braking;
    // -1 or 1: the side the automatic steering turns to; 0: the rider's steering stays.
    int steeringSide;
};

void PrintTo(const FollowCase& c, std::ostream* out) {
    *out << c.name;
}

class TargetFollow : public MotorcycleTakeTest, public testing::WithParamInterface<FollowCase> {};

TEST_P(TargetFollow, BrakesInsideTheIgnoreSphereAndSteersTowardTheTarget) {
    const FollowCase& c = GetParam();
    bike.bAutonomousMode = true;
    // Away from the origin on each axis, so measuring from the base's origin instead of the
    // wheel's contact would give other distances and directions.
    const Vector3 contact(2, 0.1, -4);
    bike.pcWheel[Bike::FRONT].vContact = contact;
    bike.qTransMotorcycleBase = util::QTransform<double>();
    node(tool.cTargetNode).transform = movedBy(contact + c.target);
    Bike::CInput& steering = bike.pcInput[Bike::STEERING_WHEEL];
    // These start values make the outcome readable: 0.25 stands for the rider's steering and must
    // survive inside the sphere, 5 must drop only when braking, and a memory of 0 lets the sign of
    // the new steering come from this one call.
    steering.dFiltered = 0.25;
    tool.dFollowAccMem = 5;
    tool.dAutoSteeringValueMem = 0;

    tool.followTheTarget(1.0, step());

    EXPECT_EQ(bike.pcInput[Bike::ABS_BRAKE].dValue, c.braking ? 1.0 : 0.0);
    EXPECT_EQ(c.braking, tool.dFollowAccMem < 5);
    EXPECT_EQ(bike.pcInput[Bike::GAS_PEDAL].dFiltered, tool.dFollowAccMem);
    if (c.steeringSide == 0) {
        EXPECT_EQ(steering.dFiltered, 0.25);
    } else {
        EXPECT_EQ(steering.dFiltered, tool.dAutoSteeringValueMem);
        // The product is positive only if the steering has the sign of the expected side, so one
        // check serves left and right.
        EXPECT_GT(steering.dFiltered * c.steeringSide, 0);
    }
}

// The first target is about 3.0 from the contact, the others 6, 6.1 and 7.2. With the base heading
// along -Z, +X is to the right. A target straight behind favours neither side, and the case
// settles it as right.
INSTANTIATE_TEST_SUITE_P(MotorcycleTakeTest, TargetFollow,
                         testing::Values(FollowCase{"InsideTheSphere", Vector3(0.1, 3, 0.1), true, 0},
                                         FollowCase{"StraightBehindIsFullLockRight", Vector3(0, 0, 6), false, 1},
                                         FollowCase{"BehindOnTheLeftIsFullLockLeft", Vector3(-1, 0, 6), false, -1},
                                         FollowCase{"AheadOnTheRight", Vector3(4, 0, -6), false, 1}),
                         CaseName());

TEST_F(MotorcycleTakeTest, FullLockReachesTheSteeringMaximumAsTheFilterSettles) {
    bike.bAutonomousMode = true;
    bike.qTransMotorcycleBase = util::QTransform<double>();
    node(tool.cTargetNode).transform = movedBy(Vector3(0, 0, 9));
    // The 400 calls stand for 16 s. Neither the base nor the target moves between them, so the
    // wanted steering stays at full lock and the filtered value can close in on the maximum to
    // within 1e-9.
    for (int frame = 0; frame < 400; ++frame) {
        tool.followTheTarget(1.0, step());
    }
    EXPECT_NEAR(tool.dAutoSteeringValueMem, bike.pcInput[Bike::STEERING_WHEEL].dMaximum, 1e-9);
}

// A wheel's rolling angle in one frame, and when the keys between the frames fall.
struct SpinCase {
    // The fractions say how far before the frame each key lies, in steps: at a step of 0.04 s and
    // t = 2, a fraction of 0.5 puts a key at 1.98. The key at the frame itself is not listed.
    std::string name;
    double roll;
    std::vector<double> fractionsBefore;
};

void PrintTo(const SpinCase& c, std::ostream* out) {
    *out << c.name;
}

class WheelSpinKeys : public MotorcycleTakeTest, public testing::WithParamInterface<SpinCase> {};

TEST_P(WheelSpinKeys, FallWhereASteadySpinTurnsByTheKeyStep) {
    const SpinCase& c = GetParam();
    const double t = 2.0;
    const double s = step();
    ScriptedNode& rear = wheel(Bike::REAR);
    rear.keyed = true;
    // The total pitch equals this frame's roll, so the wheel stood at angle 0 one frame earlier
    // and the spin covers the whole roll.
    bike.pcWheel[Bike::REAR].dPitchIncr = c.roll;
    bike.pcWheel[Bike::REAR].pfTotalPitch = c.roll;

    tool.placeWheelMeshes(t, s);

    std::vector<double> expected;
    for (const double fraction : c.fractionsBefore) {
        expected.push_back(t - s * fraction);
    }
    // The frame's own key comes last in each case, so a roll that gets no keys in between still
    // leaves one.
    expected.push_back(t);
    std::vector<double> times;
    for (const auto& key : rear.keys) {
        times.push_back(key.first);
    }
    // Asserted, because the loop below indexes both lists by the same count.
    ASSERT_EQ(times.size(), expected.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        EXPECT_NEAR(times[i], expected[i], 1e-12) << i;
    }
}

std::vector<double> fractionsOf(double roll, int keys) {
    std::vector<double> fractions;
    for (int k = 1; k <= keys; ++k) {
        // At a steady spin the k-th key falls when the wheel has turned k * spinKeyStep since the
        // last frame; the rest of the roll divided by the whole roll is the fraction still to go.
        // The absolute value makes both directions give the same times.
        fractions.push_back((std::fabs(roll) - k * spinKeyStep) / std::fabs(roll));
    }
    return fractions;
}

// The capped case expects the first keys of the roll at their usual spacing, not keys spread over
// the frame, so they crowd just behind the previous frame. A NaN roll must add no key and leave
// the frame's own.
INSTANTIATE_TEST_SUITE_P(
    MotorcycleTakeTest, WheelSpinKeys,
    testing::Values(SpinCase{"SevenRadiansGetTwo", 7, fractionsOf(7, 2)},
                    SpinCase{"SevenRadiansBackwardsGetTwo", -7, fractionsOf(-7, 2)},
                    SpinCase{"ThreeRadiansGetNone", 3, {}},
                    SpinCase{"ANaNRollGetsNone", std::numeric_limits<double>::quiet_NaN(), {}},
                    SpinCase{"AHugeRollGetsAtMost64", 1e6, fractionsOf(1e6, mostSpinKeysPerFrame)}),
    CaseName());

// The frame's gauges for the gas held through a take.
struct GaugeCase {
    std::string name;
    double gas;
    double percent;
};

void PrintTo(const GaugeCase& c, std::ostream* out) {
    *out << c.name;
}

class FrameGauges : public MotorcycleTakeTest, public testing::WithParamInterface<GaugeCase> {};

TEST_P(FrameGauges, ShowTheKeyedSpeedAndTheGasShare) {
    const GaugeCase& c = GetParam();
    hold(Bike::GAS_PEDAL, c.gas);
    takeFrames(0, 3);
    const double gas = tool.ancMotorcycleCampcInput_GAS_PEDAL(3 * step());
    // The speed gauge is the recorded gas at the last frame, times the vehicle's scale and the
    // unit factor. Without gas the expected value is a plain 0, whatever the gas curve holds. The
    // percentage is the share of the pedal's maximum, so 0.5 gives 50.
    const double velocity = c.percent == 0 ? 0 : gas * bike.dVehicleScale * tool.dVelocityConversionMult;
    EXPECT_DOUBLE_EQ(tool.dCurrentVelocity, velocity);
    EXPECT_NEAR(tool.dCurrentVelocityPercent, c.percent, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(MotorcycleTakeTest, FrameGauges,
                         testing::Values(GaugeCase{"HalfTheMaximumIsFiftyPercent", 0.5, 50},
                                         GaugeCase{"NoGasShowsZero", 0, 0}),
                         CaseName());

// A take re-run from the same start with the same inputs: keys of the values and of the rig.
struct ReplayCase {
    std::string name;
    double gravelOffset;
    // The external force's input, held through both takes: the first frame of each pushes along
    // the arrow.
    double externalForce;
};

void PrintTo(const ReplayCase& c, std::ostream* out) {
    *out << c.name;
}

class Replay : public MotorcycleTakeTest, public testing::WithParamInterface<ReplayCase> {};

TEST_P(Replay, ReproducesEveryKeyBitForBit) {
    // The shake input is held in each case, and the offset decides whether there is gravel. Any
    // irregular movement it causes must come out the same in both takes, so it may depend only on
    // what the two have in common.
    bike.dGravelShakeOffset = GetParam().gravelOffset;
    keyTheRig();
    hold(Bike::GAS_PEDAL, 0.6);
    hold(Bike::STEERING_WHEEL, 0.4);
    hold(Bike::GRAVEL_SHAKE, 1);
    hold(Bike::EXTERNAL_FORCE, GetParam().externalForce);
    takeFrames(0, 20);
    const std::vector<Bytes> curves = allChannels(tool);
    const std::vector<Keys> rig = rigKeys();

    // Starts again at 0, so the rig is measured afresh from where the first take left it, and even
    // then the keys must match to the last bit.
    takeFrames(0, 20);

    EXPECT_EQ(differingValues(allChannels(tool), curves), std::vector<std::size_t>());
    expectRigKeys(rig);
}

INSTANTIATE_TEST_SUITE_P(MotorcycleTakeTest, Replay,
                         testing::Values(ReplayCase{"OnSmoothGround", 0, 0}, ReplayCase{"OnGravel", 0.5, 0},
                                         ReplayCase{"PushedByTheExternalForce", 0, 1}),
                         CaseName());

// Settings the panel allows or a saved scene holds, driven for 2 s in a turn.
struct BoundedCase {
    std::string name;
    double gas;
    double steering;
    double burnout;
    // Buttons held through the take; the tilt brake acts while its button is held.
    std::vector<std::pair<Bike::Input, double>> buttons;
    // A burnout far beyond the panel's usual values spins the vehicle about at will: finite keys
    // and the lean limit are all it keeps.
    bool steady;
    // Applied to the tool before the inputs are held and the take starts, so the start already
    // sees the changed limits.
    std::function<void(Object&)> set;
};

void PrintTo(const BoundedCase& c, std::ostream* out) {
    *out << c.name;
}

class BoundedTake : public MotorcycleTakeTest, public testing::WithParamInterface<BoundedCase> {};

// The body keys stay finite and near, it never backs up while the gas is forward, its heading turns
// smoothly, it stays upright, and the lean stays within the maximum tilt (and short of a right angle).
TEST_P(BoundedTake, KeepsTheVehicleUprightOnItsWheelsAndDrivingForward) {
    const BoundedCase& c = GetParam();
    c.set(tool);
    keyTheRig();
    hold(Bike::GAS_PEDAL, c.gas);
    hold(Bike::STEERING_WHEEL, c.steering);
    hold(Bike::BURNOUT, c.burnout);
    for (const auto& [button, value] : c.buttons) {
        hold(button, value);
    }
    takeFrames(0, 50);
    const Keys body = keysOf(node(tool.cMotorcycleBodyNode));
    ASSERT_EQ(body.size(), 50U);
    for (std::size_t k = 0; k < body.size(); ++k) {
        const Matrix& pose = body[k].second;
        // Stops the test at the first bad key, since the comparisons that follow mean nothing on
        // NaN values.
        ASSERT_TRUE(std::all_of(std::begin(pose.m), std::end(pose.m), [](double e) { return std::isfinite(e); }))
            << k;
        EXPECT_LT(pose.getTranslation().getLength(), 1e4) << k;
        if (!c.steady) {
            continue;
        }
        EXPECT_GT(pose.getAxis(1).normalized().y, 0) << k;
        if (k > 0) {
            const Matrix& before = body[k - 1].second;
            const Vector3 forward = -before.getAxis(2).normalized();
            // Projects the move since the last key onto the direction the vehicle faced there; the
            // small negative limit allows for rounding when it barely moves.
            EXPECT_GE((pose.getTranslation() - before.getTranslation()).dot(forward), -1e-9) << k;
            const Vector3 heading(forward.x, 0, forward.z);
            const Vector3 nextForward = -pose.getAxis(2).normalized();
            const Vector3 nextHeading(nextForward.x, 0, nextForward.z);
            // Compares headings in the ground plane, so pitching does not count as turning. The
            // limit is 0.3 radians, about 17 degrees, between two neighbouring keys.
            EXPECT_GT(heading.normalized().dot(nextHeading.normalized()), std::cos(0.3)) << k;
        }
    }
    // The maximum tilt is in degrees and is converted here: 20 gives about 0.349 radians. The cap
    // of 89 degrees applies when the setting is larger.
    const double mostLean = std::min(bike.dMaxTiltAngle, 89.0) * util::pi / 180;
    for (const auto& key : tool.cMotorcycleCamfTiltAngle.getKeys()) {
        EXPECT_LE(std::abs(key.value), mostLean + 1e-12) << key.time;
    }
    // Unlike the tilt, this setting is already in radians, so only the cap is converted: 89
    // degrees is about 1.553. A setting of 1.5 stays below that and is itself the limit.
    const double mostPitch = std::min(bike.dMaximumForwardTiltAngle, 89 * util::pi / 180);
    for (const auto& key : tool.ancMotorcycleCamcMotorcycleBodyfRelXAng.getKeys()) {
        EXPECT_LE(std::abs(key.value), mostPitch + 1e-12) << key.time;
    }
}

// The least mass against the spinner's own largest pitch limit.
void masslessAtThePanelsPitchLimit(Object& o) {
    o.cMotorcycleCam.dMassMult = 0;
    o.cMotorcycleCam.dMaximumForwardTiltAngle = 1.5;
}

// Each case pushes one setting to an extreme and leaves the rest to the defaults. The least tilt
// of 0.001 degrees allows a lean of about 0.00002 radians, and the start at 110 asks for more than
// the pedal's full speed. Cases marked as not steady skip the checks on uprightness, backing up
// and heading.
INSTANTIATE_TEST_SUITE_P(
    MotorcycleTakeTest, BoundedTake,
    testing::Values(
        BoundedCase{"TiltBrakeAtAMaximumTiltOf20", 1, 0.5, 0, {{Bike::AUTO_BRAKE, 1}}, true,
                    [](Object& o) { o.cMotorcycleCam.dMaxTiltAngle = 20; }},
        BoundedCase{"TiltBrakeAtTheLeastMaximumTilt", 1, 0.5, 0, {{Bike::AUTO_BRAKE, 1}}, true,
                    [](Object& o) { o.cMotorcycleCam.dMaxTiltAngle = 0.001; }},
        BoundedCase{"StartAboveTheMaximumWithoutBoost", 0, 0.2, 0, {}, true,
                    [](Object& o) { o.dInitialVelocity = 110; }},
        BoundedCase{"NoTiltReduction", 1, 0.5, 0, {}, true, [](Object& o) { o.cMotorcycleCam.fTiltGravity = 0; }},
        BoundedCase{"BurnoutMaximumAtThePanelsEnd", 0.5, 0.5, 1, {}, false,
                    [](Object& o) { o.cMotorcycleCam.pcInput[Bike::BURNOUT].dMaximum = 1e16; }},
        BoundedCase{"FrontStiffnessAtThePanelsEnd", 0.5, 0.3, 0, {}, true,
                    [](Object& o) { o.cMotorcycleCam.dFrontStiffness = 1e6; }},
        // A skid beyond full slides the vehicle about its turn: finite keys and the lean are all
        // it keeps.
        BoundedCase{"SkidTwiceTheFullSkid", 1, 0.5, 0, {{Bike::SKIDDING, 1}}, false,
                    [](Object& o) { o.cMotorcycleCam.pcInput[Bike::SKIDDING].dMaximum = 2; }},
        BoundedCase{"GravelShakeAtThePanelsEnd", 1, 0.5, 0, {{Bike::GRAVEL_SHAKE, 1}}, true,
                    [](Object& o) { o.cMotorcycleCam.pcInput[Bike::GRAVEL_SHAKE].dMaximum = 1e16; }},
        // A massless body slams against the fresh pitch limit of a right angle, where the wheels'
        // rays would run along the ground: the body stands short of it.
        BoundedCase{"MasslessBodyAtTheFreshPitchLimit", 0.5, 0.3, 0, {}, false,
                    [](Object& o) { o.cMotorcycleCam.dMassMult = 0; }},
        BoundedCase{"FullExternalForceAtTheFreshPitchLimit", 0.5, 0.3, 0, {{Bike::EXTERNAL_FORCE, 1}}, false,
                    [](Object& o) { o.cMotorcycleCam.pcInput[Bike::EXTERNAL_FORCE].dMaximum = 1e16; }},
        BoundedCase{"MasslessBodyAtThePanelsPitchLimit", 0.5, 0.3, 0, {}, false, masslessAtThePanelsPitchLimit}),
    CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
