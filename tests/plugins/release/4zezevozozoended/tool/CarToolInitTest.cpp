/*
 * Pins down what a newly built four-wheeler tool offers its host: its registry entry, inputs,
 * outputs, settings panel and starting values. Apart from the two tests about registration and
 * restoring, the tests build a car with createCar(), reach its Instance through instanceOf() and
 * compare the live objects with a literal table. Panel checks start at getConfigRoot() and go
 * through findElement(); spinner ranges are read back from the layout by spinnerLayout(). Profile
 * checks flatten the stored XML with itemsOf(). Labels join the tables, the panel and the
 * profiles, so a renamed label has to change in the tables too.
 */
#include "CarToolFixture.h"

#include "config/Node.h"
#include "config/element/Button.h"
#include "config/element/CheckBox.h"
#include "config/element/Group.h"
#include "config/element/Spinner.h"
#include "config/element/Spinner_Int.h"
#include "runtime/InstanceReference.h"
#include "runtime/LibraryManager.h"
#include "runtime/Tool.h"

#include "kiv/unidevice/Control.h"
#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using PanelElement = core::configadaptor::Node;
using util::xml::Element;

// Looks the tool up again on each call, so the tests compare the registry's own pointer. The
// result can be null, which the registry test rules out before it dereferences.
core::Tool* fourWheeler() {
    return core::LibraryManager::instance()->getTool("4ZezevozOzo");
}

// The element below the panel's root with that label, depth first.
const PanelElement* findElement(const PanelElement& node, const std::string& label) {
    // The node passed in is not compared itself; matching starts with its children. A child is
    // tested before its descendants, and its whole subtree before the next sibling, so with a
    // repeated label the first one in that order wins.
    for (int index = 0; index < node.getChildCount(); ++index) {
        const PanelElement* child = node.getChild(index);
        // The whole label has to match: "Multiplier" finds neither "Ray Multiplier" nor "Mass
        // Multiplier", and "Autonomous Mode" passes over the group "Autonomous Mode Properties"
        // and goes on inside it.
        if (child->getLabel() == label) {
            return child;
        }
        // A leaf or a branch without the label gives null, and the loop then moves on to the next
        // sibling.
        if (const PanelElement* found = findElement(*child, label)) {
            return found;
        }
    }
    return nullptr;
}

// The "spinner" element of a spinner's layout row.
Element spinnerLayout(const PanelElement& element) {
    // Casting the address gives null for another element type instead of throwing, and the row
    // below then stays an empty Element.
    const auto* spinner = dynamic_cast<const core::configadaptor::element::Spinner*>(&element);
    const Element row = spinner ? spinner->getLayout() : Element();
    // The count is checked before index 0 is taken. The result is returned by value because row
    // ends with this function.
    return row.findCount("spinner") > 0 ? row.find("spinner", 0) : Element();
}

// The values of a configuration profile by element label, as their items hold them.
std::map<std::string, std::string> itemsOf(const Element& profile) {
    // Group names are dropped, so two items with the same label would collapse into one entry that
    // holds the later text. The map sorts by label, which fixes the order in which a comparison
    // meets the differences.
    std::map<std::string, std::string> items;
    for (int index = 0; index < profile.findCount("group"); ++index) {
        const Element& group = profile.find("group", index);
        for (int item = 0; item < group.findCount("item"); ++item) {
            const Element& value = group.find("item", item);
            items[value.getAttribute("label")] = value.getText();
        }
    }
    return items;
}

using CarToolInitTest = CarToolTest;

// The alias CarToolInitTest names the suite while the fixture class stays CarToolTest, so these
// tests report under their own suite name without fixture code of their own. Both registered names
// have to lead to the same Tool pointer: the older name is an alias of one tool, not a second
// tool.
TEST_F(CarToolInitTest, TheRegistryListsTheFourWheelerUnderVehicleAndByItsOlderName) {
    core::Tool* tool = fourWheeler();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->getCategory(), std::vector<std::string>{"Vehicle"});
    EXPECT_TRUE(tool->isVisible());
    // The braced list needs its extra parentheses, because the preprocessor would otherwise split
    // the macro's arguments at the comma. The one-entry list above has no comma and does without
    // them.
    EXPECT_EQ(tool->getNames(), (std::vector<std::string>{"4ZezevozOzo", "ZozUzezavur"}));
    EXPECT_EQ(core::LibraryManager::instance()->getTool("ZozUzezavur"), tool);
    const std::vector<core::Tool*> listed = core::LibraryManager::instance()->getToolList(true, false);
    EXPECT_NE(std::find(listed.begin(), listed.end(), tool), listed.end());
}

