/*
 * Checks what the crawler tool is before anyone uses it: its registry entry, its values straight
 * after construction, and the inputs and panel it builds. The tests reach the tool by three
 * routes: through the plugin descriptor alone, through an object the descriptor makes without a
 * host, and through createCrawler(), where the core supplies an instance with properties and a
 * panel. The list of input names is shared by the fresh-object, input and panel checks, so its
 * order ties them together. A test that fetches a descriptor itself also releases it, after any
 * object made from it.
 */
#include "CaseName.h"
#include "CrawlerToolFixture.h"
#include "ToolInitChecks.h"

#include "crawler/CCrawlerPlugin.h"

#include "config/Node.h"
#include "config/element/Spinner.h"
#include "config/element/Spinner_Int.h"
#include "runtime/InstanceReference.h"
#include "runtime/LibraryManager.h"
#include "sdk/ExtensionCode.h"
#include "sdk/ToolTable.h"

#include "kiv/unidevice/Property.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CCrawlerObject;
using util::xml::Element;

// A name's position is also its index into pcInput, pcProperty and the instance's properties, so
// reordering this list breaks several tests at once. The loop over INPUT_COUNT indexes it without
// a bounds check, so it needs at least that many entries. Its size is also the property index at
// which the spinner inputs begin.
const std::vector<std::string> inputNames = {"Gas Pedal (Forw/Backw)",
                                             "Steering Wheel (Right/Left)",
                                             "Booster",
                                             "ABS Brake",
                                             "Skidding",
                                             "Gravel Shake Amplitude",
                                             "External Force"};

using CrawlerToolInitTest = CrawlerToolTest;

// The gas pedal's speed (vehicle lengths per second) goes to 1e4 and the booster's multiple of it
// to 100; every other input maximum to 1e16.
double largestMaximumOf(const std::string& input) {
    if (input == "Gas Pedal (Forw/Backw)") {
        return 1e4;
    }
    // Names are compared exactly, so any name other than these two, a renamed one included, gets
    // 1e16.
    return input == "Booster" ? 100 : 1e16;
}

// The 6 is the same number that the other tests pass to getPlugin. If the crawler's place in the
// table moves, this literal and both of those calls have to move with it.
TEST_F(CrawlerToolInitTest, TheRegistryListsTheCrawlerUnderVehicleFromRowSixAndByItsOlderName) {
    CCameraPlugin* descriptor =
        expectBuiltInTool({"CrawlerExt", 6, "Vehicle", "crawler", "Vexlo Crawler Extended", {"Crawler"}});
    // Fatal, because the lines below dereference the pointer. It is the only fatal check in this
    // body, so a failed EXPECT further down still reaches the release at the end.
    ASSERT_NE(descriptor, nullptr);
    EXPECT_NE(dynamic_cast<CCrawlerPlugin*>(descriptor), nullptr);
    EXPECT_EQ(
        descriptor->getAboutText(),
        "Vexlo Crawler is a real-time vehicle simulator used for tanks or other vehicles with crawler tacks "
        "(Vexlo CrawlerTracks or Vexlo ViduvaZiziv).");
    descriptor->destroyMe();
}

// The older names replace what the caller's list held; any other code leaves the list alone.
TEST_F(CrawlerToolInitTest, TheOlderNameReplacesTheCallersListOnlyForItsCode) {
    // Both calls return 0, so the return value does not tell a handled code from an ignored one;
    // the list's content is the evidence. The unrelated code goes first, while the list still
    // equals its starting value.
    CCameraPlugin* descriptor = getPlugin(6);
    ASSERT_NE(descriptor, nullptr);
    // Two entries, neither of them the older name, make replacement distinguishable from appending
    // or from overwriting one element: the result must be exactly one entry, "Crawler".
    const std::vector<std::string> before = {"Tank", "Bulldozer"};
    std::vector<std::string> names = before;
    EXPECT_EQ(descriptor->execute(ExtensionCode::Aliases + 1, &names), 0);
    EXPECT_EQ(names, before);
    EXPECT_EQ(descriptor->execute(ExtensionCode::Aliases, &names), 0);
    EXPECT_EQ(names, std::vector<std::string>{"Crawler"});
    descriptor->destroyMe();
}

