/*
 * Pins down how the two-wheeler tool starts out: its registry row, the values a bare object holds,
 * and the inputs and panel it offers once a core instance drives it. The parameterised cases build
 * the object straight from its descriptor, so they see the state left by construction alone. The
 * other tests, apart from the registry one, get a tool from createMotorcycle and read it through
 * its core instance. A single name list ties the parts together: it gives the order of the inputs,
 * the labels of their spinners and the index at which the spinner inputs begin.
 */
#include "CaseName.h"
#include "MotorcycleToolFixture.h"
#include "ToolInitChecks.h"

#include "2wheelerext/CMotorcycleCamPlugin.h"

#include "config/Node.h"
#include "config/element/Spinner.h"
#include "sdk/ToolTable.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Bike = CMotorcycleCam;
using Object = CMotorcycleCamObject;

// Pi/2 to full double precision. The tests compare with EXPECT_EQ, which allows no tolerance, so a
// shortened literal such as 1.5708 would fail. It lies above 1.5, the upper end of the "Maximum
// Pitch Angle" spinner.
constexpr double halfPi = 1.5707963267948966;

// The position in this list is the input's index, both in pcInput and among the instance's
// properties. The texts also form the spinner labels, as in "Booster" + " Maximum", and the size,
// 9, is the index of the first spinner input. Renaming or moving an entry therefore changes what
// several tests expect.
const std::vector<std::string> inputNames = {"Gas Pedal (Forw/Backw)",
                                             "Steering Wheel (Right/Left)",
                                             "Booster",
                                             "ABS Brake",
                                             "Skidding",
                                             "Auto Brake",
                                             "Gravel Shake Amplitude",
                                             "Burnout",
                                             "External Force"};

using MotorcycleToolInitTest = MotorcycleToolTest;

// The gas pedal's speed (vehicle lengths per second) goes to 1e4 and the booster's multiple of it
// to 100; every other input maximum to 1e16.
double largestMaximumOf(const std::string& input) {
    // The match is on the full name, so the text must stay equal to the first entry of inputNames;
    // a name that differs in one character would fall through to 1e16.
    if (input == "Gas Pedal (Forw/Backw)") {
        return 1e4;
    }
    return input == "Booster" ? 100 : 1e16;
}

// Row zero matters beyond this test: the fresh-object cases below take their descriptor with
// getPlugin(0) and rely on finding the two-wheeler there.
TEST_F(MotorcycleToolInitTest, TheRegistryListsTheTwoWheelerUnderVehicleFromRowZero) {
    CCameraPlugin* descriptor =
        expectBuiltInTool({"2WheelerExt", 0, "Vehicle", "2wheelerext", "Vexlo 2-Wheeler Extended"});
    // The fatal form leaves the test at once on null, since the lines below call through the
    // pointer.
    ASSERT_NE(descriptor, nullptr);
    // The cast yields null for a descriptor of another class, so this checks the concrete type and
    // not just the listed texts.
    EXPECT_NE(dynamic_cast<CMotorcycleCamPlugin*>(descriptor), nullptr);
    // The adjacent literals join into one string before the comparison. Where the pieces are split
    // has no effect, but each space at the end of a piece counts, as in "has ".
    EXPECT_EQ(
        descriptor->getAboutText(),
        "Vexlo 2-Wheeler is a real time simulator for quick rigging of any kind of two wheeled vehicle. It "
        "has "
        "many changable parameters to correctly match any physical behaviour such as suspension system and "
        "weight. It also has a lot of features such as skidding, gravel shake, jumping and burnout. "
        "'Autonomous Mode' allows for the 2-wheeler to automatically follow a spline (or another object). An "
        "input device can be used to alter the automatic path in real time.");
    // Released last, after the text has been read through the descriptor.
    descriptor->destroyMe();
}

// --- A fresh object, made without a host: construction and destruction call none ----------------

struct DefaultCase {
    std::string name;
    // Takes the object by const reference, so a case can read members but not change them. An
    // ASSERT inside such a function would leave only the function itself, and the test body would
    // still go on to its clean-up calls.
    std::function<void(const Object&)> check;
};

// GoogleTest finds this overload through the namespace of DefaultCase, so it has to stay in the
// same one. Without it a failing case would be reported as a dump of the struct's bytes instead of
// its name.
void PrintTo(const DefaultCase& c, std::ostream* out) {
    *out << c.name;
}

// Derives from the plain parameterised test class and not from MotorcycleToolTest, so the
// tool-scene set-up plays no part in these cases.
class FreshMotorcycle : public ::testing::TestWithParam<DefaultCase> {};

// Each case runs this body anew with an object of its own: descriptor, then object, then the
// case's check, then destruction. What one case sees cannot depend on the case before it.
TEST_P(FreshMotorcycle, HoldsItsConstructionValue) {
    CCameraPlugin* descriptor = getPlugin(0);
    ASSERT_NE(descriptor, nullptr);
    CCamera::CreateParam param(100, nullptr, "Bike");
    CCamera* made = descriptor->_create(&param);
    // Only a view of the object for reading its members; destruction goes through the base pointer
    // it was created as. The cast gives null if the descriptor makes some other type, and the next
    // line stops the test then.
    auto* bike = dynamic_cast<Object*>(made);
    ASSERT_NE(bike, nullptr);
    // The null passed in the creation parameters must arrive as a null host. This is the condition
    // the whole group rests on, as the values checked next are meant to come from construction
    // alone.
    EXPECT_EQ(bike->host, nullptr);
    // Must run before destroyMe, because the check reads members of the live object.
    GetParam().check(*bike);
    // The object goes first and the descriptor that made it second, the reverse of the order in
    // which they were obtained.
    made->destroyMe();
    descriptor->destroyMe();
}

// Lists the nodes in the same order as the expected names in NamedNodesWithoutSceneObjects; a node
// added here needs its name at the same place there. The pointers lead into the given object and
// are valid only as long as it lives.
std::vector<const Object::SceneNode*> nodeMembers(const Object& bike) {
    return {
        &bike.cBodyRelocatorNode,    &bike.cMotorcycleBodyNode, &bike.cSteeringBarsNode,  &bike.cBodyBaseNode,
        &bike.cGravityDirectionNode, &bike.cTargetNode,         &bike.cExternalForceNode, &bike.cDummyNode,
        &bike.cFollowCamNode,        &bike.cDriverCamNode,      &bike.cTopViewCamNode};
}

INSTANTIATE_TEST_SUITE_P(
    Members, FreshMotorcycle,
    ::testing::Values(
        DefaultCase{"NoWheelNodes",
                    [](const Object& bike) {
                        EXPECT_TRUE(bike.vecWheelNode.empty());
                        EXPECT_TRUE(bike.vecWheelCenterNode.empty());
                        EXPECT_TRUE(bike.vecWheelRelocatorNode.empty());
                    }},
        DefaultCase{"NamedNodesWithoutSceneObjects",
                    [](const Object& bike) {
                        std::vector<std::string> names;
                        for (const Object::SceneNode* node : nodeMembers(bike)) {
                            names.push_back(node->sName);
                            EXPECT_EQ(node->pcNode, nullptr) << node->sName;
                            // The back pointer has to be the address of this very object. A node
                            // still pointing at a temporary or at another tool would fail here
                            // even with the right name.
                            EXPECT_EQ(node->pcOwner, &bike) << node->sName;
                        }
                        // Comparing whole vectors checks the count, the order and the spelling in
                        // one step, so a missing node fails as surely as a misnamed one.
                        EXPECT_EQ(names, (std::vector<std::string>{
                                             "BodyRelocatorMesh", "BodyMesh", "SteeringBarsMesh", "BodyBase",
                                             "GravityDirectionMesh", "TargetMesh", "ExternalForceMesh",
                                             "DummyMesh", "FollowCam", "DriverCam", "TopViewCam"}));
                    }},
        DefaultCase{"KeylessValues",
                    [](const Object& bike) {
                        // A braced list in a range-for needs one common element type, so just the
                        // values that share a type can be looped over here. Those of other types
                        // get a line each after the loop.
                        for (const auto* value :
                             {&bike.ancMotorcycleCamcMotorcycleBodyfRelYPos,
                              &bike.ancMotorcycleCamcMotorcycleBodyfRelXAng, &bike.cMotorcycleCamfTiltAngle,
                              &bike.ancMotorcycleCampcInput_GAS_PEDAL,
                              &bike.ancMotorcycleCampcWheelfSuspZeroDiff[Bike::REAR],
                              &bike.ancWheelNodeCurrDelta[1], &bike.andAutoSteeringValueMem,
                              &bike.ancMotorcycleCamfMotorcycleLocalYawIncr,
                              &bike.cMotorcycleCam.anFrontStiffness, &bike.cMotorcycleCam.anRearDamping}) {
                            EXPECT_TRUE(value->getKeys().empty());
                        }
                        EXPECT_TRUE(bike.anvAcceleration.getKeys().empty());
                        EXPECT_TRUE(bike.anFollowCamFilterMem.getKeys().empty());
                        EXPECT_TRUE(bike.ancMotorcycleCamqTransMotorcycleBaseAbsIncr.getKeys().empty());
                        EXPECT_TRUE(bike.ancMotorcycleCambSkiddingOn.getKeys().empty());
                    }},
        DefaultCase{"FlagsSet",
                    [](const Object& bike) {
                        EXPECT_TRUE(bike.bHideFollowCam);
                        EXPECT_TRUE(bike.bHideDriverCam);
                        EXPECT_TRUE(bike.bHideTopViewCam);
                        EXPECT_TRUE(bike.bAddRaysAtWheelEdges);
                        EXPECT_TRUE(bike.bFirstTime);
                        EXPECT_FALSE(bike.bHideHelpers);
                        EXPECT_FALSE(bike.bIsRecording);
                    }},
        DefaultCase{"ReadOutAndRays",
                    [](const Object& bike) {
                        // By the help text of the "Multiplier" spinner, 3.6 turns metres per
                        // second into km/h: a speed of 10 units per second reads as 36.
                        EXPECT_EQ(bike.dVelocityConversionMult, 3.6);
                        EXPECT_EQ(bike.nRayMultiplier, 1);
                        EXPECT_EQ(bike.dDegsPerRay, 10.0);
                        // The pointers are null as long as no core has set the tool up.
                        // TheNineInputsComeInOrderWithTheirTypesAndTheResponseExponent checks the
                        // other side: there each one equals the property the instance hands out at
                        // the same index.
                        for (const unidevice::Property* property : bike.apcInputProperty) {
                            EXPECT_EQ(property, nullptr);
                        }
                    }},
        DefaultCase{"InputRecords",
                    [](const Object& bike) {
                        for (int index = 0; index < Bike::INPUT_COUNT; ++index) {
                            const Bike::CInput& input = bike.cMotorcycleCam.pcInput[index];
                            EXPECT_EQ(input.sName, inputNames[static_cast<std::size_t>(index)]);
                            // The first two inputs, gas pedal and steering wheel, must refuse
                            // binary input, and the seven from the booster on must accept it. This
                            // depends on the order of the enumerators: an input placed before
                            // BOOSTER would be expected to refuse it too. The accepted types
                            // checked later split at the same place, index 2.
                            EXPECT_EQ(input.bAcceptsBinary, index >= Bike::BOOSTER) << input.sName;
                            EXPECT_EQ(input.dFilterParam, 1.0) << input.sName;
                        }
                        EXPECT_EQ(bike.cMotorcycleCam.pcInput[Bike::GAS_PEDAL].dMaximum, 15);
                        EXPECT_EQ(bike.cMotorcycleCam.pcInput[Bike::BOOSTER].dResponseFactor, 0.003);
                        EXPECT_EQ(bike.cMotorcycleCam.pcInput[Bike::AUTO_BRAKE].sDescription, "");
                    }},
        DefaultCase{
            "PitchLimitAboveItsSpinner",
            [](const Object& bike) { EXPECT_EQ(bike.cMotorcycleCam.dMaximumForwardTiltAngle, halfPi); }}),
    CaseName());

// Two tools restarted at the same frame draw different shakes: each has a seed of its own.
TEST_F(MotorcycleToolInitTest, EachInstanceShakesFromASeedOfItsOwn) {
    std::vector<std::uint32_t> draws[2];
    for (std::vector<std::uint32_t>& drawn : draws) {
        Object& bike = createMotorcycle();
        // Both tools restart at frame 0, each with its own seed, so the seed is the one argument
        // that differs between the two series of draws.
        bike.cMotorcycleCam.cRandom.restart(bike.nRandomSeed, 0);
        for (int draw = 0; draw < 4; ++draw) {
            drawn.push_back(bike.cMotorcycleCam.cRandom.next());
        }
    }
    // The lists are compared as a whole, so a single differing draw out of the four is enough, and
    // a chance match at one position does no harm.
    EXPECT_NE(draws[0], draws[1]);
}

// --- Inputs and panel through the core -----------------------------------------------------------

TEST_F(MotorcycleToolInitTest, TheNineInputsComeInOrderWithTheirTypesAndTheResponseExponent) {
    Object& bike = createMotorcycle();
    core::Instance& instance = instanceOf(bike);
    for (std::size_t index = 0; index < inputNames.size(); ++index) {
        unidevice::Property* input = instance.getProperty(static_cast<int>(index));
        ASSERT_NE(input, nullptr) << index;
        // Compares addresses, not contents: the member and the instance must refer to the same
        // property object, since a second one with equal fields would not be the input the
        // instance offers.
        EXPECT_EQ(input, bike.apcInputProperty[index]);
        EXPECT_EQ(input->name, inputNames[index]);
        // Indices 0 and 1 expect 14 and the rest 15. The two numbers differ only in the lowest
        // bit, and the split falls where bAcceptsBinary changes from false to true.
        EXPECT_EQ(input->acceptedTypes, index < 2 ? 14 : 15) << input->name;
        EXPECT_EQ(input->exponent, 1.3) << input->name;
    }
}

// Every spinner is also an input named after it, in panel order after the nine inputs.
TEST_F(MotorcycleToolInitTest, EverySpinnerIsOfferedAsAnInput) {
    core::Instance& instance = instanceOf(createMotorcycle());
    const std::vector<std::string> spinners = spinnerInputNames(*instance.getConfigRoot());
    // The nine inputs take indices 0 to 8, so the spinner inputs start at 9.
    const int first = static_cast<int>(inputNames.size());
    const std::vector<std::string> offered = propertyNamesFrom(instance, first);
    for (int index = first; index < instance.getPropertyCount(); ++index) {
        EXPECT_EQ(instance.getProperty(index)->acceptedTypes, 14) << instance.getProperty(index)->name;
    }
    EXPECT_EQ(offered, spinners);
    // Both lists above are read from the same instance and could agree while both being wrong. The
    // two fixed names tie the ends to known texts: the first spinner of the first group and the
    // last one of the last group.
    EXPECT_EQ(offered.front(), "Spinner: Initital Velocity (% of max)");
    EXPECT_EQ(offered.back(), "Spinner: External Force Maximum");
}

TEST_F(MotorcycleToolInitTest, ThePanelHoldsTheTenGroupsAndTheirControlsInOrder) {
    // Groups and controls are listed in display order. The empty list of the last group is a
    // marker, not an expectation of no controls: the comparison below puts the generated input
    // spinners in its place.
    const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
        {"Gauges",
         {"Initital Velocity (% of max)", "Multiplier", "Current Velocity", "Current Velocity (% of max)"}},
        {"General Modes",
         {"Re-Init vehicle Attribs", "Hide Helpers", "Hide Helpers During Recording", "Hide Follow Camera",
          "Hide Driver Camera", "Hide TopView Camera"}},
        {"Autonomous Mode",
         {"Autonomous Mode", "Autonomous mode follow strength", "Follow Strength Response Factor",
          "Auto-Steering Response Factor", "Ignore Sphere Radius (length relative)"}},
        {"Steering Parameters",
         {"Maximum Steering Change Velocity", "Speed Dependent Turn Radius Reduction Factor",
          "Tilt Reduction"}},
        {"Auto Brake Parameters",
         {"Auto Brake Factor", "Maximum Tilt Angle", "Maximum Tilt Sharpness Factor"}},
        {"Suspension Parameters",
         {"Front Stiffness", "Front Damping", "Rear Stiffness", "Rear Damping", "Maximum Pitch Angle",
          "Booster Suspension Multiplier", "Mass Multiplier"}},
        {"Jumping Parameters",
         {"Enable Jumping", "Gravity", "Suspension Length (Radius Relative)",
          "Maximum Spring Velocity (Radius Rel)", "Relative Max Jump Velocity",
          "Jump Anti-Tumbling Regulator", "Minimum Ground Distance (Chassis Relative)", "Landing Neutralizer",
          "Landing Skidding Factor"}},
        {"General Parameters",
         {"Align WheelCenterMesh to ground incline", "Skidding Offset Value",
          "Skidding Release Response Factor", "Gravel Shake Offset Value", "Gravel Roughness",
          "External Force Offset Value", "Burnout Tilt Angle", "Burnout Shake", "Burnout Push Force",
          "Burnout Fadeout Factor"}},
        {"Ray Cast Parameters", {"Ray Multiplier", "Cast Rays at Wheel Edges", "Degrees Per Ray"}},
        {"Input Property Parameters", {}},
    };
    // Two labels for each input, the response factor before the maximum, which makes 18 in the
    // order of inputNames. The list starts with "Gas Pedal (Forw/Backw) Response Factor" and ends
    // with "External Force Maximum".
    std::vector<std::string> inputSpinners;
    for (const std::string& name : inputNames) {
        inputSpinners.push_back(name + " Response Factor");
        inputSpinners.push_back(name + " Maximum");
    }
    const PanelElement* root = instanceOf(createMotorcycle()).getConfigRoot();
    ASSERT_NE(root, nullptr);
    // Fatal because the loop uses the panel's own child count to index the table; with an eleventh
    // group it would read past the end.
    ASSERT_EQ(root->getChildCount(), static_cast<int>(table.size()));
    for (int group = 0; group < root->getChildCount(); ++group) {
        const PanelElement* element = root->getChild(group);
        const auto& expected = table[static_cast<std::size_t>(group)];
        EXPECT_EQ(element->getLabel(), expected.first);
        std::vector<std::string> labels;
        for (int index = 0; index < element->getChildCount(); ++index) {
            labels.push_back(element->getChild(index)->getLabel());
        }
        EXPECT_EQ(labels, expected.second.empty() ? inputSpinners : expected.second) << expected.first;
    }
    // Groups are picked by position here, as the label "Autonomous Mode" belongs both to group 2
    // and to the box inside it. Index 6 is the jumping group and index 0 the gauges, which must
    // have no tooltip.
    EXPECT_EQ(root->getChild(2)->getTooltip(),
              "In Autonomous mode the vehicle will automatically follow the TargetMesh.\nConstrain the "
              "TargetMesh to "
              "a path/spline.\nUse an input device to apply features and to deviate from the follow path in "
              "real-time.");
    EXPECT_EQ(root->getChild(6)->getTooltip(),
              "Jumping should only be conducted in relatively flat environments such "
              "as cities and streets, ie not in terrain environments.");
    EXPECT_EQ(root->getChild(0)->getTooltip(), "");
}

TEST_F(MotorcycleToolInitTest, SpinnersCarryTheirRangesStepsTriggerLengthsAndHelpTexts) {
    const std::string response =
        "The larger the value is the faster the vehicle auto fuctions respond to the target movements.";
    const std::string stiffness = "Stiffness determines how strong the suspension is.";
    const std::string damping = "Damping determines how dull the suspension is.";
    // Each row gives the label, the lower and upper limit, the step and the trigger length, with
    // the help text last. The pitch row, for example, runs from 0 to 1.5 in steps of 0.0001. Rows
    // that stop before the help text leave that member at its default. "Ray Multiplier" is left
    // out because it has a check of its own below.
    std::vector<SpinnerCase> cases = {
        {"Initital Velocity (% of max)", 0, 1000, 1, 1, true,
         "This is the first of three ways to have an initial velocity. It is specified as a percentage of "
         "the "
         "maximum velocity. If this parameter is zero it will be ignored. (The second way is to use a "
         "keyframed "
         "initial velocity. The third way is to use a non-zero input value - moving your joystick forward "
         "slightly "
         "- and then pressing record."},
        {"Multiplier", 0.001, 10000000, 0.001, 1, true,
         "Use this function to create a read-out in mph or km/h. System units per second will be multiplied "
         "by "
         "this value (if system units = meters, multiplier value 3.6 will give a read-out in km/h; if system "
         "units "
         "= feet, multiplier value 0.6818 will give read-out in mph)."},
        {"Current Velocity", -10000000, 10000000, 0.01, 1, true,
         "The measured current velocity of the vehicle in [(system units per second) times (Multiplier "
         "value)]."},
        {"Current Velocity (% of max)", -10000000, 10000000, 0.01, 1, true,
         "The current velocity of the vehicle in percent of the maximum velocity."},
        {"Autonomous mode follow strength", 0.01, 30, 0.01, 1, true,
         "This factor decides how tightly the vehicle follows the target"},
        {"Follow Strength Response Factor", 0.0001, 1, 0.001, 1, true, response},
        {"Auto-Steering Response Factor", 0.0001, 1, 0.001, 1, true, response},
        {"Ignore Sphere Radius (length relative)", 0.001, 100, 0.001, 1, true,
         "This sets a virtual sphere about front of the vehicle which is the distance at which the vehicle "
         "will "
         "begin to react to the TargetMesh.\nI.e. the TargetMesh must be outside this sphere to move the "
         "vehicle.\nThe radius is multiplied by the length of the vehicle to be relative."},
        {"Maximum Steering Change Velocity", 0.001, 10, 0.001, 1, true,
         "How fast the steering may change, per second"},
        {"Speed Dependent Turn Radius Reduction Factor", 0, 10, 0.001, 1, true,
         "By this factor the turn radius will be decreased linearly with the velocity"},
        {"Tilt Reduction", 0, 10000, 0.001, 1, true,
         "This value reduces the 2-wheeler's sideway tilt during a turn."},
        {"Auto Brake Factor", 0.00000001, 1, 0.001, 1, true,
         "Sensitivity for automatic breaking when turning to avoid excessive tilting"},
        {"Maximum Tilt Angle", 0.001, 290, 0.001, 1, true, "Maximum tilt angle when turning"},
        {"Maximum Tilt Sharpness Factor", 0, 10, 0.01, 1, true},
        {"Front Stiffness", 0, 1000000, 1, 1, true, stiffness},
        {"Front Damping", 0, 1000000, 1, 1, true, damping},
        {"Rear Stiffness", 0, 1000000, 1, 1, true, stiffness},
        {"Rear Damping", 0, 1000000, 1, 1, true, damping},
        {"Maximum Pitch Angle", 0, 1.5, 0.0001, 1, true,
         "The maximum angle the vehicle body can have in the forward/backward direction relativ to the "
         "current "
         "wheel base."},
        {"Booster Suspension Multiplier", 0, 10, 0.001, 1, true,
         "Increases the Stiffness by this factor times the booster value"},
        {"Mass Multiplier", 0, 1000, 0.001, 1, true},
        {"Gravity", 0, 10000, 0.001, 1, true},
        {"Suspension Length (Radius Relative)", 0.00000001, 100, 0.001, 1, true},
        {"Maximum Spring Velocity (Radius Rel)", 0.00000001, 10, 0.001, 1, true,
         "The maximum relative wheel velocity  (times the radius)"},
        {"Relative Max Jump Velocity", 0.00000001, 1e16, 0.01, 1, true,
         "Scale relative maximum velocity during jumping"},
        {"Jump Anti-Tumbling Regulator", 0, 1, 0.001, 1, true,
         "Automatically orients the vehicle to a horizontal orientation during a jump"},
        {"Minimum Ground Distance (Chassis Relative)", 0, 0.9, 0.001, 1, true,
         "The minimum distance the bottom of the vehicle chassis can have relative its initial height"},
        {"Landing Neutralizer", 0, 1, 0.001, 1, true, "Can in some cases improve the landings after a jump"},
        {"Landing Skidding Factor", 0, 1, 0.0001, 1, true,
         "How large the friction of the ground is after the vehicle has landed"},
        {"Skidding Offset Value", 0, 1, 0.001, 1, true,
         "This value is added to the input device value for 'Skidding' as an offset."},
        {"Skidding Release Response Factor", 0.00000001, 1, 0.001, 1, true,
         "Determines how fast the vehicle will stop skidding"},
        {"Gravel Shake Offset Value", 0, 1, 0.001, 1, true,
         "This value is added to the input device value for 'Gravel Shake Amplitude' as an offset."},
        {"Gravel Roughness", 0, 1, 0.001, 1, true, "How rough the gravel shake is"},
        {"External Force Offset Value", 0, 1, 0.001, 1, true,
         "This value is added to the input device value for 'External Force' as an offset."},
        {"Burnout Tilt Angle", 0, 1, 0.001, 1, true,
         "How much the vehicle should tilt when rotating during a burnout"},
        {"Burnout Shake", 0, 100, 0.01, 1, true, "How much the vehicle should shake during a burnout"},
        {"Burnout Push Force", 0, 100, 0.01, 1, true, "Burnout shake force offset."},
        {"Burnout Fadeout Factor", 0, 1, 0.001, 1, true, "The closer to one the slower the burnout dies out"},
        {"Degrees Per Ray", 0.1, 89, 0.01, 1, true,
         "Determines the distance on the surface of the wheel between points of ground detection. The bottom "
         "of the "
         "wheel is 0 degrees. The forward-most and backward-most points on the wheels are 90 degrees. "
         "However, the "
         "maximum degree for ground detection is 89 degrees."},
    };
    Object& bike = createMotorcycle();
    // The rows for the inputs are built from the tool's own records, so their labels and help
    // texts follow sName and sDescription. For the booster this gives "Booster Response Factor"
    // from 0.00000001 to 1 and "Booster Maximum" from 0 to 100. An empty description, as the auto
    // brake has, leaves just ": Response Factor" and ": Maximum".
    for (const Bike::CInput& input : bike.cMotorcycleCam.pcInput) {
        cases.push_back({input.sName + " Response Factor", 0.00000001, 1, 0.001, 1, true,
                         input.sDescription + ": Response Factor"});
        cases.push_back({input.sName + " Maximum", 0, largestMaximumOf(input.sName), 0.001, 1, true,
                         input.sDescription + ": Maximum"});
    }
    const PanelElement& root = *instanceOf(bike).getConfigRoot();
    expectSpinners(root, cases);
    expectRayMultiplierSpinner(root, &bike);
    // The fresh object's pitch limit stays above the spinner's maximum once the core has set the
    // panel up.
    EXPECT_EQ(bike.cMotorcycleCam.dMaximumForwardTiltAngle, halfPi);
}

