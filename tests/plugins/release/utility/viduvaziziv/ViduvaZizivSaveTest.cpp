/*
 * Tests that a chain-and-gears tool comes through saving, closing and reopening a scene unchanged,
 * and that damaged save data is refused without harm to the rest of the scene. The shared fixture
 * builds a rig through the panel's buttons and records it with a game pad's stick held forward;
 * the tests then compare save bytes, tree children, node pointers and node keys from before and
 * after. A reopening test saves or edits the state first, closes the scene next, adds the state
 * back last, and from then on reaches the tool by its scene name. The two layout tests describe
 * the save tree child by child, with a value of its own for each member, so that swapped members
 * show. The re-simulation tests run a recorded take again and expect the same keys and bytes.
 */
#include "CaseName.h"
#include "RecordedKeys.h"
#include "RefusedSaveData.h"
#include "SaveTreeLayout.h"
#include "UtilityToolTest.h"

#include "utility/viduvaziziv/CViduvaZizivObject.h"

#include "sdk/ExtensionCode.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::DataChunk;
using util::xml::Element;
using Gear = CViduvaZizivObject::CGear;
using Step = CViduvaZizivObject::CChain::Step;

// The scene name of the fixture's first tool. A second tool made in the same scene is numbered on,
// to ViduvaZiziv_02, which the refused-data test relies on.
const char* const toolName = "ViduvaZiziv_01";

// A null gear gives the empty string, so a step without a gear matches no named gear in a count
// and compares equal to a saved empty name.
std::string nameOf(const Gear* gear) {
    return gear ? gear->name : "";
}

// The drive gear, an inner gear1 and an outer gear2 with a chain round them, run a few frames
// forward so that every step has recorded tracks.
class ViduvaZizivSaveTest : public SaveDataTest {
protected:
    ViduvaZizivSaveTest() : tool(create<CViduvaZizivObject>("ViduvaZiziv")) {}

    void buildRigAndRun() {
        buildRig();
        // Five frames 0.04 apart, recorded while the stick is held. The rig has to be complete
        // before this, since only steps that exist can record tracks.
        pushTheStick([this] { take(tool, {0, 0.04, 0.08, 0.12, 0.16}); });
    }
    // Goes through the panel's buttons, as a user would. The click on "Inner Gear" falls between
    // the two on "Add Gear", so gear1 and gear2 get different kinds; the flag is false afterwards,
    // which the reopening test checks.
    void buildRig() {
        {
            ShownPanel panel(instanceOf(tool));
            panel.click("Add Gear");
            panel.click("Inner Gear");
            panel.click("Add Gear");
            panel.click("Create Chain");
        }
        ASSERT_NE(tool.chain, nullptr);
        // Differs from the 5.0 a reopened tool holds when its save carries no speed, so a load
        // that skipped this value would be noticed.
        tool.rotationInput = 7.5;
        for (const Gear* gear : tool.gears) {
            sceneNodeOf(gear->node).keyed = true;
        }
    }
    // The stick is bound just for the length of the call: the recording runs at once, inside this
    // method, and the binding is gone when it returns. The axis itself stays at 1, so a test that
    // needs the stick released has to set it to 0. The deadzone is zero so that it takes nothing
    // off the input.
    void pushTheStick(const std::function<void()>& recording) {
        tool.forwardBackward->deadzone = 0;
        tool.forwardBackward->bindControl(&pad.axis);
        pad.axis.setValue(1);
        recording();
        tool.forwardBackward->bindControl(nullptr);
    }
    // Looks the tool up afresh at each call and gives null when the load refused it. After
    // closeScene this is the way to the tool, because the fixture's reference belongs to the
    // closed scene.
    CViduvaZizivObject* restored() { return find<CViduvaZizivObject>(toolName); }
    // The steps that name the gear as their next gear, and those that name it only as previous.
    std::pair<int, int> stepsNaming(const std::string& gear) const {
        // The two counts never overlap: a step with the gear on both sides counts as next only.
        // With gear2 as next and previous of one step, and as previous alone of another, the
        // result is {1, 1}. Their sum is therefore the number of steps that lose at least one gear
        // when this gear is lost.
        int next = 0;
        int previousOnly = 0;
        for (const auto& step : tool.chain->steps) {
            if (nameOf(step->nextGear) == gear) {
                ++next;
            } else if (nameOf(step->previousGear) == gear) {
                ++previousOnly;
            }
        }
        return {next, previousOnly};
    }

    // Refers to an object of the open scene, so anything needed from it later must be copied out
    // before closeScene.
    CViduvaZizivObject& tool;
    core::test::TestPad pad{"Chain Pad"};
};

