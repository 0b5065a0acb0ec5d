/*
 * Saves humanizer cameras, closes the scene and reopens it from the saved state, unchanged or
 * damaged on purpose. The fixture creates one tool; the tests record with it, take its save data
 * and, after reopening, look up its successor by name. The damage cases each edit the bytes of a
 * good save and run through one parameterised test, which expects the damaged tool alone to be
 * refused. The remaining tests cover the saved layout, a tree stripped to its record, and cuts and
 * bit flips.
 */
#include "RefusedSaveData.h"

#include "humanizercam/CHumanizerCamObject.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::DataChunk;
using util::xml::Element;

// The name the scene gives its first humanizer; the second becomes HumanizerCam_02.
const char* const toolName = "HumanizerCam_01";

// The reference to the tool serves only until the scene is closed; from then on the tests go
// through restored().
class HumanizerCamSaveTest : public SaveDataTest {
protected:
    HumanizerCamSaveTest() : tool(create<CHumanizerCamObject>("HumanizerCam")) {}

    // The camera must be marked as keyed before the take, since the tests compare its keys. Time 0
    // starts the take and the three later times each add a key to the stages' histories.
    void recordSomeFrames() {
        sceneNodeOf(tool.cHumanizerCamNode.node).keyed = true;
        take(tool, {0, 0.04, 0.08, 0.12});
    }
    // Searches the scene at each call and gives null if the tool was refused, so tests check the
    // result before using it.
    CHumanizerCamObject* restored() { return find<CHumanizerCamObject>(toolName); }

    CHumanizerCamObject& tool;
};

// Record, request flag, rest pose and the two stages; the seed sits in the record's padding.
TEST_F(HumanizerCamSaveTest, AFreshToolSavesItsFiveChildrenInOrder) {
    // Four different bytes make the order visible: the record must hold them lowest first, as 4,
    // 3, 2, 1.
    tool.uRandomSeed = 0x01020304;
    const Bytes bytes = savedBytesOf(tool);
    EXPECT_EQ(bytes.size(), 476u);
    const DataChunk tree = treeOf(bytes);
    EXPECT_EQ(tree.name, "HumanizerCamDataChunk20203");
    std::vector<std::string> names;
    for (const DataChunk& child : tree.children) {
        names.push_back(child.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"sDataChunkSaveStruct", "bFirstTime", "cHumanizerCamNodemInit",
                                               "ancHumanizerCamvRotShakeAdderMem",
                                               "ancHumanizerCamvRotShakeAdder"}));
    const std::vector<unsigned char>& record = tree["sDataChunkSaveStruct"].payload;
    ASSERT_EQ(record.size(), 104u);
    // Of the three flags only the first, hiding the helpers during recording, is on in a fresh
    // tool. Byte 3 is zero padding and the seed fills bytes 4 to 7.
    EXPECT_EQ(std::vector<unsigned char>(record.begin(), record.begin() + 8),
              (std::vector<unsigned char>{1, 0, 0, 0, 4, 3, 2, 1}));
    // Yaw Shake is settings[1], so it lies at 48 + 8 × 1 = 56. Copying the bytes avoids reading a
    // double through a pointer that may not be aligned for one.
    double yawShake = 0;
    std::memcpy(&yawShake, record.data() + 56, 8);
    EXPECT_EQ(yawShake, 500.0);
}