TEST_F(CarToolInitTest, ASavedToolOfTheOlderTypeRestoresAsTheFourWheeler) {
    // The hand-built element holds just a version, a type and a name, so the restore has to work
    // without any saved settings.
    Element saved = util::xml::Tag("VXK_Plugin");
    saved.setAttribute("version", "2.5");
    saved << util::xml::TagWithData("type", "ZozUzezavur");
    saved << util::xml::TagWithData("name", "OldCar");
    // The call core() and the namespace core can stand side by side because a name in front of ::
    // is looked up without regard to functions. The qualification picks InstanceManager's
    // createInstance even where a derived class declares one of the same name.
    core::InstanceReference* node = core().InstanceManager::createInstance(saved, nullptr);
    ASSERT_NE(node, nullptr);
    core::Instance* instance = node->getInstance();
    EXPECT_EQ(instance->getTool(), fourWheeler());
    EXPECT_EQ(instance->getName(), "OldCar");
    // The downcast proves that the older type name built a CCarCamObject, which the name and tool
    // checks alone would not show.
    EXPECT_NE(dynamic_cast<CCarCamObject*>(instance->owner), nullptr);
}

TEST_F(CarToolInitTest, TheNineInputsTakeTheirControlTypesAndTheResponseExponent) {
    CCarCamObject& car = createCar();
    core::Instance& instance = instanceOf(car);
    // Control types are bit flags, so one property can accept several kinds. These three bits are
    // the part that the nine inputs have in common.
    const int analogue = unidevice::Control::TYPE_TRINARY | unidevice::Control::TYPE_FINITE |
                         unidevice::Control::TYPE_INFINITE;
    for (int index = 0; index < CCarCam::INPUT_COUNT; ++index) {
        unidevice::Property* property = instance.getProperty(index);
        ASSERT_NE(property, nullptr) << index;
        // The instance's property list, the tool's pInputProperty and the model's pcInput are tied
        // together by index. An input inserted into just one of them would shift the rest and fail
        // here.
        EXPECT_EQ(property, car.pInputProperty[index]);
        EXPECT_EQ(property->name, car.cCarCam.pcInput[index].name);
        // The | binds tighter than ?:, so inputs 0 and 1 take the three analogue bits alone and
        // the later ones take them plus TYPE_BINARY. The test is for equality, so a surplus type
        // fails as well as a missing one.
        EXPECT_EQ(property->acceptedTypes, index < 2 ? analogue : analogue | unidevice::Control::TYPE_BINARY)
            << property->name;
        EXPECT_EQ(property->exponent, 1.3) << property->name;
    }
    // The loop compares the names with the model's own text, which would still agree if both
    // changed together; these literals anchor two of them to fixed text.
    EXPECT_EQ(instance.getProperty(CCarCam::GAS_PEDAL)->name, "Gas Pedal (Forw/Backw)");
    EXPECT_EQ(instance.getProperty(CCarCam::EXTERNAL_FORCE)->name, "External Force");
}

TEST_F(CarToolInitTest, SevenOutputsArePublishedAtZero) {
    CCarCamObject& car = createCar();
    core::Instance& instance = instanceOf(car);
    const std::vector<std::string> names = {"Velocity",
                                            "Velocity (Percent of Max)",
                                            "Steering Angle",
                                            "WheelMesh_FL in the air",
                                            "WheelMesh_FR in the air",
                                            "WheelMesh_BL in the air",
                                            "WheelMesh_BR in the air"};
    // This has to stop the test, because the loop below uses the control's index on names and
    // held, and a larger count would read past their seven entries.
    ASSERT_EQ(instance.numControls(), static_cast<int>(names.size()));
    // Same order as names: velocity, percentage, steering angle, then wheels 0 to 3 as FL, FR, BL,
    // BR. It is also the order in which the instance lists its controls, since they are compared
    // by pointer.
    const std::vector<unidevice::Control*> held = {car.pVelocityControl,      car.pVelocityPercentControl,
                                                   car.pSteeringAngleControl, car.pWheelInAirControl[0],
                                                   car.pWheelInAirControl[1], car.pWheelInAirControl[2],
                                                   car.pWheelInAirControl[3]};
    for (int index = 0; index < instance.numControls(); ++index) {
        unidevice::Control* control = instance.getControl(index);
        EXPECT_EQ(control, held[index]);
        EXPECT_EQ(control->name, names[index]);
        EXPECT_EQ(control->type, unidevice::Control::TYPE_INFINITE);
        // Both values start at zero, so the first update has a zero to hand on to previous.
        EXPECT_EQ(control->current.load(), 0);
        EXPECT_EQ(control->previous.load(), 0);
    }
}