TEST_F(ViduvaZizivSaveTest, TheTreeHoldsTheSettingsGearsChainAndFlagsInOrder) {
    buildRigAndRun();
    const DataChunk tree = treeOf(savedBytesOf(tool));
    EXPECT_EQ(tree.name, "viduvazizivplugin");
    std::vector<std::string> names;
    for (const DataChunk& child : tree.children) {
        names.push_back(child.name);
    }
    // Comparing the whole list checks the order too, and fails on an extra child as well as on a
    // missing one.
    EXPECT_EQ(names, (std::vector<std::string>{"viduvaziziv", "gears", "chain", "hideHelpers",
                                               "hideHelpersDuringRecording"}));
    ASSERT_EQ(tree["gears"].children.size(), 3u);
    // Names are saved with their terminating zero, so "gear2" takes six bytes.
    EXPECT_EQ(tree["gears"].children[2]["name"].payload, (Bytes{'g', 'e', 'a', 'r', '2', 0}));
    EXPECT_EQ(tree["gears"].children[2]["innerGear"].payload, Bytes{0});
    const DataChunk& steps = tree["chain"]["steps"];
    ASSERT_EQ(steps.children.size(), tool.chain->steps.size());
    for (std::size_t index = 0; index < steps.children.size(); ++index) {
        const DataChunk& step = steps.children[index];
        const Gear* contact = tool.chain->steps[index]->gearContact;
        // The flag is one byte and written for every step, while the gearContact child below is
        // there only for a step that has a contact.
        EXPECT_EQ(step["contactExist"].payload, Bytes{contact ? std::uint8_t{1} : std::uint8_t{0}}) << index;
        EXPECT_EQ(step.exists("gearContact"), contact != nullptr) << index;
    }
}

// Settings, gears, chain and every step's tracks come back, bound to the scene's nodes; saving
// again gives the same bytes, and the template's chain is not built over the loaded one.
TEST_F(ViduvaZizivSaveTest, AReopenedSceneRestoresTheWholeRig) {
    buildRigAndRun();
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, toolName);
    // The pointers are taken before closing and compared after reopening: the loaded gears and
    // steps must be bound to the very same scene nodes, not to new ones with like names.
    const std::vector<CNode*> gearNodes{tool.gears[0]->node, tool.gears[1]->node, tool.gears[2]->node};
    std::vector<CNode*> stepNodes;
    for (const auto& step : tool.chain->steps) {
        stepNodes.push_back(step->node);
    }
    leaveOutThePanelValues(state, toolName);
    closeScene();
    // A reopened scene has forgotten which helpers stay out of the animation.
    const std::vector<std::string> unrecorded{"ViduvaZiziv_01_chassi", "ViduvaZiziv_01_templateStep",
                                              "ViduvaZiziv_01_TrackDirection"};
    for (const std::string& helper : unrecorded) {
        sceneNode(helper)->skipsAnimation = false;
    }
    addState(state);
    CViduvaZizivObject* loaded = restored();
    ASSERT_NE(loaded, nullptr);
    // The flags were cleared by hand above, so a true here can only have been set while the state
    // was added.
    for (const std::string& helper : unrecorded) {
        EXPECT_TRUE(sceneNode(helper)->skipsAnimation) << helper;
    }
    EXPECT_EQ(loaded->rotationInput, 7.5);
    EXPECT_FALSE(loaded->innerGear);
    EXPECT_TRUE(loaded->chainExist);
    ASSERT_EQ(loaded->gears.size(), 3u);
    // The drive gear is no separate record: it has to be the same object as the first gear in the
    // list, not an equal one.
    EXPECT_EQ(loaded->driveGear, loaded->gears[0]);
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(loaded->gears[index]->node, gearNodes[index]) << index;
    }
    EXPECT_FALSE(loaded->gears[2]->innerGear);
    ASSERT_NE(loaded->chain, nullptr);
    ASSERT_EQ(loaded->chain->steps.size(), stepNodes.size());
    for (std::size_t index = 0; index < stepNodes.size(); ++index) {
        const Step& step = *loaded->chain->steps[index];
        EXPECT_EQ(step.node, stepNodes[index]) << index;
        EXPECT_NE(step.nextGear, nullptr) << index;
        EXPECT_NE(step.previousGear, nullptr) << index;
    }
    EXPECT_NE(loaded->trackDirection, nullptr);
    // The comparison with the bytes from before closing covers what the single checks above leave
    // out, the steps' tracks among it.
    EXPECT_EQ(savedBytesOf(*loaded), bytes);

    // The pointer check catches a chain that was replaced by an equal one; the bytes after it
    // catch one that was kept but altered.
    CViduvaZizivObject::CChain* held = loaded->chain;
    loaded->execute(ExtensionCode::AfterCreate, nullptr);
    EXPECT_EQ(loaded->chain, held);
    EXPECT_EQ(savedBytesOf(*loaded), bytes);
}

