/*
 * Checks how the tool is saved to a tree of named chunks and loaded back from one. The layout
 * tests tie each child's name to the member it belongs to, and the reopening test takes the tool
 * through a closed and restored scene. The parameterized tests cover the rest of the contract:
 * which root tags are read at all, and which damaged trees are refused without touching the tool.
 * Most of them start from a tool whose settings were all changed, since a value that is lost or
 * left alone would otherwise look like a default.
 */
#include "CaseName.h"
#include "MultiStateCamToolFixture.h"
#include "StateToolSaveTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::DataChunk;
using Members = CMultiStateCamObject::CameraFollowMembers;

// The current camera's children are listed with the FOV and target distance numbers first, while
// the states' lists below start with the velocities. The two orders are part of the expected tree
// and must not be aligned.
const std::vector<std::string> currentNames = {
    "cCurrentStateNode.dMaxFov",        "cCurrentStateNode.dMaxTargetDist",
    "cCurrentStateNode.dFovRespFactor", "cCurrentStateNode.dTDistRespFactor",
    "cCurrentStateNode.dMaxVel",        "cCurrentStateNode.dMaxAngVel",
    "cCurrentStateNode.dVelRespFactor", "cCurrentStateNode.dRotVelRespFactor"};
// The names hold the literal text "[ i]": one child stands for all the states, with one entry per
// state below it, and is not named anew for each index.
const std::vector<std::string> listNames = {
    "cWantedStateNode_p[ i].dMaxVel",        "cWantedStateNode_p[ i].dMaxAngVel",
    "cWantedStateNode_p[ i].dVelRespFactor", "cWantedStateNode_p[ i].dRotVelRespFactor",
    "cWantedStateNode_p[ i].dMaxFov",        "cWantedStateNode_p[ i].dMaxTargetDist",
    "cWantedStateNode_p[ i].dFovRespFactor", "cWantedStateNode_p[ i].dTDistRespFactor"};

// Gives the eight numbers values told apart by the number and by base.
void setNumbers(Members& members, double base) {
    // The offsets 1 to 8 tell the members apart, so a value that lands in the wrong member shows
    // up. With base 70, dMaxTargetDist becomes 76.
    members.dMaxVel = base + 1;
    members.dMaxAngVel = base + 2;
    members.dVelRespFactor = base + 3;
    members.dRotVelRespFactor = base + 4;
    members.dMaxFov = base + 5;
    members.dMaxTargetDist = base + 6;
    members.dFovRespFactor = base + 7;
    members.dTDistRespFactor = base + 8;
}

// Changes every saved setting and both tracks, each state's numbers told apart by the state.
void changeEverything(CMultiStateCamObject& tool) {
    tool.bFirstTime = false;
    tool.bHideHelpers = true;
    tool.bWireframeMode = true;
    tool.cCurrentStateNode.bSimplifiedSettings = false;
    setNumbers(tool.cCurrentStateNode, 100);
    for (int i = 1; i <= CMultiStateCamObject::stateCount; ++i) {
        // State 1 gets 11 to 18, state 2 gets 21 to 28 and so on, so the tens give the state and
        // the last digit the member.
        setNumbers(tool.wantedState(i), 10 * i);
    }
    // Two keys with different states let a test read the track between them and after the last
    // one.
    tool.aniWantedState.set(0.5, 4);
    tool.aniWantedState.set(1.5, 9);
    util::QTransform<double> memory;
    memory.translation = Vector3(1, 2, 3);
    tool.anqTransStateMem.set(0.5, memory);
}

class MultiStateCamSaveTest : public StateToolSaveTest<MultiStateCamToolTest, CMultiStateCamObject> {
protected:
    MultiStateCamSaveTest() : StateToolSaveTest("MultiStateCam") {}
};

using Members = CMultiStateCamObject::CameraFollowMembers;

// Ties each child's name to the member it is expected to fill, first for the current camera and
// then for the states' lists. A new saved number needs its entry here and in the name lists above.
SaveTreeLayout<CMultiStateCamObject> multiStateCamLayout() {
    return stateTreeLayout<CMultiStateCamObject>(
        "MultiStateCamDataChunk20203",
        std::vector<StateNumber<Members>>{{"cCurrentStateNode.dMaxFov", &Members::dMaxFov},
                                          {"cCurrentStateNode.dMaxTargetDist", &Members::dMaxTargetDist},
                                          {"cCurrentStateNode.dFovRespFactor", &Members::dFovRespFactor},
                                          {"cCurrentStateNode.dTDistRespFactor", &Members::dTDistRespFactor},
                                          {"cCurrentStateNode.dMaxVel", &Members::dMaxVel},
                                          {"cCurrentStateNode.dMaxAngVel", &Members::dMaxAngVel},
                                          {"cCurrentStateNode.dVelRespFactor", &Members::dVelRespFactor},
                                          {"cCurrentStateNode.dRotVelRespFactor", &Members::dRotVelRespFactor}},
        std::vector<StateNumber<Members>>{{"cWantedStateNode_p[ i].dMaxVel", &Members::dMaxVel},
                                          {"cWantedStateNode_p[ i].dMaxAngVel", &Members::dMaxAngVel},
                                          {"cWantedStateNode_p[ i].dVelRespFactor", &Members::dVelRespFactor},
                                          {"cWantedStateNode_p[ i].dRotVelRespFactor", &Members::dRotVelRespFactor},
                                          {"cWantedStateNode_p[ i].dMaxFov", &Members::dMaxFov},
                                          {"cWantedStateNode_p[ i].dMaxTargetDist", &Members::dMaxTargetDist},
                                          {"cWantedStateNode_p[ i].dFovRespFactor", &Members::dFovRespFactor},
                                          {"cWantedStateNode_p[ i].dTDistRespFactor", &Members::dTDistRespFactor}});
}

