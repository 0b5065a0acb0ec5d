#include "CaseName.h"
#include "HeldInputs.h"
#include "ToolSceneTest.h"

#include "ScriptedNode.h"
#include "humanizercam/CHumanizerCamObject.h"

#include "kiv/unidevice/Property.h"
#include "kiv/util/Matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Matrix = util::Matrix<double>;
using Vector3 = util::Vector3<double>;

constexpr double frameLength = 0.04;

// What the pushed input does to the node between the take's first and last key, in the node's own
// axes at the first key: the body's x to the right, y up and the nose along -z.
enum class Motion {
    // Its origin moves along its -z, +x or +y; climbing is the scene's +y.
    Forward,
    Right,
    Up,
    Climbs,
    // Its -z turns toward its +x (about the scene's up: yaw negative), or toward its -x.
    TurnsRight,
    TurnsLeft,
    // Its -z turns toward the scene's up.
    NoseUp,
    // Its +x sinks below the horizon (the right side down), or rises above it.
    RightSideDown,
    RightSideUp,
};

using HeldValues = std::vector<std::pair<std::string, double>>;

struct DirectionCase {
    std::string name;
    std::string tool;
    // The scene node whose keys are read, by the tool's name for it.
    std::string node;
    // The inputs held, in turn, for a second of take each, every other input at 0: the one under
    // test and, where the rig needs it, the gas. The motion is measured over the last second.
    std::vector<HeldValues> phases;
    Motion motion;
};

// A second of take, and the least the motion must amount to in it: scene units, or radians for a turn.
constexpr int takeFrames = 25;
constexpr double least = 0.01;

void PrintTo(const DirectionCase& c, std::ostream* out) {
    *out << c.name;
}

// The signed amount of the motion from the first to the last pose.
double amountOf(Motion motion, const Matrix& first, const Matrix& last) {
    const Vector3 moved = last.getTranslation() - first.getTranslation();
    const Vector3 right = first.getAxis(0).normalized();
    const Vector3 up = first.getAxis(1).normalized();
    const Vector3 forward = -first.getAxis(2).normalized();
    const Vector3 forwardAtLast = -last.getAxis(2).normalized();
    switch (motion) {
    case Motion::Forward:
        return moved.dot(forward);
    case Motion::Right:
        return moved.dot(right);
    case Motion::Up:
        return moved.dot(up);
    case Motion::Climbs:
        return moved.y;
    case Motion::TurnsRight:
    case Motion::TurnsLeft: {
        const double heading = std::atan2(forward.x, -forward.z);
        const double headingAtLast = std::atan2(forwardAtLast.x, -forwardAtLast.z);
        const double turn = std::remainder(headingAtLast - heading, 2 * util::pi);
        return motion == Motion::TurnsRight ? turn : -turn;
    }
    case Motion::NoseUp:
        return std::asin(std::clamp(forwardAtLast.y, -1.0, 1.0)) -
               std::asin(std::clamp(forward.y, -1.0, 1.0));
    case Motion::RightSideDown:
    case Motion::RightSideUp: {
        const Vector3 rightAtLast = last.getAxis(0).normalized();
        const double sunk =
            std::asin(std::clamp(right.y, -1.0, 1.0)) - std::asin(std::clamp(rightAtLast.y, -1.0, 1.0));
        return motion == Motion::RightSideDown ? sunk : -sunk;
    }
    }
    return 0;
}

using Keys = std::vector<std::pair<double, Matrix>>;

using LensKeys = std::vector<std::pair<double, double>>;

// The node's keys of a take, with the same node's keys of an idle tool of the type beside it; for a
// camera also its lens's keys: the field of view's, then the target distance's.
struct TakenKeys {
    Keys pushed;
    Keys idle;
    std::array<LensKeys, 2> pushedLens;
    std::array<LensKeys, 2> idleLens;
};

class DirectionTake : public ToolSceneTest {
protected:
    // The case's take: its phases a second each, the idle tool stepped in the same take. Empty keys
    // after a failure.
    static TakenKeys take(const DirectionCase& c) { return take(c.tool, c.node, c.phases); }

