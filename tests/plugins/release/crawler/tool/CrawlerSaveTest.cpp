/*
 * Drives a scripted crawler through a take, saves it, edits the saved bytes or the closed scene,
 * and checks the tool that comes back when that scene is added again. Most tests share one path:
 * the fixture records a crawler with unusual settings, closedSceneWith turns it into scene state
 * while letting the test alter the parsed tree, addState loads it, and restored finds the new tool
 * by name. The cases cover the saved layout, an exact round trip, takes resumed after reopening,
 * older versions, and damage that is either refused for that crawler alone or read with bounded
 * values.
 */
#include "CaseName.h"
#include "HeldInputs.h"
#include "RecordedKeys.h"
#include "RefusedSaveData.h"
#include "SavedToolState.h"

#include "crawler/CCrawlerObject.h"
#include "crawler/CCrawlerSaveData.h"

#include "kiv/util/AVar_Nearest.h"
#include "kiv/util/DataChunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using Object = CCrawlerObject;
using util::DataChunk;
using util::xml::Element;
namespace save = crawlersave;

// Seconds per frame, at 25 frames a second; it turns a frame number into a key time, so frame 8
// lies at 0.32.
constexpr double step = 0.04;
// Asked of a wheel relocator when it is made and when a load binds it.
constexpr int wheelRelocator = 57;

// Copies eight raw bytes, so the offset needs no alignment. Nothing here checks the range: the
// caller must ensure that offset + 8 fits in the record. In a record of 336 bytes the last offset
// that fits is 328.
double numberAt(const Bytes& record, std::size_t offset) {
    double value = 0;
    std::memcpy(&value, record.data() + offset, sizeof value);
    return value;
}

// The number of keys a saved history holds; -1 for one that does not parse.
struct KeyCount {
    // Held by reference, so the visitor must not outlive the tree it was taken from; the use below
    // builds it inside the visiting expression.
    const DataChunk& child;
    int operator()(std::monostate) const { return -1; }
    // Plain value pointers land here. A util::AVar<T>* fits this template as well as the next one,
    // and overload resolution picks the next because it is more specialised.
    template <typename T> int operator()(T*) const { return -1; }
    template <typename T> int operator()(util::AVar<T>* history) const {
        // The saved bytes are parsed into a scratch history, so the count tells what was written
        // and the tool's own history stays untouched. Its default value comes from the live
        // history.
        util::AVar_Nearest<T> scratch(history->getDefaultValue());
        if (!scratch.parse(child.payload.data(), static_cast<int>(child.payload.size()))) {
            return -1;
        }
        // 0 means a history that parsed and holds no key, which the caller must be able to tell
        // from the -1 of a failed parse.
        return static_cast<int>(scratch.getKeys().size());
    }
};

// Decides by exclusion: whatever is not listed here counts as a history. A new plain alternative
// in savetable::Payload has to be added to this list, or the keyless check would try to count its
// keys.
bool isHistory(const savetable::Payload& payload) {
    return !std::holds_alternative<std::monostate>(payload) && !std::holds_alternative<double*>(payload) &&
           !std::holds_alternative<bool*>(payload) && !std::holds_alternative<std::int32_t*>(payload) &&
           !std::holds_alternative<util::Matrix<double>*>(payload);
}