// The panel's groups and their elements in the order of the settings table.
TEST_F(CarToolInitTest, ThePanelHoldsTheGroupsAndElementsInTableOrder) {
    // Order counts at both levels: the outer vector gives the order of the groups, the inner one
    // that of the elements within a group. A new setting needs its label at the matching position
    // here.
    const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
        {"Gauges (read only)",
         {"Initital Velocity (% of max)", "Multiplier", "World Space Maximum Velocity Gauge",
          "Current Velocity", "Current Velocity (% of max)",
          "World Space Acceleration Gauge (seconds from 0 to 100)",
          "World Space Acceleration Gauge (seconds from 0 to 60)"}},
        {"General Modes",
         {"Re-Initialize Car Attributes", "Hide Helpers", "Hide Helpers During Recording",
          "Hide Follow Camera", "Hide Driver Camera", "Hide TopView Camera", "Enable Seamless Transitions",
          "Keyframe only essential objects"}},
        {"Autonomous Mode Properties",
         {"Autonomous Mode", "Autonomous mode follow strength", "Follow Strength Response Factor",
          "Auto-Steering Response Factor", "Reverse Max Vel Mult", "Ignore Sphere Radius (length relative)"}},
        {"Steering Properties",
         {"Maximum Steering Change Velocity", "Speed Dependent Turn Radius Reduction Factor",
          "Steering Noise", "Steering Wheel Rot Mult", "Turn Base (Back Wheel Relative)"}},
        {"Suspension Properties",
         {"Front Stiffness", "Front Damping", "Back Stiffness", "Back Damping", "Tire Pressure",
          "Maximum Forward Tilt Angle", "Maximum Side Tilt Angle", "Booster Stiffness Multiplier",
          "Mass Multiplier"}},
        {"General Properties",
         {"Fixate Wheel Center Nodes", "Move WheelCenterMesh to ground hit point",
          "Align WheelCenterMesh to ground incline", "Use Reverse as ABS Brake", "Skidding Offset Value",
          "Skidding Release Value (Lateral Vel Rel)", "Skidding Release Response Factor",
          "Gravel Shake Offset Value", "Gravel Roughness", "External Force Offset Value",
          "Skid Brake Stop Factor", "Skid Brake Rot Brake Mult", "Burnout Shake", "Burnout Tilting Force",
          "Burnout Fadeout Factor", "Random Seed Adder", "World Avoidance Sphere (scale relative)",
          "Wheel Radius Multiplier", "Gravity"}},
        {"Wheel Ground Release Properties",
         {"Enable Wheel Ground Release", "Suspension Length (Radius Relative)",
          "Maximum Wheel Extension Velocity (Radius Rel)"}},
        {"Ray Cast Properties",
         {"Ray Multiplier", "Cast Rays at Wheel Edges", "Degrees Per Ray", "Use Fast Ray Cast",
          "Store Ground Mesh Data"}},
        {"Input Property Parameters",
         {"Acceleration (scale relative)", "Gas Pedal (Forw/Backw) Response Factor",
          "Gas Pedal (Forw/Backw) Maximum", "Steering Wheel (Right/Left) Response Factor",
          "Steering Wheel (Right/Left) Maximum", "Booster Response Factor", "Booster Maximum",
          "ABS Brake Response Factor", "ABS Brake Maximum", "Skidding Response Factor", "Skidding Maximum",
          "Skid Brake Response Factor", "Skid Brake Maximum", "Gravel Shake Amplitude Response Factor",
          "Gravel Shake Amplitude Maximum", "Burnout Response Factor", "Burnout Maximum",
          "External Force Response Factor", "External Force Maximum"}},
    };
    CCarCamObject& car = createCar();
    const PanelElement* root = instanceOf(car).getConfigRoot();
    ASSERT_NE(root, nullptr);
    // Ends the test if the counts differ, since group also indexes table in the loop.
    ASSERT_EQ(root->getChildCount(), static_cast<int>(table.size()));
    for (int group = 0; group < root->getChildCount(); ++group) {
        const PanelElement* element = root->getChild(group);
        EXPECT_NE(dynamic_cast<const core::configadaptor::element::Group*>(element), nullptr);
        EXPECT_EQ(element->getLabel(), table[group].first);
        // Collecting the labels and comparing whole vectors catches a missing, surplus or moved
        // element in one check, and a failure prints both lists.
        std::vector<std::string> labels;
        for (int index = 0; index < element->getChildCount(); ++index) {
            labels.push_back(element->getChild(index)->getLabel());
        }
        EXPECT_EQ(labels, table[group].second) << table[group].first;
    }
    EXPECT_EQ(
        findElement(*root, "Autonomous Mode Properties")->getTooltip(),
        "In Autonomous mode the 4-wheeler will automatically follow the TargetMesh.\nConstrain the "
        "TargetMesh to a path/spline.\nUse an input device to apply features and to deviate from the follow "
        "path in real-time.");
    // The tooltip puts a colon between input and parameter where the label has a space, so the two
    // texts cannot stand in for each other.
    EXPECT_EQ(findElement(*root, "Gravel Shake Amplitude Maximum")->getTooltip(),
              "Gravel Shake Amplitude: Maximum");
}

