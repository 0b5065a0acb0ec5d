#include "ToolSceneTest.h"

#include "airplaneextended/CAeroCamObject.h"

#include "runtime/Tool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Tool = CAeroCamObject;

// The core's own profiles, which every tool lists beside the shipped ones.
const std::set<std::string> coreProfiles = {"Factory Settings", "Start Profile"};

std::set<std::string> withCoreProfiles(std::set<std::string> shipped) {
    shipped.insert(coreProfiles.begin(), coreProfiles.end());
    return shipped;
}

std::set<std::string> profileNames(const core::Instance& instance) {
    std::set<std::string> names;
    for (const auto& [name, profile] : instance.getTool()->configProfileManager.getEntries()) {
        names.insert(name);
    }
    return names;
}

class AirplaneExtProfilesTest : public ToolSceneTest {};

TEST_F(AirplaneExtProfilesTest, TheExtendedAirplaneListsFourteenProfilesAndTheFreeOneNone) {
    const core::Instance& extended = instanceOf(create<Tool>("AirplaneExt"));
    const core::Instance& free = instanceOf(create<CCamera>("AirplaneFree"));

    EXPECT_EQ(profileNames(extended),
              withCoreProfiles({"Beginner", "Advanced", "Realistic Control",
                                     "Relative Forward Velocity Mode", "Fighter Jet", "Jumbojet", "Jumbo Relative",
                                     "Space Vexlo", "Autonomous Mode - Beginner", "Autonomous Mode - Simple",
                                     "Autonomous Mode - Expert", "Autonomous Mode - Jumbo",
                                     "Autonomous Mode - Spitfire", "RC Helicopter"}));
    EXPECT_EQ(profileNames(free), coreProfiles);
}

// Every spinner of the panel set to a value of its own first, so that each one the profile leaves
// alone shows.
TEST_F(AirplaneExtProfilesTest, BeginnerGivesEveryControlItsValue) {
    Tool& tool = create<Tool>("AirplaneExt");
    core::Instance& instance = instanceOf(tool);
    const std::vector<std::pair<std::string, double>> spinners = {
        {"Initital Velocity (% of max)", 0},
        {"Multiplier", 3.6},
        {"Current Velocity", 0},
        {"Current Velocity (% of max)", 0},
        {"Follow Strength", 1},
        {"Follow Strength Response Factor", 0.3},
        {"Yaw Strength", 2},
        {"Pitch Strength", 2},
        {"Roll Strength", 3},
        {"Auto-Steering Response Factor", 0.5},
        {"Shake Offset Value", 0},
        {"Turbulence Offset Value", 0},
        {"Wind Strength", 0},
        {"Virtual Mass", 0},
        {"Shaker Fade Out Factor", 0.1},
        {"Turbulence Fade Out Factor", 0.1},
        {"Turbulence Frequency", 40},
        {"Rudder Angle Mult", 0.3},
        {"Elevator Angle Mult", 0.3},
        {"Right Aileron Angle Mult", 0.3},
        {"Left Aileron Angle Mult", 0.3},
        {"Forw/Backw Speed Response Factor", 0.05},
        {"Forw/Backw Speed Maximum", 15},
        {"Right/Left Speed Response Factor", 0.03},
        {"Right/Left Speed Maximum", 4},
        {"Up/Down Speed Response Factor", 0.03},
        {"Up/Down Speed Maximum", 4},
        {"Rudder (Yaw Right/Left) Response Factor", 0.1},
        {"Rudder (Yaw Right/Left) Maximum", 1},
        {"Elevator (Pitch Up/Down) Response Factor", 0.1},
        {"Elevator (Pitch Up/Down) Maximum", 1.5},
        {"Aileron (Roll Right/Left) Response Factor", 0.1},
        {"Aileron (Roll Right/Left) Maximum", 2},
        {"Horizontal Regulator Response Factor", 0.06},
        {"Horizontal Regulator Maximum", 1},
        {"Turbulence Amplitude Response Factor", 0.1},
        {"Turbulence Amplitude Maximum", 3},
        {"Shaker Amplitude Response Factor", 1},
        {"Shaker Amplitude Maximum", 15},
        {"Brake All Response Factor", 0.02},
        {"Brake All Maximum", 1},
        {"AfterBurner Response Factor", 0.02},
        {"AfterBurner Maximum", 3},
        {"Propeller Rotation Speed", 90},
        {"Shaker Roughness", 0.5}};
    {
        ShownPanel panel(instance);
        for (const auto& [label, value] : spinners) {
            panel.type(label, "0.7");
        }
    }
    tool.bHideCockpitCamera = false;
    tool.cAeroCam.bRealisticControl = true;
    tool.cPropellerNode.bReverseDirection = true;

    core().loadProfile(instance.getName(), "Beginner");

    ShownPanel panel(instance);
    for (const auto& [label, value] : spinners) {
        EXPECT_DOUBLE_EQ(panel.shown(label), value) << label;
    }
    EXPECT_TRUE(tool.bHideCockpitCamera && tool.bHideFollowCamera);
    EXPECT_FALSE(tool.bHideHelpers || tool.bHideHelpersDuringRecording || tool.bFollowCamAllDirections);
    EXPECT_FALSE(tool.cAeroCam.bRealisticControl || tool.cAeroCam.bRelativeVelocityMode ||
                 tool.cAeroCam.bAutonomousMode || tool.bRollWithTarget);
    EXPECT_FALSE(tool.cAeroCam.bConstantPropellerRotSpeed || tool.cPropellerNode.bReverseDirection);
}

TEST_F(AirplaneExtProfilesTest, FighterJetTurnsTheSurfacesATenthAsFar) {
    Tool& tool = create<Tool>("AirplaneExt");

    core().loadProfile(instanceOf(tool).getName(), "Fighter Jet");

    for (const double mult : {tool.cRudderNode.dAngleMult, tool.cElevatorNode.dAngleMult,
                              tool.cAileronRightNode.dAngleMult, tool.cAileronLeftNode.dAngleMult}) {
        EXPECT_EQ(mult, 0.1);
    }
    EXPECT_TRUE(tool.cAeroCam.bRelativeVelocityMode && tool.bFollowCamAllDirections);
    EXPECT_EQ(tool.cAeroCam.pcInput[0].dMaximum, 25);
}

} // namespace
} // namespace kiv::mrl::addon::test
