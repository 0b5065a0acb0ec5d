/*
 * Runs whole takes and re-simulations on the core against a scripted host, with tools that log
 * each event they get. A typical test sets the host time, starts a take, lets events run until
 * enough frames are logged, stops, and then compares the log with the host's calls, its undo list
 * and its time range. How many frames a live take hands out depends on the machine, so the checks
 * rely on the frame grid and on lower bounds instead of exact totals. Where exact timing matters,
 * the timer event is called directly with chosen timestamps.
 */
#include "TakeCore.h"

#include "runtime/CountdownDialog.h"
#include "runtime/Hooks.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/InstanceReferenceCommands.h"
#include "runtime/RecordManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using Kind = TakeEvent::Kind;

// The length of a frame at the 25 frames per second these tests run at. Times built from it are
// compared within the tolerance, since 0.04 has no exact binary form.
constexpr double step = 0.04;
constexpr double tolerance = 1e-9;

// Searches the application's top-level widgets by type, so a hidden dialog is found too; null
// means that none exists. Tests check visibility on their own.
CountdownDialog* countdownDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = dynamic_cast<CountdownDialog*>(widget)) {
            return dialog;
        }
    }
    return nullptr;
}

// The whole string must match, argument included: "prepareDirectRecording 1" does not count a call
// made with 3.
int countCalls(const ScriptedAdaptor& host, const std::string& call) {
    return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), call));
}

// Every frame of the grid from the first one after start on, each once and in order.
void expectEveryFrameAfter(double start, const std::vector<double>& frames) {
    // A start on the grid is itself left out: 10 / 0.04 is 250, so the first frame is 251 at
    // 10.04. From 19.9 the quotient is 497.5, which gives frame 498 at 19.92. The small addend
    // keeps a quotient that rounding left just below a whole number from counting one frame too
    // low.
    const double first = std::floor(start / step + 1e-6) + 1;
    for (std::size_t index = 0; index < frames.size(); ++index) {
        ASSERT_NEAR(frames[index], step * (first + static_cast<double>(index)), tolerance)
            << "frame " << index;
    }
}

class RecordManagerTest : public TakeCoreTest {
protected:
    void SetUp() override {
        TakeCoreTest::SetUp();
        tool = createTool("Car");
        // Clears what creating the tool left in the undo buffer and the call list, so that the
        // tests see what the take itself adds.
        adaptor().flushUndoBuffer();
        adaptor().calls.clear();
    }

    // Starts a take at the host time and waits for frames frames.
    void record(double hostTime, std::size_t frames) {
        adaptor().time = hostTime;
        ASSERT_EQ(core().start(), 0);
        ASSERT_TRUE(waitFor([frames] { return log().frameTimes().size() >= frames; }));
    }

    InstanceReference* tool = nullptr;
};

