/*
 * Checks what CSteadyCamObject writes as save data and what it restores from intact, older and
 * damaged data. The tests that reopen a scene share one path: save the state, close the scene, add
 * the state back, changed where the case asks for it, and look the tool up by name. They use the
 * tool found that way, because the fixture's reference names the tool of the closed scene. The
 * parameterized suites describe each change as a function from the intact bytes to the altered
 * ones.
 */
#include "RefusedSaveData.h"

#include "steadycam/CSteadyCamObject.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::DataChunk;
using util::xml::Element;

// The fixture creates the first tool of this type, which gets the suffix 01; a second one in the
// same scene gets 02.
const char* const toolName = "SoftMotionCam_01";

class SoftMotionCamSaveTest : public SaveDataTest {
protected:
    SoftMotionCamSaveTest() : tool(create<CSteadyCamObject>("SoftMotionCam")) {}

    // A take of a few frames, so that the memory holds keys.
    void recordSomeFrames() {
        // The pose is set before the take, since the take works from the poses it finds. The times
        // are steps of 0.04 s, which is 25 frames per second.
        sceneNodeOf(tool.cAttachedCamNode.node).transform.setTranslation({1, 2, 3});
        take(tool, {0, 0.04, 0.08, 0.12});
    }

    CSteadyCamObject& tool;
};

// Record, two factors, the request flag and the memory, in that order; the record holds the two
// boxes and zeros.
TEST_F(SoftMotionCamSaveTest, AFreshToolSavesItsFiveChildrenInOrder) {
    // Just the second flag is set, so byte 1 of the record must be 1 while byte 0 stays 0; swapped
    // offsets would show.
    tool.bHideFollowCam = true;
    const Bytes bytes = savedBytesOf(tool);
    // The exact size also covers what is not compared below, such as the lengths of the two
    // factors and of the memory.
    EXPECT_EQ(bytes.size(), 286u);
    const DataChunk tree = treeOf(bytes);
    // The digits at the end of the root's name are the version. OlderLayouts changes nothing else
    // in its Version101 case and gets a different result.
    EXPECT_EQ(tree.name, "SteadyCamDataChunk20203");
    std::vector<std::string> names;
    for (const DataChunk& child : tree.children) {
        names.push_back(child.name);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"sDataChunkSaveStruct", "cSteadyCamNodetranslationalResponseFactor",
                                        "cSteadyCamNoderotationalResponseFactor", "bFirstTime",
                                        "ancSteadyCamNodeqTransMem"}));
    std::vector<unsigned char> record(24, 0);
    record[1] = 1;
    EXPECT_EQ(tree["sDataChunkSaveStruct"].payload, record);
    // A tool that has not recorded yet asks for a fresh start, stored as a single byte of 1.
    EXPECT_EQ(tree["bFirstTime"].payload, std::vector<unsigned char>{1});
}

TEST_F(SoftMotionCamSaveTest, AReopenedSceneRestoresSettingsFlagsAndMemory) {
    recordSomeFrames();
    tool.bHideAttachedCam = true;
    // Differs from the default of 0.1 that OlderLayouts expects, so a factor that was not loaded
    // would be noticed.
    tool.cSteadyCamNode.translationalResponseFactor = 0.25;
    tool.cSteadyCamNode.rotationalResponseFactor = 3.5;
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, toolName);
    // const auto makes a copy of the keys, which is needed because they are compared after the
    // scene that holds the tool is closed.
    const auto memory = tool.ancSteadyCamNodeqTransMem.getKeys();
    // Without the panel values in the state, the settings checked below have to come from the save
    // data itself.
    leaveOutThePanelValues(state, toolName);
    closeScene();

    addState(state);

    auto* restored = find<CSteadyCamObject>(toolName);
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->bHideAttachedCam);
    EXPECT_FALSE(restored->bHideFollowCam);
    // The take cleared this request before the save. Were it to come back as true, the next take
    // would start afresh instead of continuing from the restored memory.
    EXPECT_FALSE(restored->bFirstTime);
    EXPECT_EQ(restored->cSteadyCamNode.translationalResponseFactor, 0.25);
    EXPECT_EQ(restored->cSteadyCamNode.rotationalResponseFactor, 3.5);
    ASSERT_EQ(restored->ancSteadyCamNodeqTransMem.getKeys().size(), memory.size());
    EXPECT_EQ(restored->ancSteadyCamNodeqTransMem.getKeys().back().value.translation,
              memory.back().value.translation);
    EXPECT_EQ(restored->cSteadyCamNode.node, sceneNode("SoftMotionCam_01_FollowCam"));
    EXPECT_TRUE(sceneNode("SoftMotionCam_01_AttachedCam")->skipsAnimation);
    // Saving the restored tool must give the bytes it was loaded from, which also covers the parts
    // of the data that have no check of their own above.
    EXPECT_EQ(savedBytesOf(*restored), bytes);
}