// A crawler driven through a take, so that every history holds keys, with settings away from
// their defaults. Gravel is off, so that a take depends on nothing drawn.
class CrawlerSaveTest : public SaveDataTest {
public:
    // For the checks of the load table.
    using SaveDataTest::savedBytesOf;
    using SaveDataTest::sceneNode;
    using SaveDataTest::take;

protected:
    // The crawler must be declared before the name, because members are initialised in declaration
    // order and the name is read from the crawler. The name is an own copy, by which the tests
    // find the tool and its nodes after reopening.
    CrawlerSaveTest() : crawler(create<Object>("CrawlerExt")), name(instanceOf(crawler).getName()) {
        crawler.cCrawler.dGravelShakeOffset = 0;
        // The take runs before the settings change: a first start measures the rig and writes the
        // wheel setup, so a radius of 0.3 set earlier would be replaced by the measured 0.28.
        drive(crawler, 0, 16);
        CCrawler& model = crawler.cCrawler;
        model.fRelMaxBumperLen = 0.7;
        model.cWheelSetup[1].dRadius = 0.3;
        model.pcWheel[1].fWheelGroundNormalDiff = 0.25;
        model.iSideRays = 12;
        crawler.iRayMultiplier = 4;
        crawler.dDegsPerRay = 6;
        crawler.bHideHelpers = true;
        crawler.nRandomSeed = 0xC0FFEE;
    }
    // A take over those frames with gas and steering held; the inputs let go before the tool can go.
    static void drive(Object& tool, int first, int last) {
        HeldInputs inputs({std::begin(tool.pcProperty), std::end(tool.pcProperty)});
        inputs.hold(CCrawler::GAS_PEDAL, 0.6);
        inputs.hold(CCrawler::STEERING_WHEEL, -0.7);
        take(tool, frames(first, last));
        inputs.release();
    }
    // Saves the scene with the crawler's data passed through the change as a parsed tree. An empty
    // change gives a plain round trip. The change is captured by reference, so it has to be
    // applied before this call returns.
    Element closedSceneWith(const std::function<void(DataChunk&)>& change) {
        return closedSceneWithSaveData(
            name, [&change](const Bytes& bytes) { return editedSaveData(bytes, change); });
    }
    // Looks the tool up afresh by name, since loading makes a new object; callers assert that the
    // result is not null before they use it.
    Object* restored() { return find<Object>(name); }

    Object& crawler;
    const std::string name;
};

using CrawlerNewSaveTest = SaveDataTest;

// Pins the saved layout: child names and places, group sizes, and byte offsets inside the record.
// The other tests address the data by these names and offsets, so a change to the layout shows
// here first.
TEST_F(CrawlerNewSaveTest, ANewCrawlerSavesItsDefaultsAndKeylessHistories) {
    Object& fresh = create<Object>("CrawlerExt");
    const DataChunk tree = treeOf(savedBytesOf(fresh));

    EXPECT_EQ(tree.name, "CrawlerDataChunk20203");
    ASSERT_EQ(tree.children.size(), 66u);
    // Places count from 0, so 65 is the last of the 66 children. Checking sampled places, not just
    // names, catches a child that was inserted or moved.
    const std::pair<std::size_t, const char*> places[] = {
        {0, "sDataChunkSaveStruct"}, {1, "fRelMaxBumperLen"}, {17, "wheelstore"},
        {29, "cCrawler.iSideRays"},  {61, "sideRayStore"},    {62, "anqTransCrawlerAbs"},
        {63, "wheelstore2"},         {64, "dStartTime"},      {65, "nRandomSeed"}};
    for (const auto& [place, childName] : places) {
        EXPECT_EQ(tree.children[place].name, childName) << place;
    }
    EXPECT_EQ(tree["wheelstore"].children.size(), 16u);
    EXPECT_EQ(tree["wheelstore"].children[7].name, "ancWheelNodeCurrDelta");
    EXPECT_EQ(tree["sideRayStore"].children.size(), 2000u);
    EXPECT_EQ(tree["wheelstore2"].children.size(), 4u);
    EXPECT_EQ(tree["nRandomSeed"].payload.size(), 4u);
    for (const save::SavedChild& child : save::savedChildren(fresh)) {
        if (isHistory(child.payload)) {
            EXPECT_EQ(std::visit(KeyCount{tree[child.name]}, child.payload), 0) << child.name;
        }
    }

    const Bytes& record = tree[save::recordName].payload;
    ASSERT_EQ(record.size(), 336u);
    // Byte 1 is 0 by default. The flag test below sets that byte to 2, so a true value there can
    // come only from the altered byte.
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 8), (Bytes{1, 0, 0, 1, 1, 1, 0, 0}));
    // Offset 176 holds the body length, which later tests overwrite with 0 or with a NaN, and
    // offset 136 holds the value that older versions convert on load. The last entry starts at 328
    // and ends at 336, the record's size.
    const std::pair<std::size_t, double> numbers[] = {
        {120, 0.4},  {128, 0.02},   {136, 0.5},   {144, 30.0}, {152, 0.18}, {176, 3.522},
        {184, 0.28}, {192, -1.0},   {200, -0.9},  {272, 0.9},  {280, 1e16}, {288, 1e9},
        {296, 1.0},  {304, 3000.0}, {312, 500.0}, {320, 0.0},  {328, 0.75}};
    for (const auto& [offset, value] : numbers) {
        EXPECT_EQ(numberAt(record, offset), value) << offset;
    }
}