// One expected spinner. The label serves to find the element and to form its property name; the
// other fields are compared with attributes of its layout.
struct SpinnerCase {
    std::string label;
    double minimum;
    double maximum;
    double step;
    int triggerLength;
};

TEST_F(CarToolInitTest, SpinnersCarryTheirRangesStepsAndTriggerLengths) {
    // The rows cover different kinds of range: two are symmetric about zero, two have a minimum
    // above zero (0.001 and 1e-8) and so shut zero out, and the last moves in whole steps of 1.
    const std::vector<SpinnerCase> cases = {
        {"Steering Wheel (Right/Left) Maximum", 0, 1.57, 0.001, 1},
        {"Gas Pedal (Forw/Backw) Maximum", 0, 1e4, 0.001, 1},
        {"Booster Maximum", 0, 100, 0.001, 1},
        {"Burnout Maximum", 0, 1e16, 0.001, 1},
        {"Skidding Response Factor", 0, 1e16, 0.001, 1},
        {"Turn Base (Back Wheel Relative)", -2, 2, 0.001, 1},
        {"Steering Wheel Rot Mult", 0, 1000, 0.001, 1},
        {"Multiplier", 0.001, 1e7, 0.001, 1},
        {"Current Velocity", -1e7, 1e7, 0.01, 1},
        {"Skidding Release Response Factor", 1e-8, 1, 0.001, 1},
        {"World Avoidance Sphere (scale relative)", 0, 2e9, 1, 1},
    };
    CCarCamObject& car = createCar();
    const PanelElement& root = *instanceOf(car).getConfigRoot();
    for (const SpinnerCase& c : cases) {
        const PanelElement* element = findElement(root, c.label);
        ASSERT_NE(element, nullptr) << c.label;
        const Element spinner = spinnerLayout(*element);
        // The attributes are text and are parsed before the comparison, so "10000" and "1e4" would
        // both match a maximum of 1e4. std::stod throws on text without a number, which ends the
        // test with an exception.
        EXPECT_EQ(std::stod(spinner.getAttribute("min")), c.minimum) << c.label;
        EXPECT_EQ(std::stod(spinner.getAttribute("max")), c.maximum) << c.label;
        EXPECT_EQ(std::stod(spinner.getAttribute("step")), c.step) << c.label;
        EXPECT_EQ(std::stoi(spinner.getAttribute("triggerlength")), c.triggerLength) << c.label;
        EXPECT_EQ(element->getCallback(), &car) << c.label;
        // A spinner can also be reached as a property of the instance under a prefixed name, for
        // example "Spinner: Booster Maximum".
        EXPECT_NE(instanceOf(car).getProperty("Spinner: " + c.label), nullptr) << c.label;
    }
    // Integer spinners are a type of their own. Their type, callback and property are checked
    // here, not their ranges.
    for (const char* label : {"Ray Multiplier", "Random Seed Adder"}) {
        // A null from findElement() passes through dynamic_cast as null, so the assertion below
        // covers a missing label as well as a wrong element type.
        const auto* integer =
            dynamic_cast<const core::configadaptor::element::Spinner_Int*>(findElement(root, label));
        ASSERT_NE(integer, nullptr) << label;
        EXPECT_EQ(integer->getCallback(), &car) << label;
        EXPECT_NE(instanceOf(car).getProperty(std::string("Spinner: ") + label), nullptr) << label;
    }
}

