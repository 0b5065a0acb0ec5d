/*
 * Saves a trailer, alters the saved tree or node names, loads the result into an emptied scene and
 * checks what comes back. The fixture gives the trailer histories and unusual settings, so that a
 * value read from the file can be told from one left at its construction value. One table of cases
 * covers older versions, another covers damage that must be refused, and a last test feeds in
 * damaged bytes of many kinds. After the scene is closed, the tool must be found again by name,
 * since the fixture's reference belongs to the closed scene.
 */
#include "CaseName.h"
#include "SavedToolState.h"
#include "ToolSceneTest.h"

#include "trailer/CTrailerObject.h"
#include "trailer/CTrailerSaveData.h"

#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CTrailerObject;
using util::DataChunk;
using util::xml::Element;
namespace save = trailersave;

// Copies the bytes out because a position in a byte buffer need not be aligned for a double. The
// caller must make sure that eight bytes exist from the offset on.
double numberAt(const Bytes& record, std::size_t offset) {
    double value = 0;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

// A trailer towed through a short take, so that every history holds keys, with settings away from
// their defaults.
class TrailerSaveTest : public ToolSceneTest {
protected:
    // The name is read from the trailer, so the trailer must be declared first: members are
    // initialized in the order of their declaration. The take runs before the settings change, so
    // the histories are made with the construction values.
    TrailerSaveTest() : trailer(create<Object>("Trailer")), name(instanceOf(trailer).getName()) {
        take(trailer, {0, 0.04, 0.08, 0.12});
        CTrailer& model = trailer.cTrailer;
        model.fRelMaxBumperLen = 7;
        model.dGravelShakeOffset = 0.25;
        model.dMaximumSideTiltAngle = 0.2;
        model.sWheel[1].fRadius = 0.3;
        model.dGravelRoughness = 0.75;
        trailer.iRayMultiplier = 4;
        trailer.dStartTime = 0.5;
        trailer.uRandomSeed = 0xC0FFEE;
    }

    // The saved scene with the tree changed, its tools gone as after reopening.
    Element closedSceneWith(const std::function<void(DataChunk&)>& change) {
        // The edit works on the saved bytes and not on the live tool, so the change can produce
        // trees that the writer itself would not.
        return closedSceneWithSaveData(
            name, [&change](const Bytes& bytes) { return editedSaveData(bytes, change); });
    }
    // Finds the tool that loading created, by the name kept from before the scene was closed. A
    // null result means that the trailer was not restored.
    Object* restored() { return find<Object>(name); }
    // Renames the node in the saved state, so it must be called after the scene is saved and
    // before the state is added.
    void renameNode(Element& state, const std::string& from, const std::string& to) {
        renameSavedNode(state, name, from, to);
    }

    Object& trailer;
    // Held as a string of its own, because it is still needed when the tool it came from is gone.
    const std::string name;
};

TEST_F(TrailerSaveTest, TheTreeHoldsTheRecordAndTheChildrenInTheirOrder) {
    const DataChunk tree = treeOf(savedBytesOf(trailer));
    EXPECT_EQ(tree.name, "TrailerDataChunk20203");
    // With the count fixed, the places checked below also catch a child added, dropped or moved
    // between them.
    ASSERT_EQ(tree.children.size(), 23u);
    const std::pair<std::size_t, const char*> places[] = {{0, "sDataChunkSaveStruct"},
                                                          {1, "fRelMaxBumperLen"},
                                                          {6, "ancTrailercTrailerBodyfRelYPos"},
                                                          {12, "wheelstore"},
                                                          {13, "ancTrailerqTransTrailerAbsIncr"},
                                                          {14, "anvAcceleration"},
                                                          {19, "iRayMultiplier"},
                                                          {21, "dStartTime"},
                                                          {22, "uRandomSeed"}};
    for (const auto& [place, childName] : places) {
        EXPECT_EQ(tree.children[place].name, childName) << place;
    }
    const DataChunk& store = tree["wheelstore"];
    // The wheel histories are read by place, so their number and order are part of the format and
    // not just a matter of style.
    ASSERT_EQ(store.children.size(), 8u);
    EXPECT_EQ(store.children[5].name, "ancTrailerpcWheelfSuspZeroDiff_prev");
    EXPECT_EQ(store.children[7].name, "ancWheelNodeCurrDelta");

    const Bytes& record = tree[save::recordName].payload;
    ASSERT_EQ(record.size(), 192u);
    // The ranges exclude their end: 4 to 8 is the padding after the four flags, and 64 to 80
    // covers two empty slots of eight bytes.
    EXPECT_EQ(Bytes(record.begin() + 4, record.begin() + 8), Bytes(4, 0));
    EXPECT_EQ(Bytes(record.begin() + 64, record.begin() + 80), Bytes(16, 0));
    const std::pair<std::size_t, double> reserved[] = {{24, 0.4},   {32, 0.5},  {40, 0}, {48, 30.0},
                                                       {136, 1e16}, {144, 1.0}, {176, 0}};
    for (const auto& [offset, value] : reserved) {
        EXPECT_EQ(numberAt(record, offset), value) << offset;
    }
    // These two offsets hold the second wheel's radius and the gravel roughness, both set by the
    // fixture, so this shows that live values reach the record.
    EXPECT_EQ(numberAt(record, 112), 0.3);
    EXPECT_EQ(numberAt(record, 184), 0.75);
}

TEST_F(TrailerSaveTest, AReopenedTrailerReloadsEveryValueAndSavesTheSameBytes) {
    // The bytes must be taken while the first tool still exists, since the next step closes the
    // scene.
    const Bytes saved = savedBytesOf(trailer);
    Element state = closedSceneWith([](DataChunk&) {});

    addState(state);

    Object* tool = restored();
    ASSERT_NE(tool, nullptr);
    // Equal bytes cover everything that is saved, including the histories; the checks below add
    // the values as loaded and the links to the nodes.
    EXPECT_EQ(savedBytesOf(*tool), saved);
    EXPECT_EQ(tool->uRandomSeed, 0xC0FFEEu);
    EXPECT_EQ(tool->cTrailer.fRelMaxBumperLen, 7);
    EXPECT_EQ(tool->cTrailer.sWheel[1].fRadius, 0.3);
    EXPECT_EQ(tool->dStartTime, 0.5);
    EXPECT_FALSE(tool->ancWheelNodeCurrDelta[1].getKeys().empty());
    ASSERT_EQ(tool->cWheelNodes.size(), 2u);
    ASSERT_EQ(tool->cWheelCenterNodes.size(), 2u);
    // Loading must bind the tool to the nodes now in the scene, found by their names, with the
    // second wheel in the second place.
    EXPECT_EQ(tool->cWheelNodes[1].node, sceneNode(name + "_WheelMesh01"));
    EXPECT_EQ(tool->cWheelCenterNodes[1].node, sceneNode(name + "_WheelCenterMesh01"));
    EXPECT_EQ(tool->cWheelCenterNodes[1].uIndex, 1u);
    EXPECT_EQ(tool->cBaseNode.node, sceneNode(name + "_BaseNode"));
}

// A saved towing hook far beyond any rig is held to a reach the steps can compute in: a take
// continuing the reopened one keys finite helpers and ends.
TEST_F(TrailerSaveTest, AFarOffSavedHookIsHeldAndAContinuingTakeStaysFinite) {
    Element state = closedSceneWith([](DataChunk& tree) {
        // The number is finite, so a check for finiteness alone would let it pass, yet its square
        // is beyond the range of a double and becomes infinite.
        putDouble(tree["cTrailersUserParamssTrailerBodyfTowingHookLen"].payload, 0, 1e307);
        putDouble(tree["cTrailersUserParamssTrailerBodyfTowingHookHeight"].payload, 0, -1e307);
    });
    addState(state);
    Object* tool = restored();
    ASSERT_NE(tool, nullptr);
    const CTrailer::CTrailerBodyParams& hook = tool->cTrailer.sUserParams.sTrailerBody;
    EXPECT_GE(hook.fTowingHookLen, 0);
    EXPECT_LE(hook.fTowingHookLen, 1e6);
    EXPECT_GE(hook.fTowingHookHeight, -1e6);
    std::size_t keys = 0;
    for (ScriptedNode* node : adaptor().nodes) {
        // Turns keying on for the nodes of this tool and off for the others, and must come before
        // the take so that its steps leave keys to inspect.
        node->keyed = node->getOwner() == tool->host;
    }
    // The times start at 0.6, after the saved take's last step at 0.12, so the new take goes on
    // from the loaded histories.
    take(*tool, {0.6, 0.64, 0.68, 0.72});
    for (ScriptedNode* node : adaptor().nodes) {
        keys += node->keys.size();
        for (const auto& key : node->keys) {
            ASSERT_TRUE(std::all_of(std::begin(key.second.m), std::end(key.second.m),
                                    [](double e) { return std::isfinite(e); }))
                << node->getObjectName() << " at " << key.first;
        }
    }
    // Without at least one key the loop above would have checked nothing and passed.
    EXPECT_GT(keys, 0U);
}

// The towing model holds two wheels: a third pair in the scene stays there, unbound.
TEST_F(TrailerSaveTest, AReopenedTrailerBindsAtMostTwoWheelPairs) {
    // The third pair is made before saving, so the saved scene holds the nodes with index 2 that
    // the reopened trailer must leave unbound.
    EXPECT_EQ(trailer.setNumberOfWheels(3), 3u);
    Element state = closedSceneWith([](DataChunk&) {});

    addState(state);

    Object* tool = restored();
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(sceneNode(name + "_WheelMesh02"), nullptr);
    ASSERT_EQ(tool->cWheelNodes.size(), 2u);
    ASSERT_EQ(tool->cWheelCenterNodes.size(), 2u);
    EXPECT_EQ(tool->cWheelNodes[1].node, sceneNode(name + "_WheelMesh01"));
    EXPECT_EQ(tool->cWheelCenterNodes[1].node, sceneNode(name + "_WheelCenterMesh01"));
}

// The root's name is a fixed prefix followed by the version, so "101" gives "TrailerDataChunk101".
// The children stay as the current writer left them, which lets a case show that an old version
// ignores a child although it is there.
void renameRoot(DataChunk& tree, const std::string& version) {
    tree.name = "TrailerDataChunk" + version;
}

// The change edits the tree, the pairs rename saved nodes from the first name to the second, and
// the check looks at the restored tool.
struct LoadCase {
    std::string name;
    std::function<void(DataChunk&)> change;
    std::vector<std::pair<std::string, std::string>> renamedNodes;
    std::function<void(const Object&)> check;
};

void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class TrailerLoads : public TrailerSaveTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(TrailerLoads, ReadWhatTheirVersionCarries) {
    const LoadCase& c = GetParam();
    Element state = closedSceneWith(c.change);
    for (const auto& [from, to] : c.renamedNodes) {
        renameNode(state, from, to);
    }
    addState(state);
    const Object* tool = restored();
    ASSERT_NE(tool, nullptr);
    // The checks may index the second wheel, and in the cases with older mesh names this also
    // shows that both centres were found.
    ASSERT_EQ(tool->cWheelCenterNodes.size(), 2u);
    c.check(*tool);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, TrailerLoads,
    testing::Values(LoadCase{"Version101KeepsTheLaterSettingsAndFindsBottomMeshes",
                             [](DataChunk& tree) { renameRoot(tree, "101"); },
                             {{"WheelCenterMesh00", "WheelBottomMesh00"},
                              {"WheelCenterMesh01", "WheelBottomMesh01"}},
                             [](const Object& tool) {
                                 // The saved value is 7, so 10.0 shows that the child was skipped
                                 // and the construction value kept. The same holds for the next
                                 // three settings.
                                 EXPECT_EQ(tool.cTrailer.fRelMaxBumperLen, 10.0);
                                 EXPECT_EQ(tool.cTrailer.dGravelShakeOffset, 0.6);
                                 EXPECT_EQ(tool.cTrailer.dMaximumSideTiltAngle, 0.1);
                                 EXPECT_EQ(tool.iRayMultiplier, 1);
                                 // The roughness is part of the record, which version 101 does
                                 // read, so the saved 0.75 arrives.
                                 EXPECT_EQ(tool.cTrailer.dGravelRoughness, 0.75);
                                 // Without a saved start time the tool takes the host's step
                                 // length and not the saved 0.5.
                                 EXPECT_EQ(tool.dStartTime, tool.host->getStepLength());
                             }},
                    LoadCase{"Version8103ReadsAllButTheStartTime",
                             [](DataChunk& tree) { renameRoot(tree, "8103"); },
                             {},
                             [](const Object& tool) {
                                 EXPECT_EQ(tool.cTrailer.fRelMaxBumperLen, 7);
                                 EXPECT_EQ(tool.iRayMultiplier, 4);
                                 EXPECT_EQ(tool.dStartTime, tool.host->getStepLength());
                             }},
                    LoadCase{"TurnBaseMeshStandsForTheBase",
                             [](DataChunk&) {},
                             {{"BaseNode", "TurnBaseMesh"}},
                             [](const Object& tool) {
                                 EXPECT_NE(tool.cBaseNode.node, nullptr);
                                 // The node is found under its other name, but the tool goes on
                                 // using its own name for it.
                                 EXPECT_EQ(tool.cBaseNode.name, "BaseNode");
                             }},
                    LoadCase{"WheelHistoriesAreTakenByPlace",
                             [](DataChunk& tree) {
                                 for (DataChunk& child : tree["wheelstore"].children) {
                                     // With all eight children named alike, a search by name could
                                     // not tell them apart, so the pitch history can only be found
                                     // by its place.
                                     child.name = "renamed";
                                 }
                             },
                             {},
                             [](const Object& tool) {
                                 EXPECT_FALSE(tool.ancTrailerpcWheelpfTotalPitch[1].getKeys().empty());
                             }},
                    LoadCase{"AnAbsentChildKeepsItsValue",
                             [](DataChunk& tree) {
                                 auto& children = tree.children;
                                 children.erase(std::remove_if(children.begin(), children.end(),
                                                               [](const DataChunk& child) {
                                                                   return child.name ==
                                                                          "cTrailerdGravelShakeOffset";
                                                               }),
                                                children.end());
                             },
                             {},
                             [](const Object& tool) {
                                 EXPECT_EQ(tool.cTrailer.dGravelShakeOffset, 0.6);
                                 // The removal moved this child one place forward, and it still
                                 // loads its saved 0.2. Outside the wheel store, then, a lost
                                 // child does not shift its neighbours' values.
                                 EXPECT_EQ(tool.cTrailer.dMaximumSideTiltAngle, 0.2);
                             }}),
    CaseName());

// Each setting is read from the version after the one its group came in with; a tree of that version
// itself keeps the construction value. Versions up to 113 name the wheel centres "WheelBottomMesh".
const std::vector<std::pair<std::string, std::string>> bottomMeshes = {
    {"WheelCenterMesh00", "WheelBottomMesh00"}, {"WheelCenterMesh01", "WheelBottomMesh01"}};

// Builds a case in which just the version differs, along with the wheel centre names that belong
// to it. The lambda keeps its own copy of the version, as it runs long after this call has
// returned.
LoadCase atVersion(const std::string& name, const std::string& version, bool bottomMeshNames,
                   std::function<void(const Object&)> check) {
    return LoadCase{name, [version](DataChunk& tree) { renameRoot(tree, version); },
                    bottomMeshNames ? bottomMeshes : std::vector<std::pair<std::string, std::string>>{},
                    std::move(check)};
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, TrailerLoads,
    testing::Values(atVersion("Version101KeepsTheSuspensionLength", "101", true,
                              [](const Object& tool) { EXPECT_EQ(tool.cTrailer.fRelMaxBumperLen, 10.0); }),
                    atVersion("Version102ReadsTheSuspensionLength", "102", true,
                              [](const Object& tool) { EXPECT_EQ(tool.cTrailer.fRelMaxBumperLen, 7); }),
                    atVersion("Version107KeepsTheGravelShakeOffset", "107", true,
                              [](const Object& tool) { EXPECT_EQ(tool.cTrailer.dGravelShakeOffset, 0.6); }),
                    atVersion("Version108ReadsTheGravelShakeOffsetButKeepsTheTilt", "108", true,
                              [](const Object& tool) {
                                  EXPECT_EQ(tool.cTrailer.dGravelShakeOffset, 0.25);
                                  EXPECT_EQ(tool.cTrailer.dMaximumSideTiltAngle, 0.1);
                              }),
                    atVersion("Version109ReadsTheTilt", "109", true,
                              [](const Object& tool) {
                                  EXPECT_EQ(tool.cTrailer.dMaximumSideTiltAngle, 0.2);
                              }),
                    atVersion("Version113KeepsTheRaySettings", "113", true,
                              [](const Object& tool) { EXPECT_EQ(tool.iRayMultiplier, 1); }),
                    atVersion("Version114ReadsTheRaySettingsAndFindsCentreMeshes", "114", false,
                              [](const Object& tool) { EXPECT_EQ(tool.iRayMultiplier, 4); })),
    CaseName());

// The damage is done to the tree or to the node names, and either one alone must be enough to have
// the trailer refused.
struct RefusedCase {
    std::string name;
    std::function<void(DataChunk&)> damage;
    std::vector<std::pair<std::string, std::string>> renamedNodes;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class TrailerRefusals : public TrailerSaveTest, public testing::WithParamInterface<RefusedCase> {};

// The damaged trailer is reported once by name and not restored; its nodes stay in the scene, and
// the other trailer loads.
TEST_P(TrailerRefusals, AreReportedOnceAndLeaveTheNodesAndTheOtherTrailer) {
    // The second trailer must exist before the scene is saved, so that it is part of the same
    // state as the damaged one.
    const std::string other = instanceOf(create<Object>("Trailer")).getName();
    Element state = closedSceneWith(GetParam().damage);
    for (const auto& [from, to] : GetParam().renamedNodes) {
        renameNode(state, from, to);
    }

    const std::vector<std::string> seen = addStateTellingUser(state);

    ASSERT_EQ(seen.size(), 1u);
    // The quotes are part of the search, so that a longer name which merely contains this one does
    // not count as a match.
    EXPECT_NE(seen[0].find("\"" + name + "\""), std::string::npos) << seen[0];
    EXPECT_EQ(restored(), nullptr);
    EXPECT_NE(find<Object>(other), nullptr);
    for (const char* node : {"_TrailerBodyMesh", "_WheelMesh00", "_TowingHookMesh"}) {
        EXPECT_NE(sceneNode(name + node), nullptr) << node;
    }
}

// The damage lies close to what is accepted: 191 and 193 bytes around the record's 192, seven
// wheel histories in place of eight, four bytes where a double needs eight. The version
// 99999999999 has only digits but exceeds the largest 32-bit int, 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Damage, TrailerRefusals,
    testing::Values(
        RefusedCase{"VersionBeyondAnInt", [](DataChunk& tree) { renameRoot(tree, "99999999999"); }, {}},
        RefusedCase{"RootNameShorterThanItsPrefix", [](DataChunk& tree) { tree.name = "TrailerData"; }, {}},
        RefusedCase{
            "Record191Bytes", [](DataChunk& tree) { tree[save::recordName].payload.resize(191); }, {}},
        RefusedCase{
            "Record193Bytes", [](DataChunk& tree) { tree[save::recordName].payload.resize(193); }, {}},
        RefusedCase{"NotANumberAsBodyHeight",
                    [](DataChunk& tree) {
                        // The record keeps its right size here, so only a check of the numbers
                        // themselves can refuse it. Offset 56 is that of the body height.
                        const double nan = std::numeric_limits<double>::quiet_NaN();
                        std::memcpy(tree[save::recordName].payload.data() + 56, &nan, sizeof nan);
                    },
                    {}},
        RefusedCase{
            "AScalarOfTheWrongSize", [](DataChunk& tree) { tree["fRelMaxBumperLen"].payload.resize(4); }, {}},
        RefusedCase{"AHistoryThatDoesNotParse",
                    [](DataChunk& tree) { tree["anvAcceleration"].payload.resize(20); },
                    {}},
        RefusedCase{
            "SevenWheelHistories", [](DataChunk& tree) { tree["wheelstore"].children.pop_back(); }, {}},
        RefusedCase{"NeitherBaseName", [](DataChunk&) {}, {{"BaseNode", "SomethingElse"}}}),
    CaseName());

// Damaged bytes of every kind: refused, or read without a byte beyond the buffer (the sanitizer
// build checks) and without a number that is not finite.
TEST_F(TrailerSaveTest, TruncationsAndBitFlipsAreRefusedOrReadWithinTheirBuffers) {
    Element state = saveState();
    const Bytes saved = saveDataOf(state, name);
    // The fixed seed makes every run produce the same damage, so the round number printed with a
    // failure is enough to repeat it.
    std::mt19937 random(70);
    for (int round = 0; round < 60; ++round) {
        // Each round damages a fresh copy, so the damage does not add up and the intact state is
        // still there for the end.
        Element damagedState = state;
        setSaveData(damagedState, name, damagedSaveData(saved, round, random));
        // The scene must be emptied first, or the lookup by name could find the tool of the round
        // before, or in the first round the fixture's own.
        closeScene();

        addState(damagedState);

        // Both outcomes are allowed: a refused trailer is null and needs no further check, while a
        // restored one must hold readable values.
        if (Object* tool = restored()) {
            // Saving the restored tool again brings its values into a tree, where the record and
            // the children can be tested with the loader's own rules.
            const DataChunk tree = treeOf(savedBytesOf(*tool));
            EXPECT_TRUE(save::recordReadable(tree[save::recordName].payload.data())) << round;
            for (const save::SavedChild& child : save::savedChildren(*tool)) {
                // A child whose payload is the empty alternative has no value to test here and is
                // passed over.
                if (!std::holds_alternative<std::monostate>(child.payload)) {
                    EXPECT_TRUE(savetable::readable(tree[child.name], child.payload)) << round << child.name;
                }
            }
        }
    }
    // After all the damaged loads the intact state must still load, which shows that no round left
    // something behind that blocks a good file.
    closeScene();
    addState(state);
    EXPECT_NE(restored(), nullptr);
}

} // namespace
} // namespace kiv::mrl::addon::test
