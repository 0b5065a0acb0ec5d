/*
 * Tests how the ray caster's flags, distance and helpers survive saving and loading. Some tests
 * hand a byte image straight to the tool and check the result of onLoad, where 0 means accepted
 * and 1 refused; others save the whole scene, close it and add the state back. The images are
 * built as trees of named children, so a case can leave out a child, resize it or change the
 * version in the root's name. A refused load must leave the flags as they were.
 */
#include "CaseName.h"
#include "SavedToolState.h"
#include "SaveTreeLayout.h"
#include "ToolSceneTest.h"

#include "utility/raycaster/CRayCasterObject.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CRayCasterObject;
using util::DataChunk;
using util::xml::Element;

// Tests index this array, so its order matters: hit marker, origin, surface marker. Each name is
// the instance's name, an underscore and the helper's own name.
const char* const helperNames[] = {"RayCaster_01_RayHit", "RayCaster_01_RayOrigin",
                                   "RayCaster_01_HitSurfaceChild"};

// Takes the tree by value and copies the image out before that copy is destroyed, so the returned
// bytes do not depend on the tree's lifetime.
Bytes bytesOf(DataChunk tree) {
    int size = 0;
    const unsigned char* image = tree.serialize(size);
    return Bytes(image, image + size);
}

// The save tree under that root name with the children given, each a name and its payload.
Bytes saveTree(const std::string& rootName, const std::vector<std::pair<std::string, Bytes>>& children) {
    // The root has no payload of its own; its name carries the prefix and the version, and the
    // data sits in the children, added in the order given.
    DataChunk root(rootName, nullptr, 0);
    for (const auto& [name, payload] : children) {
        root << DataChunk(name, payload.data(), static_cast<int>(payload.size()));
    }
    return bytesOf(root);
}

// The flags a tool holds: first time, hide during recording, hide, wireframe, align.
using Flags = std::vector<bool>;

// The first four follow the byte order of the saved record and the alignment comes last, so record
// bytes 0, 1, 1, 1 and alignment byte 0 read as false, true, true, true, false.
Flags flagsOf(const Object& tool) {
    return {tool.bFirstTime, tool.bHideHelpersDuringRecording, tool.bHideHelpers, tool.bWireframeMode,
            tool.bAlingRayHitNodeToNormal};
}

// The baseline for loads that must read nothing. It has to agree with the values a new tool starts
// with.
const Flags constructedFlags = {true, false, false, false, true};

class RayCasterSaveTest : public ToolSceneTest {
protected:
    RayCasterSaveTest() : caster(create<Object>("RayCaster")) {}

    // The bytes must be stored in the instance first, because onLoad takes no argument and reads
    // what the instance holds.
    int load(const Bytes& bytes) {
        instanceOf(caster).storeDataChunk(bytes.data(), static_cast<unsigned>(bytes.size()));
        return caster.onLoad();
    }

    Object& caster;
};

