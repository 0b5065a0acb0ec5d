/*
 * Drives the gun's firing model frame by frame with a simulated trigger and checks when it
 * discharges, how the barrel recoils and what it writes to the trigger output. Take owns the
 * model, its random source and the list of discharge frames, and most tests compare that list with
 * literal frames. Where the timer has a random part, the expectation replays the same draws from a
 * second source with the same seed. Restart tests call start again on a used model, whose earlier
 * state then matters.
 */
#include "vivodivud/CVivodivudFiring.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon {
namespace {

using namespace test;
using Settings = CVivodivudFiring::Settings;

// Take and the expected schedules both start from this seed. They stay in step as long as the
// model makes one draw per discharge and no others.
constexpr std::uint32_t seed = 4711;
// The barrel's world length scale of an unscaled gun: its z axis times the model scale.
constexpr double barrelScale = 0.25;

// Frames [first, last) in which "Fire" is down.
using HeldFrames = std::vector<std::pair<int, int>>;

// The end frame is already up: {0, 3} and {4, 6} leave frame 3 released, which makes frame 4 a new
// press.
bool isHeld(const HeldFrames& held, int frame) {
    for (const auto& [first, last] : held) {
        if (frame >= first && frame < last) {
            return true;
        }
    }
    return false;
}

// A take from frame 0 as the tool object drives the model, remembering every frame's results.
class Take {
public:
    // The press count needed for the first shot is loaded from the settings here, before start. A
    // test that changes fireFirstNthTime later would not change the take.
    Take(const Settings& settings, double framesPerSecond)
        : framesPerSecond(framesPerSecond), step(1 / framesPerSecond), random(seed) {
        firing.settings = settings;
        firing.nrPressesNeeded = settings.fireFirstNthTime;
        firing.start(0, step, false);
    }

    // The host's frame time: a delay of 0.5 s ends exactly on frame 12 at 24 fps.
    double timeOf(int frame) const { return frame / framesPerSecond; }

    // The timer moves on by one step before the trigger is looked at, so a delay or interval that
    // runs out in this frame can discharge in this same frame.
    CVivodivudFiring::Frame runFrame(int frame, bool triggerDown) {
        firing.advanceTimer(step);
        const CVivodivudFiring::Frame result =
            firing.fire(timeOf(frame), step, triggerDown, barrelScale, random);
        if (result.discharged) {
            discharges.push_back(frame);
        }
        return result;
    }

    // Nothing is reset here, so a second call carries on with the model as it stands and appends
    // to the same discharges. The restart tests depend on that.
    void run(int first, int last, const HeldFrames& held) {
        for (int frame = first; frame < last; ++frame) {
            runFrame(frame, isHeld(held, frame));
        }
    }

