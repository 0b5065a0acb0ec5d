/*
 * Tests that the three rulers and the sinusoid save their settings as a tree of named binary
 * children and read them back. Two tables drive most tests: savedTools lists the shape of a tree
 * with functions that change a tool and check it, and laidOutTools describes trees child by child.
 * A typical test saves a tool, changes the tool or the tree, loads, and compares the bytes of a
 * new save. A load returns 0 when accepted and 1 when refused, and a refused one has to leave the
 * tool as it was. Single tests at the end cover load defaults, extreme track keys and a failed
 * restore.
 */
#include "UtilityToolTest.h"

#include "utility/angleruler/CAngleRulerObject.h"
#include "utility/distanceruler/CDistanceRulerObject.h"
#include "utility/scaleruler/CScaleRulerObject.h"
#include "utility/sinusoid/CSinusoidObject.h"

#include "kiv/util/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace kiv::mrl::addon::test {
namespace {

using util::DataChunk;
using Vector = util::Vector3<double>;

// A tool's save tree: its root, its children with their payload sizes (0 for a track, whose size
// varies), a change of every saved setting, and what a restored tool must show of it; its helpers'
// scene objects with whether takes record them.
struct SavedTool {
    // Also the stem of the instance name: the first tool of type AngleRuler is AngleRuler_01.
    std::string type;
    // The whole save in bytes, which is more than the payloads alone: the distance ruler's add up
    // to 34 of its 161.
    std::size_t freshSize;
    std::string root;
    // The order matters, as the saved children are compared index by index.
    std::vector<std::pair<std::string, std::size_t>> children;
    std::function<void(CCamera&)> change;
    std::function<void(CCamera&)> expectChanged;
    std::vector<std::pair<std::string, bool>> helpers;
};

// Payload sizes follow the members: 8 bytes for a double, 24 for a vector of three, 1 for a bool
// and 2 for the record of the two helper flags. A root's name need not match the type, as
// distanceRuler and Sinus show.
const std::vector<SavedTool> savedTools = {
    {"DistanceRuler", 161, "distanceRuler",
     {{"distance", 8}, {"min", 8}, {"max", 8}, {"inLimits", 8}, {"sDataChunkSaveStruct", 2}},
     [](CCamera& tool) {
         auto& ruler = dynamic_cast<CDistanceRulerObject&>(tool);
         ruler.distance = 7.25;
         ruler.minDistance = 1.5;
         ruler.maxDistance = 9;
         ruler.inLimits = 0.75;
         // One of the two flags in the shared record is set here and the other by the angle
         // ruler's change, so flags stored in each other's place would be noticed.
         ruler.hideHelpersDuringRecording = true;
     },
     [](CCamera& tool) {
         auto& ruler = dynamic_cast<CDistanceRulerObject&>(tool);
         EXPECT_EQ(ruler.distance, 7.25);
         EXPECT_EQ(ruler.minDistance, 1.5);
         EXPECT_EQ(ruler.maxDistance, 9);
         EXPECT_EQ(ruler.inLimits, 0.75);
         EXPECT_TRUE(ruler.hideHelpersDuringRecording);
         EXPECT_FALSE(ruler.hideHelpers);
     },
     {{"DistanceRuler_01_Node1", false}, {"DistanceRuler_01_Node2", false}}},
    {"AngleRuler", 188, "AngleRuler",
     {{"angle", 8}, {"angleVelocity", 8}, {"min", 8}, {"max", 8}, {"inLimits", 8}, {"sDataChunkSaveStruct", 2}},
     [](CCamera& tool) {
         auto& ruler = dynamic_cast<CAngleRulerObject&>(tool);
         ruler.angle = 0.5;
         ruler.angularVelocity = 2.5;
         ruler.minAngle = 0.25;
         ruler.maxAngle = 3;
         ruler.inLimits = 0.125;
         ruler.hideHelpers = true;
     },
     [](CCamera& tool) {
         auto& ruler = dynamic_cast<CAngleRulerObject&>(tool);
         EXPECT_EQ(ruler.angle, 0.5);
         EXPECT_EQ(ruler.angularVelocity, 2.5);
         EXPECT_EQ(ruler.minAngle, 0.25);
         EXPECT_EQ(ruler.maxAngle, 3);
         EXPECT_EQ(ruler.inLimits, 0.125);
         EXPECT_TRUE(ruler.hideHelpers);
     },
     {{"AngleRuler_01_Node1", false}, {"AngleRuler_01_Node2", false}, {"AngleRuler_01_BaseNode", false}}},
    {"ScaleRuler", 219, "ScaleRuler",
     {{"scale", 24}, {"min", 24}, {"max", 24}, {"inLimits", 24}, {"sDataChunkSaveStruct", 2}},
     [](CCamera& tool) {
         auto& ruler = dynamic_cast<CScaleRulerObject&>(tool);
         // Three different components per vector, so a swapped axis shows.
         ruler.scale = Vector(2, 3, 4);
         ruler.minScale = Vector(0.5, 0.25, 0.125);
         ruler.maxScale = Vector(5, 6, 7);
         ruler.inLimits = Vector(0.1, 0.2, 0.3);
     },
     [](CCamera& tool) {
         auto& ruler = dynamic_cast<CScaleRulerObject&>(tool);
         EXPECT_EQ(ruler.scale, Vector(2, 3, 4));
         EXPECT_EQ(ruler.minScale, Vector(0.5, 0.25, 0.125));
         EXPECT_EQ(ruler.maxScale, Vector(5, 6, 7));
         EXPECT_EQ(ruler.inLimits, Vector(0.1, 0.2, 0.3));
     },
     {{"ScaleRuler_01_ReferenceNode", false}, {"ScaleRuler_01_ScalingNode", false}}},
    {"Sinusoid", 272, "Sinus",
     {{"sinusVal", 8},
      {"userAmplitude", 8},
      {"userFrequency", 8},
      {"sinusAbs", 1},
      {"sDataChunkSaveStruct", 2},
      {"amplitude", 0},
      {"frequency", 0}},
     [](CCamera& tool) {
         auto& sinusoid = dynamic_cast<CSinusoidObject&>(tool);
         sinusoid.currentValue = -0.5;
         sinusoid.amplitudeSetting = 3;
         sinusoid.frequencySetting = -2;
         sinusoid.absolute = true;
         sinusoid.responseFactor = 0.7;
         sinusoid.amplitude.set(2.0, 5.0);
         sinusoid.frequency.set(0.5, -1.0);
         sinusoid.frequency.set(1.5, 4.0);
     },
     [](CCamera& tool) {
         auto& sinusoid = dynamic_cast<CSinusoidObject&>(tool);
         EXPECT_EQ(sinusoid.currentValue, -0.5);
         EXPECT_EQ(sinusoid.amplitudeSetting, 3);
         EXPECT_EQ(sinusoid.frequencySetting, -2);
         EXPECT_TRUE(sinusoid.absolute);
         // No child stands for this setting, so the 0.7 given by the change is not expected back
         // and the restored tool shows 0.1.
         EXPECT_EQ(sinusoid.responseFactor, 0.1);
         // The key set at 2.0 joins the one a new track has at 0.
         EXPECT_EQ(sinusoid.amplitude.getKeys().size(), 2u);
         EXPECT_EQ(sinusoid.amplitude(2.0), 5.0);
         // Halfway between the keys (0.5, -1) and (1.5, 4) the line gives -1 + 5 * 0.5 = 1.5, so
         // this value needs both keys to have come back.
         EXPECT_EQ(sinusoid.frequency(1.0), 1.5);
     },
     {{"Sinusoid_01_Reference Node", false}, {"Sinusoid_01_SinusNode", true}}}};

// Both values share the type Value, so a call has to give them alike: 9.0 with 8.5 compiles, 9
// with 8.5 does not. The accessors passed as at return the member by reference, so one accessor
// can serve reading and writing.
template <typename Tool, typename Value, typename At>
TreeChild<Tool> number(const std::string& name, At at, Value value, Value other) {
    return member<Tool>(name, at, value, other);
}

// Each tool's tree as its save-data description lays it out, every value its own, and the tool
// of that instance name it is checked on.
struct LaidOutTool {
    // The check hides the tool's class behind a plain function, so tools of different classes fit
    // in one list.
    std::string type;
    std::function<void()> check;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of LaidOutTool; without it the object's raw bytes would be printed.
void PrintTo(const LaidOutTool& c, std::ostream* out) {
    *out << c.type;
}

// Saving is checked on the tool made here. Loading gets a name instead of the reference, because
// it goes through a reopened scene; the suffix _01 holds as long as this is the first tool of its
// type in the scene.
template <typename Tool> void expectBothWays(const std::string& type, const SaveTreeLayout<Tool>& layout) {
    Tool& tool = SaveTreeScene::create<Tool>(type);
    expectTheLayoutIsSaved(layout, tool);
    expectTheLayoutLoads(layout, type + "_01");
}

// The numbers differ between the children of a tool, so a member saved into or loaded from a
// neighbour's child would be noticed; giving two children of one type the same value would lose
// that.
const std::vector<LaidOutTool> laidOutTools = {
    {"DistanceRuler",
     [] {
         using Tool = CDistanceRulerObject;
         expectBothWays<Tool>(
             "DistanceRuler",
             SaveTreeLayout<Tool>(
                 "distanceRuler",
                 {number<Tool>("distance", [](auto& t) -> auto& { return t.distance; }, 7.25, 6.5),
                  number<Tool>("min", [](auto& t) -> auto& { return t.minDistance; }, 1.5, 1.75),
                  number<Tool>("max", [](auto& t) -> auto& { return t.maxDistance; }, 9.0, 8.5),
                  number<Tool>("inLimits", [](auto& t) -> auto& { return t.inLimits; }, 0.625, 0.875),
                  twoFlagFrameRecord<Tool>()}));
     }},
    {"AngleRuler",
     [] {
         using Tool = CAngleRulerObject;
         // The child angleVelocity belongs to the member angularVelocity; renaming the member must
         // not touch the child's name, by which saved trees are read.
         expectBothWays<Tool>(
             "AngleRuler",
             SaveTreeLayout<Tool>(
                 "AngleRuler",
                 {number<Tool>("angle", [](auto& t) -> auto& { return t.angle; }, 0.5, 0.75),
                  number<Tool>("angleVelocity", [](auto& t) -> auto& { return t.angularVelocity; }, 2.5, 2.25),
                  number<Tool>("min", [](auto& t) -> auto& { return t.minAngle; }, 0.25, 0.375),
                  number<Tool>("max", [](auto& t) -> auto& { return t.maxAngle; }, 3.0, 3.125),
                  number<Tool>("inLimits", [](auto& t) -> auto& { return t.inLimits; }, 0.125, 0.1875),
                  twoFlagFrameRecord<Tool>()}));
     }},
    {"ScaleRuler",
     [] {
         using Tool = CScaleRulerObject;
         expectBothWays<Tool>(
             "ScaleRuler",
             SaveTreeLayout<Tool>(
                 "ScaleRuler",
                 {number<Tool>("scale", [](auto& t) -> auto& { return t.scale; }, Vector(2, 3, 4), Vector(4, 3, 2)),
                  number<Tool>("min", [](auto& t) -> auto& { return t.minScale; }, Vector(0.5, 0.25, 0.125),
                               Vector(0.125, 0.5, 0.25)),
                  number<Tool>("max", [](auto& t) -> auto& { return t.maxScale; }, Vector(5, 6, 7), Vector(7, 5, 6)),
                  number<Tool>("inLimits", [](auto& t) -> auto& { return t.inLimits; }, Vector(0.1, 0.2, 0.3),
                               Vector(0.3, 0.1, 0.2)),
                  twoFlagFrameRecord<Tool>()}));
     }},
    {"Sinusoid", [] {
         using Tool = CSinusoidObject;
         using Keys = std::vector<std::pair<double, double>>;
         // Keys are pairs of time and value. The two tracks have different keys, and their second
         // sets hold one key instead of two, so the number of keys varies as well.
         expectBothWays<Tool>(
             "Sinusoid",
             SaveTreeLayout<Tool>(
                 "Sinus",
                 {number<Tool>("sinusVal", [](auto& t) -> auto& { return t.currentValue; }, -0.5, 0.25),
                  number<Tool>("userAmplitude", [](auto& t) -> auto& { return t.amplitudeSetting; }, 3.0, 2.5),
                  number<Tool>("userFrequency", [](auto& t) -> auto& { return t.frequencySetting; }, -2.0, 1.5),
                  number<Tool>("sinusAbs", [](auto& t) -> auto& { return t.absolute; }, true, false),
                  twoFlagFrameRecord<Tool>(),
                  track<Tool>("amplitude", [](auto& t) -> auto& { return t.amplitude; },
                              Keys{{0.5, 4.5}, {2.0, 5.0}}, Keys{{1.0, 3.5}}),
                  track<Tool>("frequency", [](auto& t) -> auto& { return t.frequency; },
                              Keys{{0.5, -1.0}, {1.5, 4.0}}, Keys{{0.25, 2.0}})}));
     }}};

class LaidOutTree : public UtilityToolTest, public testing::WithParamInterface<LaidOutTool> {};

// Every child laid out from the description, each with its own value, is saved from its own
// member and loads back into it through a reopened scene.
TEST_P(LaidOutTree, EveryMemberIsSavedIntoItsOwnChildAndLoadsFromIt) {
    GetParam().check();
}

INSTANTIATE_TEST_SUITE_P(Tools, LaidOutTree, testing::ValuesIn(laidOutTools),
                         [](const testing::TestParamInfo<LaidOutTool>& info) { return info.param.type; });

class MeasuringSaveTest : public UtilityToolTest, public testing::WithParamInterface<SavedTool> {
protected:
    // The result of findTool is dereferenced without a check, so a type listed in savedTools has
    // to be one the core can create.
    MeasuringSaveTest() : tool(*findTool(core().createTool(GetParam().type))) {}