// A saved tool is found by its type text, so a scene that says "Crawler" must still lead to the
// tool now registered as "CrawlerExt". The element is built by hand with the version, type and
// name that the restore reads.
TEST_F(CrawlerToolInitTest, ASavedToolOfTheOlderTypeRestoresAsTheCrawler) {
    Element saved = util::xml::Tag("VXK_Plugin");
    saved.setAttribute("version", "2.5");
    saved << util::xml::TagWithData("type", "Crawler");
    saved << util::xml::TagWithData("name", "OldTank");
    // The qualified name picks InstanceManager's own createInstance, past any overload of that
    // name that would hide it in the core's class, and without virtual dispatch.
    core::InstanceReference* node = core().InstanceManager::createInstance(saved, nullptr);
    ASSERT_NE(node, nullptr);
    core::Instance* instance = node->getInstance();
    // Compares pointers, not names: the older type must resolve to the very same table entry as
    // the current one, not to a second entry that looks alike.
    EXPECT_EQ(instance->getTool(), core::LibraryManager::instance()->getTool("CrawlerExt"));
    EXPECT_EQ(instance->getName(), "OldTank");
    // The cast succeeds only if the restored instance is owned by a real crawler object, which the
    // tool comparison above does not prove.
    EXPECT_NE(dynamic_cast<Object*>(instance->owner), nullptr);
}

// --- A fresh object, made without a host: construction and destruction call none ----------------

