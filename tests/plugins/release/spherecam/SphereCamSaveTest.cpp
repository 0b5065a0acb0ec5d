/*
 * Exercises the whole save tree of the tool: what a fresh tool writes, what a reopened scene
 * restores for several layout versions, and which damaged trees are refused. Most tests record a
 * short take, close the scene, edit the saved bytes as a tree and add the state again. Finite
 * settings outside their ranges are held to them, while non-finite ones make the load fail. A
 * refused load must leave the scene nodes and a second tool in place.
 */
#include "RefusedSaveData.h"

#include "spherecam/CSphereCamObject.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::DataChunk;
using util::xml::Element;

// The name the first tool created in a scene gets; the saved data and the reopened tool are both
// looked up by it.
const char* const toolName = "SphereCam_01";
const char* const recordName = "sDataChunkSaveStruct";
const char* const memoryStorage = "cSphereCamcInputFilterMems_storage";

// The fixture creates one tool up front. Once a test has closed the scene, it reaches the tool
// through restored() and no longer through the reference held here.
class SphereCamSaveTest : public SaveDataTest {
protected:
    SphereCamSaveTest() : tool(create<CSphereCamObject>("SphereCam")) {}

    // Leaves one key per tick, three in all, in the pose tracks, so that later checks can tell
    // restored tracks from empty ones.
    void recordSomeFrames() {
        sceneNodeOf(tool.cSphereCamNode.node).keyed = true;
        tool.cSphereCam.cInput[CSphereCam::RightLeft].dResponseFactor = 0.5;
        core().prepare({&instanceOf(tool)}, 0);
        // Set after prepare, because the start of a take reads an input that no control drives as
        // 0 and would wipe an earlier value.
        tool.cSphereCam.cInput[CSphereCam::RightLeft].dValue = 1;
        for (const double t : {0.04, 0.08, 0.12}) {
            core().tick(t);
        }
        core().finish(0.12);
    }
    CSphereCamObject* restored() { return find<CSphereCamObject>(toolName); }

    // The saved tree reopened with the edit made to it.
    CSphereCamObject* reopenedWith(const std::function<void(DataChunk&)>& edit) {
        // The edit is captured by reference, so it has to be applied before this call returns. A
        // null result from this helper means that no tool of that name came back.
        const Element state = closedSceneWithSaveData(
            toolName, [&edit](const Bytes& bytes) { return editedSaveData(bytes, edit); });
        addState(state);
        return restored();
    }

    CSphereCamObject& tool;
};

TEST_F(SphereCamSaveTest, AFreshToolSavesItsEightChildrenInOrder) {
    tool.bFollowSphereGyro = true;
    tool.cSphereCam.antiRollResponse = 0.25;
    const Bytes bytes = savedBytesOf(tool);
    EXPECT_EQ(bytes.size(), 1035u);
    const DataChunk tree = treeOf(bytes);
    EXPECT_EQ(tree.name, "SphereCamDataChunk20203");
    std::vector<std::string> names;
    for (const DataChunk& child : tree.children) {
        names.push_back(child.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{recordName, "_qTransSphereW", "_qTransSphere", "_qTransCamW",
                                               "_qTransWRel", "cSphereCamcInputFilteredValues_storage",
                                               memoryStorage, "bFirstTime"}));
    for (const char* storage : {"cSphereCamcInputFilteredValues_storage", memoryStorage}) {
        ASSERT_EQ(tree[storage].children.size(), 5u) << storage;
    }
    const std::vector<unsigned char>& record = tree[recordName].payload;
    ASSERT_EQ(record.size(), 128u);
    // The four flags in order, of which only bFollowSphereGyro at byte 3 was switched on, then the
    // four reserved bytes.
    EXPECT_EQ(std::vector<unsigned char>(record.begin(), record.begin() + 8),
              (std::vector<unsigned char>{0, 0, 0, 1, 0, 0, 0, 0}));
    // Copies the bytes out because the payload is a plain byte array, with no promise that a
    // double could be read from it in place.
    const auto doubleAt = [&record](std::size_t at) {
        double value = 0;
        std::memcpy(&value, record.data() + at, 8);
        return value;
    };
    // Offsets 8 and 40 are the first and last response factors, 80 is the last maximum and 88 is
    // followPosResponse, all at their defaults; 120 shows the antiRollResponse set above.
    EXPECT_EQ(doubleAt(8), 0.2);
    EXPECT_EQ(doubleAt(40), 0.06);
    EXPECT_EQ(doubleAt(80), 10.0);
    EXPECT_EQ(doubleAt(88), 0.8);
    EXPECT_EQ(doubleAt(120), 0.25);
}