    // `set` gives both tools a setting of the case's own before the take.
    static TakenKeys take(
        const std::string& toolName, const std::string& nodeName, const std::vector<HeldValues>& phases,
        const std::function<void(CCamera&)>& set = [](CCamera&) {}) {
        CCamera* tool = findTool(core().createTool(toolName));
        CCamera* idle = findTool(core().createTool(toolName));
        if (!tool || !idle) {
            ADD_FAILURE() << "no tool " << toolName;
            return {};
        }
        set(*tool);
        set(*idle);
        const std::vector<std::string> names = inputNames(phases);
        std::vector<unidevice::Property*> inputs;
        for (const std::string& name : names) {
            inputs.push_back(inputNamed(instanceOf(*tool), name));
        }
        ScriptedNode* node = nodeNamed(*tool, nodeName);
        ScriptedNode* idleNode = nodeNamed(*idle, nodeName);
        if (std::find(inputs.begin(), inputs.end(), nullptr) != inputs.end() || !node || !idleNode) {
            return {};
        }
        node->keyed = true;
        idleNode->keyed = true;
        HeldInputs held(inputs);
        const auto hold = [&](const HeldValues& phase) {
            for (std::size_t input = 0; input < names.size(); ++input) {
                const auto found = std::find_if(phase.begin(), phase.end(), [&](const auto& value) {
                    return value.first == names[input];
                });
                held.hold(input, found == phase.end() ? 0 : found->second);
            }
        };
        const int frames = takeFrames * static_cast<int>(phases.size());
        core().prepare({&instanceOf(*tool), &instanceOf(*idle)}, 0);
        for (int frame = 1; frame <= frames; ++frame) {
            if ((frame - 1) % takeFrames == 0) {
                hold(phases[static_cast<std::size_t>((frame - 1) / takeFrames)]);
            }
            core().tick(frame * frameLength);
        }
        core().finish(frames * frameLength);
        held.release();
        return {node->keys,
                idleNode->keys,
                {node->fovKeys, node->targetDistanceKeys},
                {idleNode->fovKeys, idleNode->targetDistanceKeys}};
    }

    // The tool's input of that name; a failure naming the inputs it has when it has none of it.
    static unidevice::Property* inputNamed(core::Instance& instance, const std::string& name) {
        std::string names;
        for (int index = 0; index < instance.getPropertyCount(); ++index) {
            unidevice::Property* property = instance.getProperty(index);
            if (property->name == name) {
                return property;
            }
            names += " \"" + property->name + "\"";
        }
        ADD_FAILURE() << "no input \"" << name << "\" among" << names;
        return nullptr;
    }

    static ScriptedNode* nodeNamed(const CCamera& tool, const std::string& name) {
        std::string names;
        for (ScriptedNode* node : adaptor().nodes) {
            if (node->getOwner() == tool.host && node->getNodeName() == name) {
                return node;
            }
            names += node->getOwner() == tool.host ? " \"" + node->getNodeName() + "\"" : "";
        }
        ADD_FAILURE() << "no node \"" << name << "\" among" << names;
        return nullptr;
    }

private:
    static std::vector<std::string> inputNames(const std::vector<HeldValues>& phases) {
        std::vector<std::string> names;
        for (const HeldValues& phase : phases) {
            for (const auto& [name, value] : phase) {
                if (std::find(names.begin(), names.end(), name) == names.end()) {
                    names.push_back(name);
                }
            }
        }
        return names;
    }
};

class InputDirection : public DirectionTake, public testing::WithParamInterface<DirectionCase> {};

// Pushed positive through a short take, the input moves or turns the node the way the tool's
// equations give, over the last second by at least the least amount more than the same node of an
// idle tool of the type, so that gravity and the rig settling count for neither.
TEST_P(InputDirection, MovesTheRigTheWayItsEquationsGive) {
    const DirectionCase& c = GetParam();
    const TakenKeys keys = take(c);
    const std::size_t from = static_cast<std::size_t>(takeFrames) * (c.phases.size() - 1);
    ASSERT_GT(keys.pushed.size(), from + 1);
    const double pushed = amountOf(c.motion, keys.pushed[from].second, keys.pushed.back().second);
    // An idle node that the tool does not write (an unlaunched missile) has not moved.
    const double unpushed =
        keys.idle.size() > from + 1 ? amountOf(c.motion, keys.idle[from].second, keys.idle.back().second) : 0;
    EXPECT_GE(pushed - unpushed, least) << "pushed " << pushed << ", not pushed " << unpushed;
}

// Which way the input moves a value of the camera's lens.
enum class LensValue { FieldOfView, TargetDistance };
enum class Change { Grows, Shrinks };

