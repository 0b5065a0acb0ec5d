#include "AirplaneTakeFixture.h"
#include "CaseName.h"

#include "airplaneextended/CAeroCamObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Tool = CAeroCamObject;
using AVar_Linear = util::AVar_Linear<double>;

class AirplaneExtTakeTest : public AirplaneTakeFixture<Tool> {
public:
    AirplaneExtTakeTest() : AirplaneTakeFixture("AirplaneExt") {}
    // The body travels `travel` along its nose in the last inner step before t.
    void keyBodyTravelling(double t, double scale, double travel) {
        AirplaneTakeFixture::keyBodyTravelling(t, 0.003, scale, travel);
    }
};

using VelocityCase = InitialVelocityCase<AirplaneExtTakeTest>;

class InitialVelocity : public AirplaneExtTakeTest, public testing::WithParamInterface<VelocityCase> {};

// The forward Maximum is 25: the stick wins over the percentage, the percentage over the keyed
// motion, and the relative mode leaves only the stick's recorded value.
TEST_P(InitialVelocity, FollowsTheStickThePercentageOrTheKeyedMotion) {
    GetParam().arrange(*this);
    expectStartingForwardSpeed(GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Start, InitialVelocity,
    testing::Values(VelocityCase{"StickAtFull", [](AirplaneExtTakeTest& t) { t.hold("Forw/Backw Speed", 1); },
                                 25},
                    VelocityCase{"StickOfAHundredthIsNone",
                                 [](AirplaneExtTakeTest& t) {
                                     t.hold("Forw/Backw Speed", 0.01);
                                     t.tool.dInitialVelocity = 40;
                                 },
                                 10},
                    VelocityCase{"PercentageOverKeyedMotion",
                                 [](AirplaneExtTakeTest& t) {
                                     t.tool.dInitialVelocity = 40;
                                     t.keyBodyTravelling(1, 1, 0.3);
                                 },
                                 10},
                    VelocityCase{"RelativeModeKeepsTheRecordedStick",
                                 [](AirplaneExtTakeTest& t) {
                                     t.hold("Forw/Backw Speed", 1);
                                     t.tool.dInitialVelocity = 40;
                                     t.tool.cAeroCam.bRelativeVelocityMode = true;
                                 },
                                 1},
                    VelocityCase{"KeyedMotionOverTheTimeItSpans",
                                 [](AirplaneExtTakeTest& t) { t.keyBodyTravelling(1, 1, 0.3); }, 100},
                    VelocityCase{"KeyedMotionInScaleUnits",
                                 [](AirplaneExtTakeTest& t) { t.keyBodyTravelling(1, 2, 0.6); }, 100},
                    VelocityCase{"KeyedMotionTooSlowIsNone",
                                 [](AirplaneExtTakeTest& t) { t.keyBodyTravelling(1, 1, 0.00003); }, 0}),
    CaseName());

TEST_F(AirplaneExtTakeTest, TheBodysXScaleIsTheRelativeScaleAtEveryStart) {
    tool.cAeroCam.pcParam[AirplaneFlight::RelativeScale].dValue = 5;
    scene(tool.cPlaneBodyNode).setTransform(0, scaledBy(Vector3(2, 1, 1)));
    start(0);
    EXPECT_DOUBLE_EQ(tool.cAeroCam.pcParam[AirplaneFlight::RelativeScale].dValue, 2);
    finish(0);
}

struct FreshnessCase {
    std::string name;
    // What happens before the start at `at`.
    std::function<void(AirplaneExtTakeTest&)> before;
    double at;
    double startTime;
    bool fresh;
};

void PrintTo(const FreshnessCase& c, std::ostream* os) {
    *os << c.name;
}

class Freshness : public AirplaneExtTakeTest, public testing::WithParamInterface<FreshnessCase> {};

// A continuation writes nothing at its start and goes on from the values keyed there; a fresh
// start keys the device values and starts from them.
TEST_P(Freshness, OfAStartFollowsTheStartTimeAndInitialize) {
    const FreshnessCase& c = GetParam();
    hold("Up/Down Speed", 0.5);
    c.before(*this);
    const AVar_Linear& vertical = tool.ancAeroCampcInput[CAeroCam::VerticalSpeed];
    const double keyed = vertical(c.at);
    start(c.at);
    EXPECT_EQ(tool.bFirstTime, c.fresh);
    EXPECT_EQ(tool.dStartTime, c.startTime);
    const double expected = c.fresh ? 0.5 : keyed;
    EXPECT_EQ(vertical(c.at), expected);
    EXPECT_EQ(tool.cAeroCam.pcInput[CAeroCam::VerticalSpeed].dValue, expected);
    finish(c.at);
}

void recordFromZero(AirplaneExtTakeTest& test) {
    test.record(frames(0, 80));
}

INSTANTIATE_TEST_SUITE_P(
    Start, Freshness,
    testing::Values(FreshnessCase{"NewToolAtZero", [](AirplaneExtTakeTest&) {}, 0, 0, true},
                    FreshnessCase{"NewToolAtFive", [](AirplaneExtTakeTest&) {}, 5, 1, true},
                    FreshnessCase{"AfterATakeFromZero", recordFromZero, 3, 0, false},
                    FreshnessCase{"AgainFromZero", recordFromZero, 0, 0, true},
                    FreshnessCase{"AfterInitialize",
                                  [](AirplaneExtTakeTest& t) {
                                      recordFromZero(t);
                                      t.tool.onEvent("Initialize");
                                  },
                                  3, 0, true}),
    CaseName());

TEST_F(AirplaneExtTakeTest, AStartCutsTheAfterburnerAtItsTimeAndTheOthersAfterIt) {
    expectStartCutsTheAfterburnerAtItsTime();
}

TEST_F(AirplaneExtTakeTest, OneUndoRestoresEveryChannelAndRedoBringsTheTakeBack) {
    expectOneUndoOverEveryChannel("Forw/Backw Speed", 1, -0.5);
}

// A take flown by the pads: the stick forward and to the right throughout, the shaker and the
// turbulence pressed from frame 10 to 30; in autonomous mode after a moving target.
class RepeatableTake : public AirplaneExtTakeTest, public testing::WithParamInterface<bool> {
protected:
    RepeatableTake() {
        hold("Forw/Backw Speed", 0.8);
        hold("Rudder (Yaw Right/Left)", 0.8);
        hold("Shaker Amplitude", 0, buttons);
        hold("Turbulence Amplitude", 0, buttons);
        tool.cAeroCam.bAutonomousMode = GetParam();
        // The target rides on a fixture that moves 1 along x each frame.
        ScriptedNode& fixture = addTransform("fixture");
        fixture.keyed = true;
        for (int frame = 0; frame <= 70; ++frame) {
            fixture.setTransform(frame * 0.04, movedBy(Vector3(frame, 0, 0)));
        }
        ScriptedNode& target = sceneNodeOf(tool.cTargetNode.node);
        target.setParent(&fixture);
        target.transform = movedBy(Vector3(30, 5, -60));
    }
};

TEST_P(RepeatableTake, GivesTheSameKeysToTheBitFromItsStartAndFromAContinuation) {
    expectRepeatableTakes();
}

INSTANTIATE_TEST_SUITE_P(Take, RepeatableTake, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "Autonomous" : "Piloted";
});

