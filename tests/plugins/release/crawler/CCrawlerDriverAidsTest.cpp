#include "crawler/CCrawler.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace kiv::mrl::addon {
namespace {

using namespace test;

constexpr double frame = 0.04;

struct SpringConstants {
    double stiffness;
    double stiffnessBack;
    double damping;
    double dampingBack;
};

void expectSprings(const CCrawler& crawler, const SpringConstants& expected, double factor) {
    EXPECT_DOUBLE_EQ(crawler.dStiffness, expected.stiffness * factor);
    EXPECT_DOUBLE_EQ(crawler.fStiffnessBack, expected.stiffnessBack * factor);
    EXPECT_DOUBLE_EQ(crawler.dDamping, expected.damping * factor);
    EXPECT_DOUBLE_EQ(crawler.fDampingBack, expected.dampingBack * factor);
}

// --- Booster -------------------------------------------------------------------------------------

// Held, the booster drives the speed toward booster maximum × gas maximum, 9 lengths per second;
// the springs stiffen with the excess once it passes the gas maximum by more than 0.1 %. Released,
// the gas input pulls the speed back and the springs return as soon as the excess is gone.
TEST(CrawlerBooster, StiffensTheSpringsAboveTheGasMaximumAndReturnsThemAfterRelease) {
    CCrawler crawler;
    const SpringConstants user{3100, 2900, 520, 480};
    crawler.dStiffness = user.stiffness;
    crawler.fStiffnessBack = user.stiffnessBack;
    crawler.dDamping = user.damping;
    crawler.fDampingBack = user.dampingBack;
    CCrawler::CInput& gas = crawler.pcInput[CCrawler::GAS_PEDAL];
    gas.dFilteredValue = 1.5;
    crawler.pcInput[CCrawler::BOOSTER].dValue = 0.2;
    double previous = gas.dFilteredValue;
    for (int frameIndex = 0; frameIndex < 1200; ++frameIndex) {
        crawler.fnApplyBooster(frame);
        ASSERT_GT(gas.dFilteredValue, previous);
        previous = gas.dFilteredValue;
        const double excess = gas.dFilteredValue - 1.5;
        ASSERT_EQ(crawler.bStiffnessBoosted, excess > 0.0015) << frameIndex;
        expectSprings(crawler, user, crawler.bStiffnessBoosted ? 1 + excess * 0.3 : 1);
    }
    EXPECT_NEAR(gas.dFilteredValue, 9, 1e-9);
    EXPECT_TRUE(crawler.bBoosterOn);

    crawler.pcInput[CCrawler::BOOSTER].dValue = 0;
    bool returned = false;
    for (int frameIndex = 0; frameIndex < 1500 && !returned; ++frameIndex) {
        gas.dValue = 1;
        crawler.fnFilterInputValues(frame);
        crawler.fnApplyBooster(frame);
        const double excess = gas.dFilteredValue - 1.5;
        returned = !crawler.bStiffnessBoosted;
        EXPECT_EQ(returned, excess <= 0.0015) << frameIndex;
    }
    ASSERT_TRUE(returned);
    EXPECT_FALSE(crawler.bBoosterOn);
    expectSprings(crawler, user, 1);
}

// A speed above the maximum that no booster brought, such as a high initial velocity: the springs
// stiffen from the user's constants of the moment and return to them, not to older saved ones.
TEST(CrawlerBooster, ASpeedAboveTheMaximumWithoutTheBoosterStiffensFromTheCurrentSprings) {
    CCrawler crawler;
    const SpringConstants user{4000, 3800, 600, 650};
    crawler.dStiffness = user.stiffness;
    crawler.fStiffnessBack = user.stiffnessBack;
    crawler.dDamping = user.damping;
    crawler.fDampingBack = user.dampingBack;
    crawler.pcInput[CCrawler::GAS_PEDAL].dFilteredValue = 3;
    crawler.fnApplyBooster(frame);
    expectSprings(crawler, user, 1 + 1.5 * 0.3);
    crawler.pcInput[CCrawler::GAS_PEDAL].dFilteredValue = 1.5;
    crawler.fnApplyBooster(frame);
    expectSprings(crawler, user, 1);
}

// --- ABS -----------------------------------------------------------------------------------------

struct BrakeCase {
    std::string name;
    double speed;
};

void PrintTo(const BrakeCase& c, std::ostream* out) {
    *out << "speed " << c.speed;
}

class AbsBrake : public ::testing::TestWithParam<BrakeCase> {};

// Every speed falls linearly by 30 / (1 + 1 / 0.0401) of itself per second, stops within the frame
// that reaches 0.8646 s, never changes sign and stays at 0 while held.
TEST_P(AbsBrake, StopsAnySpeedInTheSameTimeAndHoldsIt) {
    CCrawler crawler;
    const double start = GetParam().speed;
    double& speed = crawler.pcInput[CCrawler::GAS_PEDAL].dFilteredValue;
    speed = start;
    crawler.pcInput[CCrawler::ABS_BRAKE].dValue = 1;
    const double fallPerSecond = 30 / (1 + 1 / 0.0401);
    const int stopFrame = static_cast<int>(std::ceil(0.8646 / frame));
    for (int frameIndex = 1; frameIndex <= 40; ++frameIndex) {
        crawler.fnApplyABSBreak(frame);
        if (frameIndex < stopFrame && start != 0) {
            EXPECT_NEAR(speed, start * (1 - frameIndex * frame * fallPerSecond), 1e-12) << frameIndex;
            EXPECT_GT(speed * start, 0) << frameIndex;
        } else {
            EXPECT_EQ(speed, 0) << frameIndex;
        }
    }
    crawler.pcInput[CCrawler::ABS_BRAKE].dValue = 0;
    crawler.fnApplyABSBreak(frame);
    EXPECT_TRUE(crawler.bABSArmed);
}

INSTANTIATE_TEST_SUITE_P(Speeds, AbsBrake,
                         ::testing::Values(BrakeCase{"Cruising", 1.5}, BrakeCase{"Boosted", 9},
                                           BrakeCase{"Reversing", -1.5}, BrakeCase{"Creeping", 0.01},
                                           BrakeCase{"Standing", 0}),
                         CaseName());

// --- Skidding ------------------------------------------------------------------------------------

struct RecoveryCase {
    std::string name;
    double before;
    double after;
};

void PrintTo(const RecoveryCase& c, std::ostream* out) {
    *out << c.before << " -> " << c.after;
}

class SkiddingRecovery : public ::testing::TestWithParam<RecoveryCase> {};

// With the skidding input released and full traction, one sub-step of half a filter period moves the
// traction gain by half of 0.02 of the way to 1, above 0.5 also by half of 0.2, and above 0.99 to 1.
TEST_P(SkiddingRecovery, ReleasedSkiddingCreepsThenJumpsBackToFullTraction) {
    CCrawler crawler;
    crawler.dWantedSkiddingValue = GetParam().before;
    crawler.fnMoveCrawlerOneStep(0.02, 0.02);
    EXPECT_NEAR(crawler.dWantedSkiddingValue, GetParam().after, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Gains, SkiddingRecovery,
                         ::testing::Values(RecoveryCase{"Creeping", 0.1, 0.109},
                                           RecoveryCase{"AboveHalf", 0.6, 0.6436},
                                           RecoveryCase{"JustBelowFull", 0.98, 0.98218},
                                           RecoveryCase{"PastFull", 0.989, 1.0}),
                         CaseName());

struct GripCase {
    std::string name;
    double deviceValue;
    double filteredValue;
    double yawShare;
    double incrementShare;
};

void PrintTo(const GripCase& c, std::ostream* out) {
    *out << "device " << c.deviceValue << ", filtered " << c.filteredValue;
}

class SkiddingGrip : public ::testing::TestWithParam<GripCase> {};

// Moving at one length per second and turning at 0.8 rad/s from rest, one sub-step of 0.0001 s: a
// half skid leaves a grip of 0.5, by which the yaw increment moves 0.5 × 0.0025 of the way to −0.8 h,
// and so does the frame's increment to the wanted one while the skid is held; released, the traction
// gain comes back to 1 at once and the increment is the wanted one. At full grip both are at once.
TEST_P(SkiddingGrip, TheYawAndTheIncrementFollowByTheGripTheSkidLeaves) {
    const GripCase& c = GetParam();
    constexpr double h = 0.0001;
    constexpr double length = 3.522;
    CCrawler crawler;
    crawler.pcInput[CCrawler::GAS_PEDAL].dFilteredValue = 1;
    crawler.pcInput[CCrawler::STEERING_WHEEL].dFilteredValue = 0.8;
    crawler.pcInput[CCrawler::SKIDDING].dValue = c.deviceValue;
    crawler.pcInput[CCrawler::SKIDDING].dFilteredValue = c.filteredValue;
    crawler.fnMoveCrawlerOneStep(frame, h);
    EXPECT_NEAR(crawler.fCrawlerLocalYawIncr, -0.8 * h * c.yawShare, 1e-18);
    EXPECT_NEAR(crawler.qTransCrawlerAbsIncr.translation.z, -length * h * c.incrementShare, 1e-16);
}

INSTANTIATE_TEST_SUITE_P(Skids, SkiddingGrip,
                         ::testing::Values(GripCase{"FullGrip", 0, 0, 1, 1},
                                           GripCase{"HalfSkidHeld", 1, 0.5, 0.00125, 0.00125},
                                           GripCase{"HalfSkidReleased", 0, 0.5, 0.00125, 1}),
                         CaseName());

struct SignalCase {
    std::string name;
    double deviceValue;
    double lateralAcceleration;
    double skidding;
};

void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << "device " << c.deviceValue << ", lateral " << c.lateralAcceleration;
}

class SkiddingSignal : public ::testing::TestWithParam<SignalCase> {};

// With an offset of 0.2: a lateral acceleration whose share of a frame passes 0.15 lengths per gas
// maximum adds 1 to the device value plus offset; a device value of exactly 1 stays as it is.
TEST_P(SkiddingSignal, AHardTurnAddsOneToTheSkiddingValue) {
    const SignalCase& c = GetParam();
    CCrawler crawler;
    crawler.dSkiddingOffset = 0.2;
    crawler.vLocalAcceleration.x = c.lateralAcceleration;
    crawler.pcInput[CCrawler::SKIDDING].dValue = c.deviceValue;
    crawler.fnFilterInputValues(frame);
    EXPECT_DOUBLE_EQ(crawler.pcInput[CCrawler::SKIDDING].dValue, c.skidding);
}

INSTANTIATE_TEST_SUITE_P(Turns, SkiddingSignal,
                         ::testing::Values(SignalCase{"Straight", 0.3, 10, 0.5},
                                           SignalCase{"HardTurn", 0.3, 25, 1.3},
                                           SignalCase{"HardTurnLeft", 0, -25, 1.0},
                                           SignalCase{"FullDeviceValueStraight", 1.0, 10, 1.0},
                                           SignalCase{"FullDeviceValueHardTurn", 1.0, 25, 1.0}),
                         CaseName());

// --- Gravel --------------------------------------------------------------------------------------

struct GravelCase {
    std::string name;
    double speed;
    double least;
    double most;
};

void PrintTo(const GravelCase& c, std::ostream* out) {
    *out << "speed " << c.speed;
}

class GravelShake : public ::testing::TestWithParam<GravelCase> {};

// The default offset 0.4 alone gives a filtered gravel value of 0.02, above 0.001 × width: a moving
// crawler's wheels and side rays get shakes of up to (0.5 × sqrt(v) × L × 0.02)², a standing one's
// practically none.
TEST_P(GravelShake, TheOffsetAloneShakesAMovingCrawler) {
    const GravelCase& c = GetParam();
    CCrawler crawler;
    crawler.cRandom.restart(3, 0);
    crawler.fnFilterInputValues(frame);
    ASSERT_DOUBLE_EQ(crawler.pcInput[CCrawler::GRAVEL_SHAKE].dFilteredValue, 0.02);
    crawler.dCrawlerVelocity = c.speed * crawler.dCrawlerLength;
    crawler.fnAddGravelVibrations(frame, 0, 0, 1);
    double largest = 0;
    for (const CCrawler::CWheel& wheel : crawler.pcWheel) {
        largest = std::fmax(largest, std::fabs(wheel.dGravelTarget));
        // Two half steps of 0.75 over the frame: 1 − 0.625².
        EXPECT_DOUBLE_EQ(wheel.dGravelValue, wheel.dGravelTarget * 0.609375);
    }
    for (int ray = 0; ray < 2 * crawler.iSideRays; ++ray) {
        largest = std::fmax(largest, std::fabs(crawler.pcSideRay[ray].dGravelTarget));
    }
    EXPECT_GE(largest, c.least);
    EXPECT_LE(largest, c.most);
    EXPECT_EQ(crawler.pcSideRay[2 * crawler.iSideRays].dGravelTarget, 0);
}

INSTANTIATE_TEST_SUITE_P(Speeds, GravelShake,
                         ::testing::Values(GravelCase{"Moving", 1, 1e-4, 0.0012405},
                                           GravelCase{"Standing", 1e-8, 0, 1.3e-11}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon
