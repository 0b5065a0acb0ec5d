/*
 * Checks how the tool's settings, boxes and velocity memory are written to save data and read
 * back. A typical test saves the scene into an XML Element, alters the tool's bytes or a node name
 * in it, closes the scene, adds the state again and looks the tool up by name. Intact and older
 * saves must load with the expected values; damaged ones must be refused without harming the rest
 * of the scene. Since the edits start from a save made by the current code, the older versions are
 * imitated by renaming the root chunk, whose name ends in the version number.
 */
#include "RefusedSaveData.h"

#include "motionfiltercam/CMotionFilterCamObject.h"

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

const char* const toolName = "MotionFilterCam_01";

class MotionFilterCamSaveTest : public SaveDataTest {
protected:
    // The first tool created in a scene gets the suffix _01, which toolName relies on.
    MotionFilterCamSaveTest() : tool(create<CMotionFilterCamObject>("MotionFilterCam")) {}

    // A take of a few frames, so that the memory holds keys.
    void recordSomeFrames() {
        sceneNodeOf(tool.cAttachedCamNode.node).transform.setTranslation({1, 2, 3});
        // Four times leave three keys in the memory, the count the reopening test expects.
        take(tool, {0, 0.04, 0.08, 0.12});
    }
    // Settings unlike the defaults, to see which ones a load reads.
    void changeTheSettings() {
        // Each factor and limit gets a number of its own, so values loaded into each other's
        // fields would show. bFixateTranslations keeps its default.
        CMotionFilterCamObject::CMotionFilterCamNode& filter = tool.cMotionFilterCamNode;
        filter.translationalResponseFactor = 12;
        filter.rotationalResponseFactor = 13;
        filter.translationalSmoothingFactor = 2;
        filter.rotationalSmoothingFactor = 3;
        filter.translationalMaxVel = 4;
        filter.rotationalMaxVel = 5;
        filter.bFixateRotations = true;
    }
    // Null when the scene holds no tool of that name, so tests assert on it before reading through
    // it.
    CMotionFilterCamObject* restored() { return find<CMotionFilterCamObject>(toolName); }

    // Refers to the object of the first scene. Once a test has closed that scene it goes through
    // restored() instead.
    CMotionFilterCamObject& tool;
};

TEST_F(MotionFilterCamSaveTest, AFreshToolSavesItsTenChildrenInOrder) {
    const Bytes bytes = savedBytesOf(tool);
    // Pins the payload sizes too, which the comparison of names below would not notice.
    EXPECT_EQ(bytes.size(), 611u);
    const DataChunk tree = treeOf(bytes);
    EXPECT_EQ(tree.name, "MotionFilterCamDataChunk20203");
    std::vector<std::string> names;
    for (const DataChunk& child : tree.children) {
        names.push_back(child.name);
    }
    // Comparing whole vectors fails on a missing, extra or reordered child.
    EXPECT_EQ(names, (std::vector<std::string>{"bFirstTime", "ancMotionFilterCamNodeqTransMem",
                                               "cMotionFilterCamNode.translationalResponseFactor",
                                               "cMotionFilterCamNode.rotationalResponseFactor",
                                               "cMotionFilterCamNode.translationalSmoothingFactor",
                                               "cMotionFilterCamNode.rotationalSmoothingFactor",
                                               "cMotionFilterCamNode.translationalMaxVel",
                                               "cMotionFilterCamNode.rotationalMaxVel",
                                               "cMotionFilterCamNode.bFixateTranslations",
                                               "cMotionFilterCamNode.bFixateRotations"}));
}

TEST_F(MotionFilterCamSaveTest, AReopenedSceneRestoresSettingsBoxesAndMemory) {
    recordSomeFrames();
    changeTheSettings();
    Element state = saveState();
    // Taken before the scene closes, as the reference for the second save at the end.
    const Bytes bytes = saveDataOf(state, toolName);
    // With the panel's values gone from the state, the settings expected below have to come from
    // the save data.
    leaveOutThePanelValues(state, toolName);
    closeScene();

    addState(state);

    ASSERT_NE(restored(), nullptr);
    EXPECT_FALSE(restored()->bFirstTime);
    EXPECT_EQ(restored()->cMotionFilterCamNode.rotationalMaxVel, 5);
    EXPECT_TRUE(restored()->cMotionFilterCamNode.bFixateRotations);
    EXPECT_EQ(restored()->ancMotionFilterCamNodeqTransMem.getKeys().size(), 3u);
    // Saving again must give the same bytes, which also covers the settings not checked one by
    // one.
    EXPECT_EQ(savedBytesOf(*restored()), bytes);
}

TEST_F(MotionFilterCamSaveTest, AFollowCamStillNamedMotionFilterCamLoads) {
    Element state = saveState();
    closeScene();
    renameSavedNode(state, toolName, "FollowCam", "MotionFilterCam");

    addState(state);

    ASSERT_NE(restored(), nullptr);
    EXPECT_EQ(restored()->cMotionFilterCamNode.node, sceneNode("MotionFilterCam_01_MotionFilterCam"));
}

// 8101 has everything but the velocity limits, which become 0; 8100 and older keep nothing this
// release reads.
TEST_F(MotionFilterCamSaveTest, OlderVersionsReadWhatTheyHeld) {
    changeTheSettings();
    // Only the root's name changes: the tree still carries the limits 4 and 5. Reading 0 below
    // therefore shows that the version decides what is read, not the children present.
    const Element version8101 = closedSceneWithSaveData(
        toolName, [](const Bytes& bytes) { return renamedRoot(bytes, "MotionFilterCamDataChunk8101"); });
    addState(version8101);
    ASSERT_NE(restored(), nullptr);
    EXPECT_EQ(restored()->cMotionFilterCamNode.translationalResponseFactor, 12);
    EXPECT_TRUE(restored()->cMotionFilterCamNode.bFixateRotations);
    EXPECT_EQ(restored()->cMotionFilterCamNode.translationalMaxVel, 0);
    EXPECT_EQ(restored()->cMotionFilterCamNode.rotationalMaxVel, 0);

    // Starts from the tool just loaded as 8101, so the data still holds 12 and a ticked box; 30
    // and an unticked box are the defaults.
    const Element version8100 = closedSceneWithSaveData(
        toolName, [](const Bytes& bytes) { return renamedRoot(bytes, "MotionFilterCamDataChunk8100"); });
    addState(version8100);
    ASSERT_NE(restored(), nullptr);
    EXPECT_EQ(restored()->cMotionFilterCamNode.translationalResponseFactor, 30);
    EXPECT_FALSE(restored()->cMotionFilterCamNode.bFixateRotations);
    EXPECT_TRUE(restored()->bFirstTime);
}

class RefusedData : public MotionFilterCamSaveTest, public testing::WithParamInterface<RefusedSaveCase> {};

// The damaged tool is reported once by name and not restored; its cameras stay in the scene, and
// the other tool loads.
TEST_P(RefusedData, IsReportedOnceAndLeavesTheCamerasAndTheOtherTool) {
    recordSomeFrames();
    // Becomes MotionFilterCam_02, the undamaged tool that must still load.
    create<CMotionFilterCamObject>("MotionFilterCam");
    const Element state = closedSceneWithSaveData(toolName, GetParam().damage);

    const std::vector<std::string> told = addStateTellingUser(state);

    expectRefusedAlone<CMotionFilterCamObject>(
        told, toolName, "MotionFilterCam_02",
        {"MotionFilterCam_01_AttachedCam", "MotionFilterCam_01_FollowCam"});
}

// Each case starts from the save of a recorded tool. "MotionFilter" is shorter than the prefix
// before the version digits, and 99999999999 exceeds 2147483647, the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    MotionFilterCamSaveTest, RefusedData,
    testing::Values(
        RefusedSaveCase{"NotATree",
                        [](const Bytes& bytes) { return Bytes(bytes.begin(), bytes.begin() + 40); }},
        RefusedSaveCase{"RootNameTooShort",
                        [](const Bytes& bytes) { return renamedRoot(bytes, "MotionFilter"); }},
        RefusedSaveCase{
            "VersionBeyondAnInt",
            [](const Bytes& bytes) { return renamedRoot(bytes, "MotionFilterCamDataChunk99999999999"); }},
        RefusedSaveCase{
            "NoMemory",
            [](const Bytes& bytes) { return withoutChild(bytes, "ancMotionFilterCamNodeqTransMem"); }},
        RefusedSaveCase{"NoLimitIn8102",
                        [](const Bytes& bytes) {
                            // Both edits are needed: under 8101 the limits load as 0, while from
                            // 8102 on a missing one is an error.
                            return renamedRoot(withoutChild(bytes, "cMotionFilterCamNode.rotationalMaxVel"),
                                               "MotionFilterCamDataChunk8102");
                        }},
        RefusedSaveCase{"NoBox",
                        [](const Bytes& bytes) {
                            return withoutChild(bytes, "cMotionFilterCamNode.bFixateTranslations");
                        }},
        RefusedSaveCase{"InfiniteFactor",
                        [](const Bytes& bytes) {
                            // The payload is still one double, so the value itself must cause the
                            // refusal.
                            return withChildPayload(bytes, "cMotionFilterCamNode.translationalResponseFactor",
                                                    bytesOfDouble(std::numeric_limits<double>::infinity()));
                        }},
        RefusedSaveCase{"NineByteSmoothing",
                        [](const Bytes& bytes) {
                            // One byte more than a double: a payload that is too long must be
                            // refused as well.
                            return withChildPayload(bytes, "cMotionFilterCamNode.rotationalSmoothingFactor",
                                                    Bytes(9, 0));
                        }},
        RefusedSaveCase{
            "TwoByteRequest",
            [](const Bytes& bytes) { return withChildPayload(bytes, "bFirstTime", Bytes(2, 1)); }},
        RefusedSaveCase{"DamagedMemory",
                        [](const Bytes& bytes) {
                            // The outer tree stays readable; only the memory's own payload is cut,
                            // to 20 bytes.
                            return editedSaveData(bytes, [](DataChunk& tree) {
                                tree["ancMotionFilterCamNodeqTransMem"].payload.resize(20);
                            });
                        }}),
    refusedCaseName);

TEST_F(MotionFilterCamSaveTest, CutsAndBitFlipsAreRefusedOrLoadWithinTheirBuffers) {
    // Recording first puts keys into the memory, so the damage can fall on them too.
    recordSomeFrames();
    expectCutsRefused<CMotionFilterCamObject>(toolName, 13);
}

} // namespace
} // namespace kiv::mrl::addon::test
