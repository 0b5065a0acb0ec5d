#include "SplineToolFixture.h"

#include "state/TestPad.h"

#include "MathNear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::test::near;
using Waypoint = CCameraRailObject::CWaypointNode;

// A controller whose carriage rides a straight host curve ten metres long along X, with
// "Forward/Backward" and "Forced Stop" on test pads.
class SplineToolMotionTest : public SplineToolTest {
protected:
    SplineToolMotionTest() : tool(createController()), carriage(tool.carriage), curve(addCurve()) {
        instanceOf(tool).getProperty("Forward/Backward")->bindControl(&stick.axis);
        instanceOf(tool).getProperty("Forced Stop")->bindControl(&brake.axis);
        parentToCurve(tool, curve);
    }

    static void parentToCurve(CCameraRailObject& controller, ScriptedNode& rail) {
        sceneNodeOf(controller.carriage.node).setParent(&rail);
    }
    static void placeOnCurve(CNode* node, double fraction) {
        sceneNodeOf(node).transform.setTranslation(Vector3(10 * fraction, 0, 0));
    }
    // The carriage at that fraction of the curve, keyed there at time 0.
    static void startAt(CCameraRailObject& controller, double fraction) {
        placeOnCurve(controller.carriage.node, fraction);
        controller.carriage.onSplinePosition.set(0, fraction);
    }
    void addWaypointAt(double fraction) {
        press(tool, "Create New Waypoint");
        placeOnCurve(tool.getSelectedWaypoint()->node, fraction);
    }
    // A take from time 0 over that many steps.
    void run(CCameraRailObject& controller, int steps) const {
        std::vector<double> times;
        for (int index = 0; index <= steps; ++index) {
            times.push_back(index * step());
        }
        take(controller, times);
    }
    double step() const { return tool.host->getStepLength(); }
    double positionAt(int index) const { return carriage.getSplinePosition(index * step()); }

    CCameraRailObject& tool;
    CCameraRailObject::CCarriageNode& carriage;
    ScriptedNode& curve;
    core::test::TestPad stick{"Stick"};
    core::test::TestPad brake{"Brake"};
};

// Leaving a waypoint of speed 10 with the default smoothing and acceleration at 25 frames per
// second: both speed filters and the advance of the first step, exactly.
TEST_F(SplineToolMotionTest, TheFirstStepFromAWaypointFiltersTheSpeedTwice) {
    startAt(tool, 0);
    addWaypointAt(0);
    addWaypointAt(0.5);
    run(tool, 1);
    const double t = step();
    EXPECT_NEAR(carriage.speedMem(t), 0.39, 1e-12);
    EXPECT_NEAR(carriage.dCurrentCarriageSpeed_Avar(t), 0.038025, 1e-12);
    EXPECT_NEAR(carriage.currentSpeed(t), 10, 1e-12);
    EXPECT_NEAR(positionAt(1), 0.04 * carriage.dCurrentCarriageSpeed_Avar(t) / 10, 1e-15);
}

struct SpeedCase {
    std::string name;
    std::string unit;
    double speed;
    double multiplier;
    double metresPerSecond;
};

void PrintTo(const SpeedCase& speedCase, std::ostream* out) {
    *out << speedCase.name;
}

class SplineToolSpeedTest : public SplineToolMotionTest, public ::testing::WithParamInterface<SpeedCase> {};