struct LensCase {
    std::string name;
    std::string tool;
    std::string node;
    std::vector<HeldValues> phases;
    LensValue value;
    Change change;
};

void PrintTo(const LensCase& c, std::ostream* out) {
    *out << c.name;
}

class LensDirection : public DirectionTake, public testing::WithParamInterface<LensCase> {};

// Pushed positive, the input moves the lens value over the last second (degrees or scene units) the
// way the tool's equations give, by at least the least amount more than an idle tool's.
TEST_P(LensDirection, MovesTheLensTheWayItsEquationsGive) {
    const LensCase& c = GetParam();
    const TakenKeys keys = take(c.tool, c.node, c.phases);
    const std::size_t from = static_cast<std::size_t>(takeFrames) * (c.phases.size() - 1);
    const LensKeys& pushedKeys = keys.pushedLens[static_cast<std::size_t>(c.value)];
    const LensKeys& idleKeys = keys.idleLens[static_cast<std::size_t>(c.value)];
    ASSERT_GT(pushedKeys.size(), from + 1);
    const double pushed = pushedKeys.back().second - pushedKeys[from].second;
    // An idle camera that sends its lens no new value has kept it.
    const double unpushed = idleKeys.size() > from + 1 ? idleKeys.back().second - idleKeys[from].second : 0;
    const double grown = c.change == Change::Grows ? pushed - unpushed : unpushed - pushed;
    EXPECT_GE(grown, least) << "pushed " << pushed << ", not pushed " << unpushed;
}

INSTANTIATE_TEST_SUITE_P(
    Lenses, LensDirection,
    testing::Values(
        // Dollied toward its target, the camera widens its view to keep the target's size.
        LensCase{"DollyForwardWidensTheView",
                 "DeriRureRad",
                 "DeriRureRad",
                 {{{"Forw/Backw Transl", 1}}},
                 LensValue::FieldOfView,
                 Change::Grows},
        // The working value integrates the negated zoom: a positive zoom closes in.
        LensCase{"ZoomNarrowsTheView",
                 "RizoZerIzezaDav",
                 "Camera",
                 {{{"Zoom", 1}}},
                 LensValue::FieldOfView,
                 Change::Shrinks},
        // The focal marker slides from the first target, 10 units ahead, toward the second, 5 ahead.
        LensCase{"FocalPositionPullsTheFocusTowardTheSecondTarget",
                 "RizoZerIzezaDav",
                 "Camera",
                 {{{"Focal Position", 1}}},
                 LensValue::TargetDistance,
                 Change::Shrinks}),
    CaseName());

// The lens state 3's camera holds, which the current camera starts away from (45 degrees, 10 units).
struct StateLensCase {
    std::string name;
    double fov;
    double targetDistance;
};

void PrintTo(const StateLensCase& c, std::ostream* out) {
    *out << c.name;
}

class StateLens : public DirectionTake, public testing::WithParamInterface<StateLensCase> {};

// Asked for state 3, the current camera's field of view and target distance run toward those of
// state 3's camera, grown or shrunk as they lie, each covering 1 - 0.95² of the rest every frame at
// the default factors. The current camera is not keyed, so that its lens holds each frame's value
// for the next, as a camera's curve does between its keys.
TEST_P(StateLens, TheCurrentCamerasLensFollowsTheChosenStatesLens) {
    const StateLensCase& c = GetParam();
    CCamera* tool = findTool(core().createTool("MultiStateCam"));
    ASSERT_TRUE(tool);
    ScriptedNode* state3 = nodeNamed(*tool, "03WantedState");
    ScriptedNode* current = nodeNamed(*tool, "CurrentState");
    unidevice::Property* input = inputNamed(instanceOf(*tool), "03WantedState");
    ASSERT_TRUE(state3 && current && input);
    state3->fov = c.fov;
    state3->targetDistance = c.targetDistance;
    const std::array<double, 2> from = {current->fov, current->targetDistance};
    const std::array<double, 2> toward = {c.fov, c.targetDistance};
    std::array<double, 2> rest = {toward[0] - from[0], toward[1] - from[1]};
    HeldInputs held({input});
    held.hold(0, 1);
    core().prepare({&instanceOf(*tool)}, 0);
    bool moving = false;
    for (int frame = 1; frame <= 2 * takeFrames; ++frame) {
        core().tick(frame * frameLength);
        const std::array<double, 2> lens = {current->fov, current->targetDistance};
        moving = moving || lens != from;
        if (!moving) {
            continue;
        }
        for (std::size_t value = 0; value < 2; ++value) {
            rest[value] *= 0.95 * 0.95;
            EXPECT_NEAR(lens[value], toward[value] - rest[value], 1e-9)
                << "lens value " << value << " frame " << frame;
        }
    }
    core().finish(2 * takeFrames * frameLength);
    held.release();
    EXPECT_TRUE(moving);
    EXPECT_LT(std::abs(rest[0]), 0.1 * std::abs(toward[0] - from[0]));
}