    const double framesPerSecond;
    const double step;
    RandomSource random;
    CVivodivudFiring firing;
    std::vector<int> discharges;
};

// Frames whose discharge does not hang on the random part of the timer.
struct ScheduleCase {
    std::string name;
    Settings settings;
    HeldFrames held;
    int frames;
    std::vector<int> expected;
};

void PrintTo(const ScheduleCase& c, std::ostream* out) {
    *out << c.name;
}

Settings rateOfFire(int rate) {
    Settings settings;
    settings.rateOfFire = rate;
    return settings;
}

Settings timeDelay(double seconds) {
    Settings settings;
    settings.timeDelay = seconds;
    return settings;
}

class VivodivudFiringScheduleTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(VivodivudFiringScheduleTest, DischargesInTheExpectedFrames) {
    const ScheduleCase& c = GetParam();
    Take take(c.settings, 24);
    take.run(0, c.frames, c.held);
    EXPECT_EQ(take.discharges, c.expected);
}

// In pressAfterReleaseFiresAtOnce, frame 4 comes sooner than the default gap of five or six
// frames, so the release must end the wait. In pressDuringDelayStartsNothingNew, a second delay
// begun at frame 4 would show up as a discharge at 16.
INSTANTIATE_TEST_SUITE_P(
    Presses, VivodivudFiringScheduleTest,
    ::testing::Values(
        ScheduleCase{"rateZeroFiresOncePerPress", rateOfFire(0), {{0, 10}, {15, 18}}, 25, {0, 15}},
        ScheduleCase{"pressAfterReleaseFiresAtOnce", Settings{}, {{0, 3}, {4, 6}}, 8, {0, 4}},
        ScheduleCase{"onePressWithDelayFiresWithTriggerUp", timeDelay(0.5), {{0, 1}}, 24, {12}},
        ScheduleCase{"pressDuringDelayStartsNothingNew", timeDelay(0.5), {{0, 1}, {4, 5}}, 24, {12}},
        ScheduleCase{"releasedBeforeFirstFrameNeverFires", Settings{}, {}, 10, {}}),
    CaseName());

// Held from the first frame: the frames after a discharge follow the random part of the timer.
struct PacingCase {
    std::string name;
    Settings settings;
    double framesPerSecond;
    int heldFrames;
    int firstDischarge;
    // One more discharge in the release frame, after a delay held through.
    bool firesOnRelease;
};

void PrintTo(const PacingCase& c, std::ostream* out) {
    *out << c.name;
}

class VivodivudFiringPacingTest : public ::testing::TestWithParam<PacingCase> {};

// The first frame k + j after a discharge at k with j × step ≥ interval + r × step.
std::vector<int> pacedDischarges(const PacingCase& c) {
    // The rate must not be 0 here: the interval would become infinite, and converting the
    // resulting frame gap to int is undefined.
    RandomSource draws(seed);
    const double interval = 1.0 / c.settings.rateOfFire;
    std::vector<int> frames;
    for (int frame = c.firstDischarge; frame < c.heldFrames;) {
        frames.push_back(frame);
        const double r = randomFraction(draws);
        // Subtracting 1e-9 stops a rounding error from lifting an exact whole number to the next
        // frame. At rate 30 and 24 fps the interval is 0.8 frames, so a draw of 0.1 gives
        // ceil(0.9) = 1 frame and a draw of 0.5 gives ceil(1.3) = 2.
        frame += static_cast<int>(std::ceil((interval + r / c.framesPerSecond) * c.framesPerSecond - 1e-9));
    }
    if (c.firesOnRelease) {
        frames.push_back(c.heldFrames);
    }
    return frames;
}

TEST_P(VivodivudFiringPacingTest, KeepsTheRateWhileHeld) {
    const PacingCase& c = GetParam();
    Take take(c.settings, c.framesPerSecond);
    // With the default rate a discharge in frame 47 would be followed by one in frame 53 at the
    // latest. Six frames past the release therefore reveal a gun that keeps firing.
    take.run(0, c.heldFrames + 6, {{0, c.heldFrames}});
    EXPECT_EQ(take.discharges, pacedDischarges(c));
}

INSTANTIATE_TEST_SUITE_P(Rates, VivodivudFiringPacingTest,
                         ::testing::Values(PacingCase{"defaults", Settings{}, 24, 48, 0, false},
                                           PacingCase{"fasterThanTheFrameRate", rateOfFire(30), 24, 48, 0,
                                                      false},
                                           PacingCase{"heldThroughDelay", timeDelay(0.5), 24, 48, 12, true}),
                         CaseName());

TEST(VivodivudFiringPacingTest, DefaultGapIsFiveOrSixFrames) {
    Take take(Settings{}, 24);
    take.run(0, 200, {{0, 200}});
    RandomSource draws(seed);
    for (std::size_t i = 1; i < take.discharges.size(); ++i) {
        // The default interval is 4.8 frames at 24 fps. A draw up to 0.2 keeps the sum within 5
        // frames, and a larger one pushes it to 6.
        const int expectedGap = randomFraction(draws) <= 0.2 ? 5 : 6;
        EXPECT_EQ(take.discharges[i] - take.discharges[i - 1], expectedGap) << "discharge " << i;
    }
}

TEST(VivodivudFiringPressCountTest, TwoGunsOnOneInputAlternate) {
    Settings first;
    first.fireFirstNthTime = 1;
    first.fireNthTime = 2;
    Settings second = first;
    second.fireFirstNthTime = 2;
    // Five presses are counted by both guns. The first fires on presses 1, 3 and 5, in frames 0,
    // 20 and 40; the second on presses 2 and 4, in frames 10 and 30.
    const HeldFrames presses{{0, 1}, {10, 11}, {20, 21}, {30, 31}, {40, 41}};
    Take firstGun(first, 24);
    Take secondGun(second, 24);
    firstGun.run(0, 45, presses);
    secondGun.run(0, 45, presses);
    EXPECT_EQ(firstGun.discharges, (std::vector<int>{0, 20, 40}));
    EXPECT_EQ(secondGun.discharges, (std::vector<int>{10, 30}));
}

TEST(VivodivudFiringRestartTest, TakeRestartedDuringDelayContinuesIt) {
    Take take(timeDelay(0.5), 24);
    take.run(0, 20, {{0, 1}});
    // The first run has already discharged in frame 12. Clearing the list makes the 12 found below
    // proof that the restarted take, with its trigger up throughout, still finishes the delay
    // begun in frame 0.
    take.discharges.clear();
    take.firing.start(take.timeOf(5), take.step, false);
    take.run(6, 20, {});
    EXPECT_EQ(take.discharges, std::vector<int>{12});
}

TEST(VivodivudFiringRestartTest, TakeRestartedBeforeDischargeDropsItsRecoil) {
    Take take(rateOfFire(0), 24);
    take.run(0, 10, {{5, 6}});
    take.firing.start(take.timeOf(2), take.step, false);
    take.run(3, 10, {});
    // The list is not cleared here, so the single 5 is from the first run and the second run has
    // added nothing.
    EXPECT_EQ(take.discharges, std::vector<int>{5});
    for (int frame = 3; frame < 10; ++frame) {
        EXPECT_EQ(take.firing.recoil(take.timeOf(frame)), 0) << "frame " << frame;
        EXPECT_EQ(take.firing.currentRecoil(take.timeOf(frame)), 0) << "frame " << frame;
    }
}

double lastTriggerValue(const CVivodivudFiring::TriggerWrites& trigger, double before) {
    // With no write in a frame the output keeps its former value, and with several the last one
    // counts.
    return trigger.count == 0 ? before : trigger.values[trigger.count - 1];
}

TEST(VivodivudFiringRecoilTest, ResponseHalfClosesFortyFourPercentPerFrameAtTwentyFive) {
    Settings settings = rateOfFire(0);
    settings.response = 0.5;
    // Ten frames of going back outlast the loop, which ends at frame 9. The target thus stays
    // ahead of the current recoil and the ratio below has a usable divisor.
    settings.recoilBack = 10;
    Take take(settings, 25);
    take.runFrame(0, true);
    for (int frame = 1; frame < 10; ++frame) {
        const double before = take.firing.currentRecoil(take.timeOf(frame - 1));
        const double target = take.firing.recoil(take.timeOf(frame));
        take.runFrame(frame, false);
        const double after = take.firing.currentRecoil(take.timeOf(frame));
        EXPECT_NEAR((after - before) / (target - before), 0.4375, 1e-12) << "frame " << frame;
    }
}

TEST(VivodivudFiringRecoilTest, NoBackOrForwardTimeLeavesTheBarrelAtRest) {
    Settings settings = rateOfFire(0);
    settings.recoilBack = 0;
    settings.recoilForward = 0;
    Take take(settings, 24);
    const double rest = -0.5 * settings.length * barrelScale;
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_EQ(take.runFrame(frame, frame == 0).barrelOffset, rest) << "frame " << frame;
    }
    EXPECT_EQ(take.discharges, std::vector<int>{0});
}