// Equal bytes alone would not notice a setting that the save leaves out, because both saves would
// lack it. The member checks against the fixture's values close that gap.
TEST_F(CrawlerSaveTest, AReopenedCrawlerReloadsEveryValueBindsItsNodesAndSavesTheSameBytes) {
    const Bytes saved = savedBytesOf(crawler);
    const Record sideRay = recordOf(crawler.ancCrawlerpcSideRayfSuspZeroDiff_prev[3]);
    // A history with keys is longer than an empty one. Without this check the later comparison
    // would also pass if both tools had an empty side ray history.
    ASSERT_GT(sideRay.size(), recordOf(util::AVar_Linear<double>()).size());
    Element state = closedSceneWith([](DataChunk&) {});
    const char* suffixes[] = {"_FL", "_FR", "_BL", "_BR"};
    for (const char* suffix : suffixes) {
        // Clears the calls noted while the live crawler was made and driven, so what remains after
        // the load is the load's own. This has to happen before addState.
        sceneNode(name + "_WheelRelocator" + suffix)->executed.clear();
    }

    addState(state);

    Object* tool = restored();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(savedBytesOf(*tool), saved);
    EXPECT_EQ(tool->nRandomSeed, 0xC0FFEEu);
    EXPECT_EQ(tool->cCrawler.fRelMaxBumperLen, 0.7);
    EXPECT_EQ(tool->cCrawler.cWheelSetup[1].dRadius, 0.3);
    EXPECT_EQ(tool->cCrawler.pcWheel[1].fWheelGroundNormalDiff, 0.25);
    EXPECT_TRUE(tool->bHideHelpers);
    // With the flag down, the next take at or after the start time resumes from the recorded
    // state; a raised flag would make it measure the rig again.
    EXPECT_FALSE(tool->bFirstFrame);
    EXPECT_EQ(recordOf(tool->ancCrawlerpcSideRayfSuspZeroDiff_prev[3]), sideRay);
    ASSERT_EQ(tool->vecWheelRelocatorNode.size(), 4u);
    ASSERT_EQ(tool->vecWheelNode.size(), 4u);
    ASSERT_EQ(tool->vecWheelCenterNode.size(), 4u);
    // The suffix order is also the index order: _FL is 0, _FR is 1, _BL is 2 and _BR is 3.
    // Comparing node pointers shows that the load bound the scene's existing nodes instead of
    // making others.
    for (unsigned wheel = 0; wheel < 4; ++wheel) {
        const std::string suffix = suffixes[wheel];
        EXPECT_EQ(tool->vecWheelRelocatorNode[wheel].node, sceneNode(name + "_WheelRelocator" + suffix));
        // A list with exactly one entry: the relocator was asked, and was asked once.
        EXPECT_EQ(sceneNode(name + "_WheelRelocator" + suffix)->executed, std::vector<int>{wheelRelocator})
            << suffix;
        EXPECT_EQ(tool->vecWheelNode[wheel].node, sceneNode(name + "_Wheel" + suffix));
        EXPECT_EQ(tool->vecWheelCenterNode[wheel].node, sceneNode(name + "_WheelCenter" + suffix));
        EXPECT_EQ(tool->vecWheelCenterNode[wheel].uIndex, wheel);
    }
    for (const char* node : {"_ChassisRelocator", "_TopViewCam", "_DriverCam", "_ExternalForce", "_Target"}) {
        EXPECT_TRUE(sceneNode(name + node)->skipsAnimation) << node;
    }
}