INSTANTIATE_TEST_SUITE_P(MultiStateCam, StateLens,
                         testing::Values(StateLensCase{"AWiderCloserState", 60, 4},
                                         StateLensCase{"ANarrowerFartherState", 30, 25}),
                         CaseName());

// How far apart two poses are: the distance of their origins and of the tips of their unit axes.
double apart(const Matrix& a, const Matrix& b) {
    double distance = (a.getTranslation() - b.getTranslation()).getLength();
    for (int axis = 0; axis < 3; ++axis) {
        distance += (a.getAxis(axis).normalized() - b.getAxis(axis).normalized()).getLength();
    }
    return distance;
}

// A shaker has no direction: with the shake the camera makes of its own (its multiplier) at 0, the
// held shaker moves the camera off the idle camera's still pose by at least the least amount in some
// frame of the take. The draws come from a fixed seed, so that the take is the same every run; the
// shake acts only on the draws beyond the threshold, so the take is three seconds long. (The gravel
// shakes of the trailer and the extra wheel grow with the speed the rig is carried at; a rig
// standing alone in a take has none to show.)
TEST_F(DirectionTake, TheHumanizersShakerMovesTheCameraOffTheIdlePose) {
    const auto noShakeOfItsOwn = [](CCamera& tool) {
        auto& humanizer = dynamic_cast<CHumanizerCamObject&>(tool);
        humanizer.cHumanizerCam.settings[CHumanizerCam::ShakeMultiplier].value = 0;
        humanizer.uRandomSeed = 1;
    };
    const HeldValues shaker = {{"Shaker Amplitude", 1}};
    const TakenKeys keys = take("HumanizerCam", "HumanizerCam", {shaker, shaker, shaker}, noShakeOfItsOwn);
    ASSERT_GT(keys.pushed.size(), 1u);
    ASSERT_EQ(keys.idle.size(), keys.pushed.size());
    double strayed = 0;
    for (std::size_t frame = 0; frame < keys.pushed.size(); ++frame) {
        strayed = std::max(strayed, apart(keys.pushed[frame].second, keys.idle[frame].second));
        EXPECT_LT(apart(keys.idle[frame].second, keys.idle.front().second), 1e-12) << "frame " << frame;
    }
    EXPECT_GE(strayed, least);
}

// The pose is a function of the filtered channels: held three seconds at full, the link's yaw settles
// at its maximum π/2, which turns the actuator's -z onto the cage's +x.
TEST_F(DirectionTake, TheLinksFullYawSettlesWithTheActuatorLookingAlongTheCagesX) {
    const HeldValues fullYaw = {{"Yaw (Right/Left)", 1}};
    const TakenKeys keys =
        take({"FullYaw", "RazuzeDorovIder", "ActuatorMesh", {fullYaw, fullYaw, fullYaw}, Motion::TurnsRight});
    ASSERT_FALSE(keys.pushed.empty());
    const Vector3 forward = -keys.pushed.back().second.getAxis(2).normalized();
    EXPECT_NEAR(forward.x, 1, 1e-4);
    EXPECT_NEAR(forward.y, 0, 1e-12);
    EXPECT_NEAR(forward.z, 0, 1e-4);
}

// The chosen state's wanted-state node stands where the tool places it at creation: state i at 5
// units from the cage's origin, (i - 1) × 36 degrees round from the cage's -z toward its +x.
Vector3 wantedStatePlace(int state) {
    const double turn = (state - 1) * 36.0 / 180 * util::pi;
    return {5 * std::sin(turn), 0, -5 * std::cos(turn)};
}

// Asked for a state five units away, the current state first runs at the tool's default largest
// speed of 10 units a second (0.4 a frame), straight toward the state, until the filters close in.
TEST_F(DirectionTake, TheCurrentStateRunsToTheChosenStateAtTheLargestSpeed) {
    const TakenKeys keys = take("StateMachine", "CurrentState", {{{"03WantedState", 1}}});
    ASSERT_GT(keys.pushed.size(), 8u);
    const Vector3 toward = wantedStatePlace(3).normalized();
    for (std::size_t frame = 3; frame < 8; ++frame) {
        const Vector3 step =
            keys.pushed[frame].second.getTranslation() - keys.pushed[frame - 1].second.getTranslation();
        EXPECT_NEAR(step.getLength(), 0.4, 1e-9) << "frame " << frame;
        EXPECT_NEAR(step.normalized().dot(toward), 1, 1e-9) << "frame " << frame;
    }
}

// "Forward/Backward" held at 1 turns the chain's drive gear, from the pose of the frame before, by
// the default largest rotation speed of 5 degrees a frame about its own +x, right-handed: its y
// turns toward its z.
TEST_F(DirectionTake, TheChainsForwardTurnsTheDriveGearFiveDegreesAFrameAboutItsX) {
    const TakenKeys keys = take("ViduvaZiziv", "driveGear", {{{"Forward/Backward", 1}}});
    ASSERT_GT(keys.pushed.size(), 6u);
    const double turn = 5.0 / 180 * util::pi;
    for (std::size_t frame = 2; frame < keys.pushed.size(); ++frame) {
        const Matrix& before = keys.pushed[frame - 1].second;
        const Matrix& after = keys.pushed[frame].second;
        const Vector3 y = after.getAxis(1).normalized();
        EXPECT_NEAR(after.getAxis(0).normalized().dot(before.getAxis(0).normalized()), 1, 1e-9)
            << "frame " << frame;
        EXPECT_NEAR(y.dot(before.getAxis(1).normalized()), std::cos(turn), 1e-9) << "frame " << frame;
        EXPECT_NEAR(y.dot(before.getAxis(2).normalized()), std::sin(turn), 1e-9) << "frame " << frame;
    }
}

// Held for a second, the trigger fires rounds that leave the spawn point, 0.675 down the barrel's -z
// with the default sizes, along the barrel's -z: each round's place under the gun lies further down
// -z than the spawn point, by more than it strays sideways.
TEST_F(DirectionTake, TheGunsRoundsTravelAlongTheBarrelsMinusZ) {
    take("Vivodivud", "gun", {{{"Fire", 1}}});
    std::vector<const ScriptedNode*> rounds;
    for (const ScriptedNode* node : adaptor().nodes) {
        if (node->getParent() && node->getParent()->getNodeName() == "gun" &&
            node->getNodeName().rfind("bullet", 0) == 0) {
            rounds.push_back(node);
        }
    }
    ASSERT_FALSE(rounds.empty());
    constexpr double spawn = -0.675;
    for (const ScriptedNode* round : rounds) {
        const Vector3 place = round->transform.getTranslation();
        EXPECT_LT(place.z, spawn - least) << round->getNodeName() << " at " << place;
        EXPECT_GT(spawn - place.z, std::abs(place.x)) << round->getNodeName() << " at " << place;
    }
}

const char* const gas = "Gas Pedal (Forw/Backw)";
const char* const steering = "Steering Wheel (Right/Left)";

