/*
 * Pins down how an extra wheel tool looks before any take starts: its registry entry, the values
 * its constructor leaves, the numbering of its inputs and the layout of its panel. The tests
 * mostly create the tool through the scene fixture, then read the properties and the config root
 * of its instance. One test instead goes through the factory by hand, to see the object without
 * its scene nodes. Names, numbers and tooltips are compared exactly, so a changed label or a
 * reordered entry fails here.
 */
#include "ToolInitChecks.h"
#include "ToolSceneTest.h"

#include "utility/extrawheel/CExtraWheelObject.h"
#include "utility/extrawheel/CExtraWheelPlugin.h"

#include "common/VehiclePanel.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CExtraWheelObject;
using ExtraWheelToolInitTest = ToolSceneTest;

TEST_F(ExtraWheelToolInitTest, TheRegistryListsTheExtraWheelUnderUtilityFromRowTwentyNineWithoutAlias) {
    CCameraPlugin* descriptor =
        expectBuiltInTool({"ExtraWheel", 29, "Utility", "utility/extrawheel", "Vexlo ExtraWheel"});
    ASSERT_NE(descriptor, nullptr);
    // The cast tells that the entry builds this tool's own descriptor class; matching registry
    // text alone would not show that.
    EXPECT_NE(dynamic_cast<CExtraWheelPlugin*>(descriptor), nullptr);
    EXPECT_EQ(descriptor->getAboutText(),
              "Vexlo ExtraWheel is a passive simulator which is used to add an extra wheel to a vehicle. ");
    descriptor->destroyMe();
}

// No host: any host call from the constructor or the destructor would fail.
TEST_F(ExtraWheelToolInitTest, AFreshObjectHasNoHelpersAndTheSettingsOfANewWheel) {
    CCameraPlugin* descriptor = CExtraWheelFactory::create();
    CCamera::CreateParam param(100, descriptor, "ExtraWheel_09");
    // The descriptor hands back a base pointer, so the cast also checks which class it created.
    auto* wheel = dynamic_cast<Object*>(descriptor->_create(&param));
    ASSERT_NE(wheel, nullptr);
    // The three node holders are members of the tool and exist at once; only the scene nodes they
    // point to are absent.
    for (const Object::SceneNode* node : std::vector<const Object::SceneNode*>{
             &wheel->cWheelNode, &wheel->cBumperNode, &wheel->cGravityDirectionNode}) {
        EXPECT_EQ(node->node, nullptr) << node->name;
    }
    EXPECT_EQ(wheel->cWheelNode.dRadius, 0.28);
    // Still 0 here: the first start is what sets the delta to twice the radius, 2 * 0.28 = 0.56.
    EXPECT_EQ(wheel->cWheelNode.dCurrDelta, 0);
    EXPECT_TRUE(wheel->bFirstTime);
    // The tool goes before the descriptor that created it.
    wheel->destroyMe();
    descriptor->destroyMe();
}

// Inputs are numbered in registration order, so recorded tracks find them again by number.
TEST_F(ExtraWheelToolInitTest, TheTwoInputsTakeEveryControlThenTheSixSpinnersFollowInPanelOrder) {
    Object& wheel = create<Object>("ExtraWheel");
    core::Instance& instance = instanceOf(wheel);
    const std::vector<std::string> names = {"Gravel Shake Amplitude", "Lock Wheels"};
    for (int i = 0; i < 2; ++i) {
        const unidevice::Property* input = instance.getProperty(i);
        ASSERT_NE(input, nullptr);
        // Compares addresses: the tool's own array and the instance must share one property
        // object, so that a value set through either is seen by both.
        EXPECT_EQ(input, wheel.apProperties[static_cast<std::size_t>(i)]);
        EXPECT_EQ(input->name, names[static_cast<std::size_t>(i)]);
        EXPECT_EQ(input->acceptedTypes, 15);
        EXPECT_EQ(input->exponent, 1.3);
    }
    const std::vector<std::string> spinnerInputs = {"Spinner: Suspension Length (Radius Relative)",
                                                    "Spinner: Gravel Smoothness",
                                                    "Spinner: Ray Multiplier",
                                                    "Spinner: Degrees Per Ray",
                                                    "Spinner: Gravel Shake Amplitude Response Factor",
                                                    "Spinner: Gravel Shake Amplitude Maximum"};
    // The panel and the instance must give the same six names. The instance is read from number 2,
    // right after the two inputs, so "Spinner: Ray Multiplier", third in the list, has number 4.
    EXPECT_EQ(spinnerInputNames(*instance.getConfigRoot()), spinnerInputs);
    EXPECT_EQ(propertyNamesFrom(instance, 2), spinnerInputs);
}

TEST_F(ExtraWheelToolInitTest, ThePanelHoldsElevenEntriesInThreeGroupsNumberedForProfiles) {
    const PanelElement& root = *instanceOf(create<Object>("ExtraWheel")).getConfigRoot();
    // Groups carry -1 and take no number; entries count on from 0 across the groups. An entry
    // inserted into the first group would therefore shift the number of each entry after it.
    EXPECT_EQ(shapeOf(root), "General Modes:-1 [Hide Helpers:0 Hide Helpers During Recording:1] "
                             "ExtraWheel Parameters:-1 [Re-Initialize ExtraWheel:2 Fixate Wheel:3 "
                             "Suspension Length (Radius Relative):4 Gravel Smoothness:5 Ray Multiplier:6 "
                             "Cast Rays at Wheel Edges:7 Degrees Per Ray:8] "
                             "Input Property Parameters:-1 [Gravel Shake Amplitude Response Factor:9 "
                             "Gravel Shake Amplitude Maximum:10]");
    // "Ray Multiplier" is left out because it is an integer spinner, checked on its own below.
    expectSpinners(
        root, {{"Suspension Length (Radius Relative)", 0, 100, 0.001, 1, true,
                "The suspension's length relative to the wheel radius"},
               {"Gravel Smoothness", 0, 1000, 0.001, 1, true, "How large the holes in the gravel ground are"},
               {"Degrees Per Ray", 0.1, 89, 0.01, 1, true, degreesPerRayHelp},
               {"Gravel Shake Amplitude Response Factor", 0, 1, 0.001, 1, true},
               {"Gravel Shake Amplitude Maximum", 0, 1e16, 0.001, 1, true}});
    expectCheckboxes(root, {{"Hide Helpers", true}, {"Hide Helpers During Recording", false}});
}

// Entries whose tooltip explains more than the label: only the button tells the tool at once.
TEST_F(ExtraWheelToolInitTest, TheButtonCallsTheToolTheWheelBoxesAreReadWhenUsed) {
    Object& wheel = create<Object>("ExtraWheel");
    // Each label maps to the expected callback and tooltip. A null callback means that a click
    // does not call the tool.
    const std::map<std::string, std::pair<const CInterface::Callback*, std::string>> expected = {
        {"Re-Initialize ExtraWheel",
         {&wheel,
          "Press to enable re-initialization of the ExtraWheel's initial relative position and radius"}},
        {"Fixate Wheel", {nullptr, "When checked the wheel will not turn in the movement direction"}},
        {"Cast Rays at Wheel Edges", {nullptr, edgeRaysHelp}}};
    // Labels that are not in the map are skipped, so a renamed entry would go unchecked without a
    // word; the count catches that.
    std::size_t seen = 0;
    for (const PanelElement* element : elementsOf(*instanceOf(wheel).getConfigRoot())) {
        const auto found = expected.find(element->getLabel());
        if (found != expected.end()) {
            ++seen;
            EXPECT_EQ(element->getCallback(), found->second.first) << found->first;
            EXPECT_EQ(element->getTooltip(), found->second.second) << found->first;
        }
    }
    EXPECT_EQ(seen, expected.size());
}

// The one integer spinner, with a trigger length of its own.
TEST_F(ExtraWheelToolInitTest, TheRayMultiplierIsAWholeNumberSpinnerFromOneToAHundred) {
    Object& wheel = create<Object>("ExtraWheel");
    expectRayMultiplierSpinner(*instanceOf(wheel).getConfigRoot(), &wheel);
}

} // namespace
} // namespace kiv::mrl::addon::test
