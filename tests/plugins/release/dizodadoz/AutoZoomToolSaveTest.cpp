#include "ToolSceneTest.h"

#include "dizodadoz/CDizodaDozObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::xml::Element;

double getDouble(const Bytes& bytes, std::size_t offset) {
    double value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

using AutoZoomToolSaveTest = ToolSceneTest;

// The record holds the boxes, five zero bytes, the response factor and the maximum; the filter's
// state is not kept.
TEST_F(AutoZoomToolSaveTest, AReopenedSceneRestoresTheSettingsFromTheTwentyFourByteRecord) {
    CDizodaDozObject& tool = create<CDizodaDozObject>("DeriRureRad");
    tool.bHideHelpers = true;
    tool.cDizodaDoz.dResponseFactor = -2.5;
    tool.cDizodaDoz.dMaximum = 3.75;
    tool.cDizodaDoz.dFilteredValue = 0.5;
    Element state = saveState();
    Bytes bytes = saveDataOf(state, "DeriRureRad_01");
    ASSERT_EQ(bytes.size(), 24u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), (Bytes{0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(getDouble(bytes, 8), -2.5);
    EXPECT_EQ(getDouble(bytes, 16), 3.75);
    closeScene();

    addState(state);

    auto* restored = find<CDizodaDozObject>("DeriRureRad_01");
    ASSERT_NE(restored, nullptr);
    EXPECT_FALSE(restored->bHideHelpersDuringRecording);
    EXPECT_TRUE(restored->bHideHelpers);
    EXPECT_FALSE(restored->bHideCamera);
    EXPECT_EQ(restored->cDizodaDoz.dResponseFactor, -2.5);
    EXPECT_EQ(restored->cDizodaDoz.dMaximum, 3.75);
    EXPECT_EQ(restored->cDizodaDoz.dFilteredValue, 0);
    EXPECT_EQ(restored->cDizodaDozNode.node, sceneNode("DeriRureRad_01_DeriRureRad"));
    EXPECT_TRUE(sceneNode("DeriRureRad_01_TargetMesh")->skipsAnimation);
    Element again = saveState();
    EXPECT_EQ(saveDataOf(again, "DeriRureRad_01"), bytes);
}

// Older scenes name the tool and its camera "DizodaDoz" and may hold anything in the padding.
TEST_F(AutoZoomToolSaveTest, AnOlderSceneWhoseCameraIsNamedDizodaDozLoads) {
    create<CDizodaDozObject>("DeriRureRad").cDizodaDoz.dMaximum = 2;
    Element state = saveState();
    Bytes bytes = saveDataOf(state, "DeriRureRad_01");
    std::memset(bytes.data() + 3, 0xa5, 5);
    setSaveData(state, "DeriRureRad_01", bytes);
    closeScene();
    renameSavedNode(state, "DeriRureRad_01", "DeriRureRad", "DizodaDoz");

    addState(state);

    auto* restored = find<CDizodaDozObject>("DeriRureRad_01");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->cDizodaDozNode.node, sceneNode("DeriRureRad_01_DizodaDoz"));
    EXPECT_EQ(restored->cDizodaDoz.dMaximum, 2);
}

struct RefusedCase {
    const char* name;
    void (*damage)(Bytes&);
};

class RefusedAutoZoom : public AutoZoomToolSaveTest, public testing::WithParamInterface<RefusedCase> {};

// The damaged tool is reported once by name and not restored; its nodes stay in the scene, and the
// other tool loads.
TEST_P(RefusedAutoZoom, IsReportedOnceAndLeavesTheNodesAndTheOtherTool) {
    create<CDizodaDozObject>("DeriRureRad");
    create<CDizodaDozObject>("DeriRureRad");
    Element state = saveState();
    Bytes bytes = saveDataOf(state, "DeriRureRad_01");
    GetParam().damage(bytes);
    setSaveData(state, "DeriRureRad_01", bytes);
    closeScene();

    const std::vector<std::string> told = addStateTellingUser(state);

    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("\"DeriRureRad_01\""), std::string::npos) << told[0];
    EXPECT_EQ(find<CDizodaDozObject>("DeriRureRad_01"), nullptr);
    EXPECT_NE(find<CDizodaDozObject>("DeriRureRad_02"), nullptr);
    for (const char* node : {"DeriRureRad_01_DeriRureRad", "DeriRureRad_01_TargetMesh"}) {
        ASSERT_NE(sceneNode(node), nullptr) << node;
        EXPECT_EQ(sceneNode(node)->getOwner(), nullptr) << node;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AutoZoomToolSaveTest, RefusedAutoZoom,
    testing::Values(
        RefusedCase{"TwentyThreeBytes", [](Bytes& bytes) { bytes.pop_back(); }},
        RefusedCase{"TwentyFiveBytes", [](Bytes& bytes) { bytes.push_back(0); }},
        RefusedCase{"NotANumberAsResponseFactor",
                    [](Bytes& bytes) { putDouble(bytes, 8, std::numeric_limits<double>::quiet_NaN()); }},
        RefusedCase{"InfiniteMaximum",
                    [](Bytes& bytes) { putDouble(bytes, 16, -std::numeric_limits<double>::infinity()); }}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// The panel: the visibility boxes of the target cameras and the input's two spinners; hiding the
// camera hides this tool's camera.
TEST_F(AutoZoomToolSaveTest, ThePanelEditsTheInputsSettingsAndHidesTheCamera) {
    CDizodaDozObject& tool = create<CDizodaDozObject>("DeriRureRad");
    ShownPanel panel(instanceOf(tool));
    panel.type("Forw/Backw Transl Response Factor", "0.25");
    panel.type("Forw/Backw Transl Maximum", "-3");
    panel.click("Hide Camera");
    EXPECT_EQ(tool.cDizodaDoz.dResponseFactor, 0.25);
    EXPECT_EQ(tool.cDizodaDoz.dMaximum, -3);
    EXPECT_FALSE(sceneNode("DeriRureRad_01_DeriRureRad")->isVisible());
    EXPECT_TRUE(sceneNode("DeriRureRad_01_TargetMesh")->isVisible());
}

} // namespace
} // namespace kiv::mrl::addon::test