TEST_F(RayCasterSaveTest, ANewToolSavesItsFourFlagsAsOneRecordThenTheAlignment) {
    const DataChunk tree(savedBytesOf(caster).data(), savedBytesOf(caster).size());
    EXPECT_EQ(tree.name, "RayCasterutil::DataChunk20203");
    EXPECT_TRUE(tree.payload.empty());
    // Fatal, because the checks below index both children.
    ASSERT_EQ(tree.children.size(), 2u);
    EXPECT_EQ(tree.children[0].name, "sDataChunkSaveStruct");
    // One byte for each flag: only the first-time flag is set on a new tool.
    EXPECT_EQ(tree.children[0].payload, (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(tree.children[1].name, "bAlingRayHitNodeToNormal");
    EXPECT_EQ(tree.children[1].payload, Bytes{1});
}

// The distance is a panel value and comes back with the instance's configuration profile; a
// reopened scene has forgotten that the origin stays out of the animation.
TEST_F(RayCasterSaveTest, AReopenedToolHasItsFlagsDistanceAndHelpersBack) {
    // Each flag is set to the opposite of its constructed value, so one that was not restored
    // would show up in the comparison.
    caster.bFirstTime = false;
    caster.bHideHelpersDuringRecording = true;
    caster.bHideHelpers = true;
    caster.bWireframeMode = true;
    caster.bAlingRayHitNodeToNormal = false;
    caster.cRayHitNode.dMaxRayDistance = 7.25;
    const Element state = saveState();
    closeScene();
    addState(state);
    // The tool is looked up again by name, as the fixture's reference belongs to the tool from
    // before the scene was closed.
    Object* restored = find<Object>("RayCaster_01");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(flagsOf(*restored), (Flags{false, true, true, true, false}));
    EXPECT_EQ(restored->cRayHitNode.dMaxRayDistance, 7.25);
    EXPECT_EQ(restored->cRayHitNode.node, sceneNode(helperNames[0]));
    EXPECT_EQ(restored->cRayOriginNode.node, sceneNode(helperNames[1]));
    EXPECT_EQ(restored->cHitSurfaceChildNode.node, sceneNode(helperNames[2]));
    EXPECT_TRUE(sceneNode(helperNames[1])->skipsAnimation);
}

// A tree the tool accepts, and the flags it holds afterwards.
struct LoadCase {
    std::string name;
    Bytes bytes;
    Flags flags;
};

void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

// The caster's tree as its save-data description lays it out: the four flags' record, then the
// alignment flag.
const SaveTreeLayout<Object> casterLayout(
    "RayCasterutil::DataChunk20203",
    {flagRecord<Object>("sDataChunkSaveStruct",
                        {&Object::bFirstTime, &Object::bHideHelpersDuringRecording, &Object::bHideHelpers,
                         &Object::bWireframeMode},
                        {false, true, false, true}, {true, true, false, false}),
     member<Object>("bAlingRayHitNodeToNormal", [](auto& tool) -> auto& { return tool.bAlingRayHitNodeToNormal; },
                    false, true)});

TEST_F(RayCasterSaveTest, EveryMemberIsSavedIntoItsOwnChildAndLoadsFromIt) {
    expectTheLayoutIsSaved(casterLayout, caster);
    expectTheLayoutLoads(casterLayout, "RayCaster_01");
}

class RayCasterLoads : public RayCasterSaveTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(RayCasterLoads, ReadWhatTheVersionCarries) {
    // Zero is expected even for an unknown root or version 99: such a tree is accepted but none of
    // its flags are taken.
    EXPECT_EQ(load(GetParam().bytes), 0);
    EXPECT_EQ(flagsOf(caster), GetParam().flags);
}

// These four bytes differ from a new tool's 1, 0, 0, 0 at each position, so a load that skipped
// one would be noticed.
const Bytes allButFirst = {0, 1, 1, 1};

// Version 100 is read and version 99 is not. A byte other than zero counts as true, so 0, 7, 0,
// 255 gives false, true, false, true. A missing child leaves just its own flags alone: without the
// record, the alignment is still loaded.
INSTANTIATE_TEST_SUITE_P(
    Trees, RayCasterLoads,
    testing::Values(
        LoadCase{"CurrentPrefix",
                 saveTree("RayCasterutil::DataChunk20203",
                          {{"sDataChunkSaveStruct", allButFirst}, {"bAlingRayHitNodeToNormal", {0}}}),
                 {false, true, true, true, false}},
        LoadCase{"OlderPrefix",
                 saveTree("RayCasterDataChunk20203",
                          {{"sDataChunkSaveStruct", allButFirst}, {"bAlingRayHitNodeToNormal", {0}}}),
                 {false, true, true, true, false}},
        LoadCase{"NonZeroBytesSet",
                 saveTree("RayCasterutil::DataChunk100",
                          {{"sDataChunkSaveStruct", {0, 7, 0, 255}}, {"bAlingRayHitNodeToNormal", {2}}}),
                 {false, true, false, true, true}},
        LoadCase{"Version99KeepsTheConstructedFlags",
                 saveTree("RayCasterutil::DataChunk99",
                          {{"sDataChunkSaveStruct", allButFirst}, {"bAlingRayHitNodeToNormal", {0}}}),
                 constructedFlags},
        LoadCase{"UnknownRootKeepsTheConstructedFlags",
                 saveTree("Caster20203", {{"sDataChunkSaveStruct", allButFirst}}), constructedFlags},
        LoadCase{"AbsentRecordKeepsItsFlags",
                 saveTree("RayCasterutil::DataChunk20203", {{"bAlingRayHitNodeToNormal", {0}}}),
                 {true, false, false, false, false}},
        LoadCase{"AbsentAlignmentKeepsIt",
                 saveTree("RayCasterutil::DataChunk20203", {{"sDataChunkSaveStruct", allButFirst}}),
                 {false, true, true, true, true}}),
    CaseName());

struct RefusedCase {
    std::string name;
    Bytes bytes;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedRayCaster : public RayCasterSaveTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedRayCaster, IsRefusedBeforeAnyFlagChanges) {
    // Makes the flags differ from the constructed ones, so a refusal that reset the tool to its
    // defaults would fail as well.
    caster.bHideHelpers = true;
    EXPECT_EQ(load(GetParam().bytes), 1);
    EXPECT_EQ(flagsOf(caster), (Flags{true, false, true, false, true}));
}

// The damaged tool is reported once by name and not restored; its helpers stay in the scene.
TEST_P(RefusedRayCaster, IsReportedOnceOnReopeningAndLeavesTheHelpers) {
    Element state = saveState();
    // Only the tool's own save data is replaced; the rest of the state stays intact, which is why
    // the helpers are expected back.
    setSaveData(state, "RayCaster_01", GetParam().bytes);
    closeScene();
    const std::vector<std::string> told = addStateTellingUser(state);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("\"RayCaster_01\""), std::string::npos) << told[0];
    EXPECT_EQ(find<Object>("RayCaster_01"), nullptr);
    for (const char* node : helperNames) {
        EXPECT_NE(sceneNode(node), nullptr) << node;
    }
}

// The record must be 4 bytes and the alignment 1. In the second case the record is valid and only
// the alignment is wrong, yet no flag may change, so the sizes have to be checked before the first
// flag is written.
INSTANTIATE_TEST_SUITE_P(
    Damage, RefusedRayCaster,
    testing::Values(RefusedCase{"RecordOf3Bytes", saveTree("RayCasterutil::DataChunk20203",
                                                           {{"sDataChunkSaveStruct", {0, 1, 1}},
                                                            {"bAlingRayHitNodeToNormal", {0}}})},
                    RefusedCase{"AlignmentOf2Bytes", saveTree("RayCasterutil::DataChunk20203",
                                                              {{"sDataChunkSaveStruct", allButFirst},
                                                               {"bAlingRayHitNodeToNormal", {0, 0}}})},
                    RefusedCase{"VersionBeyondAnInt", saveTree("RayCasterutil::DataChunk99999999999",
                                                               {{"sDataChunkSaveStruct", allButFirst}})},
                    RefusedCase{"NoTree", Bytes{1, 2, 3}}),
    CaseName());

// Whichever helper the user deleted, nothing is read; the helpers come back as they are bound.
TEST_F(RayCasterSaveTest, AMissingHelperRefusesTheToolBeforeReadingTheFlags) {
    const Bytes bytes = saveTree("RayCasterutil::DataChunk20203", {{"sDataChunkSaveStruct", allButFirst}});
    for (const std::string name : helperNames) {
        ScriptedNode* node = sceneNode(name);
        // The node stays in the scene and only its tie to the tool is cut, which is enough for the
        // tool to find it missing.
        node->removeOwnership();
        EXPECT_EQ(load(bytes), 1) << name;
        EXPECT_EQ(flagsOf(caster), constructedFlags) << name;
        // Skips the instance name and the underscore, so "RayCaster_01_RayHit" is claimed back as
        // "RayHit". Reclaiming inside the loop keeps it to one missing helper at a time.
        node->claimOwnership(&instanceOf(caster), name.substr(instanceOf(caster).getName().size() + 1));
    }
    // The same bytes load once all three helpers are bound again, so the refusals above were due
    // to the missing helper and not to the tree.
    EXPECT_EQ(load(bytes), 0);
}

} // namespace
} // namespace kiv::mrl::addon::test
