/*
 * Saves scenes with actuator tools, closes them and loads the state back, either untouched or with
 * one tool's save data altered. Settings and curves are written into a tool by one helper and
 * gathered into a flat list by another, so that the state before and after can be compared in one
 * step. The altered states cover a short record, an old version and empty data, and show which
 * tools are refused and which come up with new values.
 */
#include "ActuatorToolFixture.h"
#include "CaseName.h"
#include "SavedToolState.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::DataChunk;
using util::xml::Element;

// Every setting away from its default, keyed curves and the flags the panel does not show.
void giveUnusualSettings(CActuatorObject& tool) {
    tool.bHideHelpersDuringRecording = true;
    tool.bHideHelpers = true;
    // Flipped and not set, because the one-dimensional tools start with this flag true and the aim
    // is to leave the default.
    tool.bHideCamera = !tool.bHideCamera;
    for (std::size_t index = 0; index < tool.cDIL.pcInput.size(); ++index) {
        CInputChannel& input = tool.cDIL.pcInput[index];
        // Gives each input its own value, such as 0.1 + 1/7, about 0.242857, for input 1. A value
        // with no short decimal form would show any rounding on the way through the file.
        const double seed = 0.1 + static_cast<double>(index) / 7;
        input.fResponseFactor = seed;
        input.fMaximum = seed * 3;
        // Written for every tool, though settingsOf reads it back only from a tool that scales.
        input.fMinimum = seed / 9;
        input.fChangeLimit = seed * 11;
        input.bIsIntegratedValue = index % 2 == 0;
        input.bIsTrinaryStateValue = true;
        // The curves are keyed at 0.04, 0.08 or 0.12 with differing values, so curves restored in
        // each other's place would be noticed. settingsOf has to read each one at the time used
        // here.
        tool.ancDILpcInput[index].set(0.04, seed);
        tool.ancDILpcInputPrevLimitedInpValue[index].set(0.04, -seed);
        tool.ancDILpcInputFilterMem[index].set(0.08, seed * 5);
        tool.ancDILpcInputfIntegratedInpValue[index].set(0.08, seed * 6);
        tool.ancDILpcInputiTrinaryState[index].set(0.12, -1);
    }
}

// What a restored tool holds, each double to the bit through its value.
std::vector<double> settingsOf(const CActuatorObject& tool) {
    // Flags and the trinary state are turned into doubles too, so a single vector comparison
    // covers everything.
    std::vector<double> settings = {double(tool.bHideHelpersDuringRecording), double(tool.bHideHelpers),
                                    double(tool.bHideCamera)};
    for (std::size_t index = 0; index < tool.cDIL.pcInput.size(); ++index) {
        const CInputChannel& input = tool.cDIL.pcInput[index];
        settings.insert(settings.end(),
                        {input.fResponseFactor, input.fMaximum, input.fChangeLimit,
                         double(input.bIsIntegratedValue), double(input.bIsTrinaryStateValue),
                         tool.ancDILpcInput[index](0.04), tool.ancDILpcInputPrevLimitedInpValue[index](0.04),
                         tool.ancDILpcInputFilterMem[index](0.08),
                         tool.ancDILpcInputfIntegratedInpValue[index](0.08),
                         double(tool.ancDILpcInputiTrinaryState[index](0.12))});
        // Only the scaler's record holds minima. For the other tools the value set before saving
        // is not expected back, and including it would make the comparison fail.
        if (tool.cDIL.member.scales()) {
            settings.push_back(input.fMinimum);
        }
    }
    return settings;
}

struct ToolCase {
    std::string name;
    std::string type;
    std::vector<std::string> nodes;
};

void PrintTo(const ToolCase& c, std::ostream* out) {
    *out << c.name;
}

// These are endings of node names, joined to the tool's name as in "RazuzeDorovIder_01_Camera".
// The link is the only one with a camera.
const ToolCase linkCase{"RazuzeDorovIder", "RazuzeDorovIder", {"RelativeCageMesh", "ActuatorMesh", "Camera"}};
const ToolCase positionerCase{"Positioner", "1DPositioner", {"RelativeCageMesh", "ActuatorMesh"}};
const ToolCase rotatorCase{"Rotator", "1DRotator", {"RelativeCageMesh", "ActuatorMesh"}};
const ToolCase scalerCase{"DezuzoVodiva", "DezuzoVodiva", {"RelativeCageMesh", "ActuatorMesh"}};

class ActuatorSaveTest : public ActuatorToolTest, public testing::WithParamInterface<ToolCase> {
protected:
    // Holds for the first tool of the type in a scene, which each test here creates first.
    std::string toolName() const { return GetParam().type + "_01"; }
};