// The host cuts the rig's keys after a take's start; the scripted host only notes the call.
void cutKeysAfter(const std::vector<ScriptedNode*>& rig, int frame) {
    for (ScriptedNode* node : rig) {
        auto& keys = node->keys;
        // Keys are pairs of time and transform. The margin of 1e-9 keeps the key of the frame
        // itself despite rounding: for frame 8 the key at 0.32 stays and the one at 0.36 goes.
        keys.erase(std::remove_if(keys.begin(), keys.end(),
                                  [frame](const auto& key) { return key.first > frame * step + 1e-9; }),
                   keys.end());
    }
}

// A take repeated from its middle after the scene was saved and reopened keys what the same take
// keyed before.
TEST_F(CrawlerSaveTest, AReopenedCrawlerReSimulatesTheKeysOfTheLiveTake) {
    // These pointers are used again after the reopening, so the test relies on the scripted scene
    // keeping the same node objects.
    std::vector<ScriptedNode*> rig;
    for (ScriptedNode* node : adaptor().nodes) {
        if (node->getOwner() == crawler.host) {
            // The fixture's take ran before the nodes were set to keep a transform per time, so
            // the take has to be driven again below to have keys to compare.
            node->keyed = true;
            rig.push_back(node);
        }
    }
    cutKeysAfter(rig, 0);
    drive(crawler, 0, 16);
    // The reference is itself a take resumed at frame 8. A resumed take matches an uninterrupted
    // one only within a tolerance, so an exact comparison needs a resume on both sides.
    cutKeysAfter(rig, 8);
    drive(crawler, 8, 16);
    ScriptedNode& body = *sceneNode(name + "_CrawlerBody");
    const Keys live = keysOf(body);
    const Keys liveWheel = keysOf(*sceneNode(name + "_Wheel_BR"));
    const Record frame = recordOf(crawler.anqTransCrawlerAbs);
    Element state = closedSceneWith([](DataChunk&) {});
    addState(state);
    Object* tool = restored();
    ASSERT_NE(tool, nullptr);
    // The rig still holds the live take's keys up to frame 16. Cutting them again gives the
    // reopened tool the same starting keys that the live resume had.
    cutKeysAfter(rig, 8);

    drive(*tool, 8, 16);

    EXPECT_TRUE(sameKeys(keysOf(body), live));
    EXPECT_TRUE(sameKeys(keysOf(*sceneNode(name + "_Wheel_BR")), liveWheel));
    EXPECT_EQ(recordOf(tool->anqTransCrawlerAbs), frame);
}

// A record damaged to a body length of 0: the take resumed from it keeps the body where the live
// take had it, instead of letting the ground contact, which reaches as far as the length, lose the
// ground and lift the body.
TEST_F(CrawlerSaveTest, AResumedTakeFromARecordOfLengthZeroKeepsTheBodyOnItsPath) {
    std::vector<ScriptedNode*> rig;
    for (ScriptedNode* node : adaptor().nodes) {
        if (node->getOwner() == crawler.host) {
            node->keyed = true;
            rig.push_back(node);
        }
    }
    cutKeysAfter(rig, 0);
    drive(crawler, 0, 16);
    ScriptedNode& body = *sceneNode(name + "_CrawlerBody");
    // Unlike the test above, the reference here is one uninterrupted take from 0 to 16, which is
    // why positions are compared within a tolerance and not bit for bit.
    const Keys live = keysOf(body);
    Element state = closedSceneWith([](DataChunk& tree) {
        const double zero = 0;
        // Zero is a finite number and the load accepts it, whereas a NaN at the same offset makes
        // the load refuse the crawler.
        std::memcpy(tree[save::recordName].payload.data() + 176, &zero, sizeof zero);
    });
    addState(state);
    Object* tool = restored();
    ASSERT_NE(tool, nullptr);
    cutKeysAfter(rig, 8);

    drive(*tool, 8, 16);

    const Keys resumed = keysOf(body);
    // Has to stop the test on a mismatch, because the loop indexes both lists with one counter.
    ASSERT_EQ(resumed.size(), live.size());
    for (std::size_t k = 0; k < live.size(); ++k) {
        const double apart =
            (resumed[k].second.getTranslation() - live[k].second.getTranslation()).getLength();
        EXPECT_LT(apart, 0.05) << "at " << live[k].first;
    }
}