TEST(VivodivudFiringRecoilTest, BarrelGoesBackByItsDepthAndComesForward) {
    Take take(rateOfFire(0), 24);
    const Settings& settings = take.firing.settings;
    const double rest = -0.5 * settings.length * barrelScale;
    // The depth is a percentage of half the barrel's scaled length. A length of 4 and a depth of
    // 50 would give a rest of -0.5 and a travel of 0.25, so frame 1 would stand at -0.25.
    const double depth = 0.5 * barrelScale * settings.length * settings.recoilDepth / 100;
    const std::vector<double> expected{rest, rest + depth, rest, rest};
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_DOUBLE_EQ(take.runFrame(frame, frame == 0).barrelOffset, expected[frame]) << "frame " << frame;
    }
}

TEST(VivodivudFiringTriggerOutputTest, OnInDischargeFramesAndWhileTheBarrelGoesBack) {
    Settings settings = rateOfFire(0);
    settings.recoilBack = 3;
    Take take(settings, 24);
    const HeldFrames held{{0, 2}, {8, 9}};
    // Each discharge gives four frames of 1: its own and the three of recoilBack. The trigger held
    // in frame 1 adds nothing, and the second press in frame 8 starts the same pattern again.
    const std::vector<double> expected{1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0};
    double trigger = 0;
    for (int frame = 0; frame < static_cast<int>(expected.size()); ++frame) {
        trigger = lastTriggerValue(take.runFrame(frame, isHeld(held, frame)).trigger, trigger);
        EXPECT_EQ(trigger, expected[frame]) << "frame " << frame;
    }
}

} // namespace
} // namespace kiv::mrl::addon