TEST_P(ActuatorSaveTest, AReopenedSceneRestoresEverySettingAndCurveAndSavesTheSameBytes) {
    CActuatorObject& tool = createActuator(GetParam().type);
    giveUnusualSettings(tool);
    // Settings and bytes are taken before the scene closes, since the tool's reference must not be
    // used after that.
    const std::vector<double> saved = settingsOf(tool);
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, toolName());
    // With the panel's values left out of the state, the settings compared below have to come from
    // the save data.
    leaveOutThePanelValues(state, toolName());
    closeScene();

    addState(state);

    CActuatorObject* restored = findActuator(toolName());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(settingsOf(*restored), saved);
    for (const std::string& node : GetParam().nodes) {
        EXPECT_NE(sceneNode(toolName() + "_" + node), nullptr) << node;
    }
    // It is not enough that nodes with the right names exist; the restored tool must point at
    // these very nodes.
    EXPECT_EQ(restored->cRelativeCageNode.node, sceneNode(toolName() + "_RelativeCageMesh"));
    EXPECT_TRUE(cageOf(*restored).skipsAnimation) << "left out of the animation again";
    EXPECT_EQ(restored->cActuatorNode.node, sceneNode(toolName() + "_ActuatorMesh"));
    // Saving a second time catches what settingsOf does not list, as the whole save data must
    // match byte for byte.
    Element again = saveState();
    EXPECT_EQ(saveDataOf(again, toolName()), bytes);
}

// A refused tool is reported once by name and not restored; its nodes stay in the scene, and the
// other tool loads.
TEST_P(ActuatorSaveTest, ADamagedRecordIsReportedOnceAndLeavesTheNodesAndTheOtherTool) {
    // The first tool will be damaged and the second, numbered _02, stays whole.
    createActuator(GetParam().type);
    createActuator(GetParam().type);
    Element state = saveState();
    setSaveData(state, toolName(), editedSaveData(saveDataOf(state, toolName()), [](DataChunk& root) {
                    std::vector<unsigned char>& record = root["sDataChunkSaveStruct"].payload;
                    // One byte is enough to make the record the wrong size: the positioner's 40
                    // bytes become 39.
                    record.resize(record.size() - 1);
                }));
    closeScene();

    const std::vector<std::string> seen = addStateTellingUser(state);

    // Stops the test on an empty list, as the next lines read the first message.
    ASSERT_EQ(seen.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the message's
    // beginning.
    EXPECT_EQ(seen[0].rfind("Error loading plugin: ", 0), 0u) << seen[0];
    EXPECT_NE(seen[0].find("\"" + toolName() + "\""), std::string::npos) << seen[0];
    EXPECT_EQ(findActuator(toolName()), nullptr);
    EXPECT_NE(findActuator(GetParam().type + "_02"), nullptr);
    for (const std::string& node : GetParam().nodes) {
        // Checked with ASSERT because the next line calls through the node, which must have stayed
        // but no longer belong to a tool.
        ASSERT_NE(sceneNode(toolName() + "_" + node), nullptr) << node;
        EXPECT_EQ(sceneNode(toolName() + "_" + node)->getOwner(), nullptr) << node;
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, ActuatorSaveTest,
                         testing::Values(linkCase, positionerCase, rotatorCase, scalerCase), CaseName());

using ActuatorOlderSaveTest = ActuatorToolTest;

// A root of version 99 holds nothing a tool of this version reads: the tool loads with its new
// values and answers success.
TEST_F(ActuatorOlderSaveTest, AVersionBelowOneHundredLoadsNothing) {
    // Without unusual settings the test could not tell values that were loaded from those of a new
    // tool.
    giveUnusualSettings(createActuator("1DRotator"));
    Element state = saveState();
    setSaveData(state, "1DRotator_01", editedSaveData(saveDataOf(state, "1DRotator_01"), [](DataChunk& root) {
                    // The version is the number at the end of the root's name, so renaming the
                    // root is all it takes; the chunks inside stay as saved.
                    root.name = "DILutil::DataChunk99";
                }));
    leaveOutThePanelValues(state, "1DRotator_01");
    closeScene();

    addState(state);

    CActuatorObject* restored = findActuator("1DRotator_01");
    ASSERT_NE(restored, nullptr);
    EXPECT_FALSE(restored->bHideHelpers);
    // The value of a new tool. The saved one was 0.1, the seed of input 0, so a loaded record
    // would show here.
    EXPECT_EQ(restored->cDIL.pcInput[0].fResponseFactor, 0.2);
    EXPECT_TRUE(restored->ancDILpcInput[0].getKeys().empty());
}

// With empty save data the link has no record to read and is refused; a one-dimensional tool
// finds no version and loads with its new values.
TEST_F(ActuatorOlderSaveTest, AToolWithEmptySaveDataIsRestoredOnlyWhenItReadsVersions) {
    createActuator("RazuzeDorovIder");
    // Moves the flag off its default, so that the last check can tell a new value from a restored
    // one.
    createActuator("1DPositioner").bHideHelpers = true;
    Element state = saveState();
    for (const char* name : {"RazuzeDorovIder_01", "1DPositioner_01"}) {
        setSaveData(state, name, Bytes());
        leaveOutThePanelValues(state, name);
    }
    closeScene();

    const std::vector<std::string> seen = addStateTellingUser(state);

    // Both tools lost their data, yet only one message may appear, and it has to name the link.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find("\"RazuzeDorovIder_01\""), std::string::npos) << seen[0];
    EXPECT_EQ(findActuator("RazuzeDorovIder_01"), nullptr);
    CActuatorObject* positioner = findActuator("1DPositioner_01");
    ASSERT_NE(positioner, nullptr);
    EXPECT_FALSE(positioner->bHideHelpers);
}

} // namespace
} // namespace kiv::mrl::addon::test