// The waypoint's speed in the selected unit, times the multiplier, is the target speed in metres
// per second; values beyond the panel's ranges, as a saved record can hold them, drive as the
// panel's largest do and key only numbers.
TEST_P(SplineToolSpeedTest, TheTargetSpeedIsTheWaypointsSpeedInMetresPerSecondTimesTheMultiplier) {
    const SpeedCase& speedCase = GetParam();
    startAt(tool, 0);
    addWaypointAt(0);
    addWaypointAt(0.5);
    tool.currentlySelectedSpeedUnit = speedCase.unit;
    tool.waypoints[0]->speed = speedCase.speed;
    carriage.speedMult = speedCase.multiplier;
    run(tool, 3);
    for (int index = 1; index <= 3; ++index) {
        const double t = index * step();
        EXPECT_NEAR(carriage.currentSpeed(t), speedCase.metresPerSecond, 1e-12 * speedCase.metresPerSecond)
            << "step " << index;
        EXPECT_TRUE(std::isfinite(carriage.dCurrentCarriageSpeed_Avar(t))) << "step " << index;
        EXPECT_TRUE(std::isfinite(positionAt(index))) << "step " << index;
    }
    EXPECT_GT(positionAt(3), positionAt(2));
}

INSTANTIATE_TEST_SUITE_P(
    Units, SplineToolSpeedTest,
    ::testing::Values(SpeedCase{"MetresPerSecond", "m/s", 10, 1, 10},
                      SpeedCase{"KilometresPerHourTwice", "km/h", 36, 2, 20},
                      SpeedCase{"CentimetresPerSecondHalved", "cm/s", 1000, 0.5, 5},
                      SpeedCase{"SavedBeyondEveryRange", "m/s", 1e308, 1e308, 1000 * 1000}),
    [](const ::testing::TestParamInfo<SpeedCase>& info) { return info.param.name; });

struct SlopeCase {
    std::string name;
    double rise;
    double speed;
};

void PrintTo(const SlopeCase& slopeCase, std::ostream* out) {
    *out << slopeCase.name;
}

class SplineToolSlopeTest : public SplineToolMotionTest, public ::testing::WithParamInterface<SlopeCase> {};

// Gravity 5 on the own curve, a straight slope of 3 in 5 through three waypoints of speed 0: the
// target speed is -(tangent . up) x 5 = 3 downhill and -3 uphill, where the carriage turns back.
TEST_P(SplineToolSlopeTest, GravityDrivesTheCarriageDownTheSlope) {
    const SlopeCase& slopeCase = GetParam();
    sceneNodeOf(carriage.node).setParent(nullptr);
    carriage.gravityStrength = 5;
    for (int index = 0; index < 3; ++index) {
        press(tool, "Create New Waypoint");
        sceneNodeOf(tool.getSelectedWaypoint()->node).transform.setTranslation(
            Vector3(0, slopeCase.rise * index, -4.0 * index));
    }
    // From the middle waypoint, so the carriage can run either way.
    sceneNodeOf(carriage.node).transform.setTranslation(Vector3(0, slopeCase.rise, -4));
    carriage.onSplinePosition.set(0, 0.5);
    run(tool, 0);
    for (Waypoint* waypoint : tool.waypoints) {
        waypoint->speed = 0;
    }
    run(tool, 3);
    for (int index = 1; index <= 3; ++index) {
        EXPECT_NEAR(carriage.currentSpeed(index * step()), slopeCase.speed, 1e-6) << "step " << index;
    }
    EXPECT_EQ(carriage.directionForward, slopeCase.speed > 0);
    EXPECT_EQ(positionAt(3) > positionAt(2), slopeCase.speed > 0);
}

INSTANTIATE_TEST_SUITE_P(Slopes, SplineToolSlopeTest,
                         ::testing::Values(SlopeCase{"Downhill", -3, 3}, SlopeCase{"Uphill", 3, -3}),
                         [](const ::testing::TestParamInfo<SlopeCase>& info) { return info.param.name; });

// Gravity comes from the own curve's slope whether or not that curve is marked as built, also while
// the carriage rides the host curve: an own curve falling 3 in 5 with gravity 5 gives a target
// speed of 3.
TEST_F(SplineToolMotionTest, GravityTakesTheSlopeFromTheOwnCurveEvenWhenItIsNotMarkedBuilt) {
    startAt(tool, 0.5);
    carriage.gravityStrength = 5;
    CCurve& own = tool.curveInformation.curve;
    own.fnAppendMultipleCVsAndTensions({Vector3(0, 0, 0), Vector3(0, -3, -4), Vector3(0, -6, -8)}, {1, 1, 1},
                                       {1, 1, 1});
    own.fnInitialize();
    ASSERT_FALSE(tool.curveInformation.curveInitialized);
    run(tool, 2);
    EXPECT_NEAR(carriage.currentSpeed(step()), 3, 1e-6);
    EXPECT_GT(positionAt(2), positionAt(1));
}

