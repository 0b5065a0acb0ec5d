/*
 * Saves scenes with the tool, closes them and loads the state again, once with intact data and
 * once with damaged data. The state has to be taken before closeScene, and any damage is written
 * into it before it is added back. Scene nodes outlive the closing, so a reopened tool must find
 * its camera and figure by name, and a refused one leaves them without an owner.
 */
#include "DodoZAzuToolFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::xml::Element;
using DodoZAzuToolSaveTest = DodoZAzuToolTest;

// Every setting the record carries, away from its default.
void giveUnusualSettings(CDodoZAzuObject& tool) {
    tool.bHideHelpersDuringRecording = false;
    tool.bHideHelpers = true;
    tool.bHideCamera = true;
    tool.cLens.dFieldOfView = 33.5;
    tool.cLens.dTargetDistance = 77.25;
    CDodoZAzu& model = tool.cDodoZAzu;
    model.cAllowRoll.value = false;
    for (std::size_t input = 0; input < model.pcInput.size(); ++input) {
        // Gives each input its own pair, so mixed-up indexes show: factors run from -0.3 for input
        // 0 to 0.15 for input 9, maxima from 1.5 to 10.5.
        model.pcInput[input].dResponseFactor = 0.05 * static_cast<double>(input) - 0.3;
        model.pcInput[input].dMaximum = 1.5 + static_cast<double>(input);
    }
    model.cRelativeScale.value = 2.5;
}

// The target distance differs from the lens's, which stays the one last written.
TEST_F(DodoZAzuToolSaveTest, AReopenedSceneRestoresEverySettingAndSavesTheSameBytes) {
    giveUnusualSettings(createDodoZAzu());
    CCamera::CreateParam param(100, nullptr, "copy");
    // A second tool with the same settings serves as the expected side of the comparisons once the
    // scene is closed. The test created it directly and ends it with destroyMe.
    auto* saved = new CDodoZAzuObject(&param);
    giveUnusualSettings(*saved);
    Element state = saveState();
    // Kept apart from the state so that the second save can be compared with the first byte for
    // byte.
    const Bytes bytes = saveDataOf(state, "DodoZAzu_01");
    ASSERT_EQ(bytes.size(), 200u);
    closeScene();
    // Changed between closing and reopening, so the reopened tool meets 12 on the node and 77.25
    // in its record.
    sceneNode("DodoZAzu_01_DodoZAzu")->targetDistance = 12;

    addState(state);

    const auto* restored = find<CDodoZAzuObject>("DodoZAzu_01");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->bHideHelpersDuringRecording, saved->bHideHelpersDuringRecording);
    EXPECT_EQ(restored->bHideHelpers, saved->bHideHelpers);
    EXPECT_EQ(restored->bHideCamera, saved->bHideCamera);
    EXPECT_EQ(restored->cLens.dFieldOfView, saved->cLens.dFieldOfView);
    EXPECT_EQ(restored->cLens.dTargetDistance, 77.25);
    EXPECT_EQ(restored->cLens.dTargetDistanceWritten, 12);
    EXPECT_EQ(restored->cDodoZAzu.cAllowRoll.value, false);
    for (std::size_t input = 0; input < saved->cDodoZAzu.pcInput.size(); ++input) {
        EXPECT_EQ(restored->cDodoZAzu.pcInput[input].dResponseFactor,
                  saved->cDodoZAzu.pcInput[input].dResponseFactor);
        EXPECT_EQ(restored->cDodoZAzu.pcInput[input].dMaximum, saved->cDodoZAzu.pcInput[input].dMaximum);
    }
    EXPECT_EQ(restored->cDodoZAzu.cRelativeScale.value, 2.5);
    // The tool must take up the nodes already in the scene, not create new ones.
    EXPECT_EQ(restored->cDodoZAzuNode.node, sceneNode("DodoZAzu_01_DodoZAzu"));
    EXPECT_EQ(restored->cHumanoidNode.node, sceneNode("DodoZAzu_01_Humanoid"));
    Element again = saveState();
    EXPECT_EQ(saveDataOf(again, "DodoZAzu_01"), bytes);
    saved->destroyMe();
}

// One way to spoil a saved record: damage edits the bytes in place. It is a plain function
// pointer, so the lambdas passed for it cannot capture anything.
struct RefusedCase {
    std::string name;
    void (*damage)(Bytes&);
};

class RefusedDodoZAzuRecord : public DodoZAzuToolSaveTest, public testing::WithParamInterface<RefusedCase> {};

// The damaged tool is reported once by name and not restored; its camera and figure stay in the
// scene, and the other tool loads.
TEST_P(RefusedDodoZAzuRecord, IsReportedOnceAndLeavesTheNodesAndTheOtherTools) {
    createDodoZAzu();
    createDodoZAzu();
    Element state = saveState();
    Bytes bytes = saveDataOf(state, "DodoZAzu_01");
    // Only the first tool's record is spoiled; the second one, saved in the same state, shows that
    // loading carries on.
    GetParam().damage(bytes);
    setSaveData(state, "DodoZAzu_01", bytes);
    closeScene();

    const std::vector<std::string> seen = addStateTellingUser(state);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("\"DodoZAzu_01\""), std::string::npos) << seen[0];
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(seen[0].rfind("Error loading plugin: ", 0), 0u) << seen[0];
    EXPECT_EQ(find<CDodoZAzuObject>("DodoZAzu_01"), nullptr);
    EXPECT_NE(find<CDodoZAzuObject>("DodoZAzu_02"), nullptr);
    for (const char* node : {"DodoZAzu_01_DodoZAzu", "DodoZAzu_01_Humanoid"}) {
        ASSERT_NE(sceneNode(node), nullptr) << node;
        EXPECT_EQ(sceneNode(node)->getOwner(), nullptr) << node;
    }
}

INSTANTIATE_TEST_SUITE_P(DodoZAzuToolSaveTest, RefusedDodoZAzuRecord,
                         testing::Values(RefusedCase{"OneByteShort", [](Bytes& bytes) { bytes.pop_back(); }},
                                         RefusedCase{"OneByteLong", [](Bytes& bytes) { bytes.push_back(0); }},
                                         RefusedCase{"InfiniteRelativeScale",
                                                     [](Bytes& bytes) {
                                                         // Offset 192 is the relative scale. The record keeps
                                                         // its 200 bytes, so it has to be refused for the
                                                         // value and not for its length.
                                                         putDouble(bytes, 192,
                                                                   std::numeric_limits<double>::infinity());
                                                     }},
                                         RefusedCase{"NotANumberAsBrakeMaximum",
                                                     [](Bytes& bytes) {
                                                         // 112 + 9 * 8 is 184, the maximum of input 9, the
                                                         // last of the ten, so the check on values must reach
                                                         // the end of that run.
                                                         putDouble(bytes, 112 + 9 * 8,
                                                                   std::numeric_limits<double>::quiet_NaN());
                                                     }}),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

} // namespace
} // namespace kiv::mrl::addon::test
