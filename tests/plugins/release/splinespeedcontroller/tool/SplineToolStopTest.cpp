/*
 * Checks how a spline carriage picks the waypoint ahead, how fast and how far it drives each
 * stretch, when it stops at a waypoint and what a take's start and undo do to that state. One
 * group of tests seeds the carriage's time-sampled variables by hand and asks a single question at
 * one time. Another drives the carriage step by step, where each step reads the position and
 * stopped flag the step before left, so steps must run in rising time order. The parameterised
 * tests take their inputs and expected results from tables of named cases.
 */
#include "SplineToolFixture.h"

#include "state/TestPad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Waypoint = CCameraRailObject::CWaypointNode;

// A controller with waypoints at set path positions and its "Start" input on a test pad.
class SplineToolStopTest : public SplineToolTest {
protected:
    // carriage is a reference into tool, so tool has to stay declared before it. The binding waits
    // for the constructor body because pad, declared last, exists only by then.
    SplineToolStopTest() : tool(createController()), carriage(tool.carriage) {
        instanceOf(tool).getProperty("Start")->bindControl(&pad.axis);
    }

    void addWaypoints(const std::vector<double>& positions) {
        for (double position : positions) {
            // The press has to leave the new waypoint selected, since the position is written
            // through the selection. Positions are given in rising order, and the expected indices
            // in the case tables count on the list keeping that order.
            press(tool, "Create New Waypoint");
            tool.getSelectedWaypoint()->onSplinePosition = position;
        }
    }
    // The index of the waypoint in the list; -1 for none.
    int indexOf(const Waypoint* waypoint) const {
        for (std::size_t index = 0; index < tool.waypoints.size(); ++index) {
            if (tool.waypoints[index] == waypoint) {
                return static_cast<int>(index);
            }
        }
        return -1;
    }
    double step() const { return tool.host->getStepLength(); }
    // One step at that advance, held when the carriage stood in the step before, with the
    // carriage's waypoint events as a step of the take runs them.
    void stepAt(double t, double advance) {
        // Whether this step moves is decided by the flag of the step before, so a release found in
        // this step shows as movement only in the next one. A carriage released at 0.5625 is still
        // at 0.5625 at the end of that step and reaches 0.625 one step later.
        const bool wasStopped = carriage.stopped(t - step());
        carriage.onSplinePosition.set(t, carriage.getSplinePosition(t - step()) + (wasStopped ? 0 : advance));
        // Arrival is looked for only after a move. A carriage that was held has passed nothing
        // new, and only its frame count and release are left to work out.
        if (!wasStopped) {
            carriage.updateNextWaypoint(t);
        }
        carriage.updateFramesAtWaypoint(t);
        carriage.setNextWaypoint(t);
    }

    CCameraRailObject& tool;
    CCameraRailObject::CCarriageNode& carriage;
    core::test::TestPad pad;
};

// Three waypoints at a quarter, a half and three quarters of the path.
const std::vector<double> threeWaypoints{0.25, 0.5, 0.75};
// The same a little further on, so that steps of a sixteenth pass them rather than land on them.
const std::vector<double> passedWaypoints{0.26, 0.51, 0.76};

// previous and position are two samples one step apart. Both matter when stopped is set, because a
// waypoint touched by that last step still counts as the one ahead. expected is an index into the
// waypoint list.
struct AheadCase {
    std::string name;
    bool forward;
    double previous;
    double position;
    bool stopped;
    int expected;
};

// GoogleTest finds this overload through the namespace of the case type and prints the name in
// failure messages, where it would otherwise dump the struct's raw bytes.
void PrintTo(const AheadCase& aheadCase, std::ostream* out) {
    *out << aheadCase.name;
}

// WithParamInterface carries one parameter type, so each kind of case gets its own fixture class
// on top of the shared one.
class SplineToolAheadTest : public SplineToolStopTest, public ::testing::WithParamInterface<AheadCase> {};