// Settings, seed, lens values, rest pose and stages come back, so that saving the reopened tool gives
// the same bytes, and a re-simulation of the reopened take keys what the live take keyed.
TEST_F(HumanizerCamSaveTest, AReopenedSceneRestoresEverythingTheTakeNeeds) {
    // Set before the take, so that the irregularity shapes the live keys which the replay at the
    // end must match.
    tool.cHumanizerCam.settings[CHumanizerCam::Irregularity].value = 3;
    tool.cHumanizerCam.cShakerAmplitude.dMaximum = 2.5;
    recordSomeFrames();
    // A copy, not a reference, so that the keys can still be compared once the scene is closed.
    const auto live = sceneNodeOf(tool.cHumanizerCamNode.node).keys;
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, toolName);
    const std::uint32_t seed = tool.uRandomSeed;
    const Matrix rest = tool.cHumanizerCamNode.mInit;
    // A fresh tool never read its lens, which differs from the values it saves.
    const double fov = tool.cHumanizerCamNode.dFov;
    const double targetDistance = tool.cHumanizerCamNode.dTargetDist;
    // If both were equal, a reopened tool that wrongly read its lens from the camera would pass
    // the check of dFov below.
    ASSERT_NE(fov, sceneNodeOf(tool.cHumanizerCamNode.node).fov);
    // With the panel's values gone from the state, the settings checked below have to come from
    // the tool's own save data.
    leaveOutThePanelValues(state, toolName);
    closeScene();

    addState(state);

    ASSERT_NE(restored(), nullptr);
    EXPECT_EQ(restored()->uRandomSeed, seed);
    EXPECT_EQ(restored()->cHumanizerCamNode.mInit, rest);
    EXPECT_EQ(restored()->cHumanizerCamNode.dFov, fov);
    EXPECT_EQ(restored()->cHumanizerCamNode.dTargetDist, targetDistance);
    EXPECT_FALSE(restored()->bFirstTime);
    EXPECT_EQ(restored()->cHumanizerCam.settings[CHumanizerCam::Irregularity].value, 3);
    EXPECT_EQ(restored()->cHumanizerCam.cShakerAmplitude.dMaximum, 2.5);
    EXPECT_EQ(restored()->ancHumanizerCamvRotShakeAdder.getKeys().size(), 3u);
    // Comparing all the bytes also covers members that have no check of their own here.
    EXPECT_EQ(savedBytesOf(*restored()), bytes);

    // The replay uses the same four times as the live take, and the restored seed must give the
    // same shake. The keys are compared exactly, without a tolerance.
    ScriptedNode& camera = sceneNodeOf(restored()->cHumanizerCamNode.node);
    camera.keyed = true;
    take(*restored(), {0, 0.04, 0.08, 0.12});
    EXPECT_EQ(camera.keys, live);
}

class RefusedData : public HumanizerCamSaveTest, public testing::WithParamInterface<RefusedSaveCase> {};

// The damaged tool is reported once by name and not restored; its camera stays in the scene, and
// the other tool loads.
TEST_P(RefusedData, IsReportedOnceAndLeavesTheCameraAndTheOtherTool) {
    // Recording first puts keys into the histories, so the damage is done to the save of a used
    // tool.
    recordSomeFrames();
    // This second tool's data stays intact, which shows that a refusal does not spread to its
    // neighbour.
    create<CHumanizerCamObject>("HumanizerCam");
    const Element state = closedSceneWithSaveData(toolName, GetParam().damage);

    const std::vector<std::string> told = addStateTellingUser(state);

    expectRefusedAlone<CHumanizerCamObject>(told, toolName, "HumanizerCam_02",
                                            {"HumanizerCam_01_HumanizerCam"});
}

// Shrinking cuts bytes off the end, growing adds zeros: 103 loses the last byte of settings[6],
// 105 gains one zero byte after it.
Bytes withRecordSize(const Bytes& bytes, std::size_t size) {
    return editedSaveData(bytes,
                          [size](DataChunk& tree) { tree["sDataChunkSaveStruct"].payload.resize(size); });
}