// The version is the number at the end of the root's name. Only the name changes and the newer
// children stay in the tree, so a member left at its default shows that the load went by the
// version and not by a missing child.
void renameRoot(DataChunk& tree, const std::string& version) {
    tree.name = "CrawlerDataChunk" + version;
}

// One way to alter a saved crawler and what the load must make of it. The change edits the data
// tree, the renames act on the closed scene's nodes, and the check runs on the restored tool with
// its name.
struct LoadCase {
    std::string name;
    std::function<void(DataChunk&)> change;
    // Pairs of old and new node names, both without the tool's name in front.
    std::vector<std::pair<std::string, std::string>> renamedNodes;
    std::function<void(Object&, const std::string&)> check;
};

// Lets GoogleTest show a failing case by its name instead of dumping the bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerLoads : public CrawlerSaveTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(CrawlerLoads, ReadWhatTheirVersionCarries) {
    const LoadCase& c = GetParam();
    Element state = closedSceneWith(c.change);
    // Renaming happens in the closed state, so the live crawler had its whole rig while it was
    // driven and saved, and the load is the first to miss the node.
    for (const auto& [from, to] : c.renamedNodes) {
        renameSavedNode(state, name, from, to);
    }
    addState(state);
    Object* tool = restored();
    ASSERT_NE(tool, nullptr);
    c.check(*tool, name);
}

// The default 0.5 of offset 136 after conversion, with the body length 3.522: 0.5 * 3.522 = 1.761,
// 1 / 1.761 is about 0.5679, and 0.5 - 0.5679 gives about -0.0679. The sign alone tells it from
// the unconverted value.
const double convertedSlot136 = 0.5 - 1.0 / (0.5 * 3.522);

