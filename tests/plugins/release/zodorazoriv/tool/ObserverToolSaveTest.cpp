/*
 * Saves a scene with observer tools, closes it, adds the saved state again and checks what comes
 * back. Between saving and adding, some tests change bytes of a tool's 256 byte record to reach a
 * certain offset, the padding or a refusal. Closing the scene ends the tools, so restored ones are
 * looked up by name and no earlier reference is used after it.
 */
#include "ObserverToolFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::xml::Element;

// Every setting the record carries, away from its default.
void giveUnusualSettings(CZodorazoRivObject& tool) {
    // This flag starts as true, so false is its unusual value; the two flags below start as false.
    tool.bHideHelpersDuringRecording = false;
    tool.bHideHelpers = true;
    tool.bHideCamera = true;
    tool.cLens.dFieldOfView = 33.5;
    tool.cLens.dTargetDistance = 77.25;
    tool.uSeed = 0x5eed1234U;
    CZodorazoRiv& model = tool.cZodorazoRiv;
    model.cAllowRoll.value = true;
    for (std::size_t input = 0; input < model.pcInput.size(); ++input) {
        // The factors run from -0.3 for input 0 to 0.25 for input 11 and the maxima from 1.5 to
        // 12.5. No two inputs share a value, so a mixed up index shows, and negative factors are
        // covered too.
        model.pcInput[input].dResponseFactor = 0.05 * static_cast<double>(input) - 0.3;
        model.pcInput[input].dMaximum = 1.5 + static_cast<double>(input);
    }
    model.cRelativeScale.value = 2.5;
    model.cShakerFadeOutFactor.value = 0.45;
    model.cWalkCycleFadeOutFactor.value = 0.55;
    model.cWalkCycleFrequency.value = 1.8;
}

// Compares without tolerance, since a saved double has to come back unchanged. It covers the same
// members that giveUnusualSettings sets; a new setting needs a line in both, or a loss of it goes
// unnoticed here.
void expectSameSettings(const CZodorazoRivObject& restored, const CZodorazoRivObject& saved) {
    EXPECT_EQ(restored.bHideHelpersDuringRecording, saved.bHideHelpersDuringRecording);
    EXPECT_EQ(restored.bHideHelpers, saved.bHideHelpers);
    EXPECT_EQ(restored.bHideCamera, saved.bHideCamera);
    EXPECT_EQ(restored.cLens.dFieldOfView, saved.cLens.dFieldOfView);
    EXPECT_EQ(restored.cLens.dTargetDistance, saved.cLens.dTargetDistance);
    EXPECT_EQ(restored.uSeed, saved.uSeed);
    const CZodorazoRiv& a = restored.cZodorazoRiv;
    const CZodorazoRiv& b = saved.cZodorazoRiv;
    EXPECT_EQ(a.cAllowRoll.value, b.cAllowRoll.value);
    for (std::size_t input = 0; input < a.pcInput.size(); ++input) {
        EXPECT_EQ(a.pcInput[input].dResponseFactor, b.pcInput[input].dResponseFactor) << input;
        EXPECT_EQ(a.pcInput[input].dMaximum, b.pcInput[input].dMaximum) << input;
    }
    EXPECT_EQ(a.cRelativeScale.value, b.cRelativeScale.value);
    EXPECT_EQ(a.cShakerFadeOutFactor.value, b.cShakerFadeOutFactor.value);
    EXPECT_EQ(a.cWalkCycleFadeOutFactor.value, b.cWalkCycleFadeOutFactor.value);
    EXPECT_EQ(a.cWalkCycleFrequency.value, b.cWalkCycleFrequency.value);
}

using ObserverToolSaveTest = ObserverToolTest;

TEST_F(ObserverToolSaveTest, AReopenedSceneRestoresEverySettingAndSavesTheSameBytes) {
    CZodorazoRivObject& tool = createObserver();
    giveUnusualSettings(tool);
    // A copy of the settings as they were saved: the tool object goes with the scene.
    CCamera::CreateParam param(100, nullptr, "copy");
    // Created directly and not through the fixture, so closing the scene leaves it alone and the
    // test has to destroy it at the end.
    auto* saved = new CZodorazoRivObject(&param);
    giveUnusualSettings(*saved);
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, "ZodorazoRiv_01");
    ASSERT_EQ(bytes.size(), 256u);
    closeScene();

    addState(state);

    CZodorazoRivObject* restored = findObserver("ZodorazoRiv_01");
    ASSERT_NE(restored, nullptr);
    expectSameSettings(*restored, *saved);
    // The restored tool has to be linked to the nodes that are in the scene now, found here by
    // their full names.
    EXPECT_EQ(restored->cZodorazoRivNode.node, sceneNode("ZodorazoRiv_01_ZodorazoRiv"));
    EXPECT_EQ(restored->cHumanoidNode.node, sceneNode("ZodorazoRiv_01_Humanoid"));
    Element again = saveState();
    // Comparing the whole record also covers the padding, which the comparison by member can't
    // see.
    EXPECT_EQ(saveDataOf(again, "ZodorazoRiv_01"), bytes);
    saved->destroyMe();
}

