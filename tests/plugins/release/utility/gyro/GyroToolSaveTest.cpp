/*
 * Checks how the gyro tool's flags travel between the tool, its saved bytes and its panel. The
 * tests save the scene, parse the tool's bytes into a tree, edit children or damage the bytes, and
 * give the result back. Whole scenes are closed and reopened where nodes and error reports matter;
 * otherwise the bytes go straight into the living tool. The last test works from the other end and
 * changes the flags through the panel.
 */
#include "SaveTreeLayout.h"
#include "ToolSceneTest.h"

#include "utility/gyro/CGyroCam.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::DataChunk;
using util::xml::Element;

// The order is part of the check: the fresh tree is compared with this list index by index, so a
// new setting has to be entered at its saved position.
const std::vector<std::string> settingNames = {"gyroRotX",      "gyroRotY",      "gyroRotZ",
                                               "gyroRotation",  "projectX",      "projectY",
                                               "projectZ",      "projectXScale", "projectYScale",
                                               "projectZScale", "hideHelpers",   "hideHelpersDuringRecording",
                                               "wireframeMode"};

DataChunk treeOf(const Bytes& bytes) {
    return DataChunk(bytes.data(), bytes.size());
}

// The image is copied into the returned bytes while the tree still exists, so the result does not
// depend on the tree's lifetime.
Bytes bytesOf(DataChunk tree) {
    int size = 0;
    const unsigned char* image = tree.serialize(size);
    return Bytes(image, image + size);
}

// Holds one gyro created as "Gyro"; the scene knows it as "Gyro_01", the name under which the
// tests find its save data and the prefix of its three nodes.
class GyroToolSaveTest : public ToolSceneTest {
protected:
    GyroToolSaveTest() : tool(create<CGyroCam>("Gyro")) {}

    Bytes saved() {
        Element state = saveState();
        return saveDataOf(state, "Gyro_01");
    }
    // What the tool's load makes of the bytes, as the core hands them over.
    int load(const Bytes& bytes) {
        // onLoad takes no argument and works on the stored chunk, so the bytes have to be stored
        // first. The tests expect 0 for a load that succeeded and 1 for a shortened tree.
        instanceOf(tool).storeDataChunk(bytes.data(), static_cast<unsigned>(bytes.size()));
        return tool.onLoad();
    }

    // Used only while the first scene is open; tests that close it look the tool up again by name.
    CGyroCam& tool;
};

// A new tool's tree: "gyro" without payload and one byte per setting in a fixed order, "Enable
// Gyro" alone set.
TEST_F(GyroToolSaveTest, AFreshToolSavesTheThreeHundredThirtyFourByteTree) {
    const Bytes bytes = saved();
    ASSERT_EQ(bytes.size(), 334u);
    const DataChunk tree = treeOf(bytes);
    EXPECT_EQ(tree.name, "gyro");
    EXPECT_TRUE(tree.payload.empty());
    ASSERT_EQ(tree.children.size(), settingNames.size());
    for (std::size_t index = 0; index < settingNames.size(); ++index) {
        EXPECT_EQ(tree.children[index].name, settingNames[index]);
        const unsigned char on = settingNames[index] == "gyroRotation" ? 1 : 0;
        // Comparing with a one-byte vector checks the payload's length together with its value.
        EXPECT_EQ(tree.children[index].payload, Bytes{on}) << settingNames[index];
        EXPECT_TRUE(tree.children[index].children.empty());
    }
}