INSTANTIATE_TEST_SUITE_P(
    Versions, CrawlerLoads,
    testing::Values(
        LoadCase{"Version100ConvertsSlot136AndReadsNoLaterGroups",
                 [](DataChunk& tree) { renameRoot(tree, "100"); },
                 {},
                 [](Object& tool, const std::string&) {
                     EXPECT_DOUBLE_EQ(
                         numberAt(Bytes(tool.sDataChunkSaveStruct.begin(), tool.sDataChunkSaveStruct.end()),
                                  136),
                         convertedSlot136);
                     // The side ray history, the ground normals and the start time come from later
                     // groups. Their children are in the tree but are skipped, so the members hold
                     // an empty history, 0 and the host's step length; the bumper length of 0.7 is
                     // still read.
                     EXPECT_TRUE(tool.ancCrawlerpcSideRayfSuspZeroDiff_prev[3].getKeys().empty());
                     EXPECT_EQ(tool.cCrawler.pcWheel[1].fWheelGroundNormalDiff, 0);
                     EXPECT_EQ(tool.dStartTime, tool.host->getStepLength());
                     EXPECT_EQ(tool.cCrawler.fRelMaxBumperLen, 0.7);
                 }},
        LoadCase{"Version114StillConvertsSlot136",
                 [](DataChunk& tree) { renameRoot(tree, "114"); },
                 {},
                 [](Object& tool, const std::string&) {
                     // 114 and 115 are the two sides of the boundary: the conversion applies up to
                     // 114 and is gone from 115 on.
                     EXPECT_DOUBLE_EQ(
                         numberAt(Bytes(tool.sDataChunkSaveStruct.begin(), tool.sDataChunkSaveStruct.end()),
                                  136),
                         convertedSlot136);
                 }},
        LoadCase{"Version115ReadsWithoutConversion",
                 [](DataChunk& tree) { renameRoot(tree, "115"); },
                 {},
                 [](Object& tool, const std::string&) {
                     EXPECT_EQ(
                         numberAt(Bytes(tool.sDataChunkSaveStruct.begin(), tool.sDataChunkSaveStruct.end()),
                                  136),
                         0.5);
                     // Version 115 already reads the side ray histories, though it still takes the
                     // start time from the host's step length.
                     EXPECT_FALSE(tool.ancCrawlerpcSideRayfSuspZeroDiff_prev[3].getKeys().empty());
                     EXPECT_EQ(tool.dStartTime, tool.host->getStepLength());
                 }},
        LoadCase{"Version8105ReadsTheNormalsAndStartTimeButNotTheFrameHistory",
                 [](DataChunk& tree) {
                     renameRoot(tree, "8105");
                     // A value of 0.5 can be told from the step length that the older versions
                     // fall back on, so the check shows that the child was read.
                     tree["dStartTime"].set(bytesOfDouble(0.5).data(), 8);
                 },
                 {},
                 [](Object& tool, const std::string&) {
                     EXPECT_EQ(tool.cCrawler.pcWheel[1].fWheelGroundNormalDiff, 0.25);
                     EXPECT_EQ(tool.dStartTime, 0.5);
                     EXPECT_TRUE(tool.anqTransCrawlerAbs.getKeys().empty());
                 }},
        LoadCase{"OnlyTheOlderFixateKeySetsTheFlagAndTheNextSaveWritesTheNewKey",
                 [](DataChunk& tree) {
                     // The newer key is taken out first, so the flag can come only from the older
                     // one.
                     removeChild(tree, "bFixateWheelCenterNodes");
                     const unsigned char on = 1;
                     tree << DataChunk("bFixateWheelBottomNodes", &on, 1);
                 },
                 {},
                 [](Object& tool, const std::string&) {
                     EXPECT_TRUE(tool.bFixateWheelCenterNodes);
                     const DataChunk tree = treeOf(CrawlerSaveTest::savedBytesOf(tool));
                     EXPECT_TRUE(tree.exists("bFixateWheelCenterNodes"));
                     EXPECT_FALSE(tree.exists("bFixateWheelBottomNodes"));
                 }},
        LoadCase{"ADeletedExternalForceArrowIsMadeAgain",
                 [](DataChunk&) {},
                 {{"ExternalForce", "Renamed"}},
                 [](Object& tool, const std::string& name) {
                     ASSERT_NE(tool.cExternalForceNode.node, nullptr);
                     // The renamed node is still in the scene, but the search by name misses it.
                     // The tool must therefore hold a different node, not the renamed one.
                     EXPECT_NE(tool.cExternalForceNode.node, CrawlerSaveTest::sceneNode(name + "_Renamed"));
                 }},
        LoadCase{"WithoutTheBackLeftRelocatorTheSearchEndsAndATakeStillRuns",
                 [](DataChunk&) {},
                 {{"WheelRelocator_BL", "Renamed"}},
                 [](Object& tool, const std::string&) {
                     ASSERT_EQ(tool.vecWheelRelocatorNode.size(), 4u);
                     EXPECT_NE(tool.vecWheelRelocatorNode[1].node, nullptr);
                     EXPECT_EQ(tool.vecWheelRelocatorNode[2].node, nullptr);
                     // The _BR relocator is still in the scene, yet its entry is null: the search
                     // stops at the first gap, here index 2. The wheel and wheel centre nodes are
                     // searched separately and are complete.
                     EXPECT_EQ(tool.vecWheelRelocatorNode[3].node, nullptr);
                     EXPECT_NE(tool.vecWheelNode[3].node, nullptr);
                     EXPECT_NE(tool.vecWheelCenterNode[3].node, nullptr);
                     // Makes the take start by measuring the scene, so the start as well as the
                     // frames has to cope with the two null relocators.
                     tool.bFirstFrame = true;
                     CrawlerSaveTest::take(tool, frames(0, 3));
                     EXPECT_TRUE(std::isfinite(tool.cCrawler.qTransCrawlerAbs.translation.y));
                 }},
        LoadCase{"AShortChildKeepsItsMember",
                 [](DataChunk& tree) { tree["fRelMaxBumperLen"].payload.resize(4); },
                 {},
                 [](Object& tool, const std::string&) {
                     // Four bytes are too few for a double, so the child is ignored and the member
                     // keeps its default 0.5 instead of the saved 0.7. The wheel radius shows that
                     // the rest is still read.
                     EXPECT_EQ(tool.cCrawler.fRelMaxBumperLen, 0.5);
                     EXPECT_EQ(tool.cCrawler.cWheelSetup[1].dRadius, 0.3);
                 }},
        LoadCase{"AFlagByteOfTwoReadsAsTrue",
                 [](DataChunk& tree) { tree[save::recordName].payload[1] = 2; },
                 {},
                 [](Object& tool, const std::string&) { EXPECT_TRUE(tool.bHideHelpersDuringRecording); }},
        LoadCase{"AChildFlagByteOfTwoReadsAsTrue",
                 [](DataChunk& tree) {
                     // Confirms that the flag was saved as 0, so a true value after the load comes
                     // from the 2. A failing ASSERT leaves just this lambda; the test itself goes
                     // on.
                     ASSERT_EQ(tree["cCrawlerbGravityOn"].payload, Bytes{0});
                     tree["cCrawlerbGravityOn"].payload[0] = 2;
                 },
                 {},
                 [](Object& tool, const std::string&) { EXPECT_TRUE(tool.cCrawler.bGravityOn); }},
        LoadCase{"RayCountsAreHeldInTheirRanges",
                 [](DataChunk& tree) {
                     const std::int32_t many = 5000;
                     const std::int32_t none = 0;
                     tree["cCrawler.iSideRays"].set(&many, 4);
                     tree["iRayMultiplier"].set(&none, 4);
                     tree["dDegsPerRay"].set(bytesOfDouble(100).data(), 8);
                 },
                 {},
                 [](Object& tool, const std::string&) {
                     // Out-of-range values are moved to the nearest bound and do not cause a
                     // refusal: 5000 rays become 1000, a multiplier of 0 becomes 1, and 100
                     // degrees become 89.
                     EXPECT_EQ(tool.cCrawler.iSideRays, 1000);
                     EXPECT_EQ(tool.iRayMultiplier, 1);
                     EXPECT_EQ(tool.dDegsPerRay, 89.0);
                 }},
        LoadCase{"WithoutASeedTheCrawlerDrawsAFreshOne",
                 [](DataChunk& tree) { removeChild(tree, "nRandomSeed"); },
                 {},
                 [](Object& tool, const std::string&) { EXPECT_NE(tool.nRandomSeed, 0xC0FFEEu); }}),
    CaseName());