TEST_F(RecordManagerTest, ACountdownRunsTheHostTimeUpToTheStartAndThenHandsEveryFrame) {
    adaptor().time = 10;
    ASSERT_EQ(core().start(), 0);
    ASSERT_NE(countdownDialog(), nullptr);
    EXPECT_TRUE(countdownDialog()->isVisible());
    // The countdown lasts two seconds, so a take from 10 starts the host time at 8 and first shows
    // "2".
    EXPECT_EQ(countdownDialog()->getText(), QString("2"));
    EXPECT_TRUE(waitFor([] { return countdownDialog()->getText() == QString("1"); }));
    ASSERT_TRUE(waitFor([] { return log().frameTimes().size() >= 15; }));
    EXPECT_FALSE(countdownDialog()->isVisible());
    core().stop();

    const std::vector<double> frames = log().frameTimes();
    expectEveryFrameAfter(10, frames);
    const std::vector<TakeEvent> hostTimes = log().of(Kind::HostTime);
    ASSERT_FALSE(hostTimes.empty());
    EXPECT_DOUBLE_EQ(hostTimes.front().time, 8.0);
    for (std::size_t index = 1; index < hostTimes.size(); ++index) {
        EXPECT_GE(hostTimes[index].time, hostTimes[index - 1].time);
    }
    const auto firstFrame = std::find_if(log().events.begin(), log().events.end(),
                                         [](const TakeEvent& event) { return event.kind == Kind::Frame; });
    // Whatever is logged ahead of the first frame must lie before that frame's time, 10.04; the
    // countdown never runs the host past it.
    for (auto event = log().events.begin(); event != firstFrame; ++event) {
        EXPECT_LT(event->time, 10 + step);
    }
    EXPECT_DOUBLE_EQ(log().of(Kind::Start).at(0).time, 10);
    EXPECT_NEAR(log().of(Kind::End).at(0).time, frames.back(), tolerance);
    EXPECT_EQ(undoLabels(adaptor()), std::vector<std::string>{"Record"});
    // The divider is sent twice, at full speed both times, as no slow motion was set.
    EXPECT_EQ(adaptor().dividers, (std::vector<int>{1, 1}));
    EXPECT_EQ(countCalls(adaptor(), "prepareDirectRecording 1"), 1);
    EXPECT_EQ(countCalls(adaptor(), "stopRecording"), 1);
    EXPECT_FALSE(core().isRecording());
}

// What the countdown dialog showed at each host time of the countdown.
struct CountdownShown {
    double hostTime;
    QString text;
    double fraction;
};

TEST_F(RecordManagerTest, TheCountdownShowsTheWholeSecondsLeftAndThePartOfTheSecondToRun) {
    std::vector<CountdownShown> shown;
    // The callback fills a local vector, so it is taken off again after the take, before that
    // vector goes out of scope. Times from 10 on belong to the take and are skipped.
    adaptor().onSetTime = [&shown](double hostTime) {
        if (const CountdownDialog* dialog = countdownDialog(); dialog && hostTime < 10) {
            shown.push_back({hostTime, dialog->getText(), dialog->getFraction()});
        }
    };
    record(10, 1);
    core().stop();
    adaptor().onSetTime = nullptr;

    // The first step adds no time; how many steps follow before the start depends on the machine.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().hostTime, 8);
    for (const CountdownShown& entry : shown) {
        SCOPED_TRACE(entry.hostTime);
        const double rest = 10 - entry.hostTime;
        // The last thousandth of a second shows 1 and an empty pie.
        const bool lastMoment = 0.999 + rest < 1;
        // With 1.25 seconds left, 0.999 + 1.25 is cut to 2 and the pie shows 0.25. With exactly 2
        // left the text is 2 and the pie 0. With 0.0005 left the sum stays below 1, so the text is
        // held at 1.
        EXPECT_EQ(entry.text, QString::number(lastMoment ? 1 : static_cast<int>(0.999 + rest)));
        EXPECT_DOUBLE_EQ(entry.fraction, lastMoment ? 0.0 : std::fmod(rest, 1.0));
    }
}

TEST_F(RecordManagerTest, OnlyTheToolsTheHostKeepsAreRecorded) {
    createTool("Van");
    createTool("Bus");
    adaptor().unrecordable = {core().getRoot()->findReference("Van", false, nullptr)->getInstance()};

    record(0, 3);
    core().stop();

    // The host is asked about all three tools, Van included; its answer is what drops Van from the
    // take.
    EXPECT_EQ(countCalls(adaptor(), "prepareDirectRecording 3"), 1);
    for (const Kind kind : {Kind::Start, Kind::Frame, Kind::End}) {
        EXPECT_TRUE(log().of(kind, "Van").empty());
        EXPECT_FALSE(log().of(kind, "Car").empty());
        EXPECT_FALSE(log().of(kind, "Bus").empty());
    }
    // The two recorded tools must get the same frames, so leaving one out does not shift the
    // others.
    EXPECT_EQ(log().frameTimes("Car"), log().frameTimes("Bus"));
}