    // Refers to the tool in the scene as first built; after closeScene a test has to look the
    // restored one up by name.
    CCamera& tool;
};

TEST_P(MeasuringSaveTest, AFreshToolSavesItsTreeOfSettingsAndFlags) {
    const Bytes bytes = saved(tool);
    EXPECT_EQ(bytes.size(), GetParam().freshSize);
    const DataChunk tree = treeOf(bytes);
    EXPECT_EQ(tree.name, GetParam().root);
    EXPECT_TRUE(tree.payload.empty());
    // Stops here on a wrong count, because the loop indexes the expected list by the tree's
    // positions.
    ASSERT_EQ(tree.children.size(), GetParam().children.size());
    for (std::size_t index = 0; index < tree.children.size(); ++index) {
        const auto& [name, size] = GetParam().children[index];
        EXPECT_EQ(tree.children[index].name, name);
        // A size of 0 in the table marks a track, which takes 32 bytes in a new tool.
        EXPECT_EQ(tree.children[index].payload.size(), size == 0 ? 32u : size) << name;
    }
    // Both helper flags are off in a new tool.
    EXPECT_EQ(tree[UtilityTool::recordName].payload, (std::vector<unsigned char>{0, 0}));
}

// Saved with the scene and restored by the core the way a reopened scene is.
TEST_P(MeasuringSaveTest, EverySettingComesBackInAReopenedScene) {
    GetParam().change(tool);
    // State and bytes are taken before the scene closes, while the changed tool is still there.
    const util::xml::Element state = saveState();
    const Bytes bytes = saved(tool);
    closeScene();
    addState(state);
    CCamera* restored = findTool(GetParam().type + "_01");
    ASSERT_NE(restored, nullptr);
    GetParam().expectChanged(*restored);
    // Comparing the bytes also covers children that expectChanged doesn't look at, such as the
    // sinusoid's record of helper flags.
    EXPECT_EQ(saved(*restored), bytes);
    for (const auto& [name, recorded] : GetParam().helpers) {
        ASSERT_NE(sceneNode(name), nullptr) << name;
        // Helpers that takes do not record must skip animation again after the restore; the
        // sinusoid's SinusNode is the one helper in the table that is recorded.
        EXPECT_EQ(sceneNode(name)->skipsAnimation, !recorded) << name;
    }
}

// A tree without its children keeps each setting's load default.
TEST_P(MeasuringSaveTest, AnEmptyTreeLoadsTheDefaults) {
    const Bytes fresh = saved(tool);
    GetParam().change(tool);
    // A bare root is accepted. The default values themselves are checked by
    // MissingChildrenTakeTheirLoadDefaults.
    ASSERT_EQ(load(tool, bytesOf(DataChunk(GetParam().root, nullptr, 0))), 0);
    // Changed once more, so that the following load has values to overwrite.
    GetParam().change(tool);
    ASSERT_EQ(load(tool, fresh), 0);
    EXPECT_EQ(saved(tool), fresh) << "tracks and flags that were present are read";
}

TEST_P(MeasuringSaveTest, AChildOfAnotherSizeOrAnUnreadableNumberIsRefused) {
    // Two saves are kept: this fresh one supplies the trees to damage, and the changed one is what
    // the tool must still hold at the end. A refused load that had already written a child would
    // show in that last comparison.
    const Bytes bytes = saved(tool);
    GetParam().change(tool);
    const Bytes changed = saved(tool);
    for (std::size_t index = 0; index < GetParam().children.size(); ++index) {
        for (const int delta : {-1, 1}) {
            // Parsed anew for each attempt, so a tree has one damaged child and the refusal can be
            // put down to it.
            DataChunk tree = treeOf(bytes);
            std::vector<unsigned char>& payload = tree.children[index].payload;
            payload.resize(static_cast<std::size_t>(static_cast<int>(payload.size()) + delta));
            EXPECT_EQ(load(tool, bytesOf(tree)), 1) << tree.children[index].name << " " << delta;
        }
        // Picks the children that hold doubles: 8, 24 and the 0 that stands for a track all divide
        // by 8, while the flags of 1 and 2 bytes are passed over.
        if (GetParam().children[index].second % 8 == 0) {
            DataChunk tree = treeOf(bytes);
            const double notANumber = std::numeric_limits<double>::quiet_NaN();
            // The last 8 bytes are overwritten, which in a vector of 24 bytes is the third
            // component, at 16 to 23. memcpy does it without needing the bytes to be aligned for a
            // double.
            std::memcpy(tree.children[index].payload.data() + tree.children[index].payload.size() - 8, &notANumber, 8);
            EXPECT_EQ(load(tool, bytesOf(tree)), 1) << tree.children[index].name << " NaN";
        }
    }
    EXPECT_EQ(saved(tool), changed) << "a refused load changes nothing";
}

TEST_P(MeasuringSaveTest, AMissingHelperRefusesTheLoad) {
    const Bytes bytes = saved(tool);
    // The names are copied first, so the loop below doesn't walk the node list while it changes
    // ownership.
    const std::vector<std::string> names = [] {
        std::vector<std::string> found;
        for (ScriptedNode* node : adaptor().nodes) {
            found.push_back(node->getObjectName());
        }
        return found;
    }();
    for (const std::string& name : names) {
        ScriptedNode* node = sceneNode(name);
        // One helper at a time is cut loose, so the load has to notice each of them missing on its
        // own.
        node->removeOwnership();
        EXPECT_EQ(load(tool, bytes), 1) << name;
        // The helper is claimed under its name without the instance prefix: DistanceRuler_01 has
        // 16 characters, and substr(17) also drops the underscore and leaves Node1.
        node->claimOwnership(&instanceOf(tool), name.substr(instanceOf(tool).getName().size() + 1));
        // Accepted again once the helper is back, so the refusal was due to that helper and the
        // next round starts from a complete tool.
        EXPECT_EQ(load(tool, bytes), 0) << name;
    }
}

// Every shortened tree and every tree with one bit flipped is refused or loads, and nothing is
// read outside the bytes (the sanitizer watches).
TEST_P(MeasuringSaveTest, DamagedTreesAreRefusedOrLoadWithoutReadingOutsideTheirBytes) {
    // The changed settings give the damage fuller payloads to hit, with extra keys in the
    // sinusoid's tracks.
    GetParam().change(tool);
    expectDamageRefusedOrReadWithinTheBytes(tool, saved(tool));
}

INSTANTIATE_TEST_SUITE_P(Tools, MeasuringSaveTest, testing::ValuesIn(savedTools),
                         [](const testing::TestParamInfo<SavedTool>& info) { return info.param.type; });

struct LoadDefaultCase {
    std::string type;
    // Has to name a child of the saved tree, since the result of the search for it is erased
    // without a check.
    std::string missing;
    std::function<void(CCamera&)> expectDefault;
};

// A child missing from a saved tree takes its load default, which may differ from a new tool's.
TEST_F(UtilityToolTest, MissingChildrenTakeTheirLoadDefaults) {
    // Plain settings fall back to fixed values, such as 4.0 for the largest angle where a new
    // ruler has 2 pi. The sinusoid's flag record and amplitude track behave differently: without
    // their child they keep what the tool holds at the moment of the load, here true and 6.0.
    const std::vector<LoadDefaultCase> cases = {
        {"DistanceRuler", "max",
         [](CCamera& tool) { EXPECT_EQ(dynamic_cast<CDistanceRulerObject&>(tool).maxDistance, 4.0); }},
        {"DistanceRuler", "distance",
         [](CCamera& tool) { EXPECT_EQ(dynamic_cast<CDistanceRulerObject&>(tool).distance, 0.0); }},
        {"AngleRuler", "max", [](CCamera& tool) { EXPECT_EQ(dynamic_cast<CAngleRulerObject&>(tool).maxAngle, 4.0); }},
        {"AngleRuler", "angle", [](CCamera& tool) { EXPECT_EQ(dynamic_cast<CAngleRulerObject&>(tool).angle, 0.0); }},
        {"ScaleRuler", "max",
         [](CCamera& tool) { EXPECT_EQ(dynamic_cast<CScaleRulerObject&>(tool).maxScale, Vector(10, 10, 10)); }},
        {"Sinusoid", "userFrequency",
         [](CCamera& tool) { EXPECT_EQ(dynamic_cast<CSinusoidObject&>(tool).frequencySetting, 1.0); }},
        {"Sinusoid", "sDataChunkSaveStruct",
         [](CCamera& tool) { EXPECT_TRUE(dynamic_cast<CSinusoidObject&>(tool).hideHelpersDuringRecording); }},
        {"Sinusoid", "amplitude",
         [](CCamera& tool) { EXPECT_EQ(dynamic_cast<CSinusoidObject&>(tool).amplitude(3.0), 6.0); }}};
    for (const LoadDefaultCase& c : cases) {
        SCOPED_TRACE(c.type + " without " + c.missing);
        // Looked up by the name that createTool returns, because several cases share a type and
        // the later tools are not the first of it.
        CCamera& tool = *findTool(core().createTool(c.type));
        const SavedTool& saved = *std::find_if(savedTools.begin(), savedTools.end(),
                                               [&c](const SavedTool& tool) { return tool.type == c.type; });
        // Moves the settings off their defaults, so that a default seen after the load was put
        // there by it.
        saved.change(tool);
        // The local variable saved hides the fixture's function of that name, hence the qualified
        // call.
        DataChunk tree = treeOf(UtilityToolTest::saved(tool));
        tree.children.erase(std::find_if(tree.children.begin(), tree.children.end(),
                                         [&c](const DataChunk& child) { return child.name == c.missing; }));
        const Bytes bytes = bytesOf(tree);
        // Set after the tree was saved, so these values exist in the tool and not in the bytes.
        if (auto* sinusoid = dynamic_cast<CSinusoidObject*>(&tool)) {
            sinusoid->hideHelpersDuringRecording = true;
            sinusoid->amplitude.set(3.0, 6.0);
        }
        ASSERT_EQ(load(tool, bytes), 0);
        c.expectDefault(tool);
    }
}

// Saved amplitude and frequency keys of -1e308 and 1e308 are finite, so the reader takes them, but
// a curve between them has no number; they are held to the panel's ranges, and a take and its
// re-simulation key the marker on a sine.
TEST_F(UtilityToolTest, SinusoidKeysBeyondThePanelsRangesAreHeldToThem) {
    auto& sinusoid = create<CSinusoidObject>("Sinusoid");
    sinusoid.amplitude.set(0.0, -1e308);
    sinusoid.amplitude.set(1.0, 1e308);
    sinusoid.frequency.set(0.0, 1e308);
    const Bytes bytes = saved(sinusoid);
    // Plain tracks replace the extreme ones, so what is read below comes from the loaded bytes.
    sinusoid.amplitude = util::AVar_Linear<double>(1.0);
    sinusoid.frequency = util::AVar_Linear<double>(1.0);
    ASSERT_EQ(load(sinusoid, bytes), 0);
    EXPECT_EQ(sinusoid.amplitude(0.0), -100);
    EXPECT_EQ(sinusoid.amplitude(1.0), 100);
    // Without the limits the step between the keys would be 1e308 + 1e308, beyond the largest
    // double of about 1.8e308, and so infinite; with them the middle is -100 + 200 * 0.5 = 0.
    EXPECT_EQ(sinusoid.amplitude(0.5), 0);
    EXPECT_NEAR(sinusoid.frequency(0.0), 100 * util::pi, 1e-12);
    std::vector<double> times;
    // Times 0.4 to 0.8, between the amplitude's keys at 0 and 1.
    for (int frame = 10; frame <= 20; ++frame) {
        times.push_back(frame * 0.04);
    }
    take(sinusoid, times);
    resimulate(times.front(), times.back());
    for (const double t : times) {
        const double y = sceneNodeOf(sinusoid.sinusNode.node).getWorldTransform(t).getTranslation().y;
        EXPECT_TRUE(std::isfinite(y)) << t;
        // A sine lies between -1 and 1, so the height can't exceed the largest amplitude of 100.
        EXPECT_LE(std::abs(y), 100) << t;
    }
}

// A tree the tool cannot read is reported once when the scene is restored, and the helpers stay.
TEST_F(UtilityToolTest, AnUnreadableSaveIsReportedAndTheHelpersStay) {
    auto& ruler = create<CDistanceRulerObject>("DistanceRuler");
    util::xml::Element state = saveState();
    DataChunk tree = treeOf(saveDataOf(state, "DistanceRuler_01"));
    // The distance child shrinks from 8 bytes to 4, a size the load refuses.
    tree.children.front().payload.resize(4);
    setSaveData(state, "DistanceRuler_01", bytesOf(tree));
    // The tool only has to exist when the state is saved; the cast marks the reference as used.
    static_cast<void>(ruler);
    closeScene();
    const std::vector<std::string> told = addStateTellingUser(state);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told.front().find("DistanceRuler_01"), std::string::npos) << told.front();
    // The tool itself is not restored, while its two nodes remain in the scene.
    EXPECT_EQ(findTool("DistanceRuler_01"), nullptr);
    EXPECT_NE(sceneNode("DistanceRuler_01_Node1"), nullptr);
    EXPECT_NE(sceneNode("DistanceRuler_01_Node2"), nullptr);
}

} // namespace
} // namespace kiv::mrl::addon::test