TEST_F(MultiStateCamSaveTest, ATreeLaidOutChildByChildLoadsEveryMemberFromItsOwnChild) {
    expectTheLayoutLoads(multiStateCamLayout(), first());
}

TEST_F(MultiStateCamSaveTest, EveryMemberIsSavedIntoItsOwnChild) {
    expectTheLayoutIsSaved(multiStateCamLayout(), tool);
}

TEST_F(MultiStateCamSaveTest, AFreshToolSavesItsTreeInItsLayout) {
    expectAFreshTree(5423, "MultiStateCamDataChunk20203", currentNames, listNames);
}

// Saved with the scene and restored the way a reopened scene is: the nodes bound again by name,
// the states and the cage kept out of the recorded animation.
TEST_F(MultiStateCamSaveTest, EverythingComesBackInAReopenedScene) {
    changeEverything(tool);
    // Both the scene state and the bytes are taken before the scene is closed. After that only the
    // restored tool is looked at.
    const util::xml::Element state = saveState();
    const Bytes bytes = saved(tool);
    closeScene();
    addState(state);
    auto* restored = find<CMultiStateCamObject>("MultiStateCam_01");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(saved(*restored), bytes);
    // The track holds its value until the next key and does not blend: at 1.0, between the keys at
    // 0.5 and 1.5, it still gives 4, and at 2.0 it keeps the last key's 9.
    EXPECT_EQ(restored->aniWantedState(1.0), 4);
    EXPECT_EQ(restored->aniWantedState(2.0), 9);
    // State 7 has base 70 and this member adds 6; the current camera has base 100 and the factor
    // below adds 7.
    EXPECT_EQ(restored->wantedState(7).dMaxTargetDist, 76);
    EXPECT_EQ(restored->cCurrentStateNode.dFovRespFactor, 107);
    EXPECT_TRUE(restored->bHideHelpers);
    EXPECT_FALSE(restored->bFirstTime);
    EXPECT_EQ(restored->wantedState(5).node, &nodeOf(*restored, "05WantedState"));
    EXPECT_EQ(restored->cCurrentStateNode.node, &nodeOf(*restored, "CurrentState"));
    EXPECT_TRUE(nodeOf(*restored, "RelativeCageMesh").skipsAnimation);
    EXPECT_TRUE(nodeOf(*restored, "05WantedState").skipsAnimation);
    // The current camera is the one whose motion a take records, so it alone of these three must
    // stay in the animation.
    EXPECT_FALSE(nodeOf(*restored, "CurrentState").skipsAnimation);
}

// Only the tool's own tag with a version from 100 on is read; any other root loads nothing and
// succeeds.
class MultiStateCamRootTest : public MultiStateCamSaveTest, public testing::WithParamInterface<RootCase> {};

TEST_P(MultiStateCamRootTest, TheRootsVersionDecidesWhatIsRead) {
    expectTheRootToDecideWhatIsRead(GetParam().root, GetParam().read, changeEverything);
}

// Versions 99 and 100 stand on either side of the limit. The last case has a current version
// number under another tool's tag, which shows that the number alone is not enough.
INSTANTIATE_TEST_SUITE_P(MultiStateCam, MultiStateCamRootTest,
                         testing::Values(RootCase{"Current", "MultiStateCamDataChunk20203", true},
                                         RootCase{"Version100", "MultiStateCamDataChunk100", true},
                                         RootCase{"OldVersion", "MultiStateCamDataChunk99", false},
                                         RootCase{"NoDigits", "MultiStateCamDataChunk", false},
                                         RootCase{"StateMachinesTag", "StateMachineutil::DataChunk20203",
                                                  false}),
                         CaseName());