// The steps' tracks and the drive direction are what a later take's start and the save data read:
// undoing the take takes its keys out of them, redoing puts them back.
TEST_F(ViduvaZizivSaveTest, UndoingATakeTakesItsKeysOutOfTheTracks) {
    // The rig is built without a run, so the take below is the only one and a single undo is
    // enough to remove its keys.
    buildRig();
    pushTheStick([this] { recordTake(tool, 5); });
    const Bytes recorded = savedBytesOf(tool);
    adaptor().undo();
    const Bytes undone = savedBytesOf(tool);
    // Guards the rest of the test: if the take had left nothing in the save data, undo and redo
    // would compare equal without doing anything.
    EXPECT_NE(undone, recorded);
    // An undone track holds one key, not none.
    EXPECT_EQ(tool.driveDirectionClockwise.getKeys().size(), 1u);
    for (const auto& step : tool.chain->steps) {
        EXPECT_EQ(step->linVelocity.getKeys().size(), 1u) << step->name;
        EXPECT_EQ(step->nextGearName.getKeys().size(), 1u) << step->name;
    }
    adaptor().redo();
    EXPECT_EQ(savedBytesOf(tool), recorded);
}

using Child = TreeChild<CViduvaZizivObject>;
using Vector3 = util::Vector3<double>;

// Distinct numbers for the children of a layout, none of them a default; the settings the panel
// holds to a range take their own.
class DistinctNumbers {
public:
    // Steps by 0.375 from 0.5, giving 0.875, 1.25, 1.625 and so on. These are exact in binary, so
    // a value can be saved, loaded and compared for equality without rounding.
    double next() { return last += 0.375; }
    // Braces evaluate their parts from left to right, so the first vector is 0.875, -1.25, 1.625.
    // The sign and the differing sizes make swapped components visible.
    Vector3 nextVector() { return {next(), -next(), next()}; }

private:
    double last = 0.5;
};

// Describes one gear's record. The name is fixed because it has to fit a node of the scene, while
// the other members get two differing values each. The order in which the two numbers.next()
// arguments are evaluated is open, but nothing depends on it: they only have to differ. For
// innerGear, gear 0 gets true then false and gear 1 the reverse, so neighbouring gears cannot be
// mixed up unseen.
Child gearChild(std::size_t index, const std::string& name, DistinctNumbers& numbers) {
    // Finds the gear by index in whichever tool it is handed, so the same child description works
    // on the rig that was built and on the reopened one. Holding a gear pointer instead would tie
    // it to the closed scene.
    auto gear = [index](auto& tool) -> auto& { return *tool.gears[index]; };
    return record<CViduvaZizivObject>(
        "gear",
        {fixed<CViduvaZizivObject>("name", nameBytes(name),
                                   [gear, name](const CViduvaZizivObject& tool, const std::string& path) {
                                       EXPECT_EQ(gear(tool).name, name) << path;
                                   }),
         member<CViduvaZizivObject>("innerGear", [gear](auto& tool) -> auto& { return gear(tool).innerGear; },
                                    index % 2 == 0, index % 2 != 0),
         member<CViduvaZizivObject>("radius", [gear](auto& tool) -> auto& { return gear(tool).radius; },
                                    numbers.next(), numbers.next()),
         member<CViduvaZizivObject>("nextDirection",
                                    [gear](auto& tool) -> auto& { return gear(tool).nextDirection; },
                                    numbers.nextVector(), numbers.nextVector()),
         member<CViduvaZizivObject>("prevNormal", [gear](auto& tool) -> auto& { return gear(tool).prevNormal; },
                                    numbers.nextVector(), numbers.nextVector()),
         member<CViduvaZizivObject>("nextNormal", [gear](auto& tool) -> auto& { return gear(tool).nextNormal; },
                                    numbers.nextVector(), numbers.nextVector())});
}

