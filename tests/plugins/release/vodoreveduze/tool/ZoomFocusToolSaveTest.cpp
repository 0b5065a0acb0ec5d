/*
 * Saves a scene holding the tool, alters the saved state where a case needs it, closes the scene,
 * loads the state back and compares what comes out. The save data is a tree of named chunks inside
 * the state's elements, so a case either edits the chunks or rewrites an element. Successful loads
 * are judged by settings, nodes and bytes, refused ones by the single message shown to the user
 * and by which tools exist afterwards. Tool objects do not outlive the closing of the scene, so
 * each test looks the restored tool up by name.
 */
#include "SavedToolState.h"
#include "ZoomFocusToolFixture.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::DataChunk;
using util::xml::Element;

// The name the first tool created in an empty scene gets; a second one ends in _02. Node names are
// this name with a suffix such as _Camera.
const std::string toolName = "RizoZerIzezaDav_01";

// Every setting of the panel and of the record away from its default, and keyed histories.
void giveUnusualSettings(CVodoRevedUzeObject& tool) {
    tool.bHideHelpersDuringRecording = true;
    tool.bHideHelpers = true;
    tool.bHideCamera = false;
    CVodoRevedUzeObject::CCameraNode& camera = tool.cCameraNode;
    camera.bUseSphericalFocus = true;
    camera.maxFOV = 120.5;
    camera.minFOV = 3.25;
    camera.dIntegrationSpeedExponent = 4.5;
    camera.dMaxFocusChangeVelocity = 1.75;
    // The two inputs get different values, so a load that mixes them up fails the comparison.
    // Index 0 gets 0.15, 2 and 11 and is the integrated one; index 1 gets 0.65, -1 and 12 and is
    // the three-state one.
    for (std::size_t index = 0; index < 2; ++index) {
        CVodoRevedUze::CInput& input = tool.cVodoRevedUze.cDILpcInput[index];
        input.fResponseFactor = 0.15 + 0.5 * static_cast<double>(index);
        input.fMaxValue = 2 - 3 * static_cast<double>(index);
        input.fChangeLimit = 11 + static_cast<double>(index);
        input.bIsTrinaryStateValue = index == 1;
        input.bIsIntegratedValue = index == 0;
        // The keys lie at 0.04 and 0.08, the times at which settingsOf reads the histories back.
        tool.cVodoRevedUze.ancDILpcInput[index].set(0.04, 0.25 * static_cast<double>(index + 1));
        tool.cVodoRevedUze.ancDILpcInputiTrinaryState[index].set(0.08, -1);
    }
}

// The settings a restored tool shows; the field of view on the panel is left out.
std::vector<double> settingsOf(const CVodoRevedUzeObject& tool) {
    const CVodoRevedUzeObject::CCameraNode& camera = tool.cCameraNode;
    // Flags and whole numbers are widened to double so that one vector comparison covers
    // everything. There are 8 values for the tool and its camera and 7 for each input, 22 in all.
    std::vector<double> settings = {double(tool.bHideHelpersDuringRecording),
                                    double(tool.bHideHelpers),
                                    double(tool.bHideCamera),
                                    double(camera.bUseSphericalFocus),
                                    camera.maxFOV,
                                    camera.minFOV,
                                    camera.dIntegrationSpeedExponent,
                                    camera.dMaxFocusChangeVelocity};
    for (std::size_t index = 0; index < 2; ++index) {
        const CVodoRevedUze::CInput& input = tool.cVodoRevedUze.cDILpcInput[index];
        settings.insert(settings.end(), {input.fResponseFactor, input.fMaxValue, input.fChangeLimit,
                                         double(input.bIsTrinaryStateValue), double(input.bIsIntegratedValue),
                                         tool.cVodoRevedUze.ancDILpcInput[index](0.04),
                                         double(tool.cVodoRevedUze.ancDILpcInputiTrinaryState[index](0.08))});
    }
    return settings;
}

// The tool's description in a saved state.
Element& toolElement(Element& state) {
    Element* tool = nullptr;
    // A std::function, because the lambda has to call itself by name. An element is tested before
    // its children and a match is kept once found, so the first one in document order wins
    // although the walk goes on to the end.
    const std::function<void(Element&)> find = [&](Element& element) {
        if (element == std::string("VXK_Plugin") && !tool) {
            tool = &element;
        }
        for (const std::unique_ptr<Element>& child : element.children) {
            find(*child);
        }
    };
    find(state);
    EXPECT_NE(tool, nullptr);
    return *tool;
}

using ZoomFocusToolSaveTest = ZoomFocusToolTest;