struct FreshCase {
    std::string name;
    // Receives the object as const and runs while it is still alive. A fatal assertion in here
    // would leave only this function, so the test body would still go on to destroy the object and
    // the descriptor.
    std::function<void(const Object&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FreshCase. Without it, a failure would print the parameter as raw bytes, which say nothing about
// a struct holding a std::function.
void PrintTo(const FreshCase& c, std::ostream* out) {
    *out << c.name;
}

class FreshCrawler : public ::testing::TestWithParam<FreshCase> {};

// Each parameter builds its own crawler, so no case sees what another one did. The object goes
// from the descriptor's _create to the check and is destroyed before the descriptor that made it.
TEST_P(FreshCrawler, HoldsItsConstructionValue) {
    CCameraPlugin* descriptor = getPlugin(6);
    ASSERT_NE(descriptor, nullptr);
    CCamera::CreateParam param(100, nullptr, "Tank");
    CCamera* made = descriptor->_create(&param);
    auto* crawler = dynamic_cast<Object*>(made);
    ASSERT_NE(crawler, nullptr);
    // Confirms the premise of the whole group: the values checked next come from construction
    // alone, with no host involved.
    EXPECT_EQ(crawler->host, nullptr);
    GetParam().check(*crawler);
    made->destroyMe();
    descriptor->destroyMe();
}

// GoogleTest requires the parameter names to be unique and made of letters, digits and
// underscores, which limits what a new case may be called.
INSTANTIATE_TEST_SUITE_P(
    Members, FreshCrawler,
    ::testing::Values(
        FreshCase{"NamedNodesWithoutSceneObjects",
                  [](const Object& crawler) {
                      std::vector<std::string> names;
                      // The names are collected in the order of this list and compared once after
                      // the loop, so a new node has to be added at the same position in both
                      // lists. The owner check requires each node to point back at this very
                      // crawler.
                      for (const Object::SceneNode* node : std::initializer_list<const Object::SceneNode*>{
                               &crawler.cCrawlerBodyNode, &crawler.cChassisRelocatorNode,
                               &crawler.cGravityDirectionNode, &crawler.cTargetNode,
                               &crawler.cExternalForceNode, &crawler.cFollowCamNode, &crawler.cDriverCamNode,
                               &crawler.cTopViewCamNode}) {
                          names.push_back(node->name);
                          EXPECT_EQ(node->node, nullptr) << node->name;
                          EXPECT_EQ(node->owner, &crawler) << node->name;
                      }
                      EXPECT_EQ(names, (std::vector<std::string>{
                                           "CrawlerBody", "ChassisRelocator", "GravityDirection", "Target",
                                           "ExternalForce", "FollowCam", "DriverCam", "TopViewCam"}));
                      EXPECT_TRUE(crawler.vecWheelNode.empty());
                      EXPECT_TRUE(crawler.vecWheelCenterNode.empty());
                      EXPECT_TRUE(crawler.vecWheelRelocatorNode.empty());
                  }},
        FreshCase{"KeylessValues",
                  [](const Object& crawler) {
                      // A braced list in a range-for deduces one element type, so all these
                      // addresses must have the same pointer type; values of another type are
                      // checked on lines of their own. Indices 3 and 1999 need arrays of at least
                      // 4 and 2000 elements.
                      for (const auto* value :
                           {&crawler.ancCrawlercCrawlerBodyfRelYPos, &crawler.ancCrawlerpcInput_GAS_PEDAL,
                            &crawler.ancCrawlerpcWheelfSuspZeroDiff_prev[3],
                            &crawler.ancCrawlerpcSideRayfSuspZeroDiff_prev[1999],
                            &crawler.ancCrawlerfCrawlerLocalYawIncr}) {
                          EXPECT_TRUE(value->getKeys().empty());
                      }
                      EXPECT_TRUE(crawler.anvAcceleration.getKeys().empty());
                      EXPECT_TRUE(crawler.anqTransCrawlerAbs.getKeys().empty());
                      EXPECT_TRUE(crawler.ancCrawlerbSkiddingOn.getKeys().empty());
                  }},
        FreshCase{
            "Flags",
            [](const Object& crawler) {
                // The camera flags start true while bHideHelpers, below, starts false. A first
                // click on a camera box therefore clears its flag, whereas a first click on the
                // helpers' box sets it.
                EXPECT_TRUE(crawler.bHideFollowCam && crawler.bHideDriverCam && crawler.bHideTopViewCam);
                EXPECT_TRUE(crawler.bFirstFrame && crawler.bSaveDynamicData && crawler.bAddRaysAtWheelEdges);
                EXPECT_FALSE(crawler.bRunning || crawler.bHideHelpers || crawler.bWireframeMode ||
                             crawler.bFixateWheelCenterNodes || crawler.bDisableGroundNodesAnimation);
            }},
        FreshCase{"Settings",
                  [](const Object& crawler) {
                      // Turns system units per second into the read-out: with metres as units, 10
                      // per second times 3.6 shows 36 km/h. Exact comparison of doubles works for
                      // these settings as long as they are stored from the same literals and not
                      // computed.
                      EXPECT_EQ(crawler.dVelocityConversionMult, 3.6);
                      EXPECT_EQ(crawler.fSurfaceEdgeResponseFactor, 0.5);
                      // Equals the minimum of the "Ray Multiplier" spinner. The other ray settings
                      // here also lie inside their spinners' ranges: 8.0 within 0.1 to 89 degrees,
                      // and 10 side rays within 0 to 1000.
                      EXPECT_EQ(crawler.iRayMultiplier, 1);
                      EXPECT_EQ(crawler.dDegsPerRay, 8.0);
                      EXPECT_EQ(crawler.dIgnoreSphereRadius, 0.2);
                      EXPECT_EQ(crawler.dAutoSteeringValueRespFact, 0.5);
                      EXPECT_EQ(crawler.cCrawler.iSideRays, 10);
                      EXPECT_EQ(crawler.cCrawler.dCrawlerLength, 3.522);
                  }},
        FreshCase{"InputRecords",
                  [](const Object& crawler) {
                      const CCrawler::CInput* inputs = crawler.cCrawler.pcInput;
                      for (int index = 0; index < CCrawler::INPUT_COUNT; ++index) {
                          EXPECT_EQ(inputs[index].sName, inputNames[static_cast<std::size_t>(index)]);
                          // Relies on the order of the enumeration: inputs before BOOSTER are not
                          // binary, BOOSTER and those after it are. A new input therefore has to
                          // be placed on the correct side of it.
                          EXPECT_EQ(inputs[index].bBinary, index >= CCrawler::BOOSTER) << inputs[index].sName;
                          EXPECT_EQ(inputs[index].dFilterParam, 1.0) << inputs[index].sName;
                          // The property pointers are still null here. They are filled by the time
                          // the core has created the tool, where another test expects them to
                          // equal the instance's own properties.
                          EXPECT_EQ(crawler.pcProperty[index], nullptr);
                      }
                      EXPECT_EQ(inputs[CCrawler::STEERING_WHEEL].dResponseFactor, 0.3);
                      EXPECT_EQ(inputs[CCrawler::ABS_BRAKE].dMaximum, 0.04);
                      EXPECT_EQ(inputs[CCrawler::EXTERNAL_FORCE].sDescription,
                                "This input will apply a force in the direction of the 'ExternalForceMesh' "
                                "direction");
                  }}),
    CaseName());

// --- Inputs and panel through the core -----------------------------------------------------------

TEST_F(CrawlerToolInitTest, TheSevenInputsComeInOrderWithTheirTypesAndTheResponseExponent) {
    Object& crawler = createCrawler();
    core::Instance& instance = instanceOf(crawler);
    for (std::size_t index = 0; index < inputNames.size(); ++index) {
        unidevice::Property* input = instance.getProperty(static_cast<int>(index));
        ASSERT_NE(input, nullptr) << index;
        // The pointer the crawler keeps and the one the instance hands out must be the same object
        // at the same index; equal names alone would not show that.
        EXPECT_EQ(input, crawler.pcProperty[index]);
        EXPECT_EQ(input->name, inputNames[index]);
        // The first two inputs expect 14 and the remaining ones 15, so from the third input on the
        // mask has its lowest bit set as well.
        EXPECT_EQ(input->acceptedTypes, index < 2 ? 14 : 15) << input->name;
        EXPECT_EQ(input->exponent, 1.3) << input->name;
    }
}

// Every spinner is also an input named after it, in panel order after the seven inputs.
TEST_F(CrawlerToolInitTest, EverySpinnerIsOfferedAsAnInput) {
    core::Instance& instance = instanceOf(createCrawler());
    const std::vector<std::string> spinners = spinnerInputNames(*instance.getConfigRoot());
    // Starts at index 7, just behind the crawler's own inputs at 0 to 6, so the list holds spinner
    // inputs only.
    const std::vector<std::string> offered = propertyNamesFrom(instance, static_cast<int>(inputNames.size()));
    EXPECT_EQ(offered, spinners);
    // Both lists above come from helpers, so these literals pin the actual text at each end,
    // including the "Spinner: " prefix. The last one follows from the panel: its final group ends
    // with the maximum of the last input.
    EXPECT_EQ(offered.front(), "Spinner: Initital Velocity (% of max)");
    EXPECT_EQ(offered.back(), "Spinner: External Force Maximum");
}

TEST_F(CrawlerToolInitTest, ThePanelHoldsTheEightGroupsAndTheirControlsInOrder) {
    // Each row is a group's label with its children's labels in panel order. The empty list in the
    // last row does not mean an empty group: it marks the one whose labels are derived from the
    // input names below.
    const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
        {"Gauges",
         {"Initital Velocity (% of max)", "Multiplier", "Current Velocity", "Current Velocity (% of max)"}},
        {"General Modes",
         {"Re-Initialize Crawler Attributes", "Hide Helpers", "Hide Helpers During Recording",
          "Hide Follow Camera", "Hide Driver Camera", "Hide TopView Camera", "Enable Seamless Transitions"}},
        {"Autonomous Mode",
         {"Autonomous Mode", "Autonomous mode follow strength", "Follow Strength Response Factor",
          "Auto-Steering Response Factor", "Ignore Sphere Radius (length relative)"}},
        {"Steering Parameters",
         {"Maximum Steering Change Velocity", "Speed Dependent Turn Radius Reduction Factor"}},
        {"Suspension Parameters",
         {"Fixate Wheel Center Nodes", "Stiffness", "Damping", "Booster Stiffness Multiplier",
          "Mass Multiplier", "Maximum Forward Tilt Angle", "Maximum Side Tilt Angle"}},
        {"General Parameters",
         {"Align WheelCenterMesh to ground incline", "Skidding Offset Value",
          "Skidding Release Value (Lateral Vel Rel)", "Skidding Release Response Factor",
          "Gravel Shake Offset Value", "Gravel Roughness", "External Force Offset Value", "Gravity"}},
        {"Ray Cast Parameters", {"Ray Multiplier", "Degrees Per Ray", "Number of Side Rays"}},
        {"Input Property Parameters", {}},
    };
    std::vector<std::string> inputSpinners;
    // Every input gives two labels, response factor first: "Booster" becomes "Booster Response
    // Factor" and "Booster Maximum". Seven inputs make fourteen labels.
    for (const std::string& name : inputNames) {
        inputSpinners.push_back(name + " Response Factor");
        inputSpinners.push_back(name + " Maximum");
    }
    const PanelElement* root = instanceOf(createCrawler()).getConfigRoot();
    ASSERT_NE(root, nullptr);
    // Fatal, because the loop uses the root's child index to index the table; a group too many
    // would read past the table's end.
    ASSERT_EQ(root->getChildCount(), static_cast<int>(table.size()));
    for (int group = 0; group < root->getChildCount(); ++group) {
        const PanelElement* element = root->getChild(group);
        const auto& expected = table[static_cast<std::size_t>(group)];
        EXPECT_EQ(element->getLabel(), expected.first);
        std::vector<std::string> labels;
        for (int index = 0; index < element->getChildCount(); ++index) {
            labels.push_back(element->getChild(index)->getLabel());
        }
        // A group with an empty expected list is compared with the derived input labels instead.
        // Comparing whole vectors checks count, order and spelling together.
        EXPECT_EQ(labels, expected.second.empty() ? inputSpinners : expected.second) << expected.first;
        // Index 2 is the "Autonomous Mode" row, the only group expected to have a tooltip.
        // Inserting a row before it means changing this number too.
        EXPECT_EQ(element->getTooltip(), group == 2
                                             ? "In Autonomous mode the Crawler will automatically follow "
                                               "the TargetMesh.\nConstrain the TargetMesh to a path/spline."
                                               "\nUse an input device to apply features and to deviate "
                                               "from the follow path in real-time."
                                             : "")
            << expected.first;
    }
}

// The two integer spinners: the ray multiplier with a trigger length of its own, the side rays
// held to the records of one side.
TEST_F(CrawlerToolInitTest, TheIntegerSpinnersCarryTheirRangesAndTriggerLengths) {
    const Object& crawler = createCrawler();
    const struct {
        const char* label;
        const char* maximum;
        const char* minimum;
        const char* triggerLength;
    } table[] = {{"Ray Multiplier", "100", "1", "10"}, {"Number of Side Rays", "1000", "0", "1"}};
    for (const auto& row : table) {
        const core::configadaptor::element::Spinner_Int* spinner = nullptr;
        // Goes through all the elements by label. The cast leaves the pointer null if the element
        // found is not an integer spinner, so the assertion below catches both a missing label and
        // a wrong spinner type.
        for (const PanelElement* element : elementsOf(*instanceOf(crawler).getConfigRoot())) {
            if (element->getLabel() == row.label) {
                spinner = dynamic_cast<const core::configadaptor::element::Spinner_Int*>(element);
            }
        }
        ASSERT_NE(spinner, nullptr) << row.label;
        const util::xml::Element control = spinner->getLayout().find("spinner");
        // Layout attributes are compared as text, so the integer spinner has to write "1" and not
        // "1.0".
        EXPECT_EQ(control.getAttribute("min"), row.minimum) << row.label;
        EXPECT_EQ(control.getAttribute("max"), row.maximum) << row.label;
        EXPECT_EQ(control.getAttribute("step"), "1") << row.label;
        EXPECT_EQ(control.getAttribute("triggerlength"), row.triggerLength) << row.label;
        // The callback must be this very crawler, so that a change of the spinner reaches the tool
        // that owns the panel.
        EXPECT_EQ(spinner->getCallback(), &crawler) << row.label;
    }
}

TEST_F(CrawlerToolInitTest, SpinnersCarryTheirRangesStepsAndHelpTexts) {
    const std::string response =
        "The smaller the value is the slower the Crawler auto functions respond to the target movements.";
    // The first three numbers of a row are minimum, maximum and step: "Gravity" runs from 0 to
    // 10000 in steps of 0.001. Rows that stop after the flag, such as "Mass Multiplier", leave the
    // help text at its default. The list is not const because the input spinners are appended
    // below.
    std::vector<SpinnerCase> cases = {
        {"Multiplier", 0.001, 10000000, 0.001, 1, true,
         "Use this function to create a read-out in mph or km/h. System units per second will be multiplied "
         "by "
         "this value (if system units = meters, multiplier value 3.6 will give a read-out in km/h; if system "
         "units "
         "= feet, multiplier value 0.6818 will give read-out in mph)."},
        {"Current Velocity (% of max)", -10000000, 10000000, 0.01, 1, true,
         "The current velocity of the vehicle in percent of the maximum velocity."},
        {"Autonomous mode follow strength", 0.01, 30, 0.01, 1, true,
         "This factor decides how tightly the Crawler follows the target."},
        {"Follow Strength Response Factor", 0.0001, 1, 0.001, 1, true, response},
        {"Auto-Steering Response Factor", 0.0001, 1, 0.001, 1, true, response},
        {"Ignore Sphere Radius (length relative)", 0.001, 100, 0.001, 1, true,
         "This sets a virtual sphere about front of the Crawler which is the distance at which the Crawler "
         "will "
         "begin to react to the TargetMesh.\nI.e. the TargetMesh must be outside this sphere to move the "
         "Crawler.\nThe radius is multiplied by the length of the Crawler to be relative."},
        {"Maximum Steering Change Velocity", 0.001, 100, 0.001, 1, true,
         "How fast the wheels can turn in rads per sec."},
        {"Speed Dependent Turn Radius Reduction Factor", 0, 10, 0.001, 1, true,
         "By this factor the turn radius will be decreased linearly with the Crawler velocity."},
        {"Stiffness", 0, 1000000, 1, 1, true, "Stiffness determines how much force the springs have."},
        {"Damping", 0, 10000, 0.1, 1, true, "Damping determines how dull the shock absorbers are."},
        {"Booster Stiffness Multiplier", 0, 10, 0.001, 1, true,
         "Increases the Stiffness by this factor times the booster value."},
        {"Mass Multiplier", 0, 1000, 0.001, 1, true},
        {"Maximum Forward Tilt Angle", 0, 1.5, 0.0001, 1, true,
         "The maximum angle the Crawler body can have in the forward direction."},
        {"Maximum Side Tilt Angle", 0, 1.5, 0.0001, 1, true,
         "The maximum angle the Crawler body can have sideways."},
        {"Skidding Offset Value", 0, 1, 0.001, 1, true,
         "This value is added to the input device value for 'Skidding' as an offset."},
        {"Skidding Release Value (Lateral Vel Rel)", 0, 100, 0.001, 1, true,
         "When the Crawler reaches this sideway velocity during a turn the Crawler will automatically "
         "generate "
         "a 'Skidding' input device signal."},
        {"Skidding Release Response Factor", 0.00000001, 1, 0.001, 1, true,
         "Determines how fast the Crawler will stop skidding."},
        {"Gravel Shake Offset Value", 0, 1, 0.001, 1, true,
         "This value is added to the input device value for 'Gravel Shake Amplitude' as an offset."},
        {"Gravel Roughness", 0, 1, 0.001, 1, true, "How rough the gravel shake is."},
        {"External Force Offset Value", 0, 1, 0.001, 1, true,
         "This value is added to the input device value for 'External Force' as an offset."},
        {"Gravity", 0, 10000, 0.001, 1, true},
        {"Degrees Per Ray", 0.1, 89, 0.01, 1, true,
         "Determines the distance on the surface of the wheel between points of ground detection. The bottom "
         "of "
         "the wheel is 0 degrees. The forward-most and backward-most points on the wheels are 90 degrees. "
         "However, the maximum degree for ground detection is 89 degrees."},
    };
    Object& crawler = createCrawler();
    // Takes labels and help texts from the live crawler's records, so these rows follow the object
    // itself; the names are pinned separately by the fresh-object check. "Booster" adds a response
    // factor row up to 1 and a maximum row from 0 to 100, while "Skidding" gets a maximum row up
    // to 1e16.
    for (const CCrawler::CInput& input : crawler.cCrawler.pcInput) {
        cases.push_back({input.sName + " Response Factor", 0.00000001, 1, 0.001, 1, true,
                         input.sDescription + ": Response Factor"});
        cases.push_back({input.sName + " Maximum", 0, largestMaximumOf(input.sName), 0.001, 1, true,
                         input.sDescription + ": Maximum"});
    }
    expectSpinners(*instanceOf(crawler).getConfigRoot(), cases);
}

TEST_F(CrawlerToolInitTest, TheVisibilityAndSettingsBoxesReportTheirChangesTheOthersNot) {
    const PanelElement& root = *instanceOf(createCrawler()).getConfigRoot();
    expectCheckboxes(root, {{"Hide Helpers", true},
                            {"Hide Helpers During Recording", false},
                            {"Hide Follow Camera", true},
                            {"Hide Driver Camera", true},
                            {"Hide TopView Camera", true}});
    // Here the flag only says whether the element has a callback. A reporting box need not cause
    // an action: the tool is told about "Enable Seamless Transitions" but changes nothing beyond
    // the field.
    const std::vector<std::pair<std::string, bool>> others = {
        {"Enable Seamless Transitions", true},
        {"Fixate Wheel Center Nodes", true},
        {"Autonomous Mode", false},
        {"Align WheelCenterMesh to ground incline", false},
        {"Re-Initialize Crawler Attributes", true}};
    // Does not stop at the first match, because "Autonomous Mode" is the label of both a group and
    // the box inside it; a search ending at the group would never look at the box. Only elements
    // that are met get compared, so the presence of each label rests on the panel's table test.
    for (const PanelElement* element : elementsOf(root)) {
        for (const auto& [label, reports] : others) {
            if (element->getLabel() == label) {
                EXPECT_EQ(element->getCallback() != nullptr, reports) << label;
            }
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
