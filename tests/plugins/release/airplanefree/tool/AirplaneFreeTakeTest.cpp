#include "AirplaneTakeFixture.h"
#include "CaseName.h"

#include "airplanefree/CAeroFreeCamObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Tool = CAeroFreeCamObject;

class AirplaneFreeTakeTest : public AirplaneTakeFixture<Tool> {
public:
    AirplaneFreeTakeTest() : AirplaneTakeFixture("AirplaneFree") {}

    AirplaneInput& input(CAeroFreeCam::Input index) { return tool.cAeroCam.pcInput[index]; }
    // What loaded data with the autonomous flag bring: the flag and the memories keyed at 0.
    void loadAutonomousMemories(double follow, double steering, double rollDiff, double elevator) {
        tool.cAeroCam.bAutonomousMode = true;
        tool.andFollowAccMem.set(0, follow);
        tool.andAutoSteeringValueMem.set(0, steering);
        tool.andRollDiffMem.set(0, rollDiff);
        tool.andElevatorVectMem.set(0, elevator);
    }
};

using VelocityCase = InitialVelocityCase<AirplaneFreeTakeTest>;

class FreeInitialVelocity : public AirplaneFreeTakeTest, public testing::WithParamInterface<VelocityCase> {};

// The throttle's maximum comes from "Top Speed (in Percent)" at the start; the keyed motion is the
// body's travel over one frame.
TEST_P(FreeInitialVelocity, FollowsTheThrottleThePercentageOrTheKeyedMotion) {
    GetParam().arrange(*this);
    expectStartingForwardSpeed(GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Start, FreeInitialVelocity,
    testing::Values(VelocityCase{"ThrottleAtHalf", [](AirplaneFreeTakeTest& t) { t.hold("Throttle", 0.5); },
                                 12.5},
                    VelocityCase{"ThrottleAtHalfWithFullTopSpeed",
                                 [](AirplaneFreeTakeTest& t) {
                                     t.hold("Throttle", 0.5);
                                     t.tool.cAeroCam.dTopSpeedPercentage = 100;
                                 },
                                 125},
                    VelocityCase{"PercentageOverKeyedMotion",
                                 [](AirplaneFreeTakeTest& t) {
                                     t.tool.dInitialVelocity = 40;
                                     t.keyBodyTravelling(1, 0.04, 1, 1.0);
                                 },
                                 10},
                    VelocityCase{"KeyedMotionOverOneFrame",
                                 [](AirplaneFreeTakeTest& t) { t.keyBodyTravelling(1, 0.04, 1, 1.0); }, 25},
                    VelocityCase{"KeyedMotionInScaleUnits",
                                 [](AirplaneFreeTakeTest& t) { t.keyBodyTravelling(1, 0.04, 2, 2.0); }, 25}),
    CaseName());

TEST_F(AirplaneFreeTakeTest, AStartCutsTheAfterburnerAtItsTimeAndTheOthersAfterIt) {
    expectStartCutsTheAfterburnerAtItsTime();
}

TEST_F(AirplaneFreeTakeTest, OneUndoRestoresEveryChannelAndRedoBringsTheTakeBack) {
    expectOneUndoOverEveryChannel("Throttle", 1, -0.5);
}

// Inputs without devices start every frame at 0, whatever the last frame left in them: without
// wind and offsets nothing moves them, and the afterburner never fires.
TEST_F(AirplaneFreeTakeTest, InputsWithoutDevicesEnterEveryFrameAtZero) {
    CAeroFreeCam& model = tool.cAeroCam;
    model.dWindStrength = 0;
    model.dShakeOffset = 0;
    model.dTurbulenceOffset = 0;
    start(0);
    for (double t : frames(1, 10)) {
        for (int index = CAeroFreeCam::SidewaysSpeed; index <= CAeroFreeCam::AfterBurner; ++index) {
            model.pcInput[static_cast<std::size_t>(index)].dRawValue = 1;
        }
        core().tick(t);
        for (int index = CAeroFreeCam::SidewaysSpeed; index <= CAeroFreeCam::AfterBurner; ++index) {
            EXPECT_EQ(model.pcInput[static_cast<std::size_t>(index)].dRawValue, 0) << index << " at " << t;
        }
        EXPECT_EQ(tool.ancAeroCampcInput_AFTERBURNER(t), 0) << t;
    }
    finish(0.4);
}

struct OffsetCase {
    std::string name;
    bool realistic;
    bool rollWithTarget;
    // The rudder's and the turn's raw values after every frame.
    double rudder;
    double turn;
};

void PrintTo(const OffsetCase& c, std::ostream* os) {
    *os << c.name;
}

class AutonomousOffsets : public AirplaneFreeTakeTest, public testing::WithParamInterface<OffsetCase> {};

// Loaded memories of the autonomous mode: follow 2, steering 0.5, roll difference 0.25, pitch 0.3,
// with the multipliers 2 (yaw), 3 (roll) and 2 (pitch) and the maxima 1 (rudder), 2 (turn) and 1.5
// (elevate). No target changes them; they add the same to the inputs every frame.
TEST_P(AutonomousOffsets, AddConstantlyToTheInputs) {
    const OffsetCase& c = GetParam();
    tool.cAeroCam.bRealisticControl = c.realistic;
    tool.bRollWithTarget = c.rollWithTarget;
    loadAutonomousMemories(2, 0.5, 0.25, 0.3);
    hold("Throttle", 0.4);
    start(0);
    for (double t : frames(1, 10)) {
        core().tick(t);
        EXPECT_DOUBLE_EQ(input(CAeroFreeCam::Throttle).dRawValue, 2.4) << t;
        EXPECT_DOUBLE_EQ(input(CAeroFreeCam::Rudder).dRawValue, c.rudder) << t;
        EXPECT_DOUBLE_EQ(input(CAeroFreeCam::Turn).dRawValue, c.turn) << t;
        EXPECT_DOUBLE_EQ(input(CAeroFreeCam::Elevate).dRawValue, 0.4) << t;
        EXPECT_EQ(tool.andFollowAccMem(t), 2) << t;
        EXPECT_EQ(tool.andAutoSteeringValueMem(t), 0.5) << t;
    }
    finish(0.4);
}

INSTANTIATE_TEST_SUITE_P(Frame, AutonomousOffsets,
                         testing::Values(OffsetCase{"Direct", false, false, 1, 0.75},
                                         OffsetCase{"RealisticLeavesTheRudder", true, false, 0, 0.75},
                                         OffsetCase{"RollWithTheTarget", false, true, 1, 0.375}),
                         CaseName());

struct SubStepCase {
    std::string name;
    double fps;
    std::uint32_t subSteps;
};

void PrintTo(const SubStepCase& c, std::ostream* os) {
    *os << c.name;
}

class SubSteps : public AirplaneFreeTakeTest, public testing::WithParamInterface<SubStepCase> {};

// The turbulence counts the sub-steps a frame runs.
TEST_P(SubSteps, OfAFrameFollowTheFrameRate) {
    const SubStepCase& c = GetParam();
    adaptor().fps = c.fps;
    start(0);
    EXPECT_EQ(tool.cAeroCam.iTurbulenceStep, 0u);
    core().tick(1 / c.fps);
    EXPECT_EQ(tool.cAeroCam.iTurbulenceStep, c.subSteps);
    finish(1 / c.fps);
}

INSTANTIATE_TEST_SUITE_P(Frame, SubSteps,
                         testing::Values(SubStepCase{"At25", 25, 13}, SubStepCase{"At24", 24, 13},
                                         SubStepCase{"At30", 30, 11}, SubStepCase{"At50", 50, 6},
                                         SubStepCase{"At60", 60, 5},
                                         SubStepCase{"StepShorterThanASubStep", 500, 1}),
                         CaseName());

TEST_F(AirplaneFreeTakeTest, OutsideATakeTheReadOutsFollowTheThrottleMaximumOfTheLastStart) {
    tool.cAeroCam.dTopSpeedPercentage = 100;
    record(frames(0, 1));
    tool.ancAeroCampcInput[CAeroFreeCam::Throttle].set(2, 25);
    tool.onTimeChange(2);
    EXPECT_DOUBLE_EQ(tool.dCurrentVelocity, 90);
    EXPECT_DOUBLE_EQ(tool.dCurrentVelocityPercent, 10);
}

// A take flown by the pads: throttle and turn held, the air brake pressed from frame 10 to 30;
// with loaded autonomous memories adding to the inputs.
class RepeatableFreeTake : public AirplaneFreeTakeTest, public testing::WithParamInterface<bool> {
protected:
    RepeatableFreeTake() {
        hold("Throttle", 0.8);
        hold("Turn (Right/Left)", 0.8);
        hold("Air Brake", 0, buttons);
        if (GetParam()) {
            loadAutonomousMemories(1, 0.2, 0.1, -0.3);
        }
    }
};

TEST_P(RepeatableFreeTake, GivesTheSameKeysToTheBitFromItsStartAndFromAContinuation) {
    expectRepeatableTakes();
}

INSTANTIATE_TEST_SUITE_P(Take, RepeatableFreeTake, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "AutonomousMemories" : "Piloted";
                         });

// Each airplane draws its wind from its own seed: flown side by side with the same stick, two
// airplanes part.
TEST_F(AirplaneFreeTakeTest, TwoAirplanesFlyDifferentPaths) {
    Tool& other = create<Tool>("AirplaneFree");
    scene(other.cPlaneBodyNode).keyed = true;
    core().prepare({&instanceOf(tool), &instanceOf(other)}, 0);
    for (double t : frames(1, 25)) {
        core().tick(t);
    }
    core().finish(1);
    const Matrix one = scene(tool.cPlaneBodyNode).getTransform(1.0);
    const Matrix two = scene(other.cPlaneBodyNode).getTransform(1.0);
    EXPECT_GT((one.getTranslation() - two.getTranslation()).getLength(), 1e-6);
}

class LoadedStart : public AirplaneFreeTakeTest, public testing::WithParamInterface<LoadedStartCase> {};

// A saved start speed far beyond what the panel offers starts the take no faster than the panel
// allows, and the take keys finite poses from its first frame on.
TEST_P(LoadedStart, KeysFinitePoses) {
    loadStart(GetParam());
    expectFiniteKeys();
}

INSTANTIATE_TEST_SUITE_P(Saved, LoadedStart, testing::ValuesIn(loadedStartCases()), CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