class CrawlerRefusals : public CrawlerSaveTest, public testing::WithParamInterface<RefusedSaveCase> {};

// The damage works on raw bytes rather than on a parsed tree, because some cases, such as three
// zero bytes, are no tree at all.
TEST_P(CrawlerRefusals, AreReportedOnceAndLeaveTheNodesAndTheOtherCrawler) {
    // The second crawler is made before the scene is closed, so it is part of the same saved state
    // and must come back although its neighbour is refused.
    const std::string other = instanceOf(create<Object>("CrawlerExt")).getName();
    const std::vector<std::string> told =
        addStateTellingUser(closedSceneWithSaveData(name, GetParam().damage));
    expectRefusedAlone<Object>(told, name, other, {name + "_CrawlerBody", name + "_Wheel_FL"});
}

INSTANTIATE_TEST_SUITE_P(
    Damage, CrawlerRefusals,
    testing::Values(
        RefusedSaveCase{"ThreeZeroBytes", [](const Bytes&) { return Bytes(3, 0); }},
        RefusedSaveCase{"Version99", [](const Bytes& b) { return renamedRoot(b, "CrawlerDataChunk99"); }},
        RefusedSaveCase{"VersionBeyondAnInt",
                        [](const Bytes& b) { return renamedRoot(b, "CrawlerDataChunk99999999999"); }},
        RefusedSaveCase{"RootNameShorterThanItsPrefix",
                        [](const Bytes& b) { return renamedRoot(b, "CrawlerData"); }},
        RefusedSaveCase{"NoRecord", [](const Bytes& b) { return withoutChild(b, "sDataChunkSaveStruct"); }},
        RefusedSaveCase{
            "Record335Bytes",
            [](const Bytes& b) { return withChildPayload(b, "sDataChunkSaveStruct", Bytes(335, 0)); }},
        RefusedSaveCase{"NotANumberAsTheLength",
                        [](const Bytes& b) {
                            return editedSaveData(b, [](DataChunk& tree) {
                                const double nan = std::numeric_limits<double>::quiet_NaN();
                                // This is the body length's offset. The record keeps its full
                                // size, so the refusal rests on the value alone.
                                std::memcpy(tree[save::recordName].payload.data() + 176, &nan, sizeof nan);
                            });
                        }},
        RefusedSaveCase{"FifteenWheelHistories",
                        [](const Bytes& b) {
                            return editedSaveData(
                                b, [](DataChunk& tree) { tree["wheelstore"].children.pop_back(); });
                        }},
        RefusedSaveCase{"ThreeGroundNormals",
                        [](const Bytes& b) {
                            return editedSaveData(
                                b, [](DataChunk& tree) { tree["wheelstore2"].children.pop_back(); });
                        }}),
    CaseName());

