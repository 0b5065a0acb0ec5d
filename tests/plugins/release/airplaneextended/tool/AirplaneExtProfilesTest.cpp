/*
 * Checks the profiles that the extended airplane brings along. Configuration profiles are compared
 * by name and by the values they leave on the panel and in the tool's fields. Input profiles are
 * applied one after the other to the same instance, and readingsAfter copies what each input then
 * reads, so that a profile can be compared with its twin for the self-driving modes.
 */
#include "AppliedInputProfile.h"
#include "CaseName.h"
#include "ControlIdentityText.h"
#include "ToolSceneTest.h"

#include "airplaneextended/CAeroCamObject.h"

#include "runtime/Tool.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Tool = CAeroCamObject;

// The core's own profiles, which every tool lists beside the shipped ones.
const std::set<std::string> coreProfiles = {"Factory Settings", "Start Profile"};

// Takes the set by value, so the core's names are added to a copy and the caller's set stays as it
// was.
std::set<std::string> withCoreProfiles(std::set<std::string> shipped) {
    shipped.insert(coreProfiles.begin(), coreProfiles.end());
    return shipped;
}

// Gathered into a set, so the order in which the manager lists its entries does not matter.
std::set<std::string> profileNames(const core::Instance& instance) {
    std::set<std::string> names;
    for (const auto& [name, profile] : instance.getTool()->configProfileManager.getEntries()) {
        names.insert(name);
    }
    return names;
}

class AirplaneExtProfilesTest : public ToolSceneTest {};

// The comparison is on whole sets, so an extra profile fails as well as a missing one. The free
// airplane has to show the core's two names and nothing else.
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
        // The panel lives only inside this block; a new one is opened after the load to read the
        // values.
        ShownPanel panel(instance);
        for (const auto& [label, value] : spinners) {
            // 0.7 is the expected value of none of the spinners, so a spinner the profile skips
            // cannot pass by chance.
            panel.type(label, "0.7");
        }
    }
    // These three flags are set to the opposite of what Beginner is expected to give, for the same
    // reason as the 0.7 above.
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

// What an input reads with no stick moved once an input profile is applied, its response curve and
// the control it is bound to as the applied profile is written back (empty when unbound).
struct Reading {
    double value;
    double multiplier;
    double exponent;
    double deadzone;
    std::string control;

    // The numbers are compared exactly, with no tolerance: both sides come from stored profiles,
    // and even a small difference between them should show.
    bool operator==(const Reading& other) const {
        return value == other.value && multiplier == other.multiplier && exponent == other.exponent &&
               deadzone == other.deadzone && control == other.control;
    }
};

void PrintTo(const Reading& reading, std::ostream* stream) {
    *stream << reading.value << " (" << reading.multiplier << ", " << reading.exponent << ", " << reading.deadzone
            << ") on \"" << reading.control << "\"";
}

// Applies the profile to the instance and walks the properties in the form written back, taking
// the numbers from the live property and the control from the written element. The readings are
// copies, so they stay valid when the next profile is applied to the same instance.
std::map<std::string, Reading> readingsAfter(core::Instance& instance, const std::string& profile) {
    const util::xml::Element written = appliedInputProfile(instance, profile);
    std::map<std::string, Reading> readings;
    for (int index = 0; index < written.findCount("property"); ++index) {
        const util::xml::Element& stored = written.find("property", index);
        const unidevice::Property* property = instance.getProperty(stored.getAttribute("name"));
        // A written name the instance does not know fails the test but does not end it, so the
        // remaining properties are still read.
        if (property == nullptr) {
            ADD_FAILURE() << stored.getAttribute("name");
            continue;
        }
        // find is called only when there is a control element; an unbound input gets the empty
        // text.
        readings[property->name] = {
            property->get(), property->multiplier, property->exponent, property->deadzone,
            stored.findCount("control") ? core::test::identityOf(stored.find("control")) : ""};
    }
    return readings;
}

// Appended to the plain profile's name as it stands, so the leading space is part of the twin's
// name.
const char* const twinSuffix = " (for Autonomous mode and RFV mode)";

// The short name is kept apart from the profile because GoogleTest takes only letters, digits and
// underscores in the name of a case, and the profile names hold spaces and colons.
struct TwinCase {
    std::string name;
    std::string profile;
};

void PrintTo(const TwinCase& testCase, std::ostream* stream) {
    *stream << testCase.profile;
}

class InputProfileTwinsTest : public AirplaneExtProfilesTest, public testing::WithParamInterface<TwinCase> {};

// The twin is for the modes where the airplane holds its speed by itself: the forward input rests at
// 0 there, and at 1 in the plain profile; every other input reads alike in both.
TEST_P(InputProfileTwinsTest, TheTwinReadsAlikeButTheForwardSpeedOneLower) {
    core::Instance& instance = instanceOf(create<Tool>("AirplaneExt"));

    // The plain readings have to be taken first and kept, since applying the twin changes the same
    // instance.
    const std::map<std::string, Reading> plain = readingsAfter(instance, GetParam().profile);
    std::map<std::string, Reading> twin = readingsAfter(instance, GetParam().profile + twinSuffix);

    // Checked first because at() throws on a missing name.
    ASSERT_EQ(plain.count("Forw/Backw Speed"), 1u);
    ASSERT_EQ(twin.count("Forw/Backw Speed"), 1u);
    EXPECT_EQ(plain.at("Forw/Backw Speed").value, 1.0);
    EXPECT_EQ(twin.at("Forw/Backw Speed").value, 0.0);
    // Raises the one value that may differ from 0 to 1, so that the two maps can be compared
    // whole. Both numbers are exact in a double, so the exact comparison holds.
    twin.at("Forw/Backw Speed").value += 1.0;
    EXPECT_EQ(plain, twin);
    // Guards against two profiles that agree only because nothing was read: the ailerons have to
    // be bound to some control in each example, and the wind spinner to none.
    EXPECT_NE(plain.at("Aileron (Roll Right/Left)").control, "");
    EXPECT_EQ(plain.at("Spinner: Wind Strength").control, "");
}

INSTANTIATE_TEST_SUITE_P(ExampleProfiles, InputProfileTwinsTest,
                         testing::Values(TwinCase{"VexloGamepad", "Example: Vexlo gamepad"},
                                         TwinCase{"LogitechGamepad", "Example: Logitech Gamepad"},
                                         TwinCase{"Joystick", "Example: joystick"},
                                         TwinCase{"Keyboard", "Example: keyboard"},
                                         TwinCase{"ThreeDMouse", "Example: 3dxmouse"}),
                         CaseName());

} // namespace
} // namespace kiv::mrl::addon::test