// A step keeps the gears it names by node name; the tracks hold distinct keys per step.
Child stepChild(std::size_t index, const Step& step, DistinctNumbers& numbers) {
    // Like the gear accessor, goes by index in the tool it is given. It needs a tool with a chain
    // of at least index + 1 steps.
    auto at = [index](auto& tool) -> auto& { return *tool.chain->steps[index]; };
    // Describes a step's link to a gear, which is saved as the gear's name and held in memory as a
    // pointer. A step without that gear gives an empty name on both sides, so the check also
    // covers a link that must stay null. The name is copied into the lambda because the gear is
    // gone once the scene closes.
    auto link = [at](const char* name, const Gear* gear, Gear* Step::*held) {
        const std::string gearName = nameOf(gear);
        return fixed<CViduvaZizivObject>(name, nameBytes(gearName),
                                         [at, held, gearName](const CViduvaZizivObject& tool, const std::string& path) {
                                             EXPECT_EQ(nameOf(at(tool).*held), gearName) << path;
                                         });
    };
    // Sets the numbers of the three name tracks apart within a step. Step 2 gets 12 and 22, 32 and
    // 42, then 52 and -3; the last is negative from step 0 on, where it is -1, so it meets none of
    // the others.
    const int place = static_cast<int>(index);
    std::vector<Child> children{
        fixed<CViduvaZizivObject>("name", nameBytes(step.name),
                                  [at, name = step.name](const CViduvaZizivObject& tool, const std::string& path) {
                                      EXPECT_EQ(at(tool).name, name) << path;
                                  }),
        link("nextGear", step.nextGear, &Step::nextGear), link("previousGear", step.previousGear, &Step::previousGear),
        fixed<CViduvaZizivObject>("contactExist", flagBytes(step.gearContact != nullptr))};
    // Has to agree with the contactExist flag above, and has to be added here, before the tracks,
    // because the order of the children is the order in the saved tree.
    if (step.gearContact) {
        children.push_back(link("gearContact", step.gearContact, &Step::gearContact));
    }
    // Drawn into variables because otherVelocity is used twice. The two variants of the track
    // still differ, in their number of keys and in their times.
    const Vector3 velocity = numbers.nextVector();
    const Vector3 otherVelocity = numbers.nextVector();
    children.push_back(track<CViduvaZizivObject>(
        "linVelocity", [at](auto& tool) -> auto& { return at(tool).linVelocity; },
        std::vector<std::pair<double, Vector3>>{{0, velocity}, {0.04, otherVelocity}},
        std::vector<std::pair<double, Vector3>>{{0.08, otherVelocity}}));
    children.push_back(track<CViduvaZizivObject>(
        "nextGearName", [at](auto& tool) -> auto& { return at(tool).nextGearName; },
        std::vector<std::pair<double, int>>{{0, place + 10}}, std::vector<std::pair<double, int>>{{0, place + 20}}));
    children.push_back(track<CViduvaZizivObject>(
        "previousGearName", [at](auto& tool) -> auto& { return at(tool).previousGearName; },
        std::vector<std::pair<double, int>>{{0, place + 30}}, std::vector<std::pair<double, int>>{{0, place + 40}}));
    children.push_back(track<CViduvaZizivObject>(
        "gearContactName", [at](auto& tool) -> auto& { return at(tool).gearContactName; },
        std::vector<std::pair<double, int>>{{0, place + 50}}, std::vector<std::pair<double, int>>{{0, -place - 1}}));
    return record<CViduvaZizivObject>("step", std::move(children));
}

// The whole tree of the tool's rig, the gears and steps named as the rig's nodes are.
SaveTreeLayout<CViduvaZizivObject> layoutOf(const CViduvaZizivObject& rig) {
    // One generator serves the gears, the steps and the chain, so no number comes up twice between
    // them.
    DistinctNumbers numbers;
    std::vector<Child> gears;
    for (std::size_t index = 0; index < rig.gears.size(); ++index) {
        gears.push_back(gearChild(index, rig.gears[index]->name, numbers));
    }
    std::vector<Child> steps;
    // Needs a rig with a chain. The children take copies of the names and otherwise only indices,
    // so the finished layout does not depend on this rig staying alive.
    for (std::size_t index = 0; index < rig.chain->steps.size(); ++index) {
        steps.push_back(stepChild(index, *rig.chain->steps[index], numbers));
    }
    // The chain's own count fits the number of step records, with one more as its second value.
    // The tool's setting of the same name gets 23 and 29 instead, so that the two are told apart.
    const auto stepCount = static_cast<std::int32_t>(rig.chain->steps.size());
    return SaveTreeLayout<CViduvaZizivObject>(
        "viduvazizivplugin",
        {record<CViduvaZizivObject>(
             "viduvaziziv",
             {member<CViduvaZizivObject>("nrSteps", [](auto& tool) -> auto& { return tool.nrSteps; }, 23, 29),
              member<CViduvaZizivObject>("stepGap", [](auto& tool) -> auto& { return tool.stepGap; }, 0.625, -1.25),
              fixed<CViduvaZizivObject>("chainExist", flagBytes(true),
                                        [](const CViduvaZizivObject& tool, const std::string& path) {
                                            EXPECT_TRUE(tool.chainExist) << path;
                                        }),
              member<CViduvaZizivObject>("rotationInput", [](auto& tool) -> auto& { return tool.rotationInput; },
                                         7.25, -3.5),
              track<CViduvaZizivObject>("driveDirectionClockwise",
                                        [](auto& tool) -> auto& { return tool.driveDirectionClockwise; },
                                        std::vector<std::pair<double, bool>>{{0, true}, {0.12, false}},
                                        std::vector<std::pair<double, bool>>{{0, false}}),
              member<CViduvaZizivObject>("innerGear", [](auto& tool) -> auto& { return tool.innerGear; }, true,
                                         false)}),
         record<CViduvaZizivObject>("gears", std::move(gears)),
         record<CViduvaZizivObject>(
             "chain",
             {member<CViduvaZizivObject>("gap", [](auto& tool) -> auto& { return tool.chain->gap; }, numbers.next(),
                                         numbers.next()),
              member<CViduvaZizivObject>("nrSteps", [](auto& tool) -> auto& { return tool.chain->nrSteps; },
                                         stepCount, stepCount + 1),
              member<CViduvaZizivObject>("dim", [](auto& tool) -> auto& { return tool.chain->dim; },
                                         numbers.nextVector(), numbers.nextVector()),
              record<CViduvaZizivObject>("steps", std::move(steps))}),
         member<CViduvaZizivObject>("hideHelpers", [](auto& tool) -> auto& { return tool.hideHelpers; }, true, false),
         member<CViduvaZizivObject>("hideHelpersDuringRecording",
                                    [](auto& tool) -> auto& { return tool.hideHelpersDuringRecording; }, true,
                                    false)});
}

