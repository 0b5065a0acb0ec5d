#include "CaseName.h"
#include "MultiStateCamToolFixture.h"
#include "StateSaveDamage.h"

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

const std::vector<std::string> currentNames = {
    "cCurrentStateNode.dMaxFov",        "cCurrentStateNode.dMaxTargetDist",
    "cCurrentStateNode.dFovRespFactor", "cCurrentStateNode.dTDistRespFactor",
    "cCurrentStateNode.dMaxVel",        "cCurrentStateNode.dMaxAngVel",
    "cCurrentStateNode.dVelRespFactor", "cCurrentStateNode.dRotVelRespFactor"};
const std::vector<std::string> listNames = {
    "cWantedStateNode_p[ i].dMaxVel",        "cWantedStateNode_p[ i].dMaxAngVel",
    "cWantedStateNode_p[ i].dVelRespFactor", "cWantedStateNode_p[ i].dRotVelRespFactor",
    "cWantedStateNode_p[ i].dMaxFov",        "cWantedStateNode_p[ i].dMaxTargetDist",
    "cWantedStateNode_p[ i].dFovRespFactor", "cWantedStateNode_p[ i].dTDistRespFactor"};

// Gives the eight numbers values told apart by the number and by base.
void setNumbers(Members& members, double base) {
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
        setNumbers(tool.wantedState(i), 10 * i);
    }
    tool.aniWantedState.set(0.5, 4);
    tool.aniWantedState.set(1.5, 9);
    util::QTransform<double> memory;
    memory.translation = Vector3(1, 2, 3);
    tool.anqTransStateMem.set(0.5, memory);
}

class MultiStateCamSaveTest : public MultiStateCamToolTest {
protected:
    MultiStateCamSaveTest() : tool(createMultiStateCam()) {}

    CMultiStateCamObject& tool;
};

TEST_F(MultiStateCamSaveTest, AFreshToolSavesItsTreeInItsLayout) {
    const Bytes bytes = saved(tool);
    EXPECT_EQ(bytes.size(), 5423u);
    const DataChunk tree = treeOf(bytes);
    EXPECT_EQ(tree.name, "MultiStateCamDataChunk20203");
    std::vector<std::string> names;
    for (const DataChunk& child : tree.children) {
        names.push_back(child.name);
    }
    std::vector<std::string> expected = {"sDataChunkSaveStruct", "aniWantedState", "anqTransStateMem",
                                         "cCurrentStateNode.bSimplifiedSettings"};
    expected.insert(expected.end(), currentNames.begin(), currentNames.end());
    expected.insert(expected.end(), listNames.begin(), listNames.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(tree["sDataChunkSaveStruct"].payload, (std::vector<unsigned char>{1, 0, 0, 0}));
    for (const std::string& list : listNames) {
        ASSERT_EQ(tree[list].children.size(), 10u) << list;
        for (const DataChunk& child : tree[list].children) {
            EXPECT_EQ(child.name, list);
        }
    }
}

// Saved with the scene and restored the way a reopened scene is: the nodes bound again by name,
// the states and the cage kept out of the recorded animation.
TEST_F(MultiStateCamSaveTest, EverythingComesBackInAReopenedScene) {
    changeEverything(tool);
    const util::xml::Element state = saveState();
    const Bytes bytes = saved(tool);
    closeScene();
    addState(state);
    auto* restored = find<CMultiStateCamObject>("MultiStateCam_01");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(saved(*restored), bytes);
    EXPECT_EQ(restored->aniWantedState(1.0), 4);
    EXPECT_EQ(restored->aniWantedState(2.0), 9);
    EXPECT_EQ(restored->wantedState(7).dMaxTargetDist, 76);
    EXPECT_EQ(restored->cCurrentStateNode.dFovRespFactor, 107);
    EXPECT_TRUE(restored->bHideHelpers);
    EXPECT_FALSE(restored->bFirstTime);
    EXPECT_EQ(restored->wantedState(5).node, &nodeOf(*restored, "05WantedState"));
    EXPECT_EQ(restored->cCurrentStateNode.node, &nodeOf(*restored, "CurrentState"));
    EXPECT_TRUE(nodeOf(*restored, "RelativeCageMesh").skipsAnimation);
    EXPECT_TRUE(nodeOf(*restored, "05WantedState").skipsAnimation);
    EXPECT_FALSE(nodeOf(*restored, "CurrentState").skipsAnimation);
}

// Only the tool's own tag with a version from 100 on is read; any other root loads nothing and
// succeeds.
struct RootCase {
    std::string name;
    std::string root;
    bool read;
};

void PrintTo(const RootCase& c, std::ostream* out) {
    *out << c.name;
}

class MultiStateCamRootTest : public MultiStateCamSaveTest, public testing::WithParamInterface<RootCase> {};

TEST_P(MultiStateCamRootTest, TheRootsVersionDecidesWhatIsRead) {
    changeEverything(tool);
    DataChunk tree = treeOf(saved(tool));
    const Bytes fresh = saved(createMultiStateCam());
    CMultiStateCamObject& other = *find<CMultiStateCamObject>("MultiStateCam_02");
    tree.name = GetParam().root;
    ASSERT_EQ(load(other, bytesOf(tree)), 0);
    EXPECT_EQ(other.aniWantedState(1.0), GetParam().read ? 4 : 1);
    EXPECT_EQ(other.wantedState(3).dMaxFov, GetParam().read ? 35 : 0);
    if (!GetParam().read) {
        EXPECT_EQ(saved(other), fresh);
    }
}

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
    std::swap(fovRates[0], fovRates[9]);
    for (DataChunk& child : tree["cWantedStateNode_p[ i].dTDistRespFactor"].children) {
        child.name = "renamed";
    }
    ASSERT_EQ(load(tool, bytesOf(tree)), 0);
    EXPECT_EQ(tool.wantedState(1).dMaxFov, 105);
    EXPECT_EQ(tool.wantedState(10).dMaxFov, 15);
    EXPECT_EQ(tool.wantedState(4).dTDistRespFactor, 48);
}