// Every setting set, one at a time, comes back after reopening, and is saved again alike.
TEST_F(GyroToolSaveTest, EverySettingRoundTripsThroughAReopenedScene) {
    for (const std::string& name : settingNames) {
        SCOPED_TRACE(name);
        // From the second round on this saves the tool restored by the round before, with that
        // round's flag still set, which is why every child is rewritten and not just the current
        // one.
        DataChunk tree = treeOf(saved());
        for (DataChunk& child : tree.children) {
            child.payload = {static_cast<unsigned char>(child.name == name ? 1 : 0)};
        }
        const Bytes bytes = bytesOf(tree);
        Element state = saveState();
        // The edited bytes replace the tool's data inside the saved scene, so the nodes come back
        // from the same state as the tool.
        setSaveData(state, "Gyro_01", bytes);
        closeScene();
        addState(state);
        CGyroCam* restored = find<CGyroCam>("Gyro_01");
        ASSERT_NE(restored, nullptr);
        // A restored tool must point at the reopened scene's nodes, found by their names.
        EXPECT_EQ(restored->gyro, sceneNode("Gyro_01_gyro"));
        EXPECT_EQ(restored->pivot, sceneNode("Gyro_01_pivot"));
        EXPECT_EQ(restored->eye, sceneNode("Gyro_01_eye"));
        EXPECT_TRUE(sceneNode("Gyro_01_pivot")->skipsAnimation);
        EXPECT_TRUE(sceneNode("Gyro_01_eye")->skipsAnimation);
        EXPECT_FALSE(sceneNode("Gyro_01_gyro")->skipsAnimation);
        Element again = saveState();
        EXPECT_EQ(saveDataOf(again, "Gyro_01"), bytes);
    }
}

// The tree as the gyro's save-data description lays it out, one flag per child; a round per child
// with that flag alone cleared tells each child from the others.
const SaveTreeLayout<CGyroCam> layout(
    "gyro", {member<CGyroCam>("gyroRotX", [](auto& tool) -> auto& { return tool.gyroRotX; }, true, false),
             member<CGyroCam>("gyroRotY", [](auto& tool) -> auto& { return tool.gyroRotY; }, true, false),
             member<CGyroCam>("gyroRotZ", [](auto& tool) -> auto& { return tool.gyroRotZ; }, true, false),
             member<CGyroCam>("gyroRotation", [](auto& tool) -> auto& { return tool.gyroRotation; }, true, false),
             member<CGyroCam>("projectX", [](auto& tool) -> auto& { return tool.projectX; }, true, false),
             member<CGyroCam>("projectY", [](auto& tool) -> auto& { return tool.projectY; }, true, false),
             member<CGyroCam>("projectZ", [](auto& tool) -> auto& { return tool.projectZ; }, true, false),
             member<CGyroCam>("projectXScale", [](auto& tool) -> auto& { return tool.projectXScale; }, true, false),
             member<CGyroCam>("projectYScale", [](auto& tool) -> auto& { return tool.projectYScale; }, true, false),
             member<CGyroCam>("projectZScale", [](auto& tool) -> auto& { return tool.projectZScale; }, true, false),
             member<CGyroCam>("hideHelpers", [](auto& tool) -> auto& { return tool.hideHelpers; }, true, false),
             member<CGyroCam>("hideHelpersDuringRecording",
                              [](auto& tool) -> auto& { return tool.hideHelpersDuringRecording; }, true, false),
             member<CGyroCam>("wireframeMode", [](auto& tool) -> auto& { return tool.wireframeMode; }, true, false)});

// Load direction: the layout's bytes go in and the members are read.
TEST_F(GyroToolSaveTest, ATreeLaidOutChildByChildLoadsEveryFlagFromItsOwnChild) {
    expectTheLayoutLoads(layout, "Gyro_01");
}

// Save direction: the members are set and the bytes are read. Checking each direction against the
// layout matters because a round trip still passes when loading and saving swap the same two
// flags.
TEST_F(GyroToolSaveTest, EveryFlagIsSavedIntoItsOwnChild) {
    expectTheLayoutIsSaved(layout, tool);
}

// The flags named in the set are on and all others off; the text is what the combo box must then
// show.
struct RestrictionCase {
    std::vector<std::string> set;
    const char* shown;
};