// Without waypoints the input alone drives; with nothing ahead the advance is ten times the speed
// unless "Input Mode Only" is on.
TEST_F(SplineToolMotionTest, WithoutWaypointsTheInputAdvancesTenTimesFurtherOutsideInputMode) {
    CCameraRailObject& inputOnly = createController();
    ScriptedNode& otherCurve = addCurve();
    instanceOf(inputOnly).getProperty("Forward/Backward")->bindControl(&stick.axis);
    parentToCurve(inputOnly, otherCurve);
    inputOnly.bInputMode = true;
    stick.axis.setValue(1);
    run(tool, 3);
    run(inputOnly, 3);
    for (int index = 1; index <= 3; ++index) {
        EXPECT_GT(inputOnly.carriage.getSplinePosition(index * step()), 0);
        EXPECT_DOUBLE_EQ(positionAt(index), 10 * inputOnly.carriage.getSplinePosition(index * step()));
    }
}

struct EndCase {
    std::string name;
    double start;
    double input;
    bool loop;
    std::function<void(const CCameraRailObject::CCarriageNode&, double)> check;
};

void PrintTo(const EndCase& endCase, std::ostream* out) {
    *out << endCase.name;
}

class SplineToolEndTest : public SplineToolMotionTest, public ::testing::WithParamInterface<EndCase> {};

// Three steps of the input from near an end of the open curve; the check reads the last step.
TEST_P(SplineToolEndTest, ThePathsEndsHaltOrWrapTheCarriage) {
    const EndCase& endCase = GetParam();
    startAt(tool, endCase.start);
    carriage.loop = endCase.loop;
    stick.axis.setValue(endCase.input);
    run(tool, 3);
    endCase.check(carriage, 3 * step());
}

