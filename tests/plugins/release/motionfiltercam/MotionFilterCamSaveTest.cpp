#include "SavedToolState.h"
#include "ToolSceneTest.h"

#include "motionfiltercam/CMotionFilterCamObject.h"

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

const char* const toolName = "MotionFilterCam_01";

class MotionFilterCamSaveTest : public ToolSceneTest {
protected:
    MotionFilterCamSaveTest() : tool(create<CMotionFilterCamObject>("MotionFilterCam")) {}

    // A take of a few frames, so that the memory holds keys.
    void recordSomeFrames() {
        sceneNodeOf(tool.cAttachedCamNode.node).transform.setTranslation({1, 2, 3});
        take(tool, {0, 0.04, 0.08, 0.12});
    }
    // Settings unlike the defaults, to see which ones a load reads.
    void changeTheSettings() {
        CMotionFilterCamObject::CMotionFilterCamNode& filter = tool.cMotionFilterCamNode;
        filter.translationalResponseFactor = 12;
        filter.rotationalResponseFactor = 13;
        filter.translationalSmoothingFactor = 2;
        filter.rotationalSmoothingFactor = 3;
        filter.translationalMaxVel = 4;
        filter.rotationalMaxVel = 5;
        filter.bFixateRotations = true;
    }
    CMotionFilterCamObject* restored() { return find<CMotionFilterCamObject>(toolName); }

    CMotionFilterCamObject& tool;
};

TEST_F(MotionFilterCamSaveTest, AFreshToolSavesItsTenChildrenInOrder) {
    const Bytes bytes = savedBytesOf(tool);
    EXPECT_EQ(bytes.size(), 611u);
    const DataChunk tree = treeOf(bytes);
    EXPECT_EQ(tree.name, "MotionFilterCamDataChunk20203");
    std::vector<std::string> names;
    for (const DataChunk& child : tree.children) {
        names.push_back(child.name);
    }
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
    const Bytes bytes = saveDataOf(state, toolName);
    leaveOutThePanelValues(state, toolName);
    closeScene();

    addState(state);

    ASSERT_NE(restored(), nullptr);
    EXPECT_FALSE(restored()->bFirstTime);
    EXPECT_EQ(restored()->cMotionFilterCamNode.rotationalMaxVel, 5);
    EXPECT_TRUE(restored()->cMotionFilterCamNode.bFixateRotations);
    EXPECT_EQ(restored()->ancMotionFilterCamNodeqTransMem.getKeys().size(), 3u);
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

Bytes renamedRoot(const Bytes& bytes, const std::string& name) {
    return editedSaveData(bytes, [&name](DataChunk& tree) { tree.name = name; });
}

// 8101 has everything but the velocity limits, which become 0; 8100 and older keep nothing this
// release reads.
TEST_F(MotionFilterCamSaveTest, OlderVersionsReadWhatTheyHeld) {
    changeTheSettings();
    const Element version8101 = closedSceneWithSaveData(toolName, [](const Bytes& bytes) {
        return renamedRoot(bytes, "MotionFilterCamDataChunk8101");
    });
    addState(version8101);
    ASSERT_NE(restored(), nullptr);
    EXPECT_EQ(restored()->cMotionFilterCamNode.translationalResponseFactor, 12);
    EXPECT_TRUE(restored()->cMotionFilterCamNode.bFixateRotations);
    EXPECT_EQ(restored()->cMotionFilterCamNode.translationalMaxVel, 0);
    EXPECT_EQ(restored()->cMotionFilterCamNode.rotationalMaxVel, 0);

    const Element version8100 = closedSceneWithSaveData(toolName, [](const Bytes& bytes) {
        return renamedRoot(bytes, "MotionFilterCamDataChunk8100");
    });
    addState(version8100);
    ASSERT_NE(restored(), nullptr);
    EXPECT_EQ(restored()->cMotionFilterCamNode.translationalResponseFactor, 30);
    EXPECT_FALSE(restored()->cMotionFilterCamNode.bFixateRotations);
    EXPECT_TRUE(restored()->bFirstTime);
}

struct RefusedCase {
    const char* name;
    std::function<Bytes(const Bytes&)> damage;
};

class RefusedData : public MotionFilterCamSaveTest, public testing::WithParamInterface<RefusedCase> {};

// The damaged tool is reported once by name and not restored; its cameras stay in the scene, and
// the other tool loads.
TEST_P(RefusedData, IsReportedOnceAndLeavesTheCamerasAndTheOtherTool) {
    recordSomeFrames();
    create<CMotionFilterCamObject>("MotionFilterCam");
    const Element state = closedSceneWithSaveData(toolName, GetParam().damage);

    const std::vector<std::string> told = addStateTellingUser(state);

    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(std::string("\"") + toolName + "\""), std::string::npos) << told[0];
    EXPECT_EQ(restored(), nullptr);
    EXPECT_NE(find<CMotionFilterCamObject>("MotionFilterCam_02"), nullptr);
    for (const char* node : {"MotionFilterCam_01_AttachedCam", "MotionFilterCam_01_FollowCam"}) {
        ASSERT_NE(sceneNode(node), nullptr) << node;
        EXPECT_EQ(sceneNode(node)->getOwner(), nullptr) << node;
    }
}