// The combo box shows the restriction the saved flags make; a later flag wins.
TEST_F(GyroToolSaveTest, TheRestoredFlagsShowTheirRestrictionInThePanel) {
    for (const RestrictionCase& c :
         {RestrictionCase{{}, CGyroCam::NO_RESTRICTIONS}, RestrictionCase{{"gyroRotY"}, CGyroCam::YAW_ONLY},
          RestrictionCase{{"gyroRotX"}, CGyroCam::PITCH_ONLY},
          RestrictionCase{{"gyroRotZ"}, CGyroCam::ROLL_ONLY},
          RestrictionCase{{"gyroRotY", "gyroRotX"}, CGyroCam::PITCH_ONLY}}) {
        SCOPED_TRACE(c.shown);
        DataChunk tree = treeOf(saved());
        for (DataChunk& child : tree.children) {
            // Flags that are off are written as 0 and not left out: the same tool serves every
            // case, and a missing flag would keep its value from the case before.
            const bool set = std::find(c.set.begin(), c.set.end(), child.name) != c.set.end();
            child.payload = {static_cast<unsigned char>(set ? 1 : 0)};
        }
        ASSERT_EQ(load(bytesOf(tree)), 0);
        // Opened after the load, so that the panel is built from the flags just restored.
        ShownPanel panel(instanceOf(tool));
        EXPECT_EQ(panel.shownText("Gyro Restriction"), c.shown);
    }
}

// Older trees lack the scale clones, which then load off; a tree without any other setting keeps
// what the tool had.
TEST_F(GyroToolSaveTest, MissingSettingsLoadAsOffForTheScaleClonesAndKeepTheirValueOtherwise) {
    // Switched on first, so that finding them off afterwards proves that the load cleared them.
    tool.projectXScale = tool.projectZScale = true;
    tool.gyroRotation = true;
    tool.wireframeMode = true;
    // Only "projectY" is in this tree, and it is the one value the load can take from the bytes.
    DataChunk tree("gyro", nullptr, 0);
    const unsigned char on = 1;
    tree << DataChunk("projectY", &on, 1);
    ASSERT_EQ(load(bytesOf(tree)), 0);
    EXPECT_FALSE(tool.projectXScale);
    EXPECT_FALSE(tool.projectZScale);
    EXPECT_TRUE(tool.projectY);
    EXPECT_TRUE(tool.gyroRotation);
    EXPECT_TRUE(tool.wireframeMode);
}

// The damage is a plain function pointer; the lambdas below convert to it because they capture
// nothing.
struct RefusedCase {
    const char* name;
    Bytes (*damage)(Bytes);
};

class RefusedGyro : public GyroToolSaveTest, public testing::WithParamInterface<RefusedCase> {};

// The damaged tool is reported once by name and not restored; its nodes stay in the scene.
TEST_P(RefusedGyro, IsReportedOnceAndLeavesTheNodes) {
    Element state = saveState();
    // The tool's bytes are damaged inside an otherwise intact scene state, so the refusal concerns
    // the tool alone.
    setSaveData(state, "Gyro_01", GetParam().damage(saveDataOf(state, "Gyro_01")));
    closeScene();

    const std::vector<std::string> told = addStateTellingUser(state);

    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("\"Gyro_01\""), std::string::npos) << told[0];
    EXPECT_EQ(find<CGyroCam>("Gyro_01"), nullptr);
    for (const char* node : {"Gyro_01_pivot", "Gyro_01_gyro", "Gyro_01_eye"}) {
        ASSERT_NE(sceneNode(node), nullptr) << node;
        // Without a restored tool the nodes must belong to nobody, not to an owner that is gone.
        EXPECT_EQ(sceneNode(node)->getOwner(), nullptr) << node;
    }
}