TEST_P(SplineToolAheadTest, TheWaypointAheadFollowsTheStretchAndTheDirection) {
    const AheadCase& aheadCase = GetParam();
    addWaypoints(threeWaypoints);
    carriage.directionForward = aheadCase.forward;
    carriage.onSplinePosition.set(1, aheadCase.previous);
    carriage.onSplinePosition.set(1 + step(), aheadCase.position);
    carriage.stopped.set(1 + step(), aheadCase.stopped);
    EXPECT_EQ(indexOf(carriage.getNextWaypoint(1 + step())), aheadCase.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stretches, SplineToolAheadTest,
    ::testing::Values(AheadCase{"ForwardInsideAStretch", true, 0.3, 0.35, false, 1},
                      AheadCase{"ForwardLeavingAWaypoint", true, 0.45, 0.5, false, 2},
                      AheadCase{"ForwardJustArrivedAtAStop", true, 0.45, 0.5, true, 1},
                      AheadCase{"ForwardStandingPastTheNearEnd", true, 0.55, 0.6, true, 2},
                      AheadCase{"ForwardOnTheLastStretchWrapsToTheFirst", true, 0.8, 0.9, false, 0},
                      AheadCase{"ForwardBeforeTheFirst", true, 0.05, 0.1, false, 0},
                      AheadCase{"BackwardInsideAStretch", false, 0.4, 0.35, false, 0},
                      AheadCase{"BackwardOnTheLastStretch", false, 0.95, 0.9, false, 2},
                      AheadCase{"BackwardBeforeTheFirst", false, 0.15, 0.1, false, 2},
                      AheadCase{"BackwardStandingAtTheFarEnd", false, 0.5, 0.45, true, 1}),
    [](const ::testing::TestParamInfo<AheadCase>& info) { return info.param.name; });

TEST_F(SplineToolStopTest, WithoutWaypointsNothingIsAheadAndALoneWaypointAlwaysIs) {
    EXPECT_EQ(carriage.getNextWaypoint(0), nullptr);
    addWaypoints({0.5});
    // At 0.9 the only waypoint, at 0.5, lies behind a forward carriage, and the wrap still makes
    // it the one ahead.
    carriage.onSplinePosition.set(0, 0.9);
    EXPECT_EQ(indexOf(carriage.getNextWaypoint(0)), 0);
}

// target and source are waypoint indices: the stretch ends at target and is driven with the
// settings of source. distance is a fraction of the path.
struct StretchCase {
    std::string name;
    bool forward;
    bool simplified;
    int target;
    double speed;
    double distance;
    int source;
};

void PrintTo(const StretchCase& stretchCase, std::ostream* out) {
    *out << stretchCase.name;
}

class SplineToolStretchTest : public SplineToolStopTest, public ::testing::WithParamInterface<StretchCase> {};

// Waypoint i drives its stretch at speed 10 + i with smoothing 0.1 × (i + 1).
TEST_P(SplineToolStretchTest, TheStretchIsDrivenByTheWaypointItComesFrom) {
    const StretchCase& stretchCase = GetParam();
    addWaypoints(threeWaypoints);
    for (std::size_t index = 0; index < tool.waypoints.size(); ++index) {
        tool.waypoints[index]->speed = 10.0 + index;
        tool.waypoints[index]->accelSoftner = 0.1 * (index + 1);
    }
    tool.useSimpleParameters = stretchCase.simplified;
    carriage.directionForward = stretchCase.forward;
    // Impossible values go in, so an output the call fails to write shows up in the checks below.
    double softener = -1;
    double distance = -1;
    Waypoint* from = nullptr;
    const double speed = carriage.getNewSpeedAndSoftnerAndDistance(tool.waypoints[stretchCase.target], softener,
                                                                   distance, from);
    EXPECT_EQ(speed, stretchCase.speed);
    EXPECT_DOUBLE_EQ(distance, stretchCase.distance);
    // This has to be an assertion that ends the test, because the next line dereferences from. A
    // null pointer gives index -1, which no case expects.
    ASSERT_EQ(indexOf(from), stretchCase.source);
    EXPECT_EQ(softener, from->accelSoftner);
}

// Waypoint 2 to waypoint 0 goes through the end of the path: 0.25 from 0.75 to 1 and 0.25 from 0
// on, 0.5 in all, at speed 10 + 2 = 12. In the simplified case the speed is waypoint 0's 10, while
// the softener and the distance still come from waypoint 1.
INSTANTIATE_TEST_SUITE_P(
    Directions, SplineToolStretchTest,
    ::testing::Values(StretchCase{"ForwardFromTheWaypointBefore", true, false, 1, 10, 0.25, 0},
                      StretchCase{"ForwardToTheFirstThroughTheEnd", true, false, 0, 12, 0.5, 2},
                      StretchCase{"BackwardFromTheWaypointAfter", false, false, 1, 12, 0.25, 2},
                      StretchCase{"BackwardToTheLastThroughTheStart", false, false, 2, 10, 0.5, 0},
                      StretchCase{"SimplifiedAtTheFirstsSpeed", true, true, 2, 10, 0.25, 1}),
    [](const ::testing::TestParamInfo<StretchCase>& info) { return info.param.name; });

TEST_F(SplineToolStopTest, AnUnlistedTargetDrivesAtRestAndLeavesTheStretchAlone) {
    addWaypoints(threeWaypoints);
    tool.waypoints[0]->speed = 7;
    double softener = -1;
    double distance = -1;
    Waypoint* from = nullptr;
    EXPECT_EQ(carriage.getNewSpeedAndSoftnerAndDistance(nullptr, softener, distance, from), 0);
    Waypoint* removed = tool.waypoints.back();
    // Taking the pointer out of the list leaves the waypoint itself alive, which gives a valid
    // target that the list does not know. With simple parameters on, the first waypoint's speed of
    // 7 still comes back, but the three outputs keep their starting values.
    tool.waypoints.pop_back();
    tool.useSimpleParameters = true;
    EXPECT_EQ(carriage.getNewSpeedAndSoftnerAndDistance(removed, softener, distance, from), 7);
    tool.waypoints.push_back(removed);
    EXPECT_EQ(softener, -1);
    EXPECT_EQ(distance, -1);
    EXPECT_EQ(from, nullptr);
}

// A run of steps at a fixed advance per step from the start (backward from the end). The trace has one letter per step: "S" for
// stopped, "." for moving.
struct StopCase {
    std::string name;
    std::vector<double> waypoints;
    int stopAt;
    bool stopMode;
    double frameDelay;
    double advance;
    std::function<bool(int)> startHeld;
    std::string trace;
};

void PrintTo(const StopCase& stopCase, std::ostream* out) {
    *out << stopCase.name;
}

class SplineToolStopRunTest : public SplineToolStopTest, public ::testing::WithParamInterface<StopCase> {
protected:
    std::string run(const StopCase& stopCase) {
        // The speed and position at time 0 must be in place before onCarriageStart. A backward run
        // is marked only by the sign of advance and by starting at 1; directionForward is not set
        // here.
        carriage.onSplinePosition.set(0, stopCase.advance < 0 ? 1 : 0);
        carriage.currentSpeed.set(0, stopCase.advance);
        carriage.onCarriageStart(0);
        std::string trace;
        for (int index = 1; index <= static_cast<int>(stopCase.trace.size()); ++index) {
            // The input is set before the step so that the step sees it: a press at step 12
            // already turns that step's letter to a dot.
            pad.axis.setValue(stopCase.startHeld(index) ? 1 : 0);
            const double t = index * step();
            stepAt(t, stopCase.advance);
            trace += carriage.stopped(t) ? 'S' : '.';
        }
        return trace;
    }
};

TEST_P(SplineToolStopRunTest, StopsBeginAtTheWaypointAndEndByFramesOrStart) {
    const StopCase& stopCase = GetParam();
    addWaypoints(stopCase.waypoints);
    Waypoint& stop = *tool.waypoints[stopCase.stopAt];
    stop.stopModeOn = stopCase.stopMode;
    stop.frameDelay = stopCase.frameDelay;
    EXPECT_EQ(run(stopCase), stopCase.trace);
}

// These stand above the table because namespace-scope objects in one source file are initialised
// in order of definition. atStep12 holds Start during a single step.
const auto never = [](int) { return false; };
const auto always = [](int) { return true; };
const auto atStep12 = [](int index) { return index == 12; };

// Steps of 0.0625 reach 0.5 at step 8 and 0.5625 at step 9, the first past 0.51, so a forward stop
// begins with the ninth letter. Backward from 1, step 7 is at 0.5625 and step 8 at 0.5, so it
// begins with the eighth. A delay of 10 gives eleven stopped steps, since the arrival step counts
// 0 and the steps up to 19 count 1 to 10.
INSTANTIATE_TEST_SUITE_P(
    Waypoints, SplineToolStopRunTest,
    ::testing::Values(
        StopCase{"NoStopRunsThrough", passedWaypoints, 1, false, 0, 0.0625, never, "................"},
        StopCase{"StopModeWaitsForStart", passedWaypoints, 1, true, 0, 0.0625, atStep12, "........SSS....."},
        StopCase{"StartHeldRunsThroughAStopMode", passedWaypoints, 1, true, 0, 0.0625, always,
                 "................"},
        StopCase{"FrameDelayHoldsElevenStepsThenReleases", passedWaypoints, 1, false, 10, 0.0625, never,
                 "........SSSSSSSSSSS.."},
        StopCase{"BackwardStopsOnceItIsPastTheWaypoint", passedWaypoints, 1, true, 0, -0.0625, never,
                 ".......SSSSS"},
        StopCase{"LoneStopWaypointStopsOnceAndLeaves", {0.51}, 0, true, 0, 0.0625, atStep12, "........SSS....."}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// A frame delay of 10 at one step per frame: the count grows by one per step from the arrival, the
// release happens in place and the carriage leaves in the step after.
TEST_F(SplineToolStopTest, AFrameDelayCountsOneFramePerStepAndReleasesInPlace) {
    addWaypoints(passedWaypoints);
    tool.waypoints[1]->frameDelay = 10;
    carriage.currentSpeed.set(0, 1);
    carriage.onCarriageStart(0);
    const double advance = 0.0625;
    std::vector<double> counts;
    std::vector<double> positions;
    for (int index = 1; index <= 21; ++index) {
        const double t = index * step();
        stepAt(t, advance);
        // Rounding to a millionth removes floating-point residue, so the counts can be compared
        // exactly with whole numbers.
        counts.push_back(std::round(carriage.framesAtWaypoint(t) * 1e6) / 1e6);
        positions.push_back(carriage.getSplinePosition(t));
    }
    const std::vector<double> expectedCounts{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0};
    EXPECT_EQ(counts, expectedCounts);
    // Index 19 is step 20, the release, still at the position of arrival; index 20 is step 21, one
    // advance on. Exact comparison works because multiples of 0.0625 have no rounding error in
    // binary.
    EXPECT_EQ(positions[19], 0.5625);
    EXPECT_EQ(positions[20], 0.625);
}

// Serialising lets variables of different value types be compared in one list, by their whole
// stored content rather than by samples at chosen times.
template <typename T> std::vector<unsigned char> bytesOf(const util::AVar<T>& value) {
    std::vector<unsigned char> bytes(value.getSerialSize());
    value.serialize(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

struct StartCase {
    std::string name;
    bool stoppedBefore;
    bool simplified;
    bool stopMode;
    double frameDelay;
    double expectedDelay;
    double expectedStopTime;
};

void PrintTo(const StartCase& startCase, std::ostream* out) {
    *out << startCase.name;
}

class SplineToolStartTest : public SplineToolStopTest, public ::testing::WithParamInterface<StartCase> {};

// A take starting at 1 s while the carriage stands at the second waypoint, 4 frames into its stop,
// or just before it; the first waypoint waits 6 frames.
TEST_P(SplineToolStartTest, AStopInProgressGoesOnWhereItWas) {
    const StartCase& startCase = GetParam();
    addWaypoints(passedWaypoints);
    tool.waypoints[0]->frameDelay = 6;
    tool.waypoints[1]->stopModeOn = startCase.stopMode;
    tool.waypoints[1]->frameDelay = startCase.frameDelay;
    tool.useSimpleParameters = startCase.simplified;
    const double t = 1;
    carriage.onSplinePosition.set(t - step(), startCase.stoppedBefore ? 0.51 : 0.4);
    carriage.onSplinePosition.set(t, startCase.stoppedBefore ? 0.51 : 0.45);
    carriage.stopped.set(t - step(), startCase.stoppedBefore);
    carriage.stopped.set(t, startCase.stoppedBefore);
    // The count of 4 is set in the moving case too, where it must have no effect. The 7 and 3
    // below are markers that tell a value the start rewrote from one it left alone.
    carriage.framesAtWaypoint.set(t, 4);
    carriage.stopTime = 7;
    carriage.delay = 3;
    carriage.onCarriageStart(t);
    EXPECT_EQ(indexOf(carriage.targetWaypoint), 1);
    EXPECT_EQ(carriage.delay, startCase.expectedDelay);
    EXPECT_DOUBLE_EQ(carriage.stopTime, startCase.expectedStopTime);
}

// A timed stop is dated back by the frames already waited: 1 - 4 / 25 = 0.84 s, so the 4 frames
// count towards the delay. A delay of -1 stands for waiting on Start, and there stopTime keeps its
// 7. Simple parameters take the first waypoint's 6 frames in place of 10. A moving carriage gets
// both values reset to 0.
INSTANTIATE_TEST_SUITE_P(
    Stops, SplineToolStartTest,
    ::testing::Values(StartCase{"TimedStopCountsOn", true, false, false, 10, 10, 1 - 4 / 25.0},
                      StartCase{"WaitForStartGoesOn", true, false, true, 0, -1, 7},
                      StartCase{"SimplifiedTakesTheFirstWaypointsDelay", true, true, false, 10, 6, 1 - 4 / 25.0},
                      StartCase{"StopWithoutDelayOrWaitEnds", true, false, false, 0, 0, 7},
                      StartCase{"MovingStartsAfresh", false, false, true, 10, 0, 0}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

// Undoing a take puts back every value of the carriage's state that its start cut or its snap onto
// the own curve rewrote.
TEST_F(SplineToolStopTest, UndoingATakeRestoresTheCarriagesCutState) {
    addWaypoints({0.25, 0.75});
    const auto state = [this] {
        return std::vector<std::vector<unsigned char>>{
            bytesOf(carriage.currentSpeed),     bytesOf(carriage.qTransMem),
            bytesOf(carriage.speedMem),         bytesOf(carriage.dCurrentCarriageSpeed_Avar),
            bytesOf(carriage.onSplinePosition), bytesOf(carriage.framesAtWaypoint),
            bytesOf(carriage.stopped)};
    };
    // Both times lie after the take's start at 0, so there are later samples for the start to cut.
    for (double time : {0.4, 0.8}) {
        carriage.currentSpeed.set(time, 2);
        carriage.qTransMem.set(time, util::QTransform<double>(Vector3(time, 0, 0), util::Quat<double>()));
        carriage.speedMem.set(time, 1);
        carriage.dCurrentCarriageSpeed_Avar.set(time, 1.5);
        carriage.onSplinePosition.set(time, time);
        carriage.framesAtWaypoint.set(time, 3);
        carriage.stopped.set(time, true);
    }
    const auto before = state();
    // Emptying the buffer drops the undo entries of the setup, so that the list size of 1 checked
    // below counts the take alone. The take is prepared between beginUndo and acceptUndo, which
    // puts its changes into that one entry.
    adaptor().flushUndoBuffer();
    adaptor().beginUndo("Record");
    core().prepare({&instanceOf(tool)}, 0);
    adaptor().acceptUndo();
    core().tick(step());
    core().finish(step());
    const auto cut = state();
    ASSERT_EQ(adaptor().undoList.size(), 1u);
    ASSERT_EQ(adaptor().undo(), 0);
    EXPECT_EQ(state(), before);
    ASSERT_EQ(adaptor().redo(), 0);
    EXPECT_EQ(state(), cut);
    // Without a difference between the two states, the undo and redo checks would pass even if the
    // take had changed nothing.
    EXPECT_NE(cut, before);
}

} // namespace
} // namespace kiv::mrl::addon::test