void haltsAt(const CCameraRailObject::CCarriageNode& carriage, double t, double end) {
    EXPECT_EQ(carriage.getSplinePosition(t), end);
    EXPECT_EQ(carriage.currentSpeed(t), 0);
    EXPECT_EQ(carriage.speedMem(t), 0);
    EXPECT_EQ(carriage.dCurrentCarriageSpeed_Avar(t), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, SplineToolEndTest,
    ::testing::Values(
        EndCase{"ForwardHaltsAtOne", 0.9999, 1, false,
                [](const CCameraRailObject::CCarriageNode& carriage, double t) { haltsAt(carriage, t, 1); }},
        EndCase{"BackwardHaltsAtZero", 0.0001, -1, false,
                [](const CCameraRailObject::CCarriageNode& carriage, double t) {
                    haltsAt(carriage, t, 0);
                    EXPECT_FALSE(carriage.directionForward);
                }},
        EndCase{"ForwardLoopWrapsToTheStart", 0.9999, 1, true,
                [](const CCameraRailObject::CCarriageNode& carriage, double t) {
                    EXPECT_GT(carriage.getSplinePosition(t), 0);
                    EXPECT_LT(carriage.getSplinePosition(t), 0.1);
                    EXPECT_GT(carriage.dCurrentCarriageSpeed_Avar(t), 0);
                }},
        EndCase{"BackwardLoopWrapsToTheEnd", 0.0001, -1, true,
                [](const CCameraRailObject::CCarriageNode& carriage, double t) {
                    EXPECT_LT(carriage.getSplinePosition(t), 1);
                    EXPECT_GT(carriage.getSplinePosition(t), 0.9);
                    EXPECT_LT(carriage.dCurrentCarriageSpeed_Avar(t), 0);
                }}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// Looping forward with a waypoint just past the start: the first step's wrap stops short of it.
TEST_F(SplineToolMotionTest, ALoopNeverWrapsPastTheWaypointAhead) {
    startAt(tool, 0.99999);
    addWaypointAt(0.5);
    addWaypointAt(0.0001);
    carriage.loop = true;
    stick.axis.setValue(1);
    run(tool, 1);
    const double ahead = tool.waypoints[0]->onSplinePosition;
    const double unwrapped = 0.99999 + step() * carriage.dCurrentCarriageSpeed_Avar(step()) / 10;
    ASSERT_LT(ahead, unwrapped - 1);
    EXPECT_DOUBLE_EQ(positionAt(1), ahead - 0.00001);
}

// Held from the middle of a take, "Forced Stop" brings the carriage's speed down by no more than
// the largest acceleration per step.
TEST_F(SplineToolMotionTest, AForcedStopSlowsAtTheLargestAcceleration) {
    startAt(tool, 0.2);
    tool.waypointMaxAccel = 2;
    tool.waypointAccelSoftner = 0;
    stick.axis.setValue(1);
    core().prepare({&instanceOf(tool)}, 0);
    for (int index = 1; index <= 20; ++index) {
        brake.axis.setValue(index > 10 ? 1 : 0);
        core().tick(index * step());
    }
    core().finish(20 * step());
    const double fastest = carriage.dCurrentCarriageSpeed_Avar(10 * step());
    ASSERT_GT(fastest, 0.1);
    for (int index = 11; index <= 20; ++index) {
        const double before = carriage.dCurrentCarriageSpeed_Avar((index - 1) * step());
        const double after = carriage.dCurrentCarriageSpeed_Avar(index * step());
        EXPECT_LT(after, before) << "step " << index;
        EXPECT_GE(after, before - 2 * step() - 1e-12) << "step " << index;
    }
}

// Two waypoints at one place give a path without length: the take keys the carriage where it
// stood, never a non-finite place.
TEST_F(SplineToolMotionTest, APathWithoutLengthHoldsTheCarriage) {
    sceneNodeOf(carriage.node).setParent(nullptr);
    sceneNodeOf(carriage.node).keyed = true;
    addWaypointAt(0.3);
    addWaypointAt(0.3);
    stick.axis.setValue(1);
    run(tool, 3);
    for (int index = 0; index <= 3; ++index) {
        const Matrix world = sceneNodeOf(carriage.node).getWorldTransform(index * step());
        EXPECT_TRUE(std::all_of(std::begin(world.m), std::end(world.m), [](double v) { return std::isfinite(v); }))
            << "step " << index;
        EXPECT_TRUE(std::isfinite(positionAt(index))) << "step " << index;
        EXPECT_EQ(positionAt(index), positionAt(0)) << "step " << index;
        EXPECT_TRUE(std::isfinite(carriage.dCurrentCarriageSpeed_Avar(index * step()))) << "step " << index;
    }
}

// A stop-mode waypoint braking over the last half of its stretch: the advance is cut there by a
// factor between 0.01 and 1, the carriage halts exactly on the waypoint and stands there without "Start".
TEST_F(SplineToolMotionTest, AStopModeWaypointBrakesAndHaltsExactlyThere) {
    startAt(tool, 0);
    addWaypointAt(0);
    addWaypointAt(0.3);
    run(tool, 0);
    tool.waypoints[0]->accelSoftner = 0;
    tool.waypoints[1]->stopModeOn = true;
    tool.waypoints[1]->brakePercentage = 50;
    const double halt = tool.waypoints[1]->onSplinePosition;
    run(tool, 60);
    bool slowed = false;
    for (int index = 1; index <= 60; ++index) {
        const double t = index * step();
        const double advance = positionAt(index) - positionAt(index - 1);
        const double free = step() * carriage.dCurrentCarriageSpeed_Avar(t) / 10;
        if (carriage.stopped(t)) {
            EXPECT_EQ(positionAt(index), halt) << "step " << index;
        } else if (halt - positionAt(index - 1) < 0.5 * 0.3) {
            slowed = slowed || advance < 0.9 * free;
            EXPECT_GE(advance, 0.01 * free - 1e-15) << "step " << index;
            EXPECT_LE(advance, free + 1e-15) << "step " << index;
        }
    }
    EXPECT_TRUE(slowed);
    EXPECT_TRUE(carriage.stopped(60 * step()));
}

struct TurnCase {
    std::string name;
    bool gyro;
    bool yaw;
    Vector3 expectedY;
    Vector3 expectedZ;
};

void PrintTo(const TurnCase& turnCase, std::ostream* out) {
    *out << turnCase.name;
}

class SplineToolTurnTest : public SplineToolMotionTest, public ::testing::WithParamInterface<TurnCase> {};

// The down arrow leans 30 degrees about Z while the carriage, turned 40 degrees about Y, runs
// along X, keyed per step, with rotations that follow at once. Yaw keeps its Y on the arrow's up, the path frame
// keeps Y square to the path, gyro keeps the start's rotation; the place is always the path's.
TEST_P(SplineToolTurnTest, TheCarriageTurnsByItsModeAndSitsOnThePath) {
    const TurnCase& turnCase = GetParam();
    helperOf(tool, "DownDirection").transform.rotate(30, 0, 0, 1);
    sceneNodeOf(carriage.node).transform.rotate(40, 0, 1, 0);
    sceneNodeOf(carriage.node).keyed = true;
    startAt(tool, 0.2);
    tool.waypointGyroMode = turnCase.gyro;
    tool.waypointYawMode = turnCase.yaw;
    tool.waypointRotRespFactor = 0;
    tool.waypointMaxRateOfChange = 0;
    stick.axis.setValue(1);
    const Matrix start = sceneNodeOf(carriage.node).getWorldTransform(0);
    run(tool, 3);
    for (int index = 1; index <= 3; ++index) {
        const Matrix world = sceneNodeOf(carriage.node).getWorldTransform(index * step());
        EXPECT_TRUE(near(world.getTranslation(), Vector3(10 * positionAt(index), 0, 0))) << "step " << index;
        const Vector3 y = turnCase.gyro ? start.getAxis(1) : turnCase.expectedY;
        const Vector3 z = turnCase.gyro ? start.getAxis(2) : turnCase.expectedZ;
        EXPECT_TRUE(near(world.getAxis(1), y)) << "step " << index;
        EXPECT_TRUE(near(world.getAxis(2), z)) << "step " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SplineToolTurnTest,
    ::testing::Values(TurnCase{"Yaw", false, true, Vector3(-0.5, std::sqrt(0.75), 0),
                               Vector3(-std::sqrt(0.75), -0.5, 0)},
                      TurnCase{"PathFrame", false, false, Vector3(0, 1, 0), Vector3(-1, 0, 0)},
                      TurnCase{"Gyro", true, true, Vector3(), Vector3()}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

// A look-at target standing where the carriage stood keeps the carriage's facing.
TEST_F(SplineToolMotionTest, ALookAtTargetOnTheCarriageKeepsItsFacing) {
    sceneNodeOf(carriage.node).transform.rotate(40, 0, 1, 0);
    sceneNodeOf(carriage.node).keyed = true;
    tool.waypointYawMode = false;
    tool.waypointRotRespFactor = 0;
    tool.waypointMaxRateOfChange = 0;
    startAt(tool, 0.2);
    addWaypointAt(0.1);
    addWaypointAt(0.6);
    // The start snaps the markers, and their targets with them, onto the path first.
    run(tool, 0);
    Matrix start = sceneNodeOf(carriage.node).getWorldTransform(0);
    Waypoint& from = *tool.waypoints[0];
    from.lookAtTarget = true;
    from.setTargetWorldPosition(start.getTranslation(), step());
    // Exactly where the target came to stand, whatever its parent's rounding.
    start.setTranslation(from.getTargetWorldPosition(step()));
    tool.setWorldTransformOf(carriage.node, 0, start);
    run(tool, 1);
    const Matrix world = sceneNodeOf(carriage.node).getWorldTransform(step());
    EXPECT_TRUE(near(world.getAxis(2), start.getAxis(2)));
    EXPECT_TRUE(near(world.getAxis(1), start.getAxis(1)));
}

// After a take the carriage drives toward the waypoint at 0.6; its yaw mode, not the panel's path
// frame, turns the carriage that "Snap Carriage to closest point on Curve" puts on the path, with
// the down arrow leaning 30 degrees about Z.
TEST_F(SplineToolMotionTest, SnappingTurnsTheCarriageByTheModesOfItsTargetWaypoint) {
    helperOf(tool, "DownDirection").transform.rotate(30, 0, 0, 1);
    startAt(tool, 0.2);
    addWaypointAt(0.1);
    addWaypointAt(0.6);
    tool.waypointYawMode = false;
    tool.waypointGyroMode = false;
    for (Waypoint* waypoint : tool.waypoints) {
        waypoint->yawMode = false;
        waypoint->gyroMode = false;
    }
    stick.axis.setValue(1);
    run(tool, 2);
    ASSERT_EQ(carriage.targetWaypoint, tool.waypoints[1]);
    tool.waypoints[1]->yawMode = true;
    press(tool, "Snap Carriage to closest point on Curve");
    // The snap keys the carriage a step after the host's time.
    const Matrix world = sceneNodeOf(carriage.node).getWorldTransform(tool.host->getTime() + step());
    EXPECT_TRUE(near(world.getAxis(1).normalized(), Vector3(-0.5, std::sqrt(0.75), 0)));
}

// With the "Look At Target" input held the carriage faces the target of the waypoint it comes
// from, though that waypoint does not look at it; released, it faces along the path again.
TEST_F(SplineToolMotionTest, TheLookAtTargetInputTurnsTheCarriageToTheTarget) {
    core::test::TestPad look{"Look"};
    instanceOf(tool).getProperty("Look At Target")->bindControl(&look.axis);
    sceneNodeOf(carriage.node).keyed = true;
    tool.waypointYawMode = false;
    tool.waypointRotRespFactor = 0;
    tool.waypointMaxRateOfChange = 0;
    startAt(tool, 0.2);
    addWaypointAt(0.1);
    addWaypointAt(0.6);
    run(tool, 0);
    Waypoint& from = *tool.waypoints[0];
    from.lookAtTarget = false;
    from.yawMode = false;
    from.rotRespFactor = 0;
    from.maxRateOfChange = 0;
    from.setTargetWorldPosition(Vector3(3, 0, 5), step());
    from.setTargetWorldPosition(Vector3(3, 0, 5), 2 * step());
    look.axis.setValue(1);
    run(tool, 1);
    const Matrix looking = sceneNodeOf(carriage.node).getWorldTransform(step());
    const Matrix before = sceneNodeOf(carriage.node).getWorldTransform(0);
    const Vector3 toTarget = (Vector3(3, 0, 5) - before.getTranslation()).normalized();
    EXPECT_TRUE(near((looking.getAxis(2) * -1.0).normalized(), toTarget));
    look.axis.setValue(0);
    run(tool, 2);
    const Matrix along = sceneNodeOf(carriage.node).getWorldTransform(2 * step());
    EXPECT_TRUE(near(along.getAxis(2).normalized(), Vector3(-1, 0, 0)));
    instanceOf(tool).getProperty("Look At Target")->bindControl(nullptr);
}

class SplineToolBrakingLookTest : public SplineToolMotionTest, public ::testing::WithParamInterface<bool> {};

// The carriage leaves a waypoint that looks at its target on one side of the path toward a
// stop-mode waypoint whose target stands on the other side. While it brakes over the stretch's
// last half it looks at the stop's target when the waypoint it left has "look when braking" on,
// and at that waypoint's own target otherwise; before braking always at the own one.
TEST_P(SplineToolBrakingLookTest, BrakingLooksAtTheNextWaypointsTargetWhenAsked) {
    const bool lookWhenBraking = GetParam();
    sceneNodeOf(carriage.node).keyed = true;
    startAt(tool, 0);
    addWaypointAt(0);
    addWaypointAt(0.3);
    run(tool, 0);
    Waypoint& from = *tool.waypoints[0];
    Waypoint& stop = *tool.waypoints[1];
    from.accelSoftner = 0;
    from.lookAtTarget = true;
    from.lookWhenBraking = lookWhenBraking;
    from.yawMode = false;
    from.gyroMode = false;
    from.rotRespFactor = 0;
    from.maxRateOfChange = 0;
    stop.stopModeOn = true;
    stop.brakePercentage = 50;
    const Vector3 ownTarget(1, 0, 4);
    const Vector3 stopTarget(2, 0, -4);
    from.setTargetWorldPosition(ownTarget, 0);
    stop.setTargetWorldPosition(stopTarget, 0);
    const double halt = stop.onSplinePosition;
    run(tool, 60);
    int braking = 0;
    for (int index = 2; index <= 60 && !carriage.stopped(index * step()); ++index) {
        const Vector3 at = sceneNodeOf(carriage.node).getWorldTransform((index - 1) * step()).getTranslation();
        const Vector3 nose =
            (sceneNodeOf(carriage.node).getWorldTransform(index * step()).getAxis(2) * -1.0).normalized();
        const bool brakes = halt - positionAt(index - 1) < 0.5 * 0.3;
        braking += brakes ? 1 : 0;
        const Vector3 target = brakes && lookWhenBraking ? stopTarget : ownTarget;
        EXPECT_TRUE(near(nose, (target - at).normalized())) << "step " << index;
    }
    EXPECT_GT(braking, 3);
}

INSTANTIATE_TEST_SUITE_P(Looks, SplineToolBrakingLookTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "LookWhenBraking" : "OwnTargetThroughout");
                         });

struct BankCase {
    std::string name;
    double sideways;
    bool banked;
};

void PrintTo(const BankCase& bankCase, std::ostream* out) {
    *out << bankCase.name;
}

class SplineToolBankTest : public SplineToolMotionTest, public ::testing::WithParamInterface<BankCase> {};

// The own curve through three level waypoints ahead of the carriage, the middle one moved
// sideways: banking tilts the carriage's Y only where the curve bends.
TEST_P(SplineToolBankTest, BankingFollowsTheCurvesBend) {
    const BankCase& bankCase = GetParam();
    sceneNodeOf(carriage.node).setParent(nullptr);
    sceneNodeOf(carriage.node).keyed = true;
    tool.waypointYawMode = false;
    tool.waypointRotRespFactor = 0;
    tool.waypointMaxRateOfChange = 0;
    carriage.bankingFactor = 5;
    for (int index = 0; index < 3; ++index) {
        press(tool, "Create New Waypoint");
    }
    ScriptedNode& middle = sceneNodeOf(tool.waypoints[1]->node);
    middle.transform.setTranslation(middle.transform.getTranslation() + Vector3(bankCase.sideways, 0, 0));
    stick.axis.setValue(1);
    run(tool, 8);
    double largestTilt = 0;
    for (int index = 1; index <= 8; ++index) {
        const Vector3 y = sceneNodeOf(carriage.node).getWorldTransform(index * step()).getAxis(1);
        ASSERT_TRUE(std::isfinite(y.x)) << "step " << index;
        largestTilt = std::max(largestTilt, std::abs(y.x) + std::abs(y.z));
    }
    if (bankCase.banked) {
        EXPECT_GT(largestTilt, 1e-6);
    } else {
        EXPECT_LT(largestTilt, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, SplineToolBankTest,
                         ::testing::Values(BankCase{"Straight", 0, false}, BankCase{"Bent", 3, true}),
                         [](const ::testing::TestParamInfo<BankCase>& info) { return info.param.name; });

// Round a bend that runs along +X, not along the frame's -Z: the banked carriage keeps its nose on
// the curve's tangent and leans only by rolling about it.
TEST_F(SplineToolMotionTest, BankingRollsAboutTheTangentOnABendAlongX) {
    sceneNodeOf(carriage.node).setParent(nullptr);
    sceneNodeOf(carriage.node).keyed = true;
    tool.waypointYawMode = false;
    tool.waypointRotRespFactor = 0;
    tool.waypointMaxRateOfChange = 0;
    carriage.bankingFactor = 0.05;
    const Vector3 places[] = {Vector3(0, 0, 0), Vector3(20, 0, -6), Vector3(40, 0, 0)};
    for (const Vector3& place : places) {
        press(tool, "Create New Waypoint");
        sceneNodeOf(tool.getSelectedWaypoint()->node).transform.setTranslation(place);
    }
    stick.axis.setValue(1);
    constexpr int steps = 70;
    run(tool, steps);
    double largestRoll = 0;
    for (int index = 1; index <= steps; ++index) {
        Vector3 point;
        Vector3 tangent;
        tool.curveInformation.curve.fnGetPointAndTangentOnCurve(positionAt(index), point, tangent);
        tangent = tangent.normalized();
        const Matrix world = sceneNodeOf(carriage.node).getWorldTransform(index * step());
        const Vector3 nose = (world.getAxis(2) * -1.0).normalized();
        const Vector3 y = world.getAxis(1).normalized();
        EXPECT_LT(std::acos(std::clamp(nose.dot(tangent), -1.0, 1.0)), 0.5 * M_PI / 180) << "step " << index;
        EXPECT_NEAR(y.dot(tangent), 0, 1e-9) << "step " << index;
        largestRoll = std::max(largestRoll, std::acos(std::clamp(y.y, -1.0, 1.0)));
    }
    EXPECT_GT(largestRoll, 1e-3);
}

// A take through a stop of three frames, its keys overwritten and re-simulated, keys the
// carriage's place on the path and its transform again to the bit.
TEST_F(SplineToolMotionTest, ReSimulatingATakeGivesItsKeysBackToTheBit) {
    sceneNodeOf(carriage.node).keyed = true;
    startAt(tool, 0);
    addWaypointAt(0);
    addWaypointAt(0.05);
    addWaypointAt(0.6);
    tool.waypoints[1]->frameDelay = 3;
    constexpr int steps = 40;
    const auto keys = [this] {
        std::vector<std::pair<double, Matrix>> taken;
        for (int index = 1; index <= steps; ++index) {
            const double t = index * step();
            Matrix placed = sceneNodeOf(carriage.node).getWorldTransform(t);
            placed.m[15] = carriage.getSplinePosition(t);
            taken.emplace_back(t, placed);
        }
        return taken;
    };
    run(tool, steps);
    const auto taken = keys();
    ASSERT_TRUE(carriage.getSplinePosition(steps * step()) > 0.05);
    for (int index = 1; index <= steps; ++index) {
        tool.setWorldTransformOf(carriage.node, index * step(), Matrix());
        carriage.onSplinePosition.set(index * step(), 0.9);
    }
    resimulate(0, steps * step());
    const auto again = keys();
    for (int index = 0; index < steps; ++index) {
        EXPECT_EQ(std::memcmp(again[index].second.m, taken[index].second.m, sizeof(Matrix::m)), 0)
            << "step " << index + 1;
    }
}

// A pulled-back input turns the carriage round from the middle of the curve.
TEST_F(SplineToolMotionTest, ANegativeTargetSpeedTurnsTheCarriageBack) {
    startAt(tool, 0.5);
    stick.axis.setValue(-1);
    run(tool, 3);
    EXPECT_FALSE(carriage.directionForward);
    EXPECT_LT(positionAt(3), positionAt(2));
    EXPECT_LT(positionAt(2), 0.5);
}

} // namespace
} // namespace kiv::mrl::addon::test