// Every child laid out from the tool's save-data description, each with its own value, comes back
// into its own member of the reopened rig.
TEST_F(ViduvaZizivSaveTest, ATreeLaidOutChildByChildLoadsEveryMemberFromItsOwnChild) {
    // The rig needs no take, as it only supplies the gears, steps and nodes; the keys of the
    // tracks come from the layout.
    buildRig();
    expectTheLayoutLoads(layoutOf(tool), toolName);
}

// A rig whose every saved member holds its own value saves the tree child by child in the
// description's names and order.
TEST_F(ViduvaZizivSaveTest, ARigSavesEveryMemberIntoItsOwnChild) {
    buildRig();
    expectTheLayoutIsSaved(layoutOf(tool), tool);
}

TEST_F(ViduvaZizivSaveTest, ARigWithoutChainLoadsWithoutChain) {
    // The panel is a temporary and is gone at the end of the line, before the scene is saved. One
    // added gear beside the drive gear makes the two gears expected below. The save data itself is
    // passed on unedited.
    ShownPanel(instanceOf(tool)).click("Add Gear");
    const Element state = closedSceneWithSaveData(toolName, [](const Bytes& bytes) { return bytes; });
    addState(state);
    ASSERT_NE(restored(), nullptr);
    EXPECT_EQ(restored()->chain, nullptr);
    EXPECT_FALSE(restored()->chainExist);
    EXPECT_EQ(restored()->gears.size(), 2u);
}

TEST_F(ViduvaZizivSaveTest, ASaveWithoutTheRotationSpeedKeepsTheCurrentOne) {
    // Set to 12 so that the 5.0 expected below can come neither from the closed tool nor from its
    // save: it is what the reopened tool holds by itself when the child is absent.
    tool.rotationInput = 12;
    const Element state = closedSceneWithSaveData(toolName, [](const Bytes& bytes) {
        return editedSaveData(bytes,
                              [](DataChunk& tree) { removeChild(tree["viduvaziziv"], "rotationInput"); });
    });
    addState(state);
    ASSERT_NE(restored(), nullptr);
    EXPECT_EQ(restored()->rotationInput, 5.0);
}

struct LoadedCountCase {
    const char* name;
    // Kept at the exact width of the saved value, since its raw bytes are written over the
    // payload.
    std::int32_t saved;
    int loaded;
};

// GoogleTest would otherwise print the struct as raw bytes in a failure.
void PrintTo(const LoadedCountCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadedStepCount : public ViduvaZizivSaveTest, public testing::WithParamInterface<LoadedCountCase> {};

// The saved "Number of Steps" is outside data, as template data is: the next "Create Chain" lays at
// most the spinner's 1000 steps. "+" at 1000 and "-" at 0 step past the spinner's range, so the
// rig's own save can hold such a count; the load holds it before the panel sees it, and the user
// is not warned of a value the panel does not allow.
TEST_P(LoadedStepCount, IsHeldToTheSpinnersRangeByTheLoad) {
    const LoadedCountCase& c = GetParam();
    const Element state = closedSceneWithSaveData(toolName, [&c](const Bytes& bytes) {
        return editedSaveData(
            bytes, [&c](DataChunk& tree) { tree["viduvaziziv"]["nrSteps"].set(&c.saved, sizeof c.saved); });
    });

    // Collects what the user is told while the state is added. The list must be empty: the count
    // is corrected silently, not reported.
    const std::vector<std::string> told = addStateTellingUser(state);

    ASSERT_NE(restored(), nullptr);
    EXPECT_EQ(restored()->nrSteps, c.loaded);
    EXPECT_EQ(told, std::vector<std::string>());
}

// Pairs each end of the range with its neighbour outside: 1000 stays and 1001 becomes 1000, 0
// stays and -1 becomes 0. The value 0x0100000d is 16777229, a 13 whose top byte went from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Counts, LoadedStepCount,
    testing::Values(LoadedCountCase{"TheSpinnersMostStays", 1000, 1000},
                    LoadedCountCase{"OnePastTheMostAsPlusLeavesItGivesTheMost", 1001, 1000},
                    LoadedCountCase{"OneBelowNoneAsMinusLeavesItGivesNone", -1, 0},
                    LoadedCountCase{"AFlippedHighByteGivesTheMost", 0x0100000d, 1000},
                    LoadedCountCase{"NoneStays", 0, 0}, LoadedCountCase{"ANegativeCountGivesNone", -13, 0}),
    CaseName());