// Trees the tool refuses; a refused load changes nothing.
struct RefusedCase {
    std::string name;
    std::function<void(DataChunk&)> damage;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class MultiStateCamRefusedTest : public MultiStateCamSaveTest,
                                 public testing::WithParamInterface<RefusedCase> {};

TEST_P(MultiStateCamRefusedTest, IsRefusedAndChangesNothing) {
    DataChunk tree = treeOf(saved(tool));
    changeEverything(tool);
    const Bytes before = saved(tool);
    GetParam().damage(tree);
    EXPECT_EQ(load(tool, bytesOf(tree)), 1);
    EXPECT_EQ(saved(tool), before);
}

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
                        setDouble(tree["cCurrentStateNode.dFovRespFactor"],
                                  std::numeric_limits<double>::quiet_NaN());
                    }},
        RefusedCase{"InfiniteStateNumber",
                    [](DataChunk& tree) {
                        setDouble(tree["cWantedStateNode_p[ i].dMaxFov"].children[4],
                                  std::numeric_limits<double>::infinity());
                    }},
        RefusedCase{"VersionBeyondAnInt",
                    [](DataChunk& tree) { tree.name = "MultiStateCamDataChunk99999999999"; }}),
    CaseName());

// The core finds the node missing and tells the user which; the other nodes stay.
TEST_F(MultiStateCamSaveTest, ASceneWithoutState5FailsWithTheCoresMessage) {
    const util::xml::Element state = saveState();
    closeScene();
    sceneNode("MultiStateCam_01_05WantedState")->deleteMe(false);
    const std::vector<std::string> seen = addStateTellingUser(state);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rfind("Error loading plugin: ", 0), 0u) << seen[0];
    EXPECT_NE(seen[0].find("MultiStateCam_01_05WantedState"), std::string::npos) << seen[0];
    EXPECT_EQ(find<CMultiStateCamObject>("MultiStateCam_01"), nullptr);
    EXPECT_NE(sceneNode("MultiStateCam_01_CurrentState"), nullptr);
}

// A damaged tree is reported once by the tool's name; its nodes stay and the other tool loads.
TEST_F(MultiStateCamSaveTest, ARefusedTreeIsReportedOnceAndLeavesTheOtherTool) {
    createMultiStateCam();
    util::xml::Element state = saveState();
    DataChunk tree = treeOf(saveDataOf(state, "MultiStateCam_01"));
    tree["sDataChunkSaveStruct"].payload.resize(3);
    setSaveData(state, "MultiStateCam_01", bytesOf(tree));
    closeScene();
    const std::vector<std::string> seen = addStateTellingUser(state);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("\"MultiStateCam_01\""), std::string::npos) << seen[0];
    EXPECT_EQ(find<CMultiStateCamObject>("MultiStateCam_01"), nullptr);
    EXPECT_NE(find<CMultiStateCamObject>("MultiStateCam_02"), nullptr);
    EXPECT_NE(sceneNode("MultiStateCam_01_CurrentState"), nullptr);
}

TEST_F(MultiStateCamSaveTest, DamagedTreesAreRefusedOrLoadWithinTheirBytes) {
    changeEverything(tool);
    expectDamageRefusedOrReadWithinTheBytes(tool, saved(tool));
}

} // namespace
} // namespace kiv::mrl::addon::test
