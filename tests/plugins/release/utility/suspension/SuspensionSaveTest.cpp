#include "CaseName.h"
#include "SaveTreeLayout.h"
#include "ToolSceneTest.h"

#include "utility/suspension/CSuspensionObject.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CSuspensionObject;
using util::DataChunk;
using util::xml::Element;

const char* const helperNames[] = {"Suspension_01_UpperHold", "Suspension_01_Spring",
                                   "Suspension_01_LowerHold"};

// The save tree under that root name, with a record of those bytes unless none are given.
Bytes saveTree(const std::string& rootName, const std::vector<Bytes>& records) {
    DataChunk root(rootName, nullptr, 0);
    for (const Bytes& record : records) {
        root << DataChunk("sDataChunkSaveStruct", record.data(), static_cast<int>(record.size()));
    }
    int size = 0;
    const unsigned char* image = root.serialize(size);
    return Bytes(image, image + size);
}

// First time, hide during recording, hide, wireframe.
using Flags = std::vector<bool>;

Flags flagsOf(const Object& tool) {
    return {tool.bFirstTime, tool.bHideHelpersDuringRecording, tool.bHideHelpers, tool.bWireframeMode};
}

// The suspension's tree as its save-data description lays it out: the record of its four flags.
const SaveTreeLayout<Object> suspensionLayout(
    "Suspensionutil::DataChunk20203",
    {flagRecord<Object>("sDataChunkSaveStruct",
                        {&Object::bFirstTime, &Object::bHideHelpersDuringRecording, &Object::bHideHelpers,
                         &Object::bWireframeMode},
                        {false, true, false, true}, {true, true, false, false})});

const Flags constructedFlags = {true, false, false, false};

class SuspensionSaveTest : public ToolSceneTest {
protected:
    SuspensionSaveTest() : suspension(create<Object>("Suspension")) {}

    int load(const Bytes& bytes) {
        instanceOf(suspension).storeDataChunk(bytes.data(), static_cast<unsigned>(bytes.size()));
        return suspension.onLoad();
    }
    void expectHelpersVisible(bool visible) const {
        for (const char* name : helperNames) {
            EXPECT_EQ(sceneNode(name)->isVisible(), visible) << name;
        }
    }

    Object& suspension;
};

TEST_F(SuspensionSaveTest, EveryFlagIsSavedIntoItsOwnByteAndLoadsFromIt) {
    expectTheLayoutIsSaved(suspensionLayout, suspension);
    expectTheLayoutLoads(suspensionLayout, "Suspension_01");
}

TEST_F(SuspensionSaveTest, ANewRigSavesItsFourFlagsAsOneRecord) {
    const Bytes bytes = savedBytesOf(suspension);
    const DataChunk tree(bytes.data(), bytes.size());
    EXPECT_EQ(tree.name, "Suspensionutil::DataChunk20203");
    EXPECT_TRUE(tree.payload.empty());
    ASSERT_EQ(tree.children.size(), 1u);
    EXPECT_EQ(tree.children[0].name, "sDataChunkSaveStruct");
    EXPECT_EQ(tree.children[0].payload, (Bytes{1, 0, 0, 0}));
}

// Loading leaves the helpers as the scene stored them.
TEST_F(SuspensionSaveTest, FlagsSavedAsOneZeroOneZeroComeBackWithTheHiddenHelpers) {
    suspension.bHideHelpers = true;
    suspension.onEvent("Hide Helpers");
    const Element state = saveState();
    closeScene();
    addState(state);
    Object* restored = find<Object>("Suspension_01");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(flagsOf(*restored), (Flags{true, false, true, false}));
    EXPECT_EQ(restored->cUpperHoldNode.node, sceneNode(helperNames[0]));
    EXPECT_EQ(restored->cSpringNode.node, sceneNode(helperNames[1]));
    EXPECT_EQ(restored->cLowerHoldNode.node, sceneNode(helperNames[2]));
    expectHelpersVisible(false);
}