// A gear whose node was renamed is dropped; the steps that named it are told once for the whole
// load with their number, and keep their nodes without gears.
TEST_F(ViduvaZizivSaveTest, ALostGearIsToldOnceAndItsStepsOnceAltogether) {
    buildRigAndRun();
    // Counted while the tool is still there; after closeScene its steps can no longer be read.
    const auto [next, previousOnly] = stepsNaming("gear2");
    // More than one, because the expected message below is written with the plural "steps"
    // throughout.
    ASSERT_GT(next, 1);
    Element state = saveState();
    leaveOutThePanelValues(state, toolName);
    renameSavedNode(state, toolName, "gear2", "renamedGear");
    closeScene();
    // The messages are compared in order: the gear itself, then the next links, then the previous
    // ones.
    std::vector<std::string> expected{std::string(toolName) + ": Could not load gear",
                                      std::string(toolName) + ": Could not load nextGear (" +
                                          std::to_string(next) + " steps)"};
    // Nothing is told about previous gears if no step names gear2 as previous alone. One such step
    // gives "(1 step)", two give "(2 steps)".
    if (previousOnly > 0) {
        expected.push_back(std::string(toolName) + ": Could not load previousGear (" +
                           std::to_string(previousOnly) + (previousOnly == 1 ? " step)" : " steps)"));
    }
    EXPECT_EQ(addStateTellingUser(state), expected);
    ASSERT_NE(restored(), nullptr);
    EXPECT_EQ(restored()->gears.size(), 2u);
    int bare = 0;
    for (const auto& step : restored()->chain->steps) {
        EXPECT_NE(step->node, nullptr);
        if (!step->nextGear || !step->previousGear) {
            ++bare;
            // A step that lost a gear must not keep the recorded names of its gears either, or its
            // track would speak of gears it no longer has.
            EXPECT_TRUE(step->nextGearName.getKeys().empty()) << step->name;
        }
    }
    // A step that lost both gears counts once here, just as it does in stepsNaming.
    EXPECT_EQ(bare, next + previousOnly);
}

TEST_F(ViduvaZizivSaveTest, ALostStepNodeIsToldOnce) {
    buildRigAndRun();
    Element state = saveState();
    leaveOutThePanelValues(state, toolName);
    // The names count from zero, so step3 is the step at index 3 that is read below. The lost step
    // keeps its place in the list, without node or gears, so the steps after it keep their index.
    renameSavedNode(state, toolName, "step3", "renamedStep");
    closeScene();
    EXPECT_EQ(addStateTellingUser(state),
              (std::vector<std::string>{std::string(toolName) + ": Could not load Step (1 step)"}));
    ASSERT_NE(restored(), nullptr);
    const Step& lost = *restored()->chain->steps[3];
    EXPECT_EQ(lost.node, nullptr);
    EXPECT_EQ(lost.nextGear, nullptr);
}

// A take of a second on the stick over keyed gears and steps.
class ViduvaZizivResimulation : public ViduvaZizivSaveTest {
protected:
    // The order matters: the names are read while the tool exists, the start poses are keyed
    // before the take, and the keys and bytes to compare with are collected after it.
    void SetUp() override {
        ViduvaZizivSaveTest::SetUp();
        buildRig();
        nodeNames = nodeNamesOfTheRig();
        // Keyed at the take's start, as a host's curve holds the pose a re-simulation starts from.
        for (const std::string& name : nodeNames) {
            ScriptedNode& node = *sceneNode(name);
            node.keyed = true;
            // Writes the node's own pose back at time 0, which leaves it where it stands.
            tool.host->setTransform(&node, 0, tool.host->getTransform(&node, 0));
        }
        // The time recordTake returns is kept as the end of the later re-simulation, so that both
        // cover the same span.
        pushTheStick([this] { last = recordTake(tool, 25); });
        live = everyKey();
        bytes = savedBytesOf(tool);
    }
    // The scene names of the gears and steps, the tool's own being gone after reopening.
    std::vector<std::string> nodeNamesOfTheRig() const {
        // Gears come before steps, so index 0 of this list, and of each list of keys made from it,
        // is the drive gear. A scene name is the tool's name, an underscore and the part's name,
        // such as ViduvaZiziv_01_gear2.
        std::vector<std::string> names;
        for (const Gear* gear : tool.gears) {
            names.push_back(std::string(toolName) + "_" + gear->name);
        }
        for (const auto& step : tool.chain->steps) {
            names.push_back(std::string(toolName) + "_" + step->name);
        }
        return names;
    }
    // Reads the scene's nodes by name and not through the tool, so it works the same after
    // reopening. The result runs parallel to nodeNames.
    std::vector<Keys> everyKey() const {
        std::vector<Keys> keys;
        for (const std::string& name : nodeNames) {
            keys.push_back(keysOf(*sceneNode(name)));
        }
        return keys;
    }
    // What a host's truncation at the re-simulation's start leaves: the pose at 0. The scripted
    // host keeps every key, and a frame reads a node's transform before it rewrites it.
    void keepOnlyTheStartPoses() const {
        // The limit of 0.02 lies half way between the first two frames, at 0 and 0.04, so the
        // start key stays and the next one goes without any exact comparison of times.
        for (const std::string& name : nodeNames) {
            std::vector<std::pair<double, Matrix>>& keys = sceneNode(name)->keys;
            keys.erase(
                std::remove_if(keys.begin(), keys.end(), [](const auto& key) { return key.first > 0.02; }),
                keys.end());
        }
    }
    // The lists are matched by position. The sizes have to agree first, since the loop indexes the
    // live keys and the names with the same index.
    void expectTheLiveTake(const std::vector<Keys>& keys) const {
        ASSERT_EQ(keys.size(), live.size());
        for (std::size_t index = 0; index < keys.size(); ++index) {
            EXPECT_TRUE(sameKeys(keys[index], live[index])) << nodeNames[index];
        }
    }