// Settings, boxes and tracks come back; saving the reopened tool gives the same bytes.
TEST_F(SphereCamSaveTest, AReopenedSceneRestoresEverythingTheTakeNeeds) {
    tool.bHideCamera = true;
    tool.cSphereCam.cInput[CSphereCam::Roll].dMaximum = 0.5;
    tool.cSphereCam.followPosResponse = 3;
    recordSomeFrames();
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, toolName);
    // With the panel's copies gone from the state, the settings checked below have to come from
    // the save data.
    leaveOutThePanelValues(state, toolName);
    closeScene();

    addState(state);

    ASSERT_NE(restored(), nullptr);
    EXPECT_TRUE(restored()->bHideCamera);
    EXPECT_FALSE(restored()->bFirstTime);
    EXPECT_EQ(restored()->cSphereCam.cInput[CSphereCam::Roll].dMaximum, 0.5);
    EXPECT_EQ(restored()->cSphereCam.followPosResponse, 3);
    EXPECT_EQ(restored()->_qTransCamW.getKeys().size(), 3u);
    // The input was held at 1 during the take, so a zero here would mean the filter's memory was
    // lost.
    EXPECT_NE(restored()->cInputFilterMems[CSphereCam::RightLeft].getKeys().back().value, 0);
    EXPECT_EQ(savedBytesOf(*restored()), bytes);
}

// Version 100 restores no first-start flag (the next start takes the scene) and no memories.
TEST_F(SphereCamSaveTest, Version100KeepsTheFirstStartAndNoMemories) {
    recordSomeFrames();
    // Only the root's name changes. The flag and the memories are still in the tree, so it is the
    // version that keeps them from being restored.
    CSphereCamObject* reopened = reopenedWith([](DataChunk& tree) { tree.name = "SphereCamDataChunk100"; });
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->bFirstTime);
    EXPECT_TRUE(reopened->cInputFilterMems[CSphereCam::RightLeft].getKeys().empty());
    EXPECT_EQ(reopened->_qTransCamW.getKeys().size(), 3u);
}

// Versions 101 to 103 restore the flag but no memories, and need no memory child.
TEST_F(SphereCamSaveTest, Version103RestoresTheFlagButNoMemories) {
    recordSomeFrames();
    CSphereCamObject* reopened = reopenedWith([](DataChunk& tree) {
        tree.name = "SphereCamDataChunk103";
        removeChild(tree, memoryStorage);
    });
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->bFirstTime);
    EXPECT_TRUE(reopened->cInputFilterMems[CSphereCam::RightLeft].getKeys().empty());
    EXPECT_FALSE(reopened->cInputFilteredValues[CSphereCam::RightLeft].getKeys().empty());
}

// A damaged record may hold finite response settings beyond their panel ranges; they load held to
// those ranges, and a take over a moving target, long enough for an unbounded low-pass stage to
// overflow, keys nothing that is not finite.
TEST_F(SphereCamSaveTest, FiniteSettingsBeyondTheirRangesLoadAndKeepTheTakeFinite) {
    CSphereCamObject* reopened = reopenedWith([](DataChunk& tree) {
        // The follow sphere's position factor and the camera's.
        const double followPosition = -5;
        const double cameraPosition = 3;
        std::memcpy(tree[recordName].payload.data() + 88, &followPosition, 8);
        std::memcpy(tree[recordName].payload.data() + 104, &cameraPosition, 8);
    });
    ASSERT_NE(reopened, nullptr);
    // The 3 written at offset 104 is held to 1. In a stage of the form y += k * (x - y), k = 3
    // would multiply the error by -2 each frame, and 2 to the power 1200 is far beyond the largest
    // double.
    ASSERT_EQ(reopened->cSphereCam.camPosResponse, 1);
    ScriptedNode& target = sceneNodeOf(reopened->cTargetNode.node);
    target.keyed = true;
    const int frames = 1200;
    for (int frame = 0; frame <= frames; ++frame) {
        Matrix placed;
        placed.setTranslation({std::sin(0.1 * frame), 0, 0});
        target.keys.emplace_back(0.04 * frame, placed);
    }
    sceneNodeOf(reopened->cSphereCamNode.node).keyed = true;
    core().prepare({&instanceOf(*reopened)}, 0);
    for (int frame = 1; frame <= frames; ++frame) {
        core().tick(0.04 * frame);
    }
    core().finish(0.04 * frames);
    const auto& keys = sceneNodeOf(reopened->cSphereCamNode.node).keys;
    // Frame 0 is the start and is not ticked, so 1200 ticks give 1200 keys although the target has
    // 1201.
    ASSERT_EQ(keys.size(), static_cast<std::size_t>(frames));
    for (const auto& [time, keyed] : keys) {
        for (const double element : keyed.m) {
            ASSERT_TRUE(std::isfinite(element)) << time;
        }
    }
}

// Runs one test body per kind of damage; each case supplies a function from the good bytes to the
// damaged ones.
class RefusedData : public SphereCamSaveTest, public testing::WithParamInterface<RefusedSaveCase> {};