TEST_F(MultiStateCamSaveTest, ListsAreReadByPosition) {
    changeEverything(tool);
    DataChunk tree = treeOf(saved(tool));
    std::vector<DataChunk>& fovRates = tree["cWantedStateNode_p[ i].dMaxFov"].children;
    // Exchanges the entries of states 1 and 10. State 1 then loads 100 + 5 and state 10 loads 10 +
    // 5, whatever the entries are called.
    std::swap(fovRates[0], fovRates[9]);
    // With every entry under the same wrong name, state 4 must still get its 40 + 8.
    for (DataChunk& child : tree["cWantedStateNode_p[ i].dTDistRespFactor"].children) {
        child.name = "renamed";
    }
    // A load that succeeds returns 0.
    ASSERT_EQ(load(tool, bytesOf(tree)), 0);
    EXPECT_EQ(tool.wantedState(1).dMaxFov, 105);
    EXPECT_EQ(tool.wantedState(10).dMaxFov, 15);
    EXPECT_EQ(tool.wantedState(4).dTDistRespFactor, 48);
}

// Trees the tool refuses; a refused load changes nothing.
class MultiStateCamRefusedTest : public MultiStateCamSaveTest,
                                 public testing::WithParamInterface<RefusedCase> {};

TEST_P(MultiStateCamRefusedTest, IsRefusedAndChangesNothing) {
    expectRefusedAndUnchanged(GetParam().damage, changeEverything);
}

// Each case damages one thing in an otherwise good tree. The flag record is tried both too short
// and too long, so its size must match exactly. State 11 is one past the last state, and 7 bytes
// are one short of a double. The version in the last case is above 100 but does not fit an int,
// and it must be refused, not skipped like an old version.
INSTANTIATE_TEST_SUITE_P(
    MultiStateCam, MultiStateCamRefusedTest,
    testing::Values(
        RefusedCase{"ThreeByteRecord",
                    [](DataChunk& tree) { tree["sDataChunkSaveStruct"].payload.resize(3); }},
        RefusedCase{"FiveByteRecord",
                    [](DataChunk& tree) { tree["sDataChunkSaveStruct"].payload.resize(5); }},
        RefusedCase{"TrackKeyOfState11", [](DataChunk& tree) { keyState(tree, 11); }},
        RefusedCase{"TrackThatDoesNotParse",
                    [](DataChunk& tree) { tree["anqTransStateMem"].payload[0] = 15; }},
        RefusedCase{"MissingLensChild",
                    [](DataChunk& tree) { dropChild(tree, "cCurrentStateNode.dMaxFov"); }},
        RefusedCase{"MissingLensList",
                    [](DataChunk& tree) { dropChild(tree, "cWantedStateNode_p[ i].dTDistRespFactor"); }},
        RefusedCase{
            "ListOfNine",
            [](DataChunk& tree) { tree["cWantedStateNode_p[ i].dFovRespFactor"].children.pop_back(); }},
        RefusedCase{"ShortNumber",
                    [](DataChunk& tree) { tree["cCurrentStateNode.dMaxTargetDist"].payload.resize(7); }},
        RefusedCase{"NotANumber",
                    [](DataChunk& tree) {
                        // The payload keeps its full eight bytes, so only a check of the value
                        // itself can refuse it.
                        setDouble(tree["cCurrentStateNode.dFovRespFactor"],
                                  std::numeric_limits<double>::quiet_NaN());
                    }},
        RefusedCase{"NotANumberInTheMemorysRotation",
                    [](DataChunk& tree) {
                        keyMemory(tree, {{}, {0, 0, 0, std::numeric_limits<double>::quiet_NaN()}});
                    }},
        RefusedCase{"InfiniteStateNumber",
                    [](DataChunk& tree) {
                        // Entry 4 belongs to state 5. Infinity equals itself, so a test that only
                        // looks for NaN would let it through.
                        setDouble(tree["cWantedStateNode_p[ i].dMaxFov"].children[4],
                                  std::numeric_limits<double>::infinity());
                    }},
        RefusedCase{"VersionBeyondAnInt",
                    [](DataChunk& tree) { tree.name = "MultiStateCamDataChunk99999999999"; }}),
    CaseName());

TEST_F(MultiStateCamSaveTest, ASceneWithoutState5FailsWithTheCoresMessage) {
    expectAMissingStateFailsWithTheCoresMessage();
}

TEST_F(MultiStateCamSaveTest, ARefusedTreeIsReportedOnceAndLeavesTheOtherTool) {
    expectARefusedTreeIsReportedOnceAndLeavesTheOtherTool();
}

TEST_F(MultiStateCamSaveTest, DamagedTreesAreRefusedOrLoadWithinTheirBytes) {
    // Gives the tracks keys first, so that the damage is done to a tree with keyed tracks and not
    // only to plain numbers.
    changeEverything(tool);
    expectDamageRefusedOrReadWithinTheBytes(tool, saved(tool));
}

} // namespace
} // namespace kiv::mrl::addon::test