TEST_F(MotorcycleToolInitTest, OnlyTheVisibilityBoxesReportTheirChanges) {
    const PanelElement& root = *instanceOf(createMotorcycle()).getConfigRoot();
    expectCheckboxes(root, {{"Hide Helpers", true},
                            {"Hide Helpers During Recording", false},
                            {"Hide Follow Camera", true},
                            {"Hide Driver Camera", true},
                            {"Hide TopView Camera", true}});
    const std::vector<std::pair<std::string, std::string>> others = {
        {"Autonomous Mode",
         "In this mode the vehicle automatically follows the TargetMesh.\nThe TargetMesh should be "
         "attached to the object the vehicle is to follow."},
        {"Enable Jumping", "Enables the vehicle to jump"},
        {"Align WheelCenterMesh to ground incline",
         "If this box is checkeed the WheelCenterMesh will point down - ie stand at a perpendicular angle to "
         "the "
         "ground's incline at the point where the wheel touches ground. (Hint: this can be used for "
         "snowmobiles and "
         "similar vehicles by making the wheels small and attaching the skis to the WheelCenterMesh. "
         "Otherwise the "
         "WheelCenterMeshes is useful for particle effects and suspension)."},
        {"Cast Rays at Wheel Edges", "When this box is checked the wheel's collision with the ground is "
                                     "detected at the sides of the wheels as "
                                     "well as in the middle. This means the number of detection points are "
                                     "trippled. The Ground Detectio Pionts "
                                     "value must be larger than one for this to have any effect."},
        {"Re-Init vehicle Attribs", "Press to enable re-initialization of the vehicle's physical attributes"},
    };
    // Goes through the elements and compares those whose label is listed; that the labels exist at
    // all is covered by the panel table test. The "Autonomous Mode" group has the same label as
    // its box but another tooltip, so the check holds only if elementsOf yields the box and not
    // the group.
    for (const PanelElement* element : elementsOf(root)) {
        for (const auto& [label, help] : others) {
            if (element->getLabel() == label) {
                EXPECT_EQ(element->getTooltip(), help) << label;
                // Compares two truth values, so it works both ways: the re-init button must have a
                // callback and the four boxes must have none. Giving one of those boxes a callback
                // fails here under its label.
                EXPECT_EQ(element->getCallback() != nullptr, label == "Re-Init vehicle Attribs") << label;
            }
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