TEST_F(RecordManagerTest, HotKeysAreLockedFromTheStartOfATakeToItsEndButNotForARe_simulation) {
    std::vector<bool> lockedInFrames;
    script().duringFrame = [&lockedInFrames](int) { lockedInFrames.push_back(Hooks::locked); };
    ASSERT_FALSE(Hooks::locked);

    ASSERT_EQ(core().start(), 0);
    EXPECT_TRUE(Hooks::locked);
    ASSERT_TRUE(waitFor([] { return log().frameTimes().size() >= 3; }));
    core().stop();
    EXPECT_FALSE(Hooks::locked);
    // The expected vector is built with the length of the logged one, because the number of frames
    // in a live take is not fixed.
    EXPECT_EQ(lockedInFrames, std::vector<bool>(lockedInFrames.size(), true));

    lockedInFrames.clear();
    // A span of 0.2 seconds holds five frames of 0.04, hence the five entries expected below.
    ASSERT_EQ(core().startResimulate(0, 0.2), 0);
    ASSERT_TRUE(waitFor([] { return !core().isResimulating(); }));
    EXPECT_EQ(lockedInFrames, std::vector<bool>(5, false));
}

TEST_F(RecordManagerTest, AfterAStallTheNextEventHandsThreeFramesAndNoFrameIsLost) {
    script().stallFrame = 5;
    record(0, 30);
    core().stop();

    expectEveryFrameAfter(0, log().frameTimes());
    const std::vector<int> counts = log().framesPerEvent();
    int frames = 0;
    std::size_t stalled = 0;
    // Adds up the events until the stalling frame has been handed out. If five events handed one
    // frame each, the loop ends with stalled at 5, the index of the event after the stall.
    while (frames < script().stallFrame) {
        frames += counts.at(stalled++);
    }
    ASSERT_LT(stalled, counts.size());
    EXPECT_EQ(counts[stalled], 3);
    // Three is also the most any event may hand out, so a longer backlog is spread over several
    // events.
    EXPECT_LE(*std::max_element(counts.begin(), counts.end()), 3);
}

TEST_F(RecordManagerTest, AStartBetweenFramesHandsTheFirstFrameAfterIt) {
    // Long frames, so that many steps fall between the frame before the start and the start.
    core().setStepLength(0.5);
    // With frames of half a second, 10.25 lies midway between frames 20 and 21, so the first one
    // handed is 21 at 10.5.
    record(10.25, 2);
    core().stop();
    core().unsetStepLength();

    const std::vector<double> frames = log().frameTimes();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_DOUBLE_EQ(frames[0], 10.5);
    EXPECT_DOUBLE_EQ(frames[1], 11.0);
}

TEST_F(RecordManagerTest, ReachingTheRangeEndDoublesTheRange) {
    // The take starts beyond the range: doubling 10 gives 20, which just covers 19.9. The clock
    // reaches 20 soon after, and the range doubles again to 40.
    adaptor().sliderSpan = {0, 10};
    adaptor().time = 19.9;
    ASSERT_EQ(core().start(), 0);
    ASSERT_TRUE(waitFor([] { return adaptor().spans.size() >= 2; }));
    core().stop();

    EXPECT_EQ(adaptor().spans[0], (std::pair<double, double>{0, 20}));
    EXPECT_EQ(adaptor().spans[1], (std::pair<double, double>{0, 40}));
    expectEveryFrameAfter(19.9, log().frameTimes());
}