Bytes without(const Bytes& bytes, const char* name) {
    return editedSaveData(bytes, [name](DataChunk& tree) { removeChild(tree, name); });
}

Bytes withChild(const Bytes& bytes, const char* name, const Bytes& payload) {
    return editedSaveData(bytes, [name, payload](DataChunk& tree) {
        tree[name].set(payload.data(), static_cast<int>(payload.size()));
    });
}

Bytes doubleBytes(double value) {
    Bytes bytes(8);
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    MotionFilterCamSaveTest, RefusedData,
    testing::Values(
        RefusedCase{"NotATree", [](const Bytes& bytes) { return Bytes(bytes.begin(), bytes.begin() + 40); }},
        RefusedCase{"RootNameTooShort", [](const Bytes& bytes) { return renamedRoot(bytes, "MotionFilter"); }},
        RefusedCase{"VersionBeyondAnInt",
                    [](const Bytes& bytes) { return renamedRoot(bytes, "MotionFilterCamDataChunk99999999999"); }},
        RefusedCase{"NoMemory", [](const Bytes& bytes) { return without(bytes, "ancMotionFilterCamNodeqTransMem"); }},
        RefusedCase{"NoLimitIn8102",
                    [](const Bytes& bytes) {
                        return renamedRoot(without(bytes, "cMotionFilterCamNode.rotationalMaxVel"),
                                           "MotionFilterCamDataChunk8102");
                    }},
        RefusedCase{"NoBox", [](const Bytes& bytes) { return without(bytes, "cMotionFilterCamNode.bFixateTranslations"); }},
        RefusedCase{"InfiniteFactor",
                    [](const Bytes& bytes) {
                        return withChild(bytes, "cMotionFilterCamNode.translationalResponseFactor",
                                         doubleBytes(std::numeric_limits<double>::infinity()));
                    }},
        RefusedCase{"NineByteSmoothing",
                    [](const Bytes& bytes) {
                        return withChild(bytes, "cMotionFilterCamNode.rotationalSmoothingFactor", Bytes(9, 0));
                    }},
        RefusedCase{"TwoByteRequest", [](const Bytes& bytes) { return withChild(bytes, "bFirstTime", Bytes(2, 1)); }},
        RefusedCase{"DamagedMemory", [](const Bytes& bytes) {
                        return editedSaveData(bytes, [](DataChunk& tree) {
                            tree["ancMotionFilterCamNodeqTransMem"].payload.resize(20);
                        });
                    }}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Cut or flipped save data is refused or loads; either way nothing is read outside a buffer, which
// the sanitizers would report. A cut leaves no whole tree.
TEST_F(MotionFilterCamSaveTest, CutsAndBitFlipsAreRefusedOrLoadWithinTheirBuffers) {
    recordSomeFrames();
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, toolName);
    std::mt19937 random(13);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        setSaveData(state, toolName, damagedSaveData(bytes, round, random));
        closeScene();
        addState(state);
        if (round % 2 == 0) {
            EXPECT_EQ(restored(), nullptr);
        }
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