TEST_F(CarToolInitTest, OnlyTheBoxesTheTableSaysReportTheirChanges) {
    // With true the car is the box's callback; with false the callback is null. Code that has to
    // react at once to a box being switched therefore needs true here.
    const std::vector<std::pair<std::string, bool>> boxes = {
        {"Hide Helpers", true},
        {"Hide Helpers During Recording", false},
        {"Hide Follow Camera", true},
        {"Enable Seamless Transitions", true},
        {"Keyframe only essential objects", true},
        {"Autonomous Mode", false},
        {"Fixate Wheel Center Nodes", true},
        {"Align WheelCenterMesh to ground incline", false},
        {"Use Reverse as ABS Brake", false},
        {"Enable Wheel Ground Release", true},
        {"Cast Rays at Wheel Edges", false},
        {"Use Fast Ray Cast", true},
        {"Store Ground Mesh Data", true},
    };
    CCarCamObject& car = createCar();
    const PanelElement& root = *instanceOf(car).getConfigRoot();
    for (const auto& [label, callsBack] : boxes) {
        const PanelElement* box = findElement(root, label);
        ASSERT_NE(dynamic_cast<const core::configadaptor::element::CheckBox*>(box), nullptr) << label;
        // Compared by pointer, so a box that reports to some other object fails too.
        EXPECT_EQ(box->getCallback(), callsBack ? &car : nullptr) << label;
    }
    const PanelElement* button = findElement(root, "Re-Initialize Car Attributes");
    ASSERT_NE(dynamic_cast<const core::configadaptor::element::Button*>(button), nullptr);
    EXPECT_EQ(button->getCallback(), &car);
}

// The shipped "Start Profile" is the construction defaults but for the fast ray cast and the
// gauges of a body 3.522 long; "Factory Settings" keeps the construction defaults.
TEST_F(CarToolInitTest, ANewToolHasTheStartProfileWhileFactorySettingsKeepTheDefaults) {
    CCarCamObject& car = createCar();
    EXPECT_EQ(car.iRayMultiplier, 10);
    EXPECT_TRUE(car.bUseStaticMesh);
    // For a length of 3.522, a multiplier of 3.6, a gas maximum of 3 and an acceleration of 2, the
    // gauges are 3.522 * 3.6 * 3 = 38.0376, 100 / 3.6 / 2 / 3.522 = 3.9435 and 60 / 3.6 / 2 /
    // 3.522 = 2.3661.
    EXPECT_EQ(car.dMaxVelocityGauge, 38.0376);
    EXPECT_EQ(car.dAcceleration100Gauge, 3.943466464761184);
    EXPECT_EQ(car.dAcceleration60Gauge, 2.3660798788567106);

    core::Instance& instance = instanceOf(car);
    const Element factory = instance.getTool()->configProfileManager.getElement("Factory Settings");
    const Element start = instance.getTool()->configProfileManager.getElement("Start Profile");
    const std::map<std::string, std::string> factoryItems = itemsOf(factory);
    const std::map<std::string, std::string> startItems = itemsOf(start);
    // Equal sizes and the at() lookups below together show that both profiles hold the same
    // labels; at() throws if the start profile lacks one.
    ASSERT_EQ(factoryItems.size(), startItems.size());
    std::vector<std::string> differing;
    for (const auto& [label, value] : factoryItems) {
        if (startItems.at(label) != value) {
            differing.push_back(label);
        }
    }
    // The creation fills the gauges before the factory settings are taken from the new tool.
    EXPECT_EQ(differing, (std::vector<std::string>{"Ray Multiplier", "Use Fast Ray Cast"}));

    // Loading the factory settings moves the two differing values back: the ray multiplier from 10
    // to 1 and the static mesh flag to false. The gauge stays at 38.0376 because both profiles
    // store the same text for it.
    instance.setCurrentConfigProfile(factory);
    EXPECT_EQ(car.iRayMultiplier, 1);
    EXPECT_FALSE(car.bUseStaticMesh);
    EXPECT_EQ(car.dMaxVelocityGauge, 38.0376);
    EXPECT_EQ(car.dVelocityConversionMult, 3.6);
}

} // namespace
} // namespace kiv::mrl::addon::test