    std::vector<std::string> nodeNames;
    double last = 0;
    // The keys of the recorded take, one entry for each name in nodeNames; what a re-simulation
    // has to reproduce.
    std::vector<Keys> live;
    Bytes bytes;
};

// The stick is let go first: the re-simulation replays the recorded input.
TEST_F(ViduvaZizivResimulation, GivesEveryGearAndStepKeyAndTheSaveBytesBack) {
    // These two checks keep the test from passing on a rig that stood still: the drive gear must
    // have enough keys, and its first pose must differ from its last.
    ASSERT_GT(live[0].size(), 20u);
    ASSERT_NE(live[0].front().second, live[0].back().second);
    pad.axis.setValue(0);
    // Without this the old keys would still be there, and a re-simulation that wrote nothing would
    // compare equal.
    keepOnlyTheStartPoses();
    resimulate(0, last);
    expectTheLiveTake(everyKey());
    EXPECT_EQ(savedBytesOf(tool), bytes);
}

TEST_F(ViduvaZizivResimulation, AfterReopeningGivesTheSameKeysAndBytes) {
    const Element state = saveState();
    closeScene();
    addState(state);
    ASSERT_NE(restored(), nullptr);
    keepOnlyTheStartPoses();
    resimulate(0, last);
    // Checked before the keys: if the tool's own data already differs, comparing the nodes' keys
    // tells nothing more.
    ASSERT_EQ(savedBytesOf(*restored()), bytes);
    expectTheLiveTake(everyKey());
}

class RefusedData : public ViduvaZizivSaveTest, public testing::WithParamInterface<RefusedSaveCase> {};

// The damaged tool is reported once by name and not restored; its nodes stay in the scene, and the
// other tool loads.
TEST_P(RefusedData, IsReportedOnceAndLeavesTheRigAndTheOtherTool) {
    buildRigAndRun();
    // A second tool of the same kind, made before the scene is saved, becomes ViduvaZiziv_02. Its
    // data stays whole, because the damage goes to the first tool's name alone.
    create<CViduvaZizivObject>("ViduvaZiziv");
    const Element state = closedSceneWithSaveData(toolName, GetParam().damage);
    const std::vector<std::string> told = addStateTellingUser(state);
    expectRefusedAlone<CViduvaZizivObject>(told, toolName, "ViduvaZiziv_02",
                                           {"ViduvaZiziv_01_chassi", "ViduvaZiziv_01_driveGear",
                                            "ViduvaZiziv_01_gear2", "ViduvaZiziv_01_step0"});
}

Bytes edited(const Bytes& bytes, const std::function<void(DataChunk&)>& edit) {
    return editedSaveData(bytes, edit);
}

// Uses at(0), so a tree without steps throws instead of reading past an empty list.
DataChunk& firstStep(DataChunk& tree) {
    return tree["chain"]["steps"].children.at(0);
}