TEST_F(ZoomFocusToolSaveTest, AFreshToolSavesTheVersionedTreeOf1390Bytes) {
    createZoomFocus();
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, toolName);
    ASSERT_EQ(bytes.size(), 1390u);
    DataChunk root;
    // parse returns the position behind what it has read; equality with the end of the buffer
    // means that no byte is left over.
    EXPECT_EQ(root.parse(bytes.data(), bytes.size()), bytes.data() + bytes.size());
    // The digits at the end of the root's name are the layout version, which the tests for older
    // layouts rewrite.
    EXPECT_EQ(root.name, "AutoFocusDataChunk20203");
    EXPECT_EQ(root.children.size(), 14u);
}

TEST_F(ZoomFocusToolSaveTest, AReopenedSceneRestoresEverySettingButTheShownFieldOfView) {
    CVodoRevedUzeObject& tool = createZoomFocus();
    giveUnusualSettings(tool);
    // Set away from the 50 expected after reopening, so that the check at the end can tell a
    // restored 21 from a new tool's value.
    tool.cCameraNode.dCurrentFOV = 21;
    // Copied out now, because the comparison is made after this tool has gone with its scene.
    const std::vector<double> saved = settingsOf(tool);
    Element state = saveState();
    const Bytes bytes = saveDataOf(state, toolName);
    // With the panel values left out of the state, the settings compared below have to come from
    // the save data.
    leaveOutThePanelValues(state, toolName);
    closeScene();

    addState(state);

    CVodoRevedUzeObject* restored = findZoomFocus(toolName);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(settingsOf(*restored), saved);
    EXPECT_EQ(restored->cCameraNode.dCurrentFOV, 50);
    EXPECT_EQ(restored->cCameraNode.node, sceneNode(toolName + "_Camera"));
    EXPECT_EQ(restored->cCurrentFocalPoint.node, sceneNode(toolName + "_CurrFocalPoint"));
    for (const char* target : {"_FocalTarget_1", "_FocalTarget_2"}) {
        const ScriptedNode& node = *sceneNode(toolName + target);
        // Either member may hold either target, so both assignments are accepted.
        EXPECT_EQ(restored->cTarget_1_Node.node == &node || restored->cTarget_2_Node.node == &node, true);
        EXPECT_EQ(node.executed.back(), 17) << target << ": left out of the animation again";
        EXPECT_TRUE(node.isVisible()) << target;
    }
    // Saving again covers what settingsOf does not read. It also shows that the field of view on
    // the panel is not part of the bytes: it was 21 at the first save and is 50 now.
    Element again = saveState();
    EXPECT_EQ(saveDataOf(again, toolName), bytes);
}

TEST_F(ZoomFocusToolSaveTest, ASavedToolOfTheOlderTypeNameIsRestoredAsThisTool) {
    createZoomFocus().cCameraNode.maxFOV = 77;
    Element state = saveState();
    Element& tool = toolElement(state);
    // Guards the rewrite below: the state must hold the present type name before the older one
    // replaces it.
    ASSERT_EQ(tool.find("type").getText(), "RizoZerIzezaDav");
    tool.find("type") = util::xml::TagWithData("type", "VodoRevedUze");
    closeScene();

    addState(state);

    // Only the type was rewritten, so the tool is still found under its former name, and 77 shows
    // that its data was loaded too.
    CVodoRevedUzeObject* restored = findZoomFocus(toolName);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->cCameraNode.maxFOV, 77);
}

// One older layout: the root name that selects it and the three values expected after the load.
struct OlderCase {
    std::string name;
    std::string rootName;
    double exponent;
    double velocity;
    double maximum;
};

// Older layouts: before 100 without the input groups and the lens range, before 8104 without the
// exponent (a new tool's 5 stays) and the velocity (0).
TEST_F(ZoomFocusToolSaveTest, OlderLayoutsLoadWhatTheyHold) {
    // The saved values are 4.5, 1.75 and 120.5. Layouts 8103 and 8104 lie on either side of a
    // boundary: the first gives 5 and 0, the second 4.5 and 1.75. Layout 99 loses the maximum as
    // well and shows 140.
    for (const OlderCase& c : {OlderCase{"layout 99", "AutoFocusDataChunk99", 5, 0, 140},
                               OlderCase{"layout 8103", "AutoFocusDataChunk8103", 5, 0, 120.5},
                               OlderCase{"layout 8104", "AutoFocusDataChunk8104", 4.5, 1.75, 120.5}}) {
        SCOPED_TRACE(c.name);
        giveUnusualSettings(createZoomFocus());
        Element state = saveState();
        // Only the root's name changes and all the chunks stay, so a value that does not arrive
        // was skipped because of the version and not because its data is absent.
        setSaveData(state, toolName, editedSaveData(saveDataOf(state, toolName), [&c](DataChunk& root) {
                        root.name = c.rootName;
                    }));
        leaveOutThePanelValues(state, toolName);
        closeScene();

        addState(state);

        CVodoRevedUzeObject* restored = findZoomFocus(toolName);
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(restored->cCameraNode.dIntegrationSpeedExponent, c.exponent);
        EXPECT_EQ(restored->cCameraNode.dMaxFocusChangeVelocity, c.velocity);
        EXPECT_EQ(restored->cCameraNode.maxFOV, c.maximum);
        EXPECT_TRUE(restored->bHideHelpers) << "the record is read in every layout";
        EXPECT_EQ(restored->cVodoRevedUze.cDILpcInput[0].fResponseFactor, 0.15);
        // Every pass needs an empty scene, in which the new tool is _01 again, so the fixture is
        // restarted by hand. The framework's own TearDown then matches the SetUp of the last pass.
        TearDown();
        SetUp();
    }
}

