/*
 * Checks that a tool's settings and both of its tracks survive being written as a tree of named
 * chunks and read back. The tests change the fixture's tool, save it to bytes, and then either
 * load those bytes, compare them, or open them as a tree, alter it and load it again.
 * changeEverything supplies the distinct values they tell apart. Loading has three outcomes here:
 * the tree is read, its root is passed over with success, or it is refused and the tool stays as
 * it was.
 */
#include "CaseName.h"
#include "StateMachineToolFixture.h"
#include "StateToolSaveTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::DataChunk;

// The "[ i]" is literal text in the stored name, not an index to fill in: one name stands for the
// whole list, and the states' numbers are its children in order.
const std::vector<std::string> listNames = {
    "cWantedStateNode_p[ i].dMaxVel", "cWantedStateNode_p[ i].dMaxAngVel",
    "cWantedStateNode_p[ i].dVelRespFactor", "cWantedStateNode_p[ i].dRotVelRespFactor"};

// Changes every saved setting and both tracks, each state's numbers told apart by the state.
void changeEverything(CStateMachineObject& tool) {
    tool.bFirstTime = false;
    tool.bHideHelpersDuringRecording = true;
    tool.bWireframeMode = true;
    tool.cCurrentStateNode.bSimplifiedSettings = false;
    tool.cCurrentStateNode.dMaxVel = 3;
    tool.cCurrentStateNode.dMaxAngVel = 45;
    tool.cCurrentStateNode.dVelRespFactor = 0.25;
    tool.cCurrentStateNode.dRotVelRespFactor = 0.75;
    // States count from 1. State 7, for example, gets 7, 70, 0.07 and 0.14, so a number that lands
    // in another state or another member is recognised.
    for (int i = 1; i <= CStateMachineObject::stateCount; ++i) {
        CStateMachineObject::CWantedStateNode& state = tool.wantedState(i);
        state.dMaxVel = i;
        state.dMaxAngVel = 10 * i;
        state.dVelRespFactor = 0.01 * i;
        state.dRotVelRespFactor = 0.02 * i;
    }
    // A key's value holds until the next key: with these two, time 1.0 reads 4 and time 2.0 reads
    // 9. Both values must be existing states, since a tree with a key of state 0 or 11 is refused.
    tool.aniWantedState.set(0.5, 4);
    tool.aniWantedState.set(1.5, 9);
    util::QTransform<double> memory;
    memory.translation = Vector3(1, 2, 3);
    tool.anqTransStateMem.set(0.5, memory);
}

class StateMachineSaveTest : public StateToolSaveTest<StateMachineToolTest, CStateMachineObject> {
protected:
    StateMachineSaveTest() : StateToolSaveTest("StateMachine") {}
};

TEST_F(StateMachineSaveTest, AFreshToolSavesItsTreeInItsLayout) {
    expectAFreshTree(2804, "StateMachineutil::DataChunk20203",
                     {"cCurrentStateNode.dMaxVel", "cCurrentStateNode.dMaxAngVel",
                      "cCurrentStateNode.dVelRespFactor", "cCurrentStateNode.dRotVelRespFactor"},
                     listNames);
}

// Saved with the scene and restored the way a reopened scene is.
TEST_F(StateMachineSaveTest, EverythingComesBackInAReopenedScene) {
    changeEverything(tool);
    // The state and the expected bytes are both taken before the scene closes; afterwards the tool
    // is looked up by name, not through the earlier reference.
    const util::xml::Element state = saveState();
    const Bytes bytes = saved(tool);
    closeScene();
    addState(state);
    auto* restored = find<CStateMachineObject>("StateMachine_01");
    ASSERT_NE(restored, nullptr);
    // Equal bytes cover all that is saved, but not a member that saving leaves out both times. The
    // single values checked below catch that.
    EXPECT_EQ(saved(*restored), bytes);
    EXPECT_EQ(restored->aniWantedState(1.0), 4);
    EXPECT_EQ(restored->aniWantedState(2.0), 9);
    EXPECT_EQ(restored->wantedState(7).dMaxAngVel, 70);
    EXPECT_TRUE(restored->bWireframeMode);
    EXPECT_FALSE(restored->cCurrentStateNode.bSimplifiedSettings);
    EXPECT_TRUE(nodeOf(*restored, "RelativeCageMesh").skipsAnimation);
    EXPECT_TRUE(nodeOf(*restored, "05WantedState").skipsAnimation);
    EXPECT_FALSE(nodeOf(*restored, "CurrentState").skipsAnimation);
}