// Several cases sit right at a limit: version 103 is one below the oldest that loads, and sizes
// 103 and 105 lie on either side of the required 104. The version 99999999999 exceeds 2147483647,
// the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    HumanizerCamSaveTest, RefusedData,
    testing::Values(
        RefusedSaveCase{"NotATree",
                        [](const Bytes& bytes) { return Bytes(bytes.begin(), bytes.begin() + 50); }},
        RefusedSaveCase{"Version103",
                        [](const Bytes& bytes) { return renamedRoot(bytes, "HumanizerCamDataChunk103"); }},
        RefusedSaveCase{
            "VersionBeyondAnInt",
            [](const Bytes& bytes) { return renamedRoot(bytes, "HumanizerCamDataChunk99999999999"); }},
        RefusedSaveCase{"NoRecord",
                        [](const Bytes& bytes) { return withoutChild(bytes, "sDataChunkSaveStruct"); }},
        RefusedSaveCase{"Record103Bytes", [](const Bytes& bytes) { return withRecordSize(bytes, 103); }},
        RefusedSaveCase{"Record105Bytes", [](const Bytes& bytes) { return withRecordSize(bytes, 105); }},
        RefusedSaveCase{"NotANumberAsSetting",
                        [](const Bytes& bytes) {
                            return editedSaveData(bytes, [](DataChunk& tree) {
                                const double nan = std::numeric_limits<double>::quiet_NaN();
                                // Offset 96 is settings[6], the last eight bytes of the record, so
                                // the write ends exactly at 104.
                                std::memcpy(tree["sDataChunkSaveStruct"].payload.data() + 96, &nan, 8);
                            });
                        }},
        RefusedSaveCase{"ShortRestPose",
                        [](const Bytes& bytes) {
                            return editedSaveData(bytes, [](DataChunk& tree) {
                                // 120 bytes are still 15 whole doubles, so checking for a multiple
                                // of eight would not catch this.
                                tree["cHumanizerCamNodemInit"].payload.resize(120);
                            });
                        }},
        // Finite, but the rest pose times the shake's rotation would overflow to infinity.
        RefusedSaveCase{"RestPoseOfTenToThe308",
                        [](const Bytes& bytes) {
                            return editedSaveData(bytes, [](DataChunk& tree) {
                                // Both values are below the largest double, about 1.8e308, so a
                                // check for infinity or NaN alone would accept them.
                                const double huge[2] = {1e308, -1e308};
                                std::memcpy(tree["cHumanizerCamNodemInit"].payload.data(), huge, sizeof(huge));
                            });
                        }},
        RefusedSaveCase{"DamagedStage",
                        [](const Bytes& bytes) {
                            return editedSaveData(bytes, [](DataChunk& tree) {
                                // 30 is not a multiple of eight, so the data breaks off inside a
                                // value.
                                tree["ancHumanizerCamvRotShakeAdder"].payload.resize(30);
                            });
                        }}),
    refusedCaseName);

// Absent optional children keep their values; only the record is required.
TEST_F(HumanizerCamSaveTest, ATreeWithTheRecordAloneLoads) {
    // The value travels in the record, at 48 + 8 × 3 = 72, so it must survive the removal of the
    // other four children.
    tool.cHumanizerCam.settings[CHumanizerCam::RollShake].value = 42;
    const Element state = closedSceneWithSaveData(toolName, [](const Bytes& bytes) {
        return editedSaveData(bytes, [](DataChunk& tree) {
            for (const char* child : {"bFirstTime", "cHumanizerCamNodemInit",
                                      "ancHumanizerCamvRotShakeAdderMem", "ancHumanizerCamvRotShakeAdder"}) {
                removeChild(tree, child);
            }
        });
    });
    addState(state);
    ASSERT_NE(restored(), nullptr);
    EXPECT_EQ(restored()->cHumanizerCam.settings[CHumanizerCam::RollShake].value, 42);
    // No take was recorded, and without its child the flag keeps the value a new tool starts with.
    EXPECT_TRUE(restored()->bFirstTime);
}

TEST_F(HumanizerCamSaveTest, CutsAndBitFlipsAreRefusedOrLoadWithinTheirBuffers) {
    // With recorded keys in the save, the cuts and flips can also fall inside the stages'
    // histories.
    recordSomeFrames();
    expectCutsRefused<CHumanizerCamObject>(toolName, 11);
}

} // namespace
} // namespace kiv::mrl::addon::test
