/*
 * Checks a crawler track rig by running the real tool object against a scripted scene and reading
 * back nodes, colours, selections, messages and saved state. Most tests start with createRig, act
 * on the rig directly or through its extension calls, and compare what the scene then holds.
 * Template tests go further: they save the scene, swap the tool's custom data, close the scene and
 * load the edited state, so references to the first rig are dead by the time the copy is examined.
 * Parameterised suites hold one table row per helper, wheel kind, refused node or step count, and
 * each row carries the name it is reported under.
 */
#include "CaseName.h"
#include "MeshShape.h"
#include "SavedToolState.h"
#include "ToolInitChecks.h"
#include "ToolSceneTest.h"

#include "common/sharedmeshes/SharedHelperMeshes.h"
#include "crawlertracks/CrawlerTracks.h"
#include "crawlertracks/CrawlerTracksPlugin.h"
#include "crawlertracks/Track.h"

#include "common/HelperDressing.h"
#include "common/RigMath.h"

#include "sdk/ExtensionCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::mrl::addon::test {
namespace {

using util::xml::Element;
using util::xml::Tag;
using util::xml::TagWithData;
using Wheel = CrawlerTracks::Wheel;

// Name under which the tests find the created tool again. It also begins the step node names, such
// as CrawlerTracks_01_step0, and the messages shown to the user.
const std::string toolName = "CrawlerTracks_01";

// Turns 0..255 channels into the 0..1 floats a node stores, so 224 becomes about 0.878. The
// division is done in float because the tests compare the result for exact equality.
std::vector<float> fractionsOf(const HelperColour& colour) {
    return {static_cast<float>(colour.red) / 255, static_cast<float>(colour.green) / 255,
            static_cast<float>(colour.blue) / 255};
}

// Copies the first three components of the node's colour, which gives a vector that can be
// compared with the one from fractionsOf.
std::vector<float> shownColour(const ScriptedNode& node) {
    return std::vector<float>(node.color, node.color + 3);
}

// Shared ground for the suites below: making a rig, reaching the scripted node behind a node
// pointer, reading the selection log and remaking the rig from custom data.
class CrawlerTracksToolTest : public ToolSceneTest {
protected:
    static CrawlerTracks& createRig() { return create<CrawlerTracks>("CrawlerTracks"); }
    static ScriptedNode& nodeOf(CNode* node) {
        // EXPECT is used because the ASSERT macros only compile in functions that return void.
        EXPECT_NE(node, nullptr);
        return sceneNodeOf(node);
    }
    // Filters the adaptor's call log down to the selected object names, oldest first, so back() is
    // the latest selection.
    static std::vector<std::string> selections() {
        std::vector<std::string> selected;
        for (const std::string& call : adaptor().calls) {
            // rfind with position 0 can only match at the start, which makes this a prefix test.
            // The prefix "select " is seven characters long, hence substr(7) below.
            if (call.rfind("select ", 0) == 0) {
                selected.push_back(call.substr(7));
            }
        }
        return selected;
    }
    // A rig made again from a template holding these custom data and no save data.
    static CrawlerTracks* createFrom(const Element& customData) {
        // The first rig only serves to put a tool into the scene whose saved state can be edited.
        // It is gone once reopenWith closes the scene.
        createRig();
        return reopenWith(customData);
    }
    // The scene's tool made again as from a template holding that custom data.
    static CrawlerTracks* reopenWith(const Element& customData) {
        // The state has to be taken while the tool is still in the scene. The tool element is then
        // edited in place inside it, so the later addState loads the changed version.
        Element state = saveState();
        Element& tool = *toolElement(state, toolName);
        // Both records are removed before the new one is added. Left-over save data would make
        // this an ordinary reload and not a template, and an old customdata element would stand
        // beside the new one.
        removeChildren(tool, "savedata");
        removeChildren(tool, "customdata");
        tool << customData;
        closeScene();
        addState(state);
        // Callers must use this pointer from here on, because closeScene destroyed the earlier
        // tool object and with it the wheels and track reached through it.
        return find<CrawlerTracks>(toolName);
    }
};

TEST_F(CrawlerTracksToolTest, TheRegistryListsTheRigUnderAccessoryFromRowSevenWithoutAlias) {
    CCameraPlugin* descriptor =
        expectBuiltInTool({"CrawlerTracks", 7, "Accessory", "crawlertracks", "Vexlo CrawlerTracks"});
    ASSERT_NE(descriptor, nullptr);
    EXPECT_NE(dynamic_cast<CrawlerTracksPlugin*>(descriptor), nullptr);
    EXPECT_EQ(
        descriptor->getAboutText(),
        "Vexlo CrawlerTracks is a dynamic simulator for quick rigging of any kind of crawler/CrawlerTracks "
        "tracks interacting with bogies and ground. ");
    // Comes after the last read of the descriptor, which must not be used once it has been told to
    // destroy itself.
    descriptor->destroyMe();
}

// One helper of a new rig: where it hangs and sits, how it looks and whether it is recorded.
struct HelperCase {
    std::string name;
    // The node and its parent are given as functions because the table is built before any rig
    // exists. They are called with the rig that the test has just made.
    std::function<CNode*(const CrawlerTracks&)> node;
    std::function<CNode*(const CrawlerTracks&)> parent;
    Matrix local;
    HelperColour colour;
    bool skipsAnimation;
    // Bounds of the mesh in the node's own space, so the node's place does not enter into them.
    MeshExtent extent;
};

// GoogleTest finds this overload by argument type and prints the case name in failure reports
// instead of the raw bytes of the struct.
void PrintTo(const HelperCase& c, std::ostream* out) {
    *out << c.name;
}

// Largest absolute difference between matching entries of two matrices. One limit on it therefore
// bounds rotation, scale and translation together.
double largestDifference(const Matrix& a, const Matrix& b) {
    double largest = 0;
    for (int index = 0; index < 16; ++index) {
        largest = std::max(largest, std::abs(a.m[index] - b.m[index]));
    }
    return largest;
}

// Bounds of a shared helper mesh after uniform scaling, so the expected extent follows the mesh
// itself and needs no copied numbers.
MeshExtent scaledExtent(const util::CMesh& mesh, double scale) {
    return extentOf(mesh.transform(scaledBy(scale)));
}

class CrawlerTracksHelpers : public CrawlerTracksToolTest, public testing::WithParamInterface<HelperCase> {};

TEST_P(CrawlerTracksHelpers, AreMadeUnderTheirParentsWithTheirPlaceAndLook) {
    const HelperCase& c = GetParam();
    const CrawlerTracks& rig = createRig();
    ScriptedNode& node = nodeOf(c.node(rig));
    // For the frame the expected parent is null, which makes it the root of the rig. The other
    // helpers hang under the frame, except the track direction, which hangs under the drive wheel.
    EXPECT_EQ(node.getParent(), c.parent(rig));
    EXPECT_LT(largestDifference(node.getTransform(0), c.local), 1e-12);
    EXPECT_EQ(shownColour(node), fractionsOf(c.colour));
    EXPECT_FALSE(node.wireframe);
    EXPECT_EQ(node.skipsAnimation, c.skipsAnimation);
    const MeshExtent extent = extentOf(node.mesh);
    EXPECT_LT((extent.low - c.extent.low).getLength(), 1e-9);
    EXPECT_LT((extent.high - c.extent.high).getLength(), 1e-9);
}

CNode* frameOf(const CrawlerTracks& rig) {
    return rig.frameNode;
}

// The numbers hang together. The drive wheel's mesh reaches 0.9 in y and z, which is its radius.
// The template step is 0.045 thick, and its height of 0.9225 is that radius plus half the
// thickness, 0.9 + 0.0225.
INSTANTIATE_TEST_SUITE_P(
    NewRig, CrawlerTracksHelpers,
    testing::Values(HelperCase{"Frame",
                               frameOf,
                               [](const CrawlerTracks&) -> CNode* { return nullptr; },
                               Matrix(),
                               {224, 86, 86},
                               true,
                               scaledExtent(CMesh_RelativeCageMesh(), 0.45)},
                    HelperCase{"DriveWheel",
                               [](const CrawlerTracks& rig) { return rig.driveWheel->node; },
                               frameOf,
                               movedBy(Vector3(0.9, 0.99, 0)),
                               {224, 143, 87},
                               true,
                               {Vector3(-0.405, -0.9, -0.9), Vector3(0.405, 0.9, 0.9)}},
                    HelperCase{"TemplateStep",
                               [](const CrawlerTracks& rig) { return rig.templateStepNode; },
                               frameOf,
                               movedBy(Vector3(0, 0.9225, 0)),
                               {58, 133, 210},
                               true,
                               {Vector3(-0.50625, -0.0225, -0.189), Vector3(0.50625, 0.0225, 0.189)}},
                    HelperCase{"GravityDirection",
                               [](const CrawlerTracks& rig) { return rig.gravityDirectionNode; },
                               frameOf,
                               Matrix(),
                               {224, 86, 86},
                               true,
                               scaledExtent(CMesh_GravityDirectionMesh(), 0.45)},
                    HelperCase{"TrackDirection",
                               [](const CrawlerTracks& rig) { return rig.trackDirectionNode; },
                               [](const CrawlerTracks& rig) { return rig.driveWheel->node; },
                               Matrix(),
                               {255, 255, 255},
                               true,
                               scaledExtent(CMesh_TrackDirectionMesh(), 5.175)}),
    CaseName());

TEST_F(CrawlerTracksToolTest, ANewRigHasOnlyItsDriveWheelAndSelectsTheFrameLast) {
    CrawlerTracks& rig = createRig();
    // The drive wheel takes index 0 of the wheel list, which is why later tests look for the first
    // added wheel at index 1.
    ASSERT_EQ(rig.wheels, std::vector<Wheel*>{rig.driveWheel});
    EXPECT_TRUE(rig.supportWheels.empty());
    EXPECT_EQ(rig.driveWheel->getRadius(0), 0.9);
    EXPECT_FALSE(rig.driveWheel->staticWheel);
    EXPECT_EQ(selections().back(), nodeOf(rig.frameNode).getObjectName());
    // These are full sizes, twice the half extents expected of the template step: 2 * 0.50625 =
    // 1.0125, 2 * 0.0225 = 0.045 and 2 * 0.189 = 0.378.
    EXPECT_EQ(rig.getTrackDimensions(0), Vector3(1.0125, 0.045, 0.378));
}

TEST_F(CrawlerTracksToolTest, TheStepMeshIsAClosedBoxOfEightCornersAndTwelveTriangles) {
    const CrawlerTracks::CMesh_StepMesh step;
    const Wheel::CMesh_WheelMesh wheel;
    EXPECT_EQ(step.vertexes.size(), 8u);
    // The faces are a flat list of vertex indices, three to a triangle, so 36 entries are 12
    // triangles. The wheel's 144 entries below are 48.
    EXPECT_EQ(step.faces.size(), 36u);
    EXPECT_TRUE(isClosedSurface(step));
    EXPECT_NEAR(enclosedVolume(step), 5 * 0.1 * 0.84, 1e-12);
    EXPECT_EQ(wheel.vertexes.size(), 26u);
    EXPECT_EQ(wheel.faces.size(), 144u);
    // There is one texture index for each face index, all zero, although the mesh has no texture
    // coordinates.
    EXPECT_EQ(wheel.tFaces, std::vector<std::int32_t>(144, 0));
    EXPECT_TRUE(wheel.texCoords.empty());
    EXPECT_TRUE(isClosedSurface(wheel));
    // A positive volume also fixes the winding: with the triangles turned the other way round the
    // signed sum would be negative.
    EXPECT_GT(enclosedVolume(wheel), 0);
    EXPECT_EQ(wheel.vertexes[0], Vector3(0.9, 2, 0));
}

TEST_F(CrawlerTracksToolTest, ANewRigGivesCustomDataWithoutChildren) {
    CrawlerTracks& rig = createRig();
    Element data;
    EXPECT_EQ(rig.execute(ExtensionCode::GetCustomData, &data), 0);
    EXPECT_EQ(data.value, "customdata");
    // A new rig already has its drive wheel, so the empty record shows that this wheel is not
    // written to the custom data.
    EXPECT_TRUE(data.children.empty());
    EXPECT_EQ(rig.getExtensions(),
              (std::vector<int>{ExtensionCode::GetCustomData, ExtensionCode::SetCustomData}));
}

// Builds one wheel entry of the custom data. A flag is an empty child tag, and leaving it out
// means the opposite: no "outer" gives an inner wheel, no "tracked" a wheel off the track.
Element wheelRecord(const char* kind, const std::string& name, std::vector<const char*> flags) {
    Element record = Tag(kind);
    record << TagWithData("name", name);
    for (const char* flag : flags) {
        record << Tag(flag);
    }
    return record;
}

TEST_F(CrawlerTracksToolTest, WheelsFromCustomDataAreMadeWithTheirKindsInTheirLists) {
    Element data = Tag("customdata");
    data << wheelRecord("wheel", "bogie1", {"outer", "tracked"});
    // Recorded as "wheel" but without "tracked", so it must end up among the support wheels, ahead
    // of the one recorded there directly.
    data << wheelRecord("wheel", "bogie2", {"static"});
    data << wheelRecord("supportWheel", "supportBogie1", {"static"});

    CrawlerTracks* rig = createFrom(data);

    ASSERT_NE(rig, nullptr);
    // The two wheels are the drive wheel, which every rig makes itself, and bogie1.
    ASSERT_EQ(rig->wheels.size(), 2u);
    ASSERT_EQ(rig->supportWheels.size(), 2u);
    const Wheel& outer = *rig->wheels[1];
    EXPECT_EQ(outer.name, "bogie1");
    EXPECT_TRUE(outer.trackWheel && !outer.innerWheel && !outer.staticWheel);
    const Wheel& untracked = *rig->supportWheels[0];
    EXPECT_EQ(untracked.name, "bogie2");
    EXPECT_TRUE(!untracked.trackWheel && untracked.innerWheel && untracked.staticWheel);
    EXPECT_TRUE(nodeOf(untracked.node).skipsAnimation);
    const Wheel& support = *rig->supportWheels[1];
    EXPECT_TRUE(!support.trackWheel && support.staticWheel);
    Element written;
    rig->execute(ExtensionCode::GetCustomData, &written);
    // Writing the rig back normalises the record: bogie2 now appears as a supportWheel. The
    // comparison is made on serialised text, so the order of the wheels and of their flags counts
    // too.
    Element rewritten = Tag("customdata");
    rewritten << wheelRecord("wheel", "bogie1", {"outer", "tracked"});
    rewritten << wheelRecord("supportWheel", "bogie2", {"static"});
    rewritten << wheelRecord("supportWheel", "supportBogie1", {"static"});
    EXPECT_EQ(written.serialize("", "", ""), rewritten.serialize("", "", ""));
}

// A wheel added to a new rig, after the wheels made before it.
struct WheelCase {
    std::string name;
    // One entry for each wheel made beforehand, in order: true for a tracked wheel, false for a
    // support wheel.
    std::vector<bool> madeBefore;
    bool tracked;
    bool staticWheel;
    bool inner;
    // Expected world position. The wheels here have radius 0.9 and each stands 1.8 beyond its
    // reference, so from the drive wheel at x = 0.9 they follow at 2.7, 4.5, 6.3 and 8.1.
    Vector3 place;
    HelperColour colour;
};

void PrintTo(const WheelCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksWheels : public CrawlerTracksToolTest, public testing::WithParamInterface<WheelCase> {};

// The drive wheel is turned a quarter about y first, so that "along its z" is not the scene's z.
TEST_P(CrawlerTracksWheels, FollowTheirReferenceAlongItsZWithItsOrientationAndTheirColour) {
    const WheelCase& c = GetParam();
    CrawlerTracks& rig = createRig();
    Matrix turned;
    // Local x now points along world -z and local z along world x, while y is unchanged. A wheel
    // placed along the scene's z by mistake would keep x = 0.9 and fail.
    turned.setAxis(0, Vector3(0, 0, -1));
    turned.setAxis(2, Vector3(1, 0, 0));
    turned.setTranslation(Vector3(0.9, 0.99, 0));
    rig.driveWheel->setNodeWorldTransform(0, turned);
    for (const bool tracked : c.madeBefore) {
        // After the radius the constructor takes static, inner and tracked, in that order. The
        // three are plain bools, so swapping them still compiles.
        Wheel* before = new Wheel(&rig, tracked ? "bogie" : "supportBogie", 0.9, false, true, tracked, 0);
        (tracked ? rig.wheels : rig.supportWheels).push_back(before);
    }
    Wheel* wheel = new Wheel(&rig, "wheel", 0.9, c.staticWheel, c.inner, c.tracked, 0);
    (c.tracked ? rig.wheels : rig.supportWheels).push_back(wheel);

    ScriptedNode& node = nodeOf(wheel->node);
    const Matrix world = node.getWorldTransform(0);
    EXPECT_LT((world.getTranslation() - c.place).getLength(), 1e-12);
    EXPECT_LT((world.getAxis(0) - turned.getAxis(0)).getLength(), 1e-12);
    EXPECT_LT((world.getAxis(2) - turned.getAxis(2)).getLength(), 1e-12);
    // The wheel takes place and orientation from its reference but is parented to the frame, so
    // the reference is a starting point and not a parent.
    EXPECT_EQ(node.getParent(), rig.frameNode);
    EXPECT_EQ(shownColour(node), fractionsOf(c.colour));
    EXPECT_EQ(node.skipsAnimation, c.staticWheel);
    EXPECT_EQ(selections().back(), node.getObjectName());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CrawlerTracksWheels,
    testing::Values(
        WheelCase{"FirstWheelFromTheDriveWheel", {}, true, false, true, {2.7, 0.99, 0}, {0, 120, 0}},
        WheelCase{"StaticInner", {}, true, true, true, {2.7, 0.99, 0}, {0, 120, 120}},
        WheelCase{"OuterFromTheLastWheel", {true}, true, false, false, {4.5, 0.99, 0}, {0, 255, 0}},
        WheelCase{"StaticOuter", {}, true, true, false, {2.7, 0.99, 0}, {0, 255, 255}},
        WheelCase{"FirstSupportFromTheLastWheel", {true}, false, false, true, {4.5, 0.99, 0}, {120, 10, 50}},
        WheelCase{"SecondSupportFromTheFirstSupport",
                  {true, true, false},
                  false,
                  true,
                  true,
                  {8.1, 0.99, 0},
                  {140, 100, 105}}),
    CaseName());

TEST_F(CrawlerTracksToolTest, AWheelNodeScaledTwiceInYDoublesTheRadius) {
    CrawlerTracks& rig = createRig();
    // Only y is scaled, and the radius still goes from 0.9 to 1.8, so the y scale alone is enough
    // to change it.
    rig.driveWheel->setNodeTransform(0, movedBy(Vector3(0.9, 0.99, 0)) * scaledBy(Vector3(1, 2, 1)));
    EXPECT_DOUBLE_EQ(rig.driveWheel->getRadius(0), 1.8);
}

// The host makes no node for the action: the user is told once, by the tool's name, and the rig
// is left without that node.
struct RefusedNodeCase {
    std::string name;
    std::string nodeName;
    // The user's action; the node it made.
    std::function<CNode*()> act;
    std::string message;
};

void PrintTo(const RefusedNodeCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksRefusedNode : public CrawlerTracksToolTest,
                                 public testing::WithParamInterface<RefusedNodeCase> {
public:
    // The rig itself is made normally, since only "bogie1" is refused. The new wheel still joins
    // the list, with a null node: otherwise back() would be the drive wheel, which has one.
    static CNode* addWheel() {
        CrawlerTracks& rig = createRig();
        panelEvent(rig, "Add Wheel");
        return rig.wheels.back()->node;
    }
    static CNode* newRig() { return createRig().templateStepNode; }
};

TEST_P(CrawlerTracksRefusedNode, TellsTheUserOnceAndLeavesNoNode) {
    const RefusedNodeCase& c = GetParam();
    // Set before the action runs, because the actions make the rig themselves and the refusal has
    // to be in force by then.
    adaptor().refusedNodes = {c.nodeName};
    CNode* made = nullptr;
    const std::vector<std::string> shown = messagesShownBy([&] { made = c.act(); });
    adaptor().refusedNodes.clear();
    // Comparing the whole list checks both the wording and that nothing else was shown.
    EXPECT_EQ(shown, std::vector<std::string>{toolName + ": " + c.message});
    EXPECT_EQ(made, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, CrawlerTracksRefusedNode,
    testing::Values(RefusedNodeCase{"AddWheel", "bogie1", CrawlerTracksRefusedNode::addWheel,
                                    "Could not create Wheel Node"},
                    RefusedNodeCase{"NewRig", "TemplateStep", CrawlerTracksRefusedNode::newRig,
                                    "Could not create TemplateStep"}),
    CaseName());

// A template of a rig with two bogies, a support wheel and a track comes back with its wheels from
// the custom data and a new track in place of the template's steps.
TEST_F(CrawlerTracksToolTest, ATemplateRigLaysANewTrackInPlaceOfTheTemplatesSteps) {
    CrawlerTracks& rig = createRig();
    for (const char* name : {"bogie1", "bogie2"}) {
        rig.wheels.push_back(new Wheel(&rig, name, 0.9, false, false, true, 0));
    }
    rig.supportWheels.push_back(new Wheel(&rig, "supportBogie0", 0.9, false, false, false, 0));
    // Index 2 is bogie2, as the drive wheel comes first. Moving it off the line of the other
    // wheels gives the track a loop to run around.
    rig.wheels[2]->setNodeWorldTransform(0, movedBy(Vector3(0.9, -3, 1)));
    rig.nrSteps = 12;
    rig.bringNodesToLife(0);
    ASSERT_NE(rig.track, nullptr);

    // The custom data is read from the old rig before reopenWith closes the scene. After this call
    // rig refers to a destroyed object, so only copy may be used.
    CrawlerTracks* copy = reopenWith(rig.getCustomData());

    ASSERT_NE(copy, nullptr);
    // The step that follows creation has already run by the time the scene is loaded, so wheels
    // and track can be checked at once.
    EXPECT_FALSE(copy->afterCreatePending);
    ASSERT_EQ(copy->wheels.size(), 3u);
    EXPECT_EQ(copy->wheels[1]->name, "bogie1");
    EXPECT_FALSE(copy->wheels[2]->innerWheel);
    ASSERT_EQ(copy->supportWheels.size(), 1u);
    // The support wheel was made as an outer one and comes back as an inner one, unlike the
    // bogies, whose outer setting survives the round trip.
    EXPECT_TRUE(copy->supportWheels[0]->innerWheel);
    ASSERT_NE(copy->track, nullptr);
    EXPECT_EQ(copy->track->steps.size(), 12u);
    EXPECT_TRUE(copy->bulletInitialized);
}

// The template's own step nodes, which the instance owns without a track, go before the new track
// is laid under their names.
TEST_F(CrawlerTracksToolTest, TheAfterCreateStepReplacesTheTemplatesStepNodes) {
    CrawlerTracks& rig = createRig();
    rig.wheels.push_back(new Wheel(&rig, "bogie1", 0.9, false, true, true, 0));
    rig.nrSteps = 12;
    rig.bringNodesToLife(0);
    ASSERT_NE(rig.track, nullptr);
    // Detaches the track from the rig after it has laid its steps. The pointer must be cleared as
    // well, or the rig would still refer to the discarded track.
    rig.track->discard();
    rig.track = nullptr;
    // Taken while nrSteps is still 12. The 3 set next differs on purpose: finding 12 steps
    // afterwards proves that the count came from the custom data.
    rig.customData = rig.getCustomData();
    rig.nrSteps = 3;

    EXPECT_EQ(rig.execute(ExtensionCode::AfterCreate, nullptr), 0);

    ASSERT_NE(rig.track, nullptr);
    EXPECT_EQ(rig.track->steps.size(), 12u);
    for (int index = 0; index < 12; ++index) {
        const std::string name = toolName + "_step" + std::to_string(index);
        const auto named =
            std::count_if(adaptor().nodes.begin(), adaptor().nodes.end(),
                          [&name](ScriptedNode* node) { return node->getObjectName() == name; });
        // A step node left over from before would share its name with a new one and give a count
        // of 2. The next check makes sure that the single node is the one the new track holds.
        EXPECT_EQ(named, 1) << name;
        EXPECT_EQ(sceneNode(name), &sceneNodeOf(rig.track->steps[index]->node));
    }
}

// "nrSteps" of a template read as the leading decimal number, held to 0..1000.
struct TemplateStepsCase {
    std::string name;
    std::string text;
    int steps;
};

void PrintTo(const TemplateStepsCase& c, std::ostream* out) {
    *out << c.name;
}

class CrawlerTracksTemplateSteps : public CrawlerTracksToolTest,
                                   public testing::WithParamInterface<TemplateStepsCase> {};

TEST_P(CrawlerTracksTemplateSteps, AreReadWithinThePanelsRange) {
    const TemplateStepsCase& c = GetParam();
    Element data = Tag("customdata");
    data << TagWithData("nrSteps", c.text);
    std::vector<std::string> shown;
    CrawlerTracks* rig = nullptr;
    // createFrom makes two rigs, one to save and one from the template, and messages from both are
    // collected. The exact match below therefore also shows that the first rig reports nothing.
    shown = messagesShownBy([&] { rig = createFrom(data); });
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->nrSteps, c.steps);
    // A count below 2 gives no track and one message. The table reaches this branch with 0, from
    // text without a leading number and from a negative number.
    if (c.steps < 2) {
        EXPECT_EQ(rig->track, nullptr);
        EXPECT_EQ(shown,
                  std::vector<std::string>{"CrawlerTracks_01: Track could not be created. Number of steps "
                                           "was set to less than 1. Increase number of steps to create "
                                           "the track."});
        return;
    }
    ASSERT_NE(rig->track, nullptr);
    // The data names no wheels, so these tracks are laid around the drive wheel alone.
    EXPECT_EQ(rig->track->steps.size(), static_cast<std::size_t>(c.steps));
}

INSTANTIATE_TEST_SUITE_P(
    Template, CrawlerTracksTemplateSteps,
    testing::Values(TemplateStepsCase{"Number", "9", 9}, TemplateStepsCase{"NumberBeforeText", "6 steps", 6},
                    TemplateStepsCase{"Text", "many", 0}, TemplateStepsCase{"Negative", "-5", 0},
                    TemplateStepsCase{"BeyondThePanel", "99999999999999999999999", 1000}),
    CaseName());

// Closing the scene destroys the tool object as unloading the plug-in does: the object frees its
// wheels, a removed one that came back only once, and every helper it made stays in the scene.
TEST_F(CrawlerTracksToolTest, DestroyingTheToolObjectLeavesItsNodes) {
    CrawlerTracks& rig = createRig();
    Wheel* removed = new Wheel(&rig, "bogie1", 0.9, false, true, true, 0);
    rig.removedWheels.push_back(removed);
    // The drive wheel is now in both the wheel list and the removed list. Freeing each list on its
    // own would delete it twice.
    rig.removedWheels.push_back(rig.driveWheel);
    // Names are collected before the scene is closed, because the rig and its wheels cannot be
    // read afterwards.
    std::vector<std::string> names;
    for (CNode* node : {rig.frameNode, rig.driveWheel->node, rig.templateStepNode, rig.gravityDirectionNode,
                        rig.trackDirectionNode, removed->node}) {
        names.push_back(nodeOf(node).getObjectName());
    }
    closeScene();
    ASSERT_EQ(find<CrawlerTracks>(toolName), nullptr);
    for (const std::string& name : names) {
        EXPECT_NE(sceneNode(name), nullptr) << name;
    }
}

} // namespace
} // namespace kiv::mrl::addon::test