TEST_P(RefusedData, IsReportedOnceAndLeavesTheNodesAndTheOtherTool) {
    recordSomeFrames();
    // The undamaged neighbour, SphereCam_02, which has to load although the first tool's data is
    // refused.
    create<CSphereCamObject>("SphereCam");
    const Element state = closedSceneWithSaveData(toolName, GetParam().damage);

    const std::vector<std::string> told = addStateTellingUser(state);

    expectRefusedAlone<CSphereCamObject>(told, toolName, "SphereCam_02",
                                         {"SphereCam_01_SphereCam", "SphereCam_01_TargetMesh"});
}

Bytes edited(const Bytes& bytes, const std::function<void(DataChunk&)>& edit) {
    return editedSaveData(bytes, edit);
}

// Shrinking drops the end of the last double and growing adds a zero byte. Both are refused, so
// the record's size must match exactly.
Bytes withRecordSize(const Bytes& bytes, std::size_t size) {
    return edited(bytes, [size](DataChunk& tree) { tree[recordName].payload.resize(size); });
}

// The offset must leave room for 8 bytes, so 120 is the highest one in a record of 128.
Bytes withRecordDouble(const Bytes& bytes, std::size_t at, double value) {
    return edited(bytes, [at, value](DataChunk& tree) {
        std::memcpy(tree[recordName].payload.data() + at, &value, 8);
    });
}

Bytes withFewerMemories(const Bytes& bytes) {
    return edited(bytes, [](DataChunk& tree) { tree[memoryStorage].children.pop_back(); });
}

// The cases go from the tree as a whole through the version in the root's name and the record to
// the tracks. Version 99 lies just below the oldest layout read, and 99999999999 does not fit a
// 32-bit int, whose largest value is 2147483647.
INSTANTIATE_TEST_SUITE_P(
    SphereCamSaveTest, RefusedData,
    testing::Values(
        RefusedSaveCase{"NotATree",
                        [](const Bytes& bytes) { return Bytes(bytes.begin(), bytes.begin() + 50); }},
        RefusedSaveCase{"Version99",
                        [](const Bytes& bytes) { return renamedRoot(bytes, "SphereCamDataChunk99"); }},
        RefusedSaveCase{"NameTooShort", [](const Bytes& bytes) { return renamedRoot(bytes, "SphereCam"); }},
        RefusedSaveCase{
            "VersionBeyondAnInt",
            [](const Bytes& bytes) { return renamedRoot(bytes, "SphereCamDataChunk99999999999"); }},
        RefusedSaveCase{"NoRecord", [](const Bytes& bytes) { return withoutChild(bytes, recordName); }},
        RefusedSaveCase{"Record127Bytes", [](const Bytes& bytes) { return withRecordSize(bytes, 127); }},
        RefusedSaveCase{"Record129Bytes", [](const Bytes& bytes) { return withRecordSize(bytes, 129); }},
        RefusedSaveCase{"NotANumberAsFactor",
                        [](const Bytes& bytes) {
                            // Offset 16 is the response factor of input 1.
                            return withRecordDouble(bytes, 16, std::numeric_limits<double>::quiet_NaN());
                        }},
        RefusedSaveCase{"InfiniteSetting",
                        [](const Bytes& bytes) {
                            return withRecordDouble(bytes, 120, std::numeric_limits<double>::infinity());
                        }},
        RefusedSaveCase{"NoPoseTrack", [](const Bytes& bytes) { return withoutChild(bytes, "_qTransWRel"); }},
        RefusedSaveCase{"DamagedPoseTrack",
                        [](const Bytes& bytes) {
                            return edited(bytes,
                                          [](DataChunk& tree) { tree["_qTransCamW"].payload.resize(30); });
                        }},
        RefusedSaveCase{
            "NoFilteredValues",
            [](const Bytes& bytes) { return withoutChild(bytes, "cSphereCamcInputFilteredValues_storage"); }},
        RefusedSaveCase{"FourMemories", withFewerMemories},
        RefusedSaveCase{"NoFirstTimeFlag",
                        [](const Bytes& bytes) { return withoutChild(bytes, "bFirstTime"); }},
        RefusedSaveCase{"InfiniteMemoryKey",
                        [](const Bytes& bytes) {
                            return edited(bytes, [](DataChunk& tree) {
                                DataChunk& memory = tree[memoryStorage].children[0];
                                const double infinite = std::numeric_limits<double>::infinity();
                                // Overwrites the last 8 bytes of the first memory. The take
                                // recorded beforehand matters, as it gives the memory keys to
                                // damage.
                                std::memcpy(memory.payload.data() + memory.payload.size() - 8, &infinite, 8);
                            });
                        }}),
    refusedCaseName);

TEST_F(SphereCamSaveTest, CutsAndBitFlipsAreRefusedOrLoadWithinTheirBuffers) {
    // Recording first puts keyed tracks among the bytes to be cut and flipped, not just the
    // settings.
    recordSomeFrames();
    expectCutsRefused<CSphereCamObject>(toolName, 13);
}

} // namespace
} // namespace kiv::mrl::addon::test