// A scene that lost a node the crawler cannot do without refuses the crawler alone.
class CrawlerMissingNodes : public CrawlerSaveTest, public testing::WithParamInterface<std::string> {};

// These nodes differ from the external force arrow, which is made again, and from a wheel
// relocator, whose entry may stay null: without one of them the load gives up the crawler. The
// renamed node is among those expected to remain in the scene.
TEST_P(CrawlerMissingNodes, RefuseTheCrawlerAlone) {
    const std::string other = instanceOf(create<Object>("CrawlerExt")).getName();
    Element state = closedSceneWith([](DataChunk&) {});
    renameSavedNode(state, name, GetParam(), GetParam() + "Gone");
    const std::vector<std::string> told = addStateTellingUser(state);
    expectRefusedAlone<Object>(told, name, other, {name + "_CrawlerBody", name + "_" + GetParam() + "Gone"});
}

INSTANTIATE_TEST_SUITE_P(Nodes, CrawlerMissingNodes,
                         testing::Values("Target", "FollowCam", "ChassisRelocator", "GravityDirection"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// Damaged bytes of every kind: refused, or read without a byte beyond the buffer and without a
// number that is not finite.
TEST_F(CrawlerSaveTest, TruncationsAndBitFlipsAreRefusedOrReadWithinTheirBuffers) {
    expectDamageRefusedOrReadWhole<Object>(name, 56, 40, [](Object& tool, int round) {
        // Saving the loaded tool again exposes its values as bytes, so one pass over the tree can
        // check the record and the children for values that the load should have kept out.
        const DataChunk tree = treeOf(savedBytesOf(tool));
        // The check receives a bare pointer without a length, so it depends on the new save
        // writing a record of full size.
        EXPECT_TRUE(save::recordReadable(tree[save::recordName].payload.data())) << round;
        for (const save::SavedChild& child : save::savedChildren(tool)) {
            // Entries without a payload have no value of their own to check.
            if (!std::holds_alternative<std::monostate>(child.payload)) {
                EXPECT_TRUE(savetable::readable(tree[child.name], child.payload)) << round << child.name;
            }
        }
    });
}

} // namespace
} // namespace kiv::mrl::addon::test