struct ReadOutCase {
    std::string name;
    double forward;
    double velocity;
    double percent;
};

void PrintTo(const ReadOutCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadOuts : public AirplaneExtTakeTest, public testing::WithParamInterface<ReadOutCase> {};

// Outside a take the read-outs follow the keyed forward value at the new time; during one they stay
// as the frames left them.
TEST_P(ReadOuts, FollowTheKeyedForwardSpeedOutsideATake) {
    const ReadOutCase& c = GetParam();
    tool.ancAeroCampcInput[CAeroCam::ForwardSpeed].set(2, c.forward);
    tool.onTimeChange(2);
    EXPECT_NEAR(tool.dCurrentVelocity, c.velocity, 1e-12);
    EXPECT_NEAR(tool.dCurrentVelocityPercent, c.percent, 1e-12);
    tool.bRunning = true;
    tool.ancAeroCampcInput[CAeroCam::ForwardSpeed].set(2, c.forward + 1);
    tool.onTimeChange(2);
    EXPECT_NEAR(tool.dCurrentVelocity, c.velocity, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Frame, ReadOuts,
                         testing::Values(ReadOutCase{"FullForward", 25, 90, 100},
                                         ReadOutCase{"Backward", -12.5, -45, -50},
                                         ReadOutCase{"BelowTheShownSpeed", 2.5e-5, 0, 0},
                                         ReadOutCase{"BelowTheShownPercent", 0.002, 0.0072, 0}),
                         CaseName());

TEST_F(AirplaneExtTakeTest, ATakesFramesKeyTheReadOutsAndClearTheFirstTime) {
    hold("Forw/Backw Speed", 1);
    record(frames(0, 5));
    EXPECT_FALSE(tool.bFirstTime);
    EXPECT_FALSE(tool.bRunning);
    const double forward = tool.ancAeroCampcInput[CAeroCam::ForwardSpeed](0.2);
    EXPECT_EQ(forward, tool.cAeroCam.pcInput[CAeroCam::ForwardSpeed].dValue);
    EXPECT_DOUBLE_EQ(tool.dCurrentVelocity, forward * 3.6);
}

struct SteeringCase {
    std::string name;
    Vector3 target;
    bool realistic;
    // The signs of the yaw memory and of the pitch memory after one frame, and whether the follow
    // acceleration rose.
    int yaw;
    int pitch;
    bool follows;
};

void PrintTo(const SteeringCase& c, std::ostream* os) {
    *os << c.name;
}

class Steering : public AirplaneExtTakeTest, public testing::WithParamInterface<SteeringCase> {};

int signOf(double value) {
    return (value > 0) - (value < 0);
}

// The body stands unrotated at the origin, its nose along -z, so P lies at (0, 0, -2).
TEST_P(Steering, TurnsTowardTheTargetOneFrameAtATime) {
    const SteeringCase& c = GetParam();
    tool.cAeroCam.bAutonomousMode = true;
    tool.cAeroCam.bRealisticControl = c.realistic;
    sceneNodeOf(tool.cTargetNode.node).transform = movedBy(c.target);
    record(frames(0, 1));
    EXPECT_EQ(signOf(tool.dAutoSteeringValueMem), c.yaw);
    EXPECT_EQ(signOf(tool.dElevatorVectMem), c.pitch);
    EXPECT_EQ(tool.dFollowAccMem > 0, c.follows);
    EXPECT_LE(tool.dFollowAccMem, tool.cAeroCam.pcInput[CAeroCam::ForwardSpeed].dMaximum);
    // The rudder's raw value carries the yaw command unless the control is realistic.
    EXPECT_EQ(tool.cAeroCam.pcInput[CAeroCam::Rudder].dRawValue != 0, !c.realistic && c.yaw != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Frame, Steering,
    testing::Values(SteeringCase{"AheadToTheRight", Vector3(50, 0, -100), false, 1, 0, true},
                    SteeringCase{"BehindToTheLeft", Vector3(-0.5, 0, 40), false, -1, 0, true},
                    SteeringCase{"BehindToTheRight", Vector3(0.5, 0, 40), false, 1, 0, true},
                    SteeringCase{"StraightBehind", Vector3(0, 0, 40), false, 1, 0, true},
                    SteeringCase{"AboveInsideTheIgnoredSphere", Vector3(0.1, 3, -2), false, 1, 1, false},
                    SteeringCase{"AtPointPClimbsFully", Vector3(0, 0, -2), false, 0, 1, false},
                    SteeringCase{"RealisticLeavesTheRudder", Vector3(50, -10, -100), true, 1, -1, true}),
    CaseName());

TEST_F(AirplaneExtTakeTest, FarAwayTheFollowAccelerationStopsAtTheForwardMaximum) {
    tool.cAeroCam.bAutonomousMode = true;
    tool.dFollowAccRespFact = 1;
    sceneNodeOf(tool.cTargetNode.node).transform = movedBy(Vector3(0, 0, -1e6));
    record(frames(0, 1));
    EXPECT_EQ(tool.dFollowAccMem, tool.cAeroCam.pcInput[CAeroCam::ForwardSpeed].dMaximum);
}

TEST_F(AirplaneExtTakeTest, ASingularBodyGivesNoDirection) {
    tool.cAeroCam.bAutonomousMode = true;
    tool.cAeroCam.bRealisticControl = false;
    scene(tool.cPlaneBodyNode).setTransform(0.04, scaledBy(Vector3(1, 0, 1)));
    sceneNodeOf(tool.cTargetNode.node).transform = movedBy(Vector3(30, 10, -40));
    record(frames(0, 1));
    EXPECT_EQ(tool.dAutoSteeringValueMem, 0);
    EXPECT_EQ(tool.dFollowAccMem, 0);
    EXPECT_GT(tool.dElevatorVectMem, 0);
}

struct EndCase {
    std::string name;
    bool hideDuringRecording;
    bool hide;
    bool shownAfter;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class TakeEnd : public AirplaneExtTakeTest, public testing::WithParamInterface<EndCase> {};

TEST_P(TakeEnd, ShowsTheHelpersHiddenForTheTakeOnly) {
    const EndCase& c = GetParam();
    tool.bHideHelpersDuringRecording = c.hideDuringRecording;
    tool.bHideHelpers = c.hide;
    start(0);
    EXPECT_EQ(scene(tool.cRudderNode).isVisible(), !(c.hideDuringRecording || c.hide));
    finish(0);
    EXPECT_EQ(scene(tool.cRudderNode).isVisible(), c.shownAfter);
    EXPECT_EQ(sceneNodeOf(tool.cTargetNode.node).isVisible(), c.shownAfter);
}

INSTANTIATE_TEST_SUITE_P(Take, TakeEnd,
                         testing::Values(EndCase{"Shown", false, false, true},
                                         EndCase{"HiddenDuringTheTake", true, false, true},
                                         EndCase{"HiddenAlways", true, true, false}),
                         CaseName());

class AutonomousFlight : public AirplaneExtTakeTest, public testing::WithParamInterface<bool> {};

// Without mass, wind or offsets the airplane flies to a fixed target and stops with the point two
// ahead of its nose on it.
TEST_P(AutonomousFlight, ReachesAFixedTargetAndStops) {
    CAeroCam& model = tool.cAeroCam;
    model.bAutonomousMode = true;
    model.bRealisticControl = GetParam();
    model.pcParam[AirplaneFlight::Mass].dValue = 0;
    model.dWindStrength = 0;
    model.dShakeOffset = 0;
    model.dTurbulenceOffset = 0;
    const Vector3 target(50, 20, -200);
    sceneNodeOf(tool.cTargetNode.node).transform = movedBy(target);
    // Unkeyed, the body reads back at each frame the pose the frame before wrote.
    ScriptedNode& body = scene(tool.cPlaneBodyNode);
    body.keyed = false;
    start(0);
    for (int frame = 1; frame < 500; ++frame) {
        core().tick(frame * 0.04);
    }
    const Vector3 before = body.transform.getTranslation();
    core().tick(20);
    finish(20);
    const Vector3 ahead = body.transform * Vector3(0, 0, -2);
    EXPECT_LT(std::hypot(ahead.x - target.x, ahead.z - target.z), 0.2);
    EXPECT_LT((body.transform.getTranslation() - before).getLength() / 0.04, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Take, AutonomousFlight, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Realistic" : "Direct";
                         });

class LoadedStart : public AirplaneExtTakeTest, public testing::WithParamInterface<LoadedStartCase> {};

// A saved start speed far beyond what the panel offers starts the take no faster than the panel
// allows, and the take keys finite poses from its first frame on.
TEST_P(LoadedStart, KeysFinitePoses) {
    loadStart(GetParam());
    expectFiniteKeys();
}

INSTANTIATE_TEST_SUITE_P(Saved, LoadedStart, testing::ValuesIn(loadedStartCases()), CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