TEST_F(SoftMotionCamSaveTest, AFollowCamStillNamedSteadyCamLoads) {
    Element state = saveState();
    closeScene();
    // The node is renamed in the saved state alone, while the scene is closed. The tool must then
    // link to the node under its saved name, without expecting the FollowCam ending.
    renameSavedNode(state, toolName, "FollowCam", "SteadyCam");

    addState(state);

    auto* restored = find<CSteadyCamObject>(toolName);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->cSteadyCamNode.node, sceneNode("SoftMotionCam_01_SteadyCam"));
}

struct OlderCase {
    const char* name;
    // Derives the older form from bytes saved by the current code, so the suite needs no stored
    // samples.
    std::function<Bytes(const Bytes&)> older;
};

class OlderLayouts : public SoftMotionCamSaveTest, public testing::WithParamInterface<OlderCase> {};

// Earlier releases kept the bare record, then trees up to version 101 whose other children this
// release does not read: both give the two boxes and ask the next take to start afresh.
TEST_P(OlderLayouts, GiveTheBoxesAndAFreshStart) {
    recordSomeFrames();
    tool.bHideAttachedCam = true;
    // This value goes into the saved bytes but must not come back: the older forms have to leave
    // the factor at its default of 0.1.
    tool.cSteadyCamNode.translationalResponseFactor = 7;
    const Element state = closedSceneWithSaveData(toolName, GetParam().older);

    addState(state);

    auto* restored = find<CSteadyCamObject>(toolName);
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->bHideAttachedCam);
    EXPECT_FALSE(restored->bHideFollowCam);
    // The recorded frames had cleared the flag before the save, so true here shows that it was set
    // for the older form and not read from the data.
    EXPECT_TRUE(restored->bFirstTime);
    EXPECT_EQ(restored->cSteadyCamNode.translationalResponseFactor, 0.1);
    EXPECT_TRUE(restored->ancSteadyCamNodeqTransMem.getKeys().empty());
}

INSTANTIATE_TEST_SUITE_P(SoftMotionCamSaveTest, OlderLayouts,
                         testing::Values(OlderCase{"BareRecord",
                                                   [](const Bytes& bytes) {
                                                       DataChunk tree = treeOf(bytes);
                                                       // The payload alone, 24 bytes with no tree around
                                                       // it, is the whole save data in this form.
                                                       return tree["sDataChunkSaveStruct"].payload;
                                                   }},
                                         OlderCase{"Version101",
                                                   [](const Bytes& bytes) {
                                                       return editedSaveData(bytes, [](DataChunk& tree) {
                                                           // The children stay in the tree unchanged, so it is
                                                           // the version that makes the loader pass over the
                                                           // factors, the flag and the memory.
                                                           tree.name = "SteadyCamDataChunk101";
                                                       });
                                                   }}),
                         [](const testing::TestParamInfo<OlderCase>& info) { return info.param.name; });

class RefusedData : public SoftMotionCamSaveTest, public testing::WithParamInterface<RefusedSaveCase> {};

// The damaged tool is reported once by name and not restored; its cameras stay in the scene, and
// the other tool loads.
TEST_P(RefusedData, IsReportedOnceAndLeavesTheCamerasAndTheOtherTool) {
    recordSomeFrames();
    // Becomes SoftMotionCam_02. Its save data stays intact, because the damage is applied under
    // toolName.
    create<CSteadyCamObject>("SoftMotionCam");
    const Element state = closedSceneWithSaveData(toolName, GetParam().damage);

    const std::vector<std::string> told = addStateTellingUser(state);

    expectRefusedAlone<CSteadyCamObject>(told, toolName, "SoftMotionCam_02",
                                         {"SoftMotionCam_01_AttachedCam", "SoftMotionCam_01_FollowCam"});
}