// The lens's own value is what was written last; the record's value replaces the shown one, so
// the next frame writes it to the lens.
TEST_F(ObserverToolSaveTest, TheTargetDistanceComesFromOffsetSixteen) {
    createObserver();
    Element state = saveState();
    Bytes bytes = saveDataOf(state, "ZodorazoRiv_01");
    putDouble(bytes, 16, 123.5);
    putDouble(bytes, 8, 28);
    setSaveData(state, "ZodorazoRiv_01", bytes);
    closeScene();
    // The node can still be looked up after closing. It gets a distance of 10, different from the
    // 123.5 in the record, so the two sources can be told apart below.
    sceneNode("ZodorazoRiv_01_ZodorazoRiv")->targetDistance = 10;

    addState(state);

    CZodorazoRivObject* restored = findObserver("ZodorazoRiv_01");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->cLens.dTargetDistance, 123.5);
    // The shown 123.5 and the written 10 differ, and this difference is what makes the next frame
    // write. The field of view does the same with 28 against 45.
    EXPECT_EQ(restored->cLens.dTargetDistanceWritten, 10);
    EXPECT_EQ(restored->cLens.dFieldOfView, 28);
    EXPECT_EQ(restored->cLens.dFieldOfViewWritten, 45);
}

// Records of older scenes hold anything in their padding: it loads, and the seed bytes seed the
// shaker.
TEST_F(ObserverToolSaveTest, ARecordWithArbitraryPaddingLoads) {
    createObserver().cZodorazoRiv.cWalkCycleFrequency.value = 3.25;
    Element state = saveState();
    Bytes bytes = saveDataOf(state, "ZodorazoRiv_01");
    const unsigned char padding[] = {0xd7, 0x13, 0x8f, 0x00, 0xc4};
    // The five bytes go to offsets 3 to 7. Offset 3 takes 0xd7; 4 to 7 take 13 8f 00 c4, which
    // read with the lowest byte first give the seed 0xc4008f13.
    std::memcpy(bytes.data() + 3, padding, sizeof padding);
    // Fills the gap between the roll flag at 24 and the first response factor at 32. The cast
    // keeps the low eight bits: 25 * 61 is 1525, which is stored as 245.
    for (std::size_t at = 25; at < 32; ++at) {
        bytes[at] = static_cast<unsigned char>(at * 61);
    }
    setSaveData(state, "ZodorazoRiv_01", bytes);
    closeScene();

    addState(state);

    CZodorazoRivObject* restored = findObserver("ZodorazoRiv_01");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->uSeed, 0xc4008f13U);
    EXPECT_EQ(restored->cZodorazoRiv.cWalkCycleFrequency.value, 3.25);
}

// One way to spoil a record. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores; damage is a plain function pointer, so its lambda can't capture
// anything.
struct RefusedCase {
    std::string name;
    void (*damage)(Bytes&);
};

class RefusedRecord : public ObserverToolSaveTest, public testing::WithParamInterface<RefusedCase> {};

// The damaged tool is reported once by name and not restored; its camera and figure stay in the
// scene, and the other tool loads.
TEST_P(RefusedRecord, IsReportedOnceAndLeavesTheNodesAndTheOtherTools) {
    // Two tools are needed: the first gets the damaged record, the second shows that loading goes
    // on after the refusal.
    createObserver();
    createObserver();
    Element state = saveState();
    Bytes bytes = saveDataOf(state, "ZodorazoRiv_01");
    GetParam().damage(bytes);
    setSaveData(state, "ZodorazoRiv_01", bytes);
    closeScene();
    const std::vector<std::string> seen = addStateTellingUser(state);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("\"ZodorazoRiv_01\""), std::string::npos) << seen[0];
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the text.
    EXPECT_EQ(seen[0].rfind("Error loading plugin: ", 0), 0u) << seen[0];
    EXPECT_EQ(findObserver("ZodorazoRiv_01"), nullptr);
    EXPECT_NE(findObserver("ZodorazoRiv_02"), nullptr);
    for (const char* node : {"ZodorazoRiv_01_ZodorazoRiv", "ZodorazoRiv_01_Humanoid"}) {
        ASSERT_NE(sceneNode(node), nullptr) << node;
        // The nodes stay behind without an owner, since the tool that would own them was not
        // restored.
        EXPECT_EQ(sceneNode(node)->getOwner(), nullptr) << node;
    }
}

// The first two cases miss the size of 256 by one byte on either side. The others keep the size
// and put a value that isn't finite into a double: the field of view at 8, the maximum of input 3
// at 128 + 3 * 8 = 152, and the last double of the record at 248.
INSTANTIATE_TEST_SUITE_P(
    ObserverToolSaveTest, RefusedRecord,
    testing::Values(
        RefusedCase{"OneByteShort", [](Bytes& bytes) { bytes.pop_back(); }},
        RefusedCase{"OneByteLong", [](Bytes& bytes) { bytes.push_back(0); }},
        RefusedCase{"NotANumberAsFieldOfView",
                    [](Bytes& bytes) { putDouble(bytes, 8, std::numeric_limits<double>::quiet_NaN()); }},
        RefusedCase{
            "InfiniteMaximum",
            [](Bytes& bytes) { putDouble(bytes, 128 + 3 * 8, std::numeric_limits<double>::infinity()); }},
        RefusedCase{"NotANumberAsWalkCycleFrequency",
                    [](Bytes& bytes) { putDouble(bytes, 248, -std::numeric_limits<double>::quiet_NaN()); }}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

} // namespace
} // namespace kiv::mrl::addon::test