using Current = CStateMachineObject::CCurrentStateNode;
using Wanted = CStateMachineObject::CWantedStateNode;

// Pairs each child's name with the member it belongs to. Two names swapped in both saving and
// loading would pass a round trip, but not a comparison with this table.
SaveTreeLayout<CStateMachineObject> stateMachineLayout() {
    return stateTreeLayout<CStateMachineObject>(
        "StateMachineutil::DataChunk20203",
        std::vector<StateNumber<Current>>{{"cCurrentStateNode.dMaxVel", &Current::dMaxVel},
                                          {"cCurrentStateNode.dMaxAngVel", &Current::dMaxAngVel},
                                          {"cCurrentStateNode.dVelRespFactor", &Current::dVelRespFactor},
                                          {"cCurrentStateNode.dRotVelRespFactor", &Current::dRotVelRespFactor}},
        std::vector<StateNumber<Wanted>>{{"cWantedStateNode_p[ i].dMaxVel", &Wanted::dMaxVel},
                                         {"cWantedStateNode_p[ i].dMaxAngVel", &Wanted::dMaxAngVel},
                                         {"cWantedStateNode_p[ i].dVelRespFactor", &Wanted::dVelRespFactor},
                                         {"cWantedStateNode_p[ i].dRotVelRespFactor", &Wanted::dRotVelRespFactor}});
}

TEST_F(StateMachineSaveTest, ATreeLaidOutChildByChildLoadsEveryMemberFromItsOwnChild) {
    expectTheLayoutLoads(stateMachineLayout(), first());
}

TEST_F(StateMachineSaveTest, EveryMemberIsSavedIntoItsOwnChild) {
    expectTheLayoutIsSaved(stateMachineLayout(), tool);
}

// A root named with the older tag reads alike; a root of an old version, or without digits,
// loads nothing and succeeds.
class StateMachineRootTest : public StateMachineSaveTest, public testing::WithParamInterface<RootCase> {};

TEST_P(StateMachineRootTest, TheRootsVersionDecidesWhatIsRead) {
    expectTheRootToDecideWhatIsRead(GetParam().root, GetParam().read, changeEverything);
}

// Number and tag both count: "Something20203" carries the number that is read but not a known tag,
// and 99 follows a known tag but is too old.
INSTANTIATE_TEST_SUITE_P(StateMachine, StateMachineRootTest,
                         testing::Values(RootCase{"OlderTag", "StateMachineDataChunk20203", true},
                                         RootCase{"OldVersion", "StateMachineutil::DataChunk99", false},
                                         RootCase{"NoDigits", "StateMachineutil::DataChunk", false},
                                         RootCase{"OtherTag", "Something20203", false}),
                         CaseName());

TEST_F(StateMachineSaveTest, ListsAreReadByPosition) {
    changeEverything(tool);
    DataChunk tree = treeOf(saved(tool));
    std::vector<DataChunk>& speeds = tree["cWantedStateNode_p[ i].dMaxVel"].children;
    // Exchanges the children of states 1 and 10, as children count from 0 and states from 1. State
    // 1 then loads the 10 saved for state 10, and the other way round.
    std::swap(speeds[0], speeds[9]);
    // Names inside a list must not matter, so state 4 still has to read 40 from the fourth child.
    for (DataChunk& child : tree["cWantedStateNode_p[ i].dMaxAngVel"].children) {
        child.name = "renamed";
    }
    ASSERT_EQ(load(tool, bytesOf(tree)), 0);
    EXPECT_EQ(tool.wantedState(1).dMaxVel, 10);
    EXPECT_EQ(tool.wantedState(10).dMaxVel, 1);
    EXPECT_EQ(tool.wantedState(4).dMaxAngVel, 40);
}