// One way of damaging the save data. The edit works on the parsed chunk tree; the name becomes
// part of the test's name, so it must be unique and made of letters, digits and underscores.
struct RefusedCase {
    std::string name;
    std::function<void(DataChunk&)> edit;
};

// Overwrites the first eight bytes in place, so the payload must already hold a double; its size
// does not change.
void putDouble(DataChunk& chunk, double value) {
    std::memcpy(chunk.payload.data(), &value, sizeof value);
}

// Takes the parameter through WithParamInterface, since the fixture already brings in
// testing::Test and TestWithParam would add it a second time.
class RefusedSaveData : public ZoomFocusToolSaveTest, public testing::WithParamInterface<RefusedCase> {};

// The damaged tool is reported once by name and not restored; its nodes stay in the scene, and the
// other tool loads.
TEST_P(RefusedSaveData, IsReportedOnceAndLeavesTheNodesAndTheOtherTool) {
    createZoomFocus();
    createZoomFocus();
    Element state = saveState();
    setSaveData(state, toolName, editedSaveData(saveDataOf(state, toolName), GetParam().edit));
    closeScene();

    const std::vector<std::string> seen = addStateTellingUser(state);

    ASSERT_EQ(seen.size(), 1u);
    // rfind from position 0 can match only at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(seen[0].rfind("Error loading plugin: ", 0), 0u) << seen[0];
    EXPECT_NE(seen[0].find("\"" + toolName + "\""), std::string::npos) << seen[0];
    EXPECT_EQ(findZoomFocus(toolName), nullptr);
    EXPECT_NE(findZoomFocus("RizoZerIzezaDav_02"), nullptr);
    for (const char* node : {"_Camera", "_FocalTarget_1", "_FocalTarget_2", "_CurrFocalPoint"}) {
        ASSERT_NE(sceneNode(toolName + node), nullptr) << node;
        // The nodes must not stay tied to the tool whose load was refused.
        EXPECT_EQ(sceneNode(toolName + node)->getOwner(), nullptr) << node;
    }
}

// The record has 56 bytes, so 55 and 57 miss it by one on either side. 99999999999 is beyond
// 2147483647, the largest 32-bit int. The last two cases keep every payload's size, so they can be
// refused only for their content.
INSTANTIATE_TEST_SUITE_P(
    ZoomFocusToolSaveTest, RefusedSaveData,
    testing::Values(RefusedCase{"RecordOf55Bytes",
                                [](DataChunk& root) { root["sDataChunkSaveStruct"].payload.resize(55); }},
                    RefusedCase{"RecordOf57Bytes",
                                [](DataChunk& root) { root["sDataChunkSaveStruct"].payload.resize(57); }},
                    RefusedCase{"VersionBeyondAnInt",
                                [](DataChunk& root) { root.name = "AutoFocusDataChunk99999999999"; }},
                    RefusedCase{"MaximumThatIsNoNumber",
                                [](DataChunk& root) {
                                    // NaN makes every ordered comparison false, so a range check
                                    // that only asks whether a value is too small or too large
                                    // would let it pass.
                                    putDouble(root["cCameraNode.maxFOV"],
                                              std::numeric_limits<double>::quiet_NaN());
                                }},
                    RefusedCase{"HistoryThatDoesNotParse",
                                [](DataChunk& root) { root["inpStore"].children.at(1).payload.at(8) = 99; }}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// The core finds the node missing before the tool reads anything, and tells the user which.
TEST_F(ZoomFocusToolSaveTest, ASceneWithoutTheSecondTargetFailsWithTheCoresMessage) {
    createZoomFocus();
    const Element state = saveState();
    closeScene();
    // The state is saved while the node still exists, and the node is deleted only after the scene
    // is closed, so the state names a node that the scene no longer has.
    sceneNode(toolName + "_FocalTarget_2")->deleteMe(false);

    const std::vector<std::string> seen = addStateTellingUser(state);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].rfind("Error loading plugin: ", 0), 0u) << seen[0];
    EXPECT_NE(seen[0].find("The following nodes were not found:\n\n" + toolName + "_FocalTarget_2 (tool " +
                           toolName + ")\n"),
              std::string::npos)
        << seen[0];
    EXPECT_EQ(findZoomFocus(toolName), nullptr);
}

} // namespace
} // namespace kiv::mrl::addon::test
