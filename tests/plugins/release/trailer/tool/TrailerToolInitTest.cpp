/*
 * Checks the trailer tool as it stands before a take is run: its registry entry, its empty state,
 * its panel, its presets and its input bindings. Two tests work on a plugin descriptor directly
 * and destroy what they obtained by hand; the others create the tool in the fixture's scene. Those
 * reach the same tool from two sides, through the object's public fields and through its
 * core::Instance, which gives the panel tree, the properties and the profiles. One list of spinner
 * names ties the panel, the property order and the property count together, so adding or moving a
 * spinner touches several tests at once.
 */
#include "CaseName.h"
#include "ToolInitChecks.h"
#include "ToolSceneTest.h"

#include "trailer/CTrailerObject.h"
#include "trailer/CTrailerPlugin.h"

#include "common/VehiclePanel.h"

#include "runtime/Tool.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CTrailerObject;
using TrailerToolInitTest = ToolSceneTest;

// Compared whole, so the order counts as well as the names. Its ten entries are also counted to
// get the number of properties an instance must have.
const std::vector<std::string> spinnerInputs = {"Spinner: Gravel Shake Offset Value",
                                                "Spinner: Gravel Roughness",
                                                "Spinner: Maximum Side Tilt Angle",
                                                "Spinner: Stiffness",
                                                "Spinner: Damping",
                                                "Spinner: Mass Multiplier",
                                                "Spinner: Ray Multiplier",
                                                "Spinner: Degrees Per Ray",
                                                "Spinner: Gravel Shake Amplitude Response Factor",
                                                "Spinner: Gravel Shake Amplitude Maximum"};

TEST_F(TrailerToolInitTest, TheRegistryListsTheTrailerUnderVehicleFromRowTwentyWithoutAlias) {
    CCameraPlugin* descriptor = expectBuiltInTool({"Trailer", 20, "Vehicle", "trailer", "Vexlo Trailer"});
    ASSERT_NE(descriptor, nullptr);
    // The cast proves the concrete plugin class behind the entry, which matching texts alone would
    // not.
    EXPECT_NE(dynamic_cast<CTrailerPlugin*>(descriptor), nullptr);
    EXPECT_EQ(
        descriptor->getAboutText(),
        "Vexlo Trailer is a passive trailer simulator. Link the towing hook to a Trailer or other animated "
        "object and the trailer will follow the object.");
    descriptor->destroyMe();
}

// No host: any host call from the constructor or the destructor would fail.
TEST_F(TrailerToolInitTest, AFreshObjectHasNoWheelsNoKeysAndIsDestroyedWithoutAHostCall) {
    // Goes to the factory instead of the fixture's create, which is what leaves the host null for
    // the checks below.
    CCameraPlugin* descriptor = CTrailerPluginFactory::create();
    CCamera::CreateParam param(100, descriptor, "Trailer_09");
    auto* trailer = dynamic_cast<Object*>(descriptor->_create(&param));
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(trailer->host, nullptr);
    EXPECT_TRUE(trailer->cWheelNodes.empty());
    EXPECT_TRUE(trailer->cWheelCenterNodes.empty());
    EXPECT_TRUE(trailer->bReInitialize);
    // A start at or before dStartTime measures the rig afresh. With the largest double here, a
    // first start at any finite time is not later than it and so measures.
    EXPECT_EQ(trailer->dStartTime, std::numeric_limits<double>::max());
    // Pointers let one loop visit the live histories without copying them. The per-wheel ones are
    // indexed although both wheel node lists are still empty, so their slots must not depend on
    // wheels having been added.
    for (const Object::Linear* history :
         {&trailer->ancTrailercTrailerBodyfRelYPos, &trailer->ancTrailercTrailerBodyfRelXAng,
          &trailer->ancTrailercTrailerBodyfRelZAng, &trailer->ancTrailercTrailerBodyfRelYVel,
          &trailer->ancTrailercTrailerBodyfRelXAngVel, &trailer->ancTrailercTrailerBodyfRelZAngVel,
          &trailer->ancTrailerpcWheelfSuspZeroDiff[1], &trailer->ancTrailerpcWheelfSuspZeroDiff_prev[0],
          &trailer->ancTrailerpcWheelpfTotalPitch[1], &trailer->ancWheelNodeCurrDelta[0]}) {
        EXPECT_TRUE(history->getKeys().empty());
    }
    EXPECT_TRUE(trailer->ancTrailerqTransTrailerAbsIncr.getKeys().empty());
    EXPECT_TRUE(trailer->anvAcceleration.getKeys().empty());
    // Naming the vector's type converts each address to const SceneNode*; a bare braced list would
    // need all four to have one type already.
    for (const Object::SceneNode* node :
         std::vector<const Object::SceneNode*>{&trailer->cBodyNode, &trailer->cBaseNode,
                                               &trailer->cTowingHookNode, &trailer->cGravityDirectionNode}) {
        EXPECT_EQ(node->node, nullptr) << node->name;
    }
    // The object was created with a pointer to the descriptor, so it goes first and the descriptor
    // after it.
    trailer->destroyMe();
    descriptor->destroyMe();
}

TEST_F(TrailerToolInitTest, GravelShakeAmplitudeComesFirstThenTheSpinnersInPanelOrder) {
    core::Instance& instance = instanceOf(create<Object>("Trailer"));
    // The cast keeps the argument an int, where a bare 0 could also convert to a pointer
    // parameter.
    const unidevice::Property* gravel = instance.getProperty(static_cast<int>(0));
    ASSERT_NE(gravel, nullptr);
    EXPECT_EQ(gravel->name, "Gravel Shake Amplitude");
    EXPECT_EQ(gravel->acceptedTypes, 15);
    EXPECT_EQ(gravel->exponent, 1.3);
    std::vector<std::string> drivable = spinnerInputNames(*instance.getConfigRoot());
    // Suspension length is the one panel spinner without an input property. Taking it out leaves
    // ten of the eleven spinner names, in panel order.
    drivable.erase(
        std::find(drivable.begin(), drivable.end(), "Spinner: Suspension Length (Radius Relative)"));
    EXPECT_EQ(drivable, spinnerInputs);
    // Index 0 is the gravel amplitude checked above, so the spinners' properties start at 1.
    EXPECT_EQ(propertyNamesFrom(instance, 1), spinnerInputs);
}

TEST_F(TrailerToolInitTest, ThePanelHoldsSeventeenItemsInFiveGroupsNumberedLikeThePresets) {
    const PanelElement& root = *instanceOf(create<Object>("Trailer")).getConfigRoot();
    // Each item reads label:id and each group has id -1. Ids run on across groups: Trailer
    // Parameters ends at 5, so Suspension Parameters opens at 6. An item inserted in the middle
    // shifts every later id.
    EXPECT_EQ(shapeOf(root),
              "General Modes:-1 [Re-Initialize Trailer:0 Hide Helpers:1 Hide Helpers During Recording:2] "
              "Trailer Parameters:-1 [Align WheelCenterMesh to ground incline:3 Gravel Shake Offset Value:4 "
              "Gravel Roughness:5] Suspension Parameters:-1 [Enable Suspension:6 Maximum Side Tilt Angle:7 "
              "Suspension Length (Radius Relative):8 Stiffness:9 Damping:10 Mass Multiplier:11] "
              "Ray Cast Parameters:-1 [Ray Multiplier:12 Cast Rays at Wheel Edges:13 Degrees Per Ray:14] "
              "Input Property Parameters:-1 [Gravel Shake Amplitude Response Factor:15 "
              "Gravel Shake Amplitude Maximum:16]");
    // The first two numbers are the ends of the range. The only false flag belongs to the
    // suspension length, the spinner that has no input property. Ray Multiplier is left out
    // because a test of its own covers it.
    expectSpinners(
        root,
        {{"Gravel Shake Offset Value", 0, 1, 0.001, 1, true,
          "This value is added to the input device value for 'Gravel Shake Amplitude' as an offset."},
         {"Gravel Roughness", 0, 1, 0.001, 1, true, "How rough the gravel shake is"},
         {"Maximum Side Tilt Angle", 0, 1.5, 0.001, 1, true,
          "The maximum angle the trailer can have sideways."},
         {"Suspension Length (Radius Relative)", 0, 100, 0.001, 1, false},
         {"Stiffness", 0, 1000000, 0.1, 1, true, "Stiffness determines how much force the springs have"},
         {"Damping", 0, 10000, 0.1, 1, true, "Damping determines how dull the dampers are"},
         {"Mass Multiplier", 0, 1000, 0.001, 1, true},
         {"Degrees Per Ray", 0.1, 89, 0.01, 1, true, degreesPerRayHelp},
         {"Gravel Shake Amplitude Response Factor", -1e16, 1, 0.001, 1, true},
         {"Gravel Shake Amplitude Maximum", -1e16, 1e16, 0.001, 1, true}});
    expectCheckboxes(
        root,
        {{"Hide Helpers", true}, {"Hide Helpers During Recording", false}, {"Enable Suspension", false}});
}

// The one integer spinner, with a trigger length of its own.
TEST_F(TrailerToolInitTest, TheRayMultiplierIsAWholeNumberSpinnerFromOneToAHundred) {
    Object& trailer = create<Object>("Trailer");
    expectRayMultiplierSpinner(*instanceOf(trailer).getConfigRoot(), &trailer);
}

// Holds just the two settings that differ between presets; the other expected values are written
// once in the test.
struct PresetCase {
    std::string name;
    double stiffness;
    double damping;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PresetCase. Without it a failure would print the parameter's raw bytes.
void PrintTo(const PresetCase& c, std::ostream* out) {
    *out << c.name;
}

class TrailerPresets : public ToolSceneTest, public testing::WithParamInterface<PresetCase> {};

// Every setting is first moved off its default, so that the preset must set each one.
TEST_P(TrailerPresets, SetEveryItemByIdAndLabel) {
    const PresetCase& c = GetParam();
    Object& trailer = create<Object>("Trailer");
    CTrailer& model = trailer.cTrailer;
    // Each switch gets the opposite of what the preset must leave: these three end false, the two
    // below end true.
    trailer.bHideHelpers = trailer.bHideHelpersWhileRecording = trailer.bAlignWheelCenterToGroundNormal =
        true;
    model.bDampersOn = trailer.bAddRaysAtWheelEdges = false;
    // No expected value is 0.5, so a setting the preset skips still shows up. The same holds for
    // the ray multiplier, set to 7 and expected at 1.
    for (double* setting :
         {&model.dGravelShakeOffset, &model.dGravelRoughness, &model.dMaximumSideTiltAngle,
          &model.fRelMaxBumperLen, &model.dSpringStiffness, &model.dDamping, &model.dMassMultiplier,
          &trailer.dDegsPerRay, &model.cInput.dResponseFactor, &model.cInput.dMaximum}) {
        *setting = 0.5;
    }
    trailer.iRayMultiplier = 7;
    core::Instance& instance = instanceOf(trailer);
    core().loadProfile(instance.getName(), c.name);
    EXPECT_EQ(instance.getCurrentConfigProfileName(), c.name);
    EXPECT_FALSE(trailer.bHideHelpers || trailer.bHideHelpersWhileRecording ||
                 trailer.bAlignWheelCenterToGroundNormal);
    EXPECT_TRUE(model.bDampersOn && trailer.bAddRaysAtWheelEdges);
    // Listed in the order of the loop above. The outer parentheses are needed because the macro
    // would otherwise split its arguments at the commas inside the braces.
    EXPECT_EQ((std::vector<double>{model.dGravelShakeOffset, model.dGravelRoughness,
                                   model.dMaximumSideTiltAngle, model.fRelMaxBumperLen,
                                   model.dSpringStiffness, model.dDamping, model.dMassMultiplier,
                                   trailer.dDegsPerRay, model.cInput.dResponseFactor, model.cInput.dMaximum}),
              (std::vector<double>{0.6, 0.9, 0.1, 10, c.stiffness, c.damping, 1, 10, 1, 0.1}));
    EXPECT_EQ(trailer.iRayMultiplier, 1);
}

INSTANTIATE_TEST_SUITE_P(Shipped, TrailerPresets,
                         testing::Values(PresetCase{"Caravan", 5000, 300}, PresetCase{"Ordinary", 20000, 300},
                                         PresetCase{"Small Trailer", 20000, 300},
                                         PresetCase{"Trailer with Jump Settings", 20000, 300},
                                         PresetCase{"Truck Trailer", 20000, 1500}),
                         [](const testing::TestParamInfo<PresetCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows no spaces in a parameter name, so "Small Trailer"
                             // becomes SmallTrailer. Only this copy changes; the case keeps the
                             // spaced name that loadProfile is given. Names must still be unique
                             // once the spaces are gone.
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name;
                         });

TEST_F(TrailerToolInitTest, TheShippedInputProfilesBindTheGravelShakeAndResetTheSpinners) {
    core::Instance& instance = instanceOf(create<Object>("Trailer"));
    // The gravel amplitude plus the ten spinners: 11.
    const int properties = 1 + static_cast<int>(spinnerInputs.size());
    expectBindings(instance, "example: keyboard",
                   {{"Gravel Shake Amplitude", "Keyboard/CTRL/0", 1, 1.3, 0.1}}, properties);
    // The gamepad button expects 1 where the other bindings expect 1.3, the exponent a new
    // instance's property has.
    expectBindings(instance, "example: gamepad", {{"Gravel Shake Amplitude", "/Button/7", 1, 1, 0.1}},
                   properties);
    expectBindings(instance, "example: joystick", {{"Gravel Shake Amplitude", "/Slider/0", 1, 1.3, 0.1}},
                   properties);
    expectBindings(instance, "", {{"Gravel Shake Amplitude", "", 1, 1.3, 0.1}}, properties);
}

} // namespace
} // namespace kiv::mrl::addon::test
