/*
 * Drives the motorcycle tool through the end of a take and through a change of the current time,
 * then compares the flags, helper visibility and speed gauges it leaves behind. Both parameterized
 * suites work alike: a fresh tool from the fixture has its members written directly, one handler
 * is called, and the result is held against the row's expectations. Starting values such as the
 * stiffening flag and the gauges are chosen so that an untouched member can be told from a written
 * one.
 */
#include "CaseName.h"
#include "MotorcycleToolFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using Bike = CMotorcycleCam;

// The flags a take ends with, and what the end leaves of the booster and of the helpers the take hid.
struct EndCase {
    std::string name;
    bool boosterOn;
    bool autonomous;
    bool hideHelpersDuringRecording;
    bool hideHelpers;
    bool boosterStiffenedAfter;
    bool helpersShownAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type; failures then show the row's name instead of its raw bytes.
void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class TakeEnd : public MotorcycleToolTest, public testing::WithParamInterface<EndCase> {};

TEST_P(TakeEnd, EndsTheBoosterAndShowsTheHelpersAsTheFlagsSay) {
    const EndCase& c = GetParam();
    CMotorcycleCamObject& tool = createMotorcycle();
    Bike& bike = tool.cMotorcycleCam;
    bike.bBoosterOn = c.boosterOn;
    bike.bAutonomousMode = c.autonomous;
    // Stiffening starts true in each row, so a false afterwards must come from onEnd. With neither
    // the booster nor autonomous mode on, it has to survive as true.
    bike.bBoosterStiffened = true;
    tool.bHideHelpersDuringRecording = c.hideHelpersDuringRecording;
    tool.bHideHelpers = c.hideHelpers;
    tool.bIsRecording = true;
    // The helpers are hidden before the end, so a visible one afterwards was brought back by
    // onEnd. That is expected only where hiding for the take is on and the user's own hiding is
    // off; with both off they stay hidden.
    tool.hideAllHelpers();

    tool.onEnd(1.0);

    EXPECT_FALSE(tool.bIsRecording);
    EXPECT_FALSE(bike.bBoosterOn);
    EXPECT_EQ(bike.bBoosterStiffened, c.boosterStiffenedAfter);
    for (const CMotorcycleCamObject::SceneNode* helper : std::initializer_list<CMotorcycleCamObject::SceneNode*>{
             &tool.cMotorcycleBodyNode, &tool.cTargetNode, &tool.vecWheelRelocatorNode[Bike::REAR]}) {
        ASSERT_NE(helper->pcNode, nullptr) << helper->sName;
        EXPECT_EQ(sceneNodeOf(helper->pcNode).isVisible(), c.helpersShownAfter) << helper->sName;
    }
}

INSTANTIATE_TEST_SUITE_P(MotorcycleToolTest, TakeEnd,
                         testing::Values(EndCase{"BoosterOnIsCleared", true, false, false, false, false, false},
                                         EndCase{"AutonomousModeClearsTheStiffening", false, true, false, false,
                                                 false, false},
                                         EndCase{"NeitherLeavesTheStiffening", false, false, false, false, true,
                                                 false},
                                         EndCase{"HelpersHiddenForTheTakeComeBack", false, false, true, false, true,
                                                 true},
                                         EndCase{"HelpersHiddenByTheUserStayHidden", false, false, true, true, true,
                                                 false}),
                         CaseName());

// The recorded gas at the new time, and the gauges the tool then shows.
struct TimeChangeCase {
    std::string name;
    bool recording;
    double gas;
    double velocity;
    double percent;
};

void PrintTo(const TimeChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class TimeChange : public MotorcycleToolTest, public testing::WithParamInterface<TimeChangeCase> {};

TEST_P(TimeChange, ShowsTheRecordedSpeedOutsideATake) {
    const TimeChangeCase& c = GetParam();
    CMotorcycleCamObject& tool = createMotorcycle();
    // With these three factors a gas of 10 gives a velocity of 10 * 2 * 3 = 60 and 10 / 20 = 50
    // percent; a gas of -4 gives -24 and -20.
    tool.cMotorcycleCam.pcInput[Bike::GAS_PEDAL].dMaximum = 20;
    tool.cMotorcycleCam.dVehicleScale = 2;
    tool.dVelocityConversionMult = 3;
    // The key at 0.5 is the one to be read. The zero at 1.5 makes a lookup at the later time show
    // up in the rows that expect a nonzero gauge.
    tool.ancMotorcycleCampcInput_GAS_PEDAL.set(0.5, c.gas);
    tool.ancMotorcycleCampcInput_GAS_PEDAL.set(1.5, 0);
    tool.bIsRecording = c.recording;
    // Neither value can come out of the rows played back outside a take, so finding both again
    // during a take proves that the gauges were left alone.
    tool.dCurrentVelocity = -1;
    tool.dCurrentVelocityPercent = -2;

    tool.onTimeChange(0.5);

    EXPECT_DOUBLE_EQ(tool.dCurrentVelocity, c.velocity);
    EXPECT_DOUBLE_EQ(tool.dCurrentVelocityPercent, c.percent);
}

INSTANTIATE_TEST_SUITE_P(MotorcycleToolTest, TimeChange,
                         testing::Values(TimeChangeCase{"HalfTheMaximumIsFiftyPercent", false, 10, 60, 50},
                                         TimeChangeCase{"ReverseGasReadsNegative", false, -4, -24, -20},
                                         // 0.003 of the vehicle scale per second, 0.005 percent.
                                         TimeChangeCase{"PercentBelowItsThresholdReadsZero", false, 0.001, 0.006,
                                                        0},
                                         // 0.0009 of the vehicle scale per second, 0.0015 percent.
                                         TimeChangeCase{"BelowBothThresholdsReadZero", false, 0.0003, 0, 0},
                                         TimeChangeCase{"DuringATakeTheGaugesStay", true, 10, -1, -2}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