TEST_F(RecordManagerTest, AStopDuringAFrameHandsNoFurtherFrame) {
    // The stall leaves a backlog, so that the stop falls in an event that has more frames to hand.
    script().stallFrame = 1;
    script().duringFrame = [](int frame) {
        if (frame == 2) {
            core().stop();
        }
    };
    adaptor().time = 0;
    ASSERT_EQ(core().start(), 0);
    ASSERT_TRUE(waitFor([] { return !core().isRecording(); }));
    // Lets events that are still waiting run, so that a frame handed after the stop would show up
    // in the log.
    settle();

    EXPECT_EQ(log().frameTimes().size(), 2u);
    EXPECT_EQ(log().events.back().kind, Kind::End);
    EXPECT_EQ(adaptor().calls.back(), "stopRecording");
    EXPECT_EQ(undoLabels(adaptor()), std::vector<std::string>{"Record"});
}

// The same check runs for a live take and for a re-simulation; the flag picks which one.
struct StoppedFrameCase {
    std::string name;
    bool resimulation;
};

void PrintTo(const StoppedFrameCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class StoppedFrameTest : public RecordManagerTest, public testing::WithParamInterface<StoppedFrameCase> {};

// The host may answer reads inside a tools' frame from earlier ones, so every frame must be closed,
// also the one during which a tool stops the take and the take's end has already run.
TEST_P(StoppedFrameTest, TheFrameDuringWhichAToolStopsTheTakeIsClosedAfterTheStop) {
    // The counters are set to zero here so that tool frames from the set-up do not count.
    adaptor().toolFramesBegun = 0;
    adaptor().openToolFrames = 0;
    std::vector<int> openDuringFrames;
    std::vector<int> openAfterStop;
    script().duringFrame = [&](int frame) {
        openDuringFrames.push_back(adaptor().openToolFrames);
        if (frame == 2) {
            core().stop();
            openAfterStop.push_back(adaptor().openToolFrames);
        }
    };
    adaptor().time = 0;
    if (GetParam().resimulation) {
        // Four seconds are 100 frames, so the stop in frame 2, and not the end of the span, ends
        // the loop.
        ASSERT_EQ(core().resimulate(0, 4), 0);
        while (!core().resimulatestep()) {
        }
    } else {
        ASSERT_EQ(core().start(), 0);
        ASSERT_TRUE(waitFor([] { return !core().isRecording(); }));
    }
    settle();

    ASSERT_FALSE(core().isRecording());
    // One open frame in each of the two callbacks shows that frames do not nest and that the first
    // was closed before the second began.
    EXPECT_EQ(openDuringFrames, (std::vector<int>{1, 1}));
    // Right after the stop the frame is still open, because its callback has not returned yet; the
    // zero below shows that it is closed later.
    EXPECT_EQ(openAfterStop, std::vector<int>{1});
    EXPECT_EQ(adaptor().toolFramesBegun, 2);
    EXPECT_EQ(adaptor().openToolFrames, 0);
    EXPECT_EQ(log().of(Kind::End).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Takes, StoppedFrameTest,
                         testing::Values(StoppedFrameCase{"LiveTake", false},
                                         StoppedFrameCase{"Re_simulation", true}),
                         [](const testing::TestParamInfo<StoppedFrameCase>& info) {
                             return info.param.name;
                         });

struct ResimulationRunCase {
    std::string name;
    // The frame during which a tool stops the re-simulation; 0 for none.
    int stopFrame;
};

void PrintTo(const ResimulationRunCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class ResimulationRunTest : public RecordManagerTest,
                            public testing::WithParamInterface<ResimulationRunCase> {};

// The adaptor may hold back what a re-simulation writes while the host has no turn, so every
// re-simulated frame runs inside a run of the adaptor's, and each step hands the host its turn with
// the run closed, also the step during which a tool stops the re-simulation.
TEST_P(ResimulationRunTest, EveryFrameRunsInsideARunClosedBeforeTheHostsTurn) {
    // Counts the runs now open: it must read 1 inside a frame and 0 whenever control is back with
    // the caller.
    adaptor().openResimulationRuns = 0;
    std::vector<int> openDuringFrames;
    script().duringFrame = [&](int frame) {
        openDuringFrames.push_back(adaptor().openResimulationRuns);
        if (frame == GetParam().stopFrame) {
            core().stop();
        }
    };
    adaptor().time = 0;
    ASSERT_EQ(core().resimulate(0, 0.4), 0);
    EXPECT_EQ(adaptor().openResimulationRuns, 0);
    std::vector<int> openAtTheHostsTurn;
    for (bool done = false; !done;) {
        // A step returns true once the re-simulation is over, either at the end of the span or
        // because a tool stopped it.
        done = core().resimulatestep();
        openAtTheHostsTurn.push_back(adaptor().openResimulationRuns);
    }
    core().resimulatestop();

    ASSERT_FALSE(openDuringFrames.empty());
    // Both vectors are compared with ones of their own length, as the two cases run different
    // numbers of frames and steps.
    EXPECT_EQ(openDuringFrames, std::vector<int>(openDuringFrames.size(), 1));
    EXPECT_EQ(openAtTheHostsTurn, std::vector<int>(openAtTheHostsTurn.size(), 0));
    EXPECT_EQ(adaptor().openResimulationRuns, 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, ResimulationRunTest,
                         testing::Values(ResimulationRunCase{"ToTheEnd", 0},
                                         ResimulationRunCase{"StoppedInAFrame", 2}),
                         [](const testing::TestParamInfo<ResimulationRunCase>& info) {
                             return info.param.name;
                         });

TEST_F(RecordManagerTest, ARangeEndingAtZeroStillGrows) {
    // Doubling an end of 0 would leave it at 0, so this range needs another way to grow.
    adaptor().sliderSpan = {0, 0};
    record(0, 12);
    core().stop();

    // The twelve frames awaited reach 0.48, and a single extension to about a second or more has
    // to cover the take.
    ASSERT_EQ(adaptor().spans.size(), 1u);
    EXPECT_GT(adaptor().spans[0].second, 0.99);
    expectEveryFrameAfter(0, log().frameTimes());
}

// Runs the record manager's timer event at a timestamp the test chooses instead of the wall
// clock's, so that the real time each event covers is known exactly. The event is protected; a
// class derived from the record manager may still name it.
class TimerEventAt : public RecordManager {
public:
    // Naming the member through this class satisfies the access check, yet the pointer still has
    // the type of a RecordManager member, so it can be applied to a manager that is not a
    // TimerEventAt. The timestamp is in milliseconds.
    static void run(RecordManager& manager, unsigned int timestamp) {
        (manager.*&TimerEventAt::onTimerEvent)(recordTimer, timestamp);
    }
};

TEST_F(RecordManagerTest, SlowMotionDuringATakeSlowsTheClockAndTellsTheHost) {
    // No event loop runs in this test, so only the events it runs step the take.
    ASSERT_EQ(core().start(), 0);
    ASSERT_TRUE(log().of(Kind::HostTime).empty());
    // The first event just sets the base for later ones: it covers no time and leaves the clock at
    // -2, two seconds before the start at 0.
    TimerEventAt::run(core(), 5000);
    // The two seconds of countdown at full speed bring the clock to the start.
    TimerEventAt::run(core(), 7000);
    core().setSlowMotionFactor(3);
    // A factor of 3 makes the host's divider 4, while the core goes on reporting the factor as it
    // was set.
    EXPECT_EQ(adaptor().dividers.back(), 4);
    EXPECT_EQ(core().getSlowMotionFactor(), 3);
    const std::size_t framesBefore = log().frameTimes().size();

    // Four frames of real time make one frame on the clock.
    constexpr int events = 10;
    for (int event = 1; event <= events; ++event) {
        // Each event covers 160 ms, four frames of 40 ms. Divided by 4 that moves the clock by one
        // frame of 0.04.
        TimerEventAt::run(core(), 7000 + event * 160);
    }
    core().stop();
    EXPECT_EQ(adaptor().dividers.back(), 1);

    const std::vector<TakeEvent> hostTimes = log().of(Kind::HostTime);
    // Two host times come from the countdown events, then one from each slowed event.
    ASSERT_EQ(hostTimes.size(), 2u + events);
    EXPECT_NEAR(hostTimes[0].time, -2, tolerance);
    EXPECT_NEAR(hostTimes[1].time, 0, tolerance);
    for (int event = 1; event <= events; ++event) {
        // The index skips the base entry, so event 3 is found at position 4 with the time 0.12.
        EXPECT_NEAR(hostTimes[1 + event].time, event * step, tolerance) << "event " << event;
    }
    // The tools are handed one frame per frame of the clock, no backlog building up.
    EXPECT_EQ(log().frameTimes().size() - framesBefore, static_cast<std::size_t>(events));
    expectEveryFrameAfter(0, log().frameTimes());
}

// The factor to set and the one the core is expected to report afterwards.
struct FactorCase {
    int factor;
    int kept;
};

void PrintTo(const FactorCase& c, std::ostream* out) {
    *out << "factor " << c.factor;
}

class SlowMotionFactorTest : public TakeCoreTest, public testing::WithParamInterface<FactorCase> {};

TEST_P(SlowMotionFactorTest, FactorsWhoseDividerDoesNotFitAreHeldToTheHostRange) {
    core().setSlowMotionFactor(GetParam().factor);
    EXPECT_EQ(core().getSlowMotionFactor(), GetParam().kept);
    // No take runs in this test, so the factor is stored without a divider being sent to the host.
    EXPECT_TRUE(adaptor().dividers.empty());
}

INSTANTIATE_TEST_SUITE_P(Factors, SlowMotionFactorTest,
                         testing::Values(FactorCase{1, 1}, FactorCase{3, 3}, FactorCase{31, 31},
                                         FactorCase{32, 10}, FactorCase{10000, 10}, FactorCase{0, 1},
                                         FactorCase{-4, 1}));

TEST_F(RecordManagerTest, AHostWithoutFrameRateIsRefused) {
    // Without a frame rate there is no frame length to step by, so both kinds of run must be
    // refused before they touch the host, the undo list or the tools.
    adaptor().fps = 0;

    EXPECT_EQ(core().start(), RecordManager::noFrameRate);
    EXPECT_EQ(core().resimulate(0, 4), RecordManager::noFrameRate);

    EXPECT_FALSE(core().isRecording());
    EXPECT_TRUE(adaptor().undoList.empty());
    EXPECT_EQ(countCalls(adaptor(), "prepareDirectRecording 1"), 0);
    EXPECT_TRUE(log().events.empty());
}

TEST_F(RecordManagerTest, StoppingWhileIdleChangesNothing) {
    record(0, 2);
    core().stop();
    // The sizes are taken after the take has ended, so a second End event or another call to the
    // host from the idle stops would change them.
    const std::size_t events = log().events.size();
    const std::size_t calls = adaptor().calls.size();

    EXPECT_EQ(core().stop(), 0);
    EXPECT_EQ(core().stopRecording(), 0);

    EXPECT_EQ(log().events.size(), events);
    EXPECT_EQ(adaptor().calls.size(), calls);
    EXPECT_EQ(undoLabels(adaptor()), std::vector<std::string>{"Record"});
}

TEST_F(RecordManagerTest, AStopDuringTheCountdownEndsTheToolsAtTheStartFrame) {
    // 1.16 is frame 29 exactly. The stop follows with no event run in between, so the tools are
    // ended at the start time without having been handed a frame.
    adaptor().time = 1.16;
    ASSERT_EQ(core().start(), 0);
    core().stop();

    EXPECT_TRUE(log().frameTimes().empty());
    EXPECT_NEAR(log().of(Kind::End).at(0).time, 1.16, tolerance);
    EXPECT_FALSE(countdownDialog()->isVisible());
    EXPECT_EQ(undoLabels(adaptor()), std::vector<std::string>{"Record"});
}

TEST_F(RecordManagerTest, ATakeOrARe_simulationIsRefusedWhileOneRuns) {
    record(0, 1);

    EXPECT_EQ(core().start(), RecordManager::busy);
    EXPECT_EQ(core().startRecording(), 71);
    EXPECT_EQ(core().startResimulate(0, 4), 71);
    // The refusals must leave the running take as it is.
    EXPECT_TRUE(core().isRecording());
    EXPECT_FALSE(core().isResimulating());
}

struct FrameCase {
    double time;
    int frame;
};

void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << "time " << c.time;
}

class LatestFrameTest : public TakeCoreTest, public testing::WithParamInterface<FrameCase> {};

TEST_P(LatestFrameTest, IsTheFrameAtOrBeforeTheTime) {
    EXPECT_EQ(core().getLatestFrame(GetParam().time), GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(TwentyFiveFramesPerSecond, LatestFrameTest,
                         testing::Values(FrameCase{-0.05, -2}, FrameCase{0.05, 1}, FrameCase{0, 0},
                                         FrameCase{1.16, 29}, FrameCase{10, 250}, FrameCase{10.039, 250},
                                         FrameCase{1e300, 2147483647}));

TEST_F(RecordManagerTest, ToolsFreedOrDeletedDuringATakeAreLeftAlone) {
    InstanceReference* freed = createTool("Freed");
    InstanceReference* deleted = createTool("Deleted");
    record(0, 3);

    // One tool loses its instance while its reference stays, the other is deleted through its
    // reference. The take must cope with both in mid-run.
    freed->getInstance()->destroyMe();
    InstanceReferenceCommands::deleteMe(*deleted, true);
    const std::size_t deletedFrames = log().frameTimes("Deleted").size();
    const std::size_t carFrames = log().frameTimes("Car").size();
    // Waiting for three more frames of Car proves that the take goes on, and gives a wrongly kept
    // tool the chance to log a frame.
    ASSERT_TRUE(waitFor([carFrames] { return log().frameTimes("Car").size() >= carFrames + 3; }));
    core().stop();

    EXPECT_EQ(log().frameTimes("Deleted").size(), deletedFrames);
    // Neither tool may get an End event, since its object is no longer part of the take when it
    // stops.
    EXPECT_TRUE(log().of(Kind::End, "Freed").empty());
    EXPECT_TRUE(log().of(Kind::End, "Deleted").empty());
    EXPECT_EQ(log().of(Kind::End, "Car").size(), 1u);
    expectEveryFrameAfter(0, log().frameTimes("Car"));
}

TEST_F(RecordManagerTest, SavedVisibilityComesBackOnTheNodesThatStillExist) {
    InstanceReference* other = createTool("Other");
    auto* body = static_cast<ScriptedNode*>(adaptor().getNode(tool->getInstance(), "body"));
    auto* marker = static_cast<ScriptedNode*>(adaptor().getNode(tool->getInstance(), "marker"));
    // A third node is hung below the marker and hidden before saving, so that both states, shown
    // and hidden, have to be restored.
    auto* model = new ScriptedNode(adaptor(), ScriptedNode::Kind::Transform, nullptr, "model", marker);
    model->hide();

    core().saveNodeVisibility();
    // Each node is now switched to the opposite of its saved state, so a restore that skipped one
    // would fail below.
    marker->hide();
    model->show();
    body->hide();
    // The nodes saved for this tool disappear with its instance, and the restore has to pass over
    // them.
    other->getInstance()->destroyMe();
    core().restoreNodeVisibility();

    EXPECT_TRUE(body->isVisible());
    EXPECT_TRUE(marker->isVisible());
    EXPECT_FALSE(model->isVisible());
}

} // namespace
} // namespace kiv::mrl::core::test