INSTANTIATE_TEST_SUITE_P(
    Vehicles, InputDirection,
    testing::Values(
        DirectionCase{"FourWheelerFreeGasDrivesForward",
                      "4WheelerFree",
                      "CarBodyMesh",
                      {{{"Gas Pedal", 1}}},
                      Motion::Forward},
        DirectionCase{"FourWheelerFreeSteeringTurnsRight",
                      "4WheelerFree",
                      "CarBodyMesh",
                      {{{"Gas Pedal", 1}, {"Turn (Right/Left)", 1}}},
                      Motion::TurnsRight},
        DirectionCase{
            "FourWheelerGasDrivesForward", "4ZezevozOzo", "CarBodyMesh", {{{gas, 1}}}, Motion::Forward},
        DirectionCase{"FourWheelerSteeringTurnsRight",
                      "4ZezevozOzo",
                      "CarBodyMesh",
                      {{{gas, 1}, {steering, 1}}},
                      Motion::TurnsRight},
        // Standing, the burnout spins the back wheels and swings the car round by the steering.
        DirectionCase{"FourWheelerBurnoutWithSteeringTurnsRight",
                      "4ZezevozOzo",
                      "CarBodyMesh",
                      {{{"Burnout", 1}, {steering, 1}}},
                      Motion::TurnsRight},
        DirectionCase{"CrawlerGasDrivesForward", "CrawlerExt", "CrawlerBody", {{{gas, 1}}}, Motion::Forward},
        DirectionCase{"CrawlerSteeringTurnsRight",
                      "CrawlerExt",
                      "CrawlerBody",
                      {{{gas, 1}, {steering, 1}}},
                      Motion::TurnsRight},
        DirectionCase{"MotorcycleGasDrivesForward", "2WheelerExt", "BodyMesh", {{{gas, 1}}}, Motion::Forward},
        DirectionCase{"MotorcycleSteeringTurnsRight",
                      "2WheelerExt",
                      "BodyMesh",
                      {{{gas, 1}, {steering, 1}}},
                      Motion::TurnsRight},
        DirectionCase{"MotorcycleSteeringLeansIntoTheTurn",
                      "2WheelerExt",
                      "BodyMesh",
                      {{{gas, 1}, {steering, 1}}},
                      Motion::RightSideDown}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Aircraft, InputDirection,
    testing::Values(
        DirectionCase{"AirplaneForwardSpeedFliesForward",
                      "AirplaneExt",
                      "PlaneBody",
                      {{{"Forw/Backw Speed", 1}}},
                      Motion::Forward},
        DirectionCase{"AirplaneRightSpeedMovesRight",
                      "AirplaneExt",
                      "PlaneBody",
                      {{{"Right/Left Speed", 1}}},
                      Motion::Right},
        DirectionCase{
            "AirplaneUpSpeedClimbs", "AirplaneExt", "PlaneBody", {{{"Up/Down Speed", 1}}}, Motion::Climbs},
        DirectionCase{"AirplaneRudderTurnsTheNoseRight",
                      "AirplaneExt",
                      "PlaneBody",
                      {{{"Rudder (Yaw Right/Left)", 1}}},
                      Motion::TurnsRight},
        DirectionCase{"AirplaneElevatorRaisesTheNose",
                      "AirplaneExt",
                      "PlaneBody",
                      {{{"Elevator (Pitch Up/Down)", 1}}},
                      Motion::NoseUp},
        DirectionCase{"AirplaneAileronLowersTheRightWing",
                      "AirplaneExt",
                      "PlaneBody",
                      {{{"Aileron (Roll Right/Left)", 1}}},
                      Motion::RightSideDown},
        // The regulator, held, rolls a banked airplane back toward level; let go, the roll command
        // goes on with the rotation it produced.
        DirectionCase{"AirplaneRollBackGoesOnWhenTheRegulatorLetsGo",
                      "AirplaneExt",
                      "PlaneBody",
                      {{{"Aileron (Roll Right/Left)", 0.2}}, {{"Horizontal Regulator", 1}}, {}},
                      Motion::RightSideUp},
        DirectionCase{"FreeAirplaneThrottleFliesForward",
                      "AirplaneFree",
                      "PlaneBody",
                      {{{"Throttle", 1}}},
                      Motion::Forward},
        DirectionCase{"FreeAirplaneElevateRaisesTheNose",
                      "AirplaneFree",
                      "PlaneBody",
                      {{{"Elevate (Up/Down)", 1}}},
                      Motion::NoseUp},
        DirectionCase{"FreeAirplaneTurnLowersTheRightWing",
                      "AirplaneFree",
                      "PlaneBody",
                      {{{"Turn (Right/Left)", 1}}},
                      Motion::RightSideDown},
        DirectionCase{"HeliCamForwardSpeedFliesForward",
                      "HeliCam",
                      "MainBodyMesh",
                      {{{"Forw/Backw Speed", 1}}},
                      Motion::Forward},
        DirectionCase{"HeliCamYawTurnsRight",
                      "HeliCam",
                      "MainBodyMesh",
                      {{{"Yaw Speed (Right/Left)", 1}}},
                      Motion::TurnsRight},
        DirectionCase{"HelicopterForwardSpeedFliesForward",
                      "Helicopter",
                      "MainBodyMesh",
                      {{{"Forw/Backw Speed", 1}}},
                      Motion::Forward},
        DirectionCase{"HelicopterRightSpeedMovesRight",
                      "Helicopter",
                      "MainBodyMesh",
                      {{{"Right/Left Speed", 1}}},
                      Motion::Right},
        DirectionCase{"HelicopterUpSpeedClimbs",
                      "Helicopter",
                      "MainBodyMesh",
                      {{{"Up/Down Speed", 1}}},
                      Motion::Climbs},
        DirectionCase{"HelicopterYawTurnsRight",
                      "Helicopter",
                      "MainBodyMesh",
                      {{{"Yaw Speed (Right/Left)", 1}}},
                      Motion::TurnsRight}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(Actuators, InputDirection,
                         testing::Values(DirectionCase{"LinkForwardMovesAlongMinusZ",
                                                       "RazuzeDorovIder",
                                                       "ActuatorMesh",
                                                       {{{"Forw/Backw Transl", 1}}},
                                                       Motion::Forward},
                                         DirectionCase{"LinkRightMovesAlongX",
                                                       "RazuzeDorovIder",
                                                       "ActuatorMesh",
                                                       {{{"Right/Left Transl", 1}}},
                                                       Motion::Right},
                                         DirectionCase{"LinkUpMovesAlongY",
                                                       "RazuzeDorovIder",
                                                       "ActuatorMesh",
                                                       {{{"Up/Down Transl", 1}}},
                                                       Motion::Up},
                                         DirectionCase{"LinkYawTurnsRight",
                                                       "RazuzeDorovIder",
                                                       "ActuatorMesh",
                                                       {{{"Yaw (Right/Left)", 1}}},
                                                       Motion::TurnsRight},
                                         DirectionCase{"LinkPitchRaisesTheNose",
                                                       "RazuzeDorovIder",
                                                       "ActuatorMesh",
                                                       {{{"Pitch (Up/Down)", 1}}},
                                                       Motion::NoseUp},
                                         DirectionCase{"LinkRollLowersTheRightSide",
                                                       "RazuzeDorovIder",
                                                       "ActuatorMesh",
                                                       {{{"Roll (Right/Left)", 1}}},
                                                       Motion::RightSideDown},
                                         DirectionCase{"PositionerForwardMovesAlongMinusZ",
                                                       "1DPositioner",
                                                       "ActuatorMesh",
                                                       {{{"Forw/Backw Transl", 1}}},
                                                       Motion::Forward},
                                         DirectionCase{"RotatorRollLowersTheRightSide",
                                                       "1DRotator",
                                                       "ActuatorMesh",
                                                       {{{"Roll (Right/Left)", 1}}},
                                                       Motion::RightSideDown}),
                         CaseName());

INSTANTIATE_TEST_SUITE_P(
    Cameras, InputDirection,
    testing::Values(
        DirectionCase{"ObserverForwardSpeedMovesAlongTheView",
                      "ZodorazoRiv",
                      "ZodorazoRiv",
                      {{{"Forw/Backw Speed", 1}}},
                      Motion::Forward},
        DirectionCase{"ObserverRightSpeedMovesRight",
                      "ZodorazoRiv",
                      "ZodorazoRiv",
                      {{{"Right/Left Speed", 1}}},
                      Motion::Right},
        DirectionCase{
            "ObserverUpSpeedMovesUp", "ZodorazoRiv", "ZodorazoRiv", {{{"Up/Down Speed", 1}}}, Motion::Up},
        DirectionCase{"ObserverYawTurnsRight",
                      "ZodorazoRiv",
                      "ZodorazoRiv",
                      {{{"Yaw Speed (Right/Left)", 1}}},
                      Motion::TurnsRight},
        DirectionCase{"ObserverPitchRaisesTheView",
                      "ZodorazoRiv",
                      "ZodorazoRiv",
                      {{{"Pitch Speed (Up/Down)", 1}}},
                      Motion::NoseUp},
        DirectionCase{"FreeObserverMoveForwardMovesAlongTheView",
                      "ZozuziduRorErav",
                      "ZodorazoRiv",
                      {{{"Move Forw/Backw", 1}}},
                      Motion::Forward},
        DirectionCase{"FreeObserverMoveRightMovesRight",
                      "ZozuziduRorErav",
                      "ZodorazoRiv",
                      {{{"Move Right/Left", 1}}},
                      Motion::Right},
        DirectionCase{"FreeObserverMoveUpMovesUp",
                      "ZozuziduRorErav",
                      "ZodorazoRiv",
                      {{{"Move Up/Down", 1}}},
                      Motion::Up},
        DirectionCase{"FreeObserverRotateRightTurnsRight",
                      "ZozuziduRorErav",
                      "ZodorazoRiv",
                      {{{"Rotate Right/Left", 1}}},
                      Motion::TurnsRight},
        DirectionCase{"FreeObserverRotateUpRaisesTheView",
                      "ZozuziduRorErav",
                      "ZodorazoRiv",
                      {{{"Rotate Up/Down", 1}}},
                      Motion::NoseUp},
        DirectionCase{"SphereForwardClosesOnTheCentre",
                      "SphereCam",
                      "SphereCam",
                      {{{"Forw/Backw Transl", 1}}},
                      Motion::Forward},
        DirectionCase{"ForcesForwardPushesAlongTheView",
                      "DodoZAzu",
                      "DodoZAzu",
                      {{{"Forw/Backw Force", 1}}},
                      Motion::Forward},
        DirectionCase{
            "ForcesRightPushesRight", "DodoZAzu", "DodoZAzu", {{{"Right/Left Force", 1}}}, Motion::Right},
        DirectionCase{"ForcesUpPushesUp", "DodoZAzu", "DodoZAzu", {{{"Up/Down Force", 1}}}, Motion::Up},
        DirectionCase{"ForcesYawTurnsRight",
                      "DodoZAzu",
                      "DodoZAzu",
                      {{{"Yaw Force (Right/Left)", 1}}},
                      Motion::TurnsRight},
        DirectionCase{"ForcesPitchRaisesTheView",
                      "DodoZAzu",
                      "DodoZAzu",
                      {{{"Pitch Force (Up/Down)", 1}}},
                      Motion::NoseUp},
        DirectionCase{"ForcesRollLowersTheRightSide",
                      "DodoZAzu",
                      "DodoZAzu",
                      {{{"Roll Force (Right/Left)", 1}}},
                      Motion::RightSideDown},
        // The orbit turns the camera about its own +y and -x, and it sits on its own +z from the
        // centre: it flies to its right (or up) and turns to keep looking at the centre.
        DirectionCase{"SphereRightFliesRightAroundTheCentre",
                      "SphereCam",
                      "SphereCam",
                      {{{"Right/Left Transl", 1}}},
                      Motion::Right},
        DirectionCase{"SphereRightTurnsTheViewBackToTheCentre",
                      "SphereCam",
                      "SphereCam",
                      {{{"Right/Left Transl", 1}}},
                      Motion::TurnsLeft},
        DirectionCase{"SphereUpFliesUpAroundTheCentre",
                      "SphereCam",
                      "SphereCam",
                      {{{"Up/Down Transl", 1}}},
                      Motion::Up},
        DirectionCase{"SphereRollLowersTheRightSide",
                      "SphereCam",
                      "SphereCam",
                      {{{"Roll (Right/Left)", 1}}},
                      Motion::RightSideDown},
        DirectionCase{"DollyForwardMovesAlongTheView",
                      "DeriRureRad",
                      "DeriRureRad",
                      {{{"Forw/Backw Transl", 1}}},
                      Motion::Forward}),
    CaseName());

// Launched, the missile flies along its own -z, the way it points at launch.
INSTANTIATE_TEST_SUITE_P(Weapons, InputDirection,
                         testing::Values(DirectionCase{"MissileFiredFliesAlongItsMinusZ",
                                                       "Missile",
                                                       "MissileMesh",
                                                       {{{"Fire Missile", 1}}},
                                                       Motion::Forward}),
                         CaseName());

// State 3 stands ahead and to the right of the cage's origin, turned 72 degrees to the right.
INSTANTIATE_TEST_SUITE_P(States, InputDirection,
                         testing::Values(DirectionCase{"StateMachinePicksTheStateToTheRight",
                                                       "StateMachine",
                                                       "CurrentState",
                                                       {{{"03WantedState", 1}}},
                                                       Motion::Right},
                                         DirectionCase{"StateMachineTurnsToTheChosenState",
                                                       "StateMachine",
                                                       "CurrentState",
                                                       {{{"03WantedState", 1}}},
                                                       Motion::TurnsRight},
                                         DirectionCase{"MultiStateCamPicksTheStateToTheRight",
                                                       "MultiStateCam",
                                                       "CurrentState",
                                                       {{{"03WantedState", 1}}},
                                                       Motion::Right},
                                         DirectionCase{"MultiStateCamTurnsToTheChosenState",
                                                       "MultiStateCam",
                                                       "CurrentState",
                                                       {{{"03WantedState", 1}}},
                                                       Motion::TurnsRight}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
