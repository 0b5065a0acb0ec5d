/*
 * Tests what a crawler's gauges, springs and helper nodes hold between takes and once a take has
 * ended. Most take tests bracket their steps with core().prepare, which starts the take, and
 * core().finish, which ends it; what is set between the two counts as a change made during the
 * take. Outside a take, core().onTimeChange derives the gauges from the recorded gas. The tests
 * write the crawler's fields directly, let the core run, then read the fields back, in places also
 * through a ShownPanel.
 */
#include "CaseName.h"
#include "CrawlerToolFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kiv::mrl::addon::test {
namespace {

using CrawlerToolTakeEndTest = CrawlerToolTest;

// --- Gauges --------------------------------------------------------------------------------------

struct TimeChangeCase {
    // The four numbers after the name are put into the crawler; velocity and percent are the gauge
    // readings expected from them.
    std::string name;
    double gas;
    double length;
    double multiplier;
    double gasMaximum;
    double velocity;
    double percent;
};

void PrintTo(const TimeChangeCase& c, std::ostream* out) {
    *out << "gas " << c.gas << ", length " << c.length << ", multiplier " << c.multiplier;
}

class GaugesBetweenTakes : public CrawlerToolTest, public testing::WithParamInterface<TimeChangeCase> {};

// The recorded gas, keyed at 2 s and 4 s, sampled at 3 s through the core's time change.
TEST_P(GaugesBetweenTakes, FollowTheRecordedGas) {
    const TimeChangeCase& c = GetParam();
    CCrawlerObject& crawler = createCrawler();
    // The keys lie evenly round the sample time, so halfway between them the curve gives the gas
    // itself: for 0.5 the keys are 0.25 and 0.75, and 3 s reads 0.5.
    crawler.ancCrawlerpcInput_GAS_PEDAL.set(2, c.gas / 2);
    crawler.ancCrawlerpcInput_GAS_PEDAL.set(4, c.gas * 1.5);
    crawler.cCrawler.dCrawlerLength = c.length;
    crawler.dVelocityConversionMult = c.multiplier;
    crawler.cCrawler.pcInput[CCrawler::GAS_PEDAL].dMaximum = c.gasMaximum;
    // 99 is no case's result, so the cases that expect 0 pass only if the time change really
    // writes both gauges.
    crawler.dCurrentVelocity = crawler.dCurrentVelocityPercent = 99;
    ShownPanel panel(instanceOf(crawler));
    core().onTimeChange(3);
    EXPECT_DOUBLE_EQ(crawler.dCurrentVelocity, c.velocity);
    EXPECT_DOUBLE_EQ(crawler.dCurrentVelocityPercent, c.percent);
    EXPECT_DOUBLE_EQ(panel.shown("Current Velocity"), c.velocity);
}

// Velocity is gas times length times multiplier, and percent is gas times 100 over the gas
// maximum: HalfGas gives 0.5 * 3.522 * 3.6 = 6.3396 and 33.33. The percent does not depend on the
// length, so ZeroLength still shows 33.33. A gas maximum of 0 is replaced by 1e-8 as divisor, and
// a gas of 5e-5 leaves both gauges at 0.
INSTANTIATE_TEST_SUITE_P(
    RecordedGas, GaugesBetweenTakes,
    testing::Values(TimeChangeCase{"HalfGas", 0.5, 3.522, 3.6, 1.5, 0.5 * 3.522 * 3.6, 0.5 * 100 / 1.5},
                    TimeChangeCase{"Reverse", -1, 2, 1, 1.5, -2, -100 / 1.5},
                    TimeChangeCase{"BelowTheVelocityThreshold", 5e-5, 3.522, 1, 1.5, 0, 0},
                    TimeChangeCase{"ZeroLength", 0.5, 0, 3.6, 1.5, 0, 0.5 * 100 / 1.5},
                    TimeChangeCase{"ZeroGasMaximum", 0.5, 1, 1, 0, 0.5, 0.5 * 100 / 1e-8}),
    CaseName());

TEST_F(CrawlerToolTakeEndTest, DuringATakeTheGaugesStayAsTheFrameLeftThem) {
    CCrawlerObject& crawler = createCrawler();
    crawler.ancCrawlerpcInput_GAS_PEDAL.set(0, 0.5);
    // 7 and 20 are planted by hand as the frame's result. The time change comes between prepare
    // and finish, so it must not work the gauges out again from the gas key of 0.5.
    crawler.dCurrentVelocity = 7;
    crawler.dCurrentVelocityPercent = 20;
    core().prepare({&instanceOf(crawler)}, 0);
    core().onTimeChange(0);
    EXPECT_EQ(crawler.dCurrentVelocity, 7);
    EXPECT_EQ(crawler.dCurrentVelocityPercent, 20);
    core().finish(0);
    EXPECT_FALSE(crawler.bRunning);
}

// --- Spring constants at the end of a take -------------------------------------------------------

void editSprings(CCrawler& model) {
    model.dStiffness = 5000;
    model.dDamping = 700;
}

// Without booster and autonomous mode an edit made during the take is the user's setting.
TEST_F(CrawlerToolTakeEndTest, AManualTakeKeepsTheSpringsEditedDuringIt) {
    CCrawlerObject& crawler = createCrawler();
    core().prepare({&instanceOf(crawler)}, 0);
    editSprings(crawler.cCrawler);
    core().finish(0.4);
    EXPECT_EQ(crawler.cCrawler.dStiffness, 5000);
    EXPECT_EQ(crawler.cCrawler.dDamping, 700);
}

// The booster stiffened the springs and was released with the speed still above the maximum: the
// end of the take puts the panel's "Stiffness" and "Damping" back, so the boost is not saved as
// the user's setting.
TEST_F(CrawlerToolTakeEndTest, ATakeEndingWithTheSpringsStillBoostedRestoresThePanelsFields) {
    CCrawlerObject& crawler = createCrawler();
    CCrawler& model = crawler.cCrawler;
    model.dStiffness = 3200;
    model.dDamping = 450;
    ShownPanel panel(instanceOf(crawler));
    core().prepare({&instanceOf(crawler)}, 0);
    // The first call, with the booster on and the filtered gas at 3, stiffens the springs. The
    // second sees the booster released, but the gas is unchanged, so the boost stays on.
    model.pcInput[CCrawler::BOOSTER].dValue = 1;
    model.pcInput[CCrawler::GAS_PEDAL].dFilteredValue = 3;
    model.fnApplyBooster(0.04);
    model.pcInput[CCrawler::BOOSTER].dValue = 0;
    model.fnApplyBooster(0.04);
    // These checks prove the state the test is about, boosted springs with the booster off;
    // without it the comparisons after finish would pass with nothing to restore.
    ASSERT_TRUE(model.bStiffnessBoosted);
    ASSERT_FALSE(model.bBoosterOn);
    ASSERT_GT(model.dStiffness, 3200);
    core().finish(0.4);
    EXPECT_EQ(model.dStiffness, 3200);
    EXPECT_EQ(model.dDamping, 450);
    EXPECT_FALSE(model.bStiffnessBoosted);
    EXPECT_EQ(panel.shown("Stiffness"), 3200);
    EXPECT_EQ(panel.shown("Damping"), 450);
}

// In autonomous mode with the booster left at 0, the springs edited during the take go back to the
// values the take started with.
TEST_F(CrawlerToolTakeEndTest, AnAutonomousTakePutsBackTheSpringsItStartedWith) {
    CCrawlerObject& crawler = createCrawler();
    crawler.cCrawler.bAutonomousMode = true;
    // These are set before prepare, since the values present at the start of the take are the ones
    // put back.
    crawler.cCrawler.dStiffness = 3300;
    crawler.cCrawler.fDampingBack = 480;
    core().prepare({&instanceOf(crawler)}, 0);
    editSprings(crawler.cCrawler);
    crawler.cCrawler.fDampingBack = 90;
    core().finish(0.4);
    EXPECT_EQ(crawler.cCrawler.dStiffness, 3300);
    // No line here sets 500: it is the damping the crawler already had when the take started, in
    // place of the 700 from editSprings.
    EXPECT_EQ(crawler.cCrawler.dDamping, 500);
    EXPECT_EQ(crawler.cCrawler.fDampingBack, 480);
}

// --- Helpers at the end of a take ----------------------------------------------------------------

struct HelperCase {
    std::string name;
    bool hideDuringRecording;
    bool hide;
    bool visibleAfter;
};

void PrintTo(const HelperCase& c, std::ostream* out) {
    *out << c.name;
}

class HelpersAtTakeEnd : public CrawlerToolTest, public testing::WithParamInterface<HelperCase> {};

TEST_P(HelpersAtTakeEnd, ComeBackOnlyWhenHiddenForTheRecordingAlone) {
    CCrawlerObject& crawler = createCrawler();
    ScriptedNode& body = addTransform("CrawlerBody");
    crawler.cCrawlerBodyNode.node = &body;
    // The body is hidden by hand before the take, so a visible body afterwards means that the take
    // itself showed it. With neither box set nothing shows it, and it stays hidden.
    body.hide();
    crawler.bHideHelpersDuringRecording = GetParam().hideDuringRecording;
    crawler.bHideHelpers = GetParam().hide;
    take(crawler, {0, 0.04});
    EXPECT_EQ(body.isVisible(), GetParam().visibleAfter);
}

INSTANTIATE_TEST_SUITE_P(Boxes, HelpersAtTakeEnd,
                         testing::Values(HelperCase{"HiddenDuringRecording", true, false, true},
                                         HelperCase{"HiddenAlways", true, true, false},
                                         HelperCase{"NeitherBox", false, false, false}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