// Trees the tool refuses; a refused load changes nothing.
class StateMachineRefusedTest : public StateMachineSaveTest,
                                public testing::WithParamInterface<RefusedCase> {};

TEST_P(StateMachineRefusedTest, IsRefusedAndChangesNothing) {
    expectRefusedAndUnchanged(GetParam().damage, changeEverything);
}

// Sizes are tried on both sides of the right one: a record of three or five bytes, a double cut to
// seven. States 0 and 11 lie just outside 1 to 10. The last root's number exceeds a 32-bit int and
// is refused, unlike the old version 99, which loads nothing yet succeeds.
INSTANTIATE_TEST_SUITE_P(
    StateMachine, StateMachineRefusedTest,
    testing::Values(
        RefusedCase{"ThreeByteRecord",
                    [](DataChunk& tree) { tree["sDataChunkSaveStruct"].payload.resize(3); }},
        RefusedCase{"FiveByteRecord",
                    [](DataChunk& tree) { tree["sDataChunkSaveStruct"].payload.resize(5); }},
        RefusedCase{"TrackKeyOfState11", [](DataChunk& tree) { keyState(tree, 11); }},
        RefusedCase{"TrackKeyOfState0", [](DataChunk& tree) { keyState(tree, 0); }},
        RefusedCase{"TrackThatDoesNotParse",
                    [](DataChunk& tree) { tree["anqTransStateMem"].payload[0] = 15; }},
        RefusedCase{"MissingChild", [](DataChunk& tree) { dropChild(tree, "cCurrentStateNode.dMaxAngVel"); }},
        RefusedCase{"MissingList",
                    [](DataChunk& tree) { dropChild(tree, "cWantedStateNode_p[ i].dMaxVel"); }},
        RefusedCase{
            "ListOfNine",
            [](DataChunk& tree) { tree["cWantedStateNode_p[ i].dVelRespFactor"].children.pop_back(); }},
        RefusedCase{"ShortNumber",
                    [](DataChunk& tree) { tree["cCurrentStateNode.dMaxVel"].payload.resize(7); }},
        RefusedCase{"NotANumber",
                    [](DataChunk& tree) {
                        // Comparisons with NaN are false, so a check that only asks whether a
                        // number is below or above its limits would let it through.
                        setDouble(tree["cCurrentStateNode.dVelRespFactor"],
                                  std::numeric_limits<double>::quiet_NaN());
                    }},
        RefusedCase{"NotANumberInTheMemorysTranslation",
                    [](DataChunk& tree) {
                        // Only the middle component is bad, so checking the first one alone is not
                        // enough.
                        keyMemory(tree, {{0, std::numeric_limits<double>::quiet_NaN(), 0}, {}});
                    }},
        RefusedCase{"InfiniteStateNumber",
                    [](DataChunk& tree) {
                        // Child 4 belongs to state 5, so numbers inside the lists are checked as
                        // well as the single ones.
                        setDouble(tree["cWantedStateNode_p[ i].dMaxVel"].children[4],
                                  std::numeric_limits<double>::infinity());
                    }},
        RefusedCase{"VersionBeyondAnInt",
                    [](DataChunk& tree) { tree.name = "StateMachineutil::DataChunk99999999999"; }}),
    CaseName());

TEST_F(StateMachineSaveTest, ASceneWithoutState5FailsWithTheCoresMessage) {
    expectAMissingStateFailsWithTheCoresMessage();
}

TEST_F(StateMachineSaveTest, ARefusedTreeIsReportedOnceAndLeavesTheOtherTool) {
    expectARefusedTreeIsReportedOnceAndLeavesTheOtherTool();
}

TEST_F(StateMachineSaveTest, DamagedTreesAreRefusedOrLoadWithinTheirBytes) {
    // Gives both tracks keys first, so that the bytes to be damaged include keys as well as
    // settings.
    changeEverything(tool);
    expectDamageRefusedOrReadWithinTheBytes(tool, saved(tool));
}

} // namespace
} // namespace kiv::mrl::addon::test