// Lives at namespace scope because the lambdas below take its address without capturing anything.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    ViduvaZizivSaveTest, RefusedData,
    testing::Values(
        RefusedSaveCase{"NotATree",
                        [](const Bytes& bytes) { return Bytes(bytes.begin(), bytes.begin() + 60); }},
        RefusedSaveCase{"NoSettings", [](const Bytes& bytes) { return withoutChild(bytes, "viduvaziziv"); }},
        RefusedSaveCase{"NoHideHelpers",
                        [](const Bytes& bytes) { return withoutChild(bytes, "hideHelpers"); }},
        RefusedSaveCase{"StepCountOfThreeBytes",
                        [](const Bytes& bytes) {
                            return edited(bytes, [](DataChunk& tree) {
                                // A count takes four bytes, so three are too few to read one.
                                tree["viduvaziziv"]["nrSteps"].payload.resize(3);
                            });
                        }},
        RefusedSaveCase{"GapNotANumber",
                        [](const Bytes& bytes) {
                            return edited(bytes, [](DataChunk& tree) {
                                // Here the size is right and only the value is unusable, so
                                // checking the length alone would let it through.
                                tree["viduvaziziv"]["stepGap"].set(&notANumber, sizeof notANumber);
                            });
                        }},
        RefusedSaveCase{"RotationSpeedOfFourBytes",
                        [](const Bytes& bytes) {
                            return edited(bytes, [](DataChunk& tree) {
                                tree["viduvaziziv"]["rotationInput"].payload.resize(4);
                            });
                        }},
        RefusedSaveCase{"DirectionCutShort",
                        [](const Bytes& bytes) {
                            return edited(bytes, [](DataChunk& tree) {
                                tree["viduvaziziv"]["driveDirectionClockwise"].payload.resize(20);
                            });
                        }},
        RefusedSaveCase{"GearNameWithoutItsZero",
                        [](const Bytes& bytes) {
                            return edited(bytes, [](DataChunk& tree) {
                                // Drops the terminating zero, leaving the letters unended within
                                // the payload.
                                tree["gears"].children.at(1)["name"].payload.pop_back();
                            });
                        }},
        RefusedSaveCase{"GearRadiusShort",
                        [](const Bytes& bytes) {
                            return edited(bytes, [](DataChunk& tree) {
                                // One byte short of a double.
                                tree["gears"].children.at(0)["radius"].payload.resize(7);
                            });
                        }},
        RefusedSaveCase{"GearNormalNotANumber",
                        [](const Bytes& bytes) {
                            return edited(bytes, [](DataChunk& tree) {
                                // Byte 8 is where the second of the vector's three doubles begins,
                                // so the first and third stay valid and each component has to be
                                // looked at. The payload is plain bytes, hence the memcpy.
                                std::memcpy(tree["gears"].children.at(2)["nextNormal"].payload.data() + 8,
                                            &notANumber, sizeof notANumber);
                            });
                        }},
        RefusedSaveCase{"NoGears",
                        [](const Bytes& bytes) {
                            // The gears child itself stays and is merely empty, which differs from
                            // a missing child.
                            return edited(bytes, [](DataChunk& tree) { tree["gears"].children.clear(); });
                        }},
        RefusedSaveCase{"ChainFlagWithoutTheChain",
                        [](const Bytes& bytes) {
                            // The chainExist flag still says there is a chain. The next case is
                            // the reverse: the chain is whole and the flag says no.
                            return edited(bytes, [](DataChunk& tree) { tree["chain"].children.clear(); });
                        }},
        RefusedSaveCase{"ChainWithoutItsFlag",
                        [](const Bytes& bytes) {
                            return edited(bytes, [](DataChunk& tree) {
                                tree["viduvaziziv"]["chainExist"].payload = {0};
                            });
                        }},
        RefusedSaveCase{"ChainWithoutSteps",
                        [](const Bytes& bytes) {
                            return edited(bytes,
                                          [](DataChunk& tree) { removeChild(tree["chain"], "steps"); });
                        }},
        RefusedSaveCase{"ChainWithoutItsDimensions",
                        [](const Bytes& bytes) {
                            return edited(bytes, [](DataChunk& tree) { removeChild(tree["chain"], "dim"); });
                        }},
        RefusedSaveCase{"ChainDimensionsShort",
                        [](const Bytes& bytes) {
                            // Sixteen bytes hold two of the three doubles.
                            return edited(bytes,
                                          [](DataChunk& tree) { tree["chain"]["dim"].payload.resize(16); });
                        }},
        RefusedSaveCase{"StepNameWithoutItsZero",
                        [](const Bytes& bytes) {
                            // Overwrites the terminating zero with a letter, so the length is
                            // right but the name has no end.
                            return edited(
                                bytes, [](DataChunk& tree) { firstStep(tree)["name"].payload.back() = 'x'; });
                        }},
        RefusedSaveCase{"ContactWithoutItsName",
                        [](const Bytes& bytes) {
                            return edited(bytes, [](DataChunk& tree) {
                                DataChunk& step = firstStep(tree);
                                // Set to 1 here because the first step may have been saved without
                                // a contact; the flag then promises a name that the step does not
                                // carry.
                                step["contactExist"].payload = {1};
                                removeChild(step, "gearContact");
                            });
                        }},
        RefusedSaveCase{"StepTrackCutShort",
                        [](const Bytes& bytes) {
                            return edited(bytes, [](DataChunk& tree) {
                                DataChunk& track = firstStep(tree)["linVelocity"];
                                // The cut is measured from the end, so the track comes out short
                                // however many keys the run recorded.
                                track.payload.resize(track.payload.size() - 5);
                            });
                        }}),
    refusedCaseName);

// Cut or flipped save data is refused or loads; either way nothing is read outside a buffer, which
// the sanitizers would report. A cut leaves no whole tree.
TEST_F(ViduvaZizivSaveTest, CutsAndBitFlipsAreRefusedOrLoadWithinTheirBuffers) {
    buildRigAndRun();
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, toolName);
    // A fixed seed gives the same damage on each run, so a round that fails can be repeated.
    std::mt19937 random(75);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Each round damages the intact bytes anew, so faults do not pile up from one round to the
        // next. The scene is closed after that: the first time with the built rig in it, later
        // with whatever the round before loaded.
        setSaveData(state, toolName, damagedSaveData(bytes, round, random));
        closeScene();
        messagesShownBy([&state] { addState(state); });
        // Even rounds are the cuts and must restore nothing. A flipped bit may land in a value
        // that is still valid, so for odd rounds either outcome is accepted.
        if (round % 2 == 0) {
            EXPECT_EQ(restored(), nullptr);
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