INSTANTIATE_TEST_SUITE_P(GyroToolSaveTest, RefusedGyro,
                         testing::Values(RefusedCase{"Truncated",
                                                     [](Bytes bytes) {
                                                         // Cuts the 334 bytes of a fresh tree to 200,
                                                         // somewhere inside the list of children.
                                                         bytes.resize(200);
                                                         return bytes;
                                                     }},
                                         RefusedCase{"SettingWithoutItsByte",
                                                     [](Bytes bytes) {
                                                         DataChunk tree = treeOf(bytes);
                                                         // Child 1 is "gyroRotY". It stays in the tree but
                                                         // has no byte, which is refused, whereas a tree
                                                         // without the child at all loads.
                                                         tree.children[1].payload.clear();
                                                         return bytesOf(tree);
                                                     }},
                                         RefusedCase{"AnotherTree",
                                                     [](Bytes bytes) {
                                                         DataChunk tree = treeOf(bytes);
                                                         // As long as "gyro", so the sizes in the tree stay
                                                         // the same and the name alone causes the refusal.
                                                         tree.name = "gyre";
                                                         return bytesOf(tree);
                                                     }},
                                         RefusedCase{"Empty", [](Bytes) { return Bytes(); }}),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Every shortened tree and every tree with one bit flipped is refused or loads, and nothing is
// read outside the bytes (the sanitizer watches). A setting a load took is a byte the tree holds.
TEST_F(GyroToolSaveTest, DamagedTreesAreRefusedOrLoadWithoutReadingOutsideTheirBytes) {
    const Bytes bytes = saved();
    // Runs over lengths 0 to 333; the full length is left out because it loads. Each prefix is
    // copied into a vector of just its size, so a read past its end leaves the vector's elements.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        EXPECT_EQ(load(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length))), 1)
            << length;
    }
    int loaded = 0;
    for (std::size_t bit = 0; bit < bytes.size() * 8; ++bit) {
        Bytes flipped = bytes;
        // Bit 13, for example, lies in byte 1 (13 / 8) at position 5 (13 % 8), so that byte is
        // XORed with 32. A fresh tree gives 334 * 8 = 2672 such variants.
        flipped[bit / 8] ^= static_cast<unsigned char>(1U << (bit % 8));
        // Either outcome is accepted for a single flip; the successes are counted so that a load
        // refusing everything cannot pass.
        loaded += load(flipped) == 0 ? 1 : 0;
    }
    EXPECT_GT(loaded, 0) << "flips in the payload bytes still load";
}

// The panel's controls: the combo box derives the flags, without a redraw; the boxes store their
// values; "Hide Helpers" and "Wireframe Mode" apply at once and redraw. None is an undo record.
TEST_F(GyroToolSaveTest, ThePanelAppliesItsControlsWithoutUndoRecords) {
    ShownPanel panel(instanceOf(tool));
    // Opening the panel comes before the flush and the clearing, so the checks below see only what
    // the controls cause.
    adaptor().flushUndoBuffer();
    adaptor().calls.clear();
    panel.choose("Gyro Restriction", CGyroCam::YAW_ONLY);
    panel.click("Enable Gyro");
    EXPECT_EQ(tool.restriction, CGyroCam::YAW_ONLY);
    EXPECT_TRUE(tool.gyroRotY && !tool.gyroRotX && !tool.gyroRotZ);
    EXPECT_FALSE(tool.gyroRotation);
    // The streamed front() is evaluated only when the expectation fails, that is, when there is a
    // call to show; on an empty list it is never reached.
    EXPECT_TRUE(adaptor().calls.empty()) << adaptor().calls.front();

    panel.click("Hide Helpers");
    for (const char* node : {"Gyro_01_pivot", "Gyro_01_gyro", "Gyro_01_eye"}) {
        EXPECT_FALSE(sceneNode(node)->isVisible()) << node;
    }
    panel.click("Wireframe Mode");
    for (const char* node : {"Gyro_01_pivot", "Gyro_01_gyro", "Gyro_01_eye"}) {
        EXPECT_TRUE(sceneNode(node)->wireframe) << node;
    }
    // One redraw each for "Hide Helpers" and "Wireframe Mode"; the calls were still empty after
    // the first two controls.
    EXPECT_EQ(std::count(adaptor().calls.begin(), adaptor().calls.end(), "updateFrame"), 2);
    // Undo entries themselves may exist; what counts is that none holds a record.
    for (const ScriptedAdaptor::UndoEntry& entry : adaptor().undoList) {
        EXPECT_TRUE(entry.records.empty()) << entry.label;
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