// Each case breaks one thing. The cut at 30 bytes is longer than a bare record of 24 and shorter
// than the tree, so it fits neither form; 99999999999 exceeds 2147483647, the largest 32-bit int;
// a record of 23 bytes is one short.
INSTANTIATE_TEST_SUITE_P(
    SoftMotionCamSaveTest, RefusedData,
    testing::Values(
        RefusedSaveCase{"NotATree",
                        [](const Bytes& bytes) { return Bytes(bytes.begin(), bytes.begin() + 30); }},
        RefusedSaveCase{"RootNameTooShort", [](const Bytes& bytes) { return renamedRoot(bytes, "Steady"); }},
        RefusedSaveCase{
            "VersionBeyondAnInt",
            [](const Bytes& bytes) { return renamedRoot(bytes, "SteadyCamDataChunk99999999999"); }},
        RefusedSaveCase{"NoRecord",
                        [](const Bytes& bytes) { return withoutChild(bytes, "sDataChunkSaveStruct"); }},
        RefusedSaveCase{"NoMemory",
                        [](const Bytes& bytes) { return withoutChild(bytes, "ancSteadyCamNodeqTransMem"); }},
        RefusedSaveCase{"NoRequestFlag",
                        [](const Bytes& bytes) { return withoutChild(bytes, "bFirstTime"); }},
        RefusedSaveCase{
            "ShortRecord",
            [](const Bytes& bytes) { return withChildPayload(bytes, "sDataChunkSaveStruct", Bytes(23, 0)); }},
        RefusedSaveCase{"NotANumberAsFactor",
                        [](const Bytes& bytes) {
                            // Not-a-number has the right length of eight bytes, so a check of the
                            // length alone would let it pass; the value itself has to be tested.
                            return withChildPayload(bytes, "cSteadyCamNodetranslationalResponseFactor",
                                                    bytesOfDouble(std::numeric_limits<double>::quiet_NaN()));
                        }},
        RefusedSaveCase{"SevenByteFactor",
                        [](const Bytes& bytes) {
                            return withChildPayload(bytes, "cSteadyCamNoderotationalResponseFactor",
                                                    Bytes(7, 0));
                        }},
        RefusedSaveCase{"DamagedMemory",
                        [](const Bytes& bytes) {
                            return editedSaveData(bytes, [](DataChunk& tree) {
                                // Takes three bytes off the end, leaving the tree whole and its
                                // child present, so the fault can be noticed only when the memory
                                // is read.
                                tree["ancSteadyCamNodeqTransMem"].payload.resize(
                                    tree["ancSteadyCamNodeqTransMem"].payload.size() - 3);
                            });
                        }},
        RefusedSaveCase{"InfiniteMemoryKey",
                        [](const Bytes& bytes) {
                            return editedSaveData(bytes, [](DataChunk& tree) {
                                std::vector<unsigned char>& memory =
                                    tree["ancSteadyCamNodeqTransMem"].payload;
                                const double infinity = std::numeric_limits<double>::infinity();
                                // Writes bytes 24 to 31, so the payload must hold at least 32; the
                                // frames recorded before the save give it keys. memcpy puts no
                                // demand on the alignment of the target.
                                std::memcpy(memory.data() + 16 + 8, &infinity, 8);
                            });
                        }}),
    refusedCaseName);

// Cut or flipped save data is refused or loads; either way nothing is read outside a buffer, which
// the sanitizers would report. A cut leaves no whole tree, and only a bare record of 24 bytes loads.
TEST_F(SoftMotionCamSaveTest, CutsAndBitFlipsAreRefusedOrLoadWithinTheirBuffers) {
    recordSomeFrames();
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, toolName);
    // With a fixed seed, std::mt19937 gives the same sequence in each run, so a failing round can
    // be repeated.
    std::mt19937 random(79);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // Each round starts from the intact bytes, so damage does not add up from one round to the
        // next.
        const Bytes damaged = damagedSaveData(bytes, round, random);
        setSaveData(state, toolName, damaged);
        // Clears what the previous round loaded, so that the lookup by name can find nothing but
        // this round's tool.
        closeScene();
        addState(state);
        // Even rounds are the cuts. They must leave no tool, unless exactly RECORD_SIZE bytes
        // remain, which load as a bare record. Odd rounds flip bits and may end either way, so
        // nothing is asserted about them.
        if (round % 2 == 0 && damaged.size() != CSteadyCamObject::RECORD_SIZE) {
            EXPECT_EQ(find<CSteadyCamObject>(toolName), nullptr);
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