struct LoadCase {
    std::string name;
    Bytes bytes;
    Flags flags;
};

void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class SuspensionLoads : public SuspensionSaveTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(SuspensionLoads, ReadTheRecordWhateverTheRootIsCalled) {
    EXPECT_EQ(load(GetParam().bytes), 0);
    EXPECT_EQ(flagsOf(suspension), GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, SuspensionLoads,
    testing::Values(LoadCase{"Current",
                             saveTree("Suspensionutil::DataChunk20203", {{0, 1, 0, 1}}),
                             {false, true, false, true}},
                    LoadCase{
                        "OtherRootName", saveTree("Spring7", {{0, 1, 0, 1}}), {false, true, false, true}},
                    LoadCase{"NonZeroBytesSet",
                             saveTree("Suspensionutil::DataChunk20203", {{0, 9, 255, 0}}),
                             {false, true, true, false}},
                    LoadCase{"AbsentRecordKeepsTheFlags", saveTree("Suspensionutil::DataChunk20203", {}),
                             constructedFlags}),
    CaseName());

struct RefusedCase {
    std::string name;
    Bytes bytes;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedSuspension : public SuspensionSaveTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedSuspension, IsRefusedBeforeAnyFlagChanges) {
    EXPECT_EQ(load(GetParam().bytes), 1);
    EXPECT_EQ(flagsOf(suspension), constructedFlags);
}

TEST_P(RefusedSuspension, IsReportedOnceOnReopeningAndLeavesTheHelpers) {
    Element state = saveState();
    setSaveData(state, "Suspension_01", GetParam().bytes);
    closeScene();
    const std::vector<std::string> told = addStateTellingUser(state);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("\"Suspension_01\""), std::string::npos) << told[0];
    EXPECT_EQ(find<Object>("Suspension_01"), nullptr);
    for (const char* node : helperNames) {
        EXPECT_NE(sceneNode(node), nullptr) << node;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Damage, RefusedSuspension,
    testing::Values(RefusedCase{"RecordOf3Bytes", saveTree("Suspensionutil::DataChunk20203", {{0, 1, 1}})},
                    RefusedCase{"RecordOf5Bytes",
                                saveTree("Suspensionutil::DataChunk20203", {{0, 1, 1, 0, 0}})},
                    RefusedCase{"NoTree", Bytes{1, 2, 3}}),
    CaseName());

TEST_F(SuspensionSaveTest, AMissingHelperRefusesTheRigBeforeReadingTheFlags) {
    const Bytes bytes = saveTree("Suspensionutil::DataChunk20203", {{0, 1, 1, 1}});
    for (const std::string name : helperNames) {
        ScriptedNode* node = sceneNode(name);
        node->removeOwnership();
        EXPECT_EQ(load(bytes), 1) << name;
        EXPECT_EQ(flagsOf(suspension), constructedFlags) << name;
        node->claimOwnership(&instanceOf(suspension),
                             name.substr(instanceOf(suspension).getName().size() + 1));
    }
    EXPECT_EQ(load(bytes), 0);
}

TEST_F(SuspensionSaveTest, HideHelpersIsOneUndoRecordUndoShowsWithTheBoxTickedRedoHides) {
    adaptor().flushUndoBuffer();
    suspension.bHideHelpers = true;
    adaptor().beginUndo("Hide Helpers");
    suspension.onEvent("Hide Helpers");
    adaptor().acceptUndo();
    ASSERT_EQ(adaptor().undoList.size(), 1u);
    EXPECT_EQ(adaptor().undoList[0].records.size(), 1u);
    expectHelpersVisible(false);
    adaptor().undo();
    expectHelpersVisible(true);
    EXPECT_TRUE(suspension.bHideHelpers);
    adaptor().redo();
    expectHelpersVisible(false);
}

} // namespace
} // namespace kiv::mrl::addon::test
