/*
 * Tests what the rulers and the sinusoid tool share: how the registry lists them, how a version is
 * read from a save tree's root name, how helpers are hidden and how a tool's scene node behaves.
 * The fixture's scripted scene supplies the tools, and outcomes are read back from its nodes and
 * its undo list and not from return values alone. Hiding has two routes, an undoable event and the
 * start of a take, and both read flags that the test sets beforehand. Each table of cases runs in
 * one loop, so whatever a pass leaves behind has to be reset or released before the next.
 */
#include "ToolInitChecks.h"
#include "UtilityToolTest.h"

#include "common/UtilitySceneNodes.h"
#include "utility/angleruler/CAngleRulerObject.h"
#include "utility/distanceruler/CDistanceRulerObject.h"
#include "utility/scaleruler/CScaleRulerObject.h"
#include "utility/sinusoid/CSinusoidObject.h"

#include "runtime/LibraryManager.h"
#include "runtime/Tool.h"
#include "sdk/CCameraPlugin.h"
#include "sdk/ToolTable.h"

#include <gtest/gtest.h>

namespace kiv::mrl::addon::test {
namespace {

struct ListedTool {
    int row;
    std::string name;
    std::string filename;
    std::string aboutText;
};

// The registry lists each tool under "Utility" from its row of the tool table.
TEST_F(UtilityToolTest, TheMeasuringToolsAreListedUnderUtility) {
    // The display name is not stored, since it is "Vexlo " plus the name, as in "Vexlo
    // AngleRuler"; the about text is compared in full, so a change of wording in a tool has to be
    // made here too.
    const std::vector<ListedTool> tools = {
        {26, "AngleRuler", "utility/angleruler",
         "Vexlo AngleRuler is used for measuring the angle or angular velocities between two objects in real time "
         "and output the value as a virtual input. It also triggers binary virtual input signals at given max/min "
         "angles/velocities."},
        {28, "DistanceRuler", "utility/distanceruler",
         "Vexlo DistanceRuler is used for measuring the distance or velocity between two objects in real time and "
         "output the value as a virtual input. It also triggers binary virtual input signals at given max/min "
         "distances/velocities."},
        {39, "ScaleRuler", "utility/scaleruler", "Vexlo ScaleRuler measures the current scale and outputs it as a virtual input."},
        {40, "Sinusoid", "utility/sinusoid",
         "Vexlo Sinusoid is outputs a sinusoidal movement of an object and a virtual input that can be used in "
         "other tools."}};
    for (const ListedTool& listed : tools) {
        CCameraPlugin* descriptor =
            expectBuiltInTool({listed.name, listed.row, "Utility", listed.filename, "Vexlo " + listed.name});
        // This assertion stands before the first use of the descriptor and ends the whole test on
        // failure, so the remaining rows are then not looked at.
        ASSERT_NE(descriptor, nullptr);
        EXPECT_EQ(descriptor->getAboutText(), listed.aboutText);
        // The loop owns the descriptor it was handed and has to release it in each pass.
        descriptor->destroyMe();
    }
}

// An empty version means that the digits do not fit an int; 0 means that no version could be read,
// which is not an error.
struct VersionCase {
    std::string rootName;
    std::optional<int> version;
};

TEST(UtilityToolVersionTest, TheRootNameCarriesTheVersionAfterEitherPrefix) {
    // Digits are read up to the first other character, so "12ab" gives 12 and "-5" gives 0, as the
    // sign already stops the reading. 2147483647 is the largest 32-bit int and is accepted; one
    // more is refused and does not wrap round. A root with another tool's prefix also gives 0.
    const std::vector<VersionCase> cases = {{"RectangularPlayDataChunk100", 100},
                                            {"RectangularPlayutil::DataChunk20203", 20203},
                                            {"RectangularPlayutil::DataChunk", 0},
                                            {"SphericalPlayutil::DataChunk20203", 0},
                                            {"RectangularPlayDataChunk2147483647", 2147483647},
                                            {"RectangularPlayDataChunk2147483648", std::nullopt},
                                            {"RectangularPlayutil::DataChunk99999999999999999999", std::nullopt},
                                            {"RectangularPlayutil::DataChunk-5", 0},
                                            {"RectangularPlayutil::DataChunk12ab", 12}};
    for (const VersionCase& c : cases) {
        EXPECT_EQ(UtilityTool::readVersion(c.rootName, "RectangularPlayDataChunk", "RectangularPlayutil::DataChunk"),
                  c.version)
            << c.rootName;
    }
    EXPECT_EQ(UtilityTool::readVersion("AngularPlayutil::DataChunk20203", "", "AngularPlayutil::DataChunk"), 20203);
}

// A "Hide Helpers" event, which the rulers' loaded flag stands for, is one undoable step: undo
// shows the helpers with the flag still set, redo hides them again.
TEST_F(UtilityToolTest, HideHelpersIsOneUndoableStepThatKeepsTheFlag) {
    auto& ruler = create<CAngleRulerObject>("AngleRuler");
    const std::vector<ScriptedNode*> helpers = {&sceneNodeOf(ruler.node1.node), &sceneNodeOf(ruler.node2.node),
                                                &sceneNodeOf(ruler.baseNode.node)};
    // Reads the nodes anew at each call, in the order Node1, Node2, base node, so one comparison
    // with three equal values covers all the helpers.
    const auto visible = [&helpers] {
        std::vector<bool> shown;
        for (ScriptedNode* helper : helpers) {
            shown.push_back(helper->isVisible());
        }
        return shown;
    };
    // Creating the ruler may have left undo steps; with the buffer emptied, the label list below
    // holds the steps of this test alone.
    adaptor().flushUndoBuffer();
    // The flag is written before the step opens, so the step covers what onEvent does to the nodes
    // and undoing it has no flag to put back.
    ruler.hideHelpers = true;
    adaptor().beginUndo("Hide Helpers");
    ruler.onEvent("Hide Helpers");
    adaptor().acceptUndo();
    EXPECT_EQ(visible(), std::vector<bool>(3, false));
    ASSERT_EQ(undoLabels(), std::vector<std::string>{"Hide Helpers"});
    // The three helpers share a single record; one record for each helper would give 3 here.
    EXPECT_EQ(adaptor().undoList.front().records.size(), 1u);
    adaptor().undo();
    EXPECT_EQ(visible(), std::vector<bool>(3, true));
    EXPECT_TRUE(ruler.hideHelpers);
    adaptor().redo();
    EXPECT_EQ(visible(), std::vector<bool>(3, false));
    // Labels that merely report an undo or redo of another setting, or that the ruler does not
    // know, must neither touch the helpers nor add a step.
    for (const char* ignored : {"REALUNDOUpdate Values", "REALREDOMax Angle", "Nothing"}) {
        ruler.onEvent(ignored);
    }
    EXPECT_EQ(visible(), std::vector<bool>(3, false));
    EXPECT_EQ(undoLabels(), std::vector<std::string>{"Hide Helpers"});

    // Unticked again: undoing both steps shows the state around each change, though the flag is
    // back where it started.
    ruler.hideHelpers = false;
    // The second step starts from hidden helpers, so the states run visible, hidden, visible. Two
    // undos walk back through hidden to visible and two redos walk forward again, all while the
    // flag stays false: the hidden states therefore come from the records and cannot be derived
    // from the flag.
    adaptor().beginUndo("Hide Helpers");
    ruler.onEvent("Hide Helpers");
    adaptor().acceptUndo();
    EXPECT_EQ(visible(), std::vector<bool>(3, true));
    adaptor().undo();
    EXPECT_EQ(visible(), std::vector<bool>(3, false));
    adaptor().undo();
    EXPECT_EQ(visible(), std::vector<bool>(3, true));
    adaptor().redo();
    EXPECT_EQ(visible(), std::vector<bool>(3, false));
    adaptor().redo();
    EXPECT_EQ(visible(), std::vector<bool>(3, true));
}

// The first two fields are the tool's flags, the last two the expected state once the take is
// prepared and once it is finished.
struct HidingCase {
    bool hideHelpers;
    bool hideDuringRecording;
    bool hiddenDuringTake;
    bool hiddenAfterTake;
};

// Each tool hides its helpers for a take as its flags ask.
TEST_F(UtilityToolTest, TakesHideTheHelpersAsTheFlagsAsk) {
    auto& distance = create<CDistanceRulerObject>("DistanceRuler");
    auto& scale = create<CScaleRulerObject>("ScaleRuler");
    auto& sinusoid = create<CSinusoidObject>("Sinusoid");
    const std::vector<std::pair<UtilityTool*, std::vector<CNode*>>> tools = {
        {&distance, {distance.node1.node, distance.node2.node}},
        {&scale, {scale.referenceNode.node, scale.scalingNode.node}},
        {&sinusoid, {sinusoid.sinusNode.node, sinusoid.referenceNode.node}}};
    // The recording flag alone hides the helpers for the take and gives them back at its end. With
    // hideHelpers set they stay hidden afterwards, whatever the recording flag says.
    const std::vector<HidingCase> cases = {
        {false, false, false, false}, {false, true, true, false}, {true, false, true, true}, {true, true, true, true}};
    for (const auto& [tool, helpers] : tools) {
        for (const HidingCase& c : cases) {
            SCOPED_TRACE(instanceOf(*tool).getName() + " hide " + std::to_string(c.hideHelpers) + " during " +
                         std::to_string(c.hideDuringRecording));
            // The third case ends with hidden helpers; without this reset the fourth would find
            // them hidden already and pass even if prepare did nothing.
            for (CNode* helper : helpers) {
                helper->show();
            }
            tool->hideHelpers = c.hideHelpers;
            tool->hideHelpersDuringRecording = c.hideDuringRecording;
            core().prepare({&instanceOf(*tool)}, 0);
            // Checked before the first tick, because the hiding belongs to prepare and not to the
            // first frame.
            for (CNode* helper : helpers) {
                EXPECT_EQ(!helper->isVisible(), c.hiddenDuringTake);
            }
            core().tick(0.04);
            core().finish(0.04);
            for (CNode* helper : helpers) {
                EXPECT_EQ(!helper->isVisible(), c.hiddenAfterTake);
            }
        }
    }
}

// The plays' and cog wheels' node base: a helper it makes, shows, hides, draws as wire and deletes.
class Slider : public MovingSceneNode {
public:
    using MovingSceneNode::MovingSceneNode;
    bool createNode() override {
        node = owner->host->createHelper(name, nullptr, HelperSceneNode::CMesh_TargetMesh(), nullptr);
        return node != nullptr;
    }
    // Puts the time into the X coordinate, so a test can tell from the position which time was
    // passed on: 0.5 must give (0.5, 0, 0).
    void updateSceneTransform(double t) override { owner->host->setTransform(node, t, placedAt({t, 0, 0})); }
};

TEST_F(UtilityToolTest, TheMovingNodeBaseActsOnItsHelper) {
    auto& ruler = create<CDistanceRulerObject>("DistanceRuler");
    Slider slider(ruler, "Slider");
    ASSERT_TRUE(slider.createNode());
    ScriptedNode& helper = sceneNodeOf(slider.node);
    // The helper's name is the owner's instance name, an underscore and the name given to the
    // node.
    EXPECT_EQ(helper.getObjectName(), "DistanceRuler_01_Slider");
    slider.initialize(0);
    slider.updateSceneTransform(0.5);
    EXPECT_EQ(helper.getWorldTransform(0.5).getTranslation(), util::Vector3<double>(0.5, 0, 0));
    // Both hide and show answer false although they take effect, so the result is judged by the
    // node's visibility.
    EXPECT_FALSE(slider.hide());
    EXPECT_FALSE(helper.isVisible());
    EXPECT_FALSE(slider.show());
    EXPECT_TRUE(helper.isVisible());
    slider.setWireframeMode(true);
    EXPECT_TRUE(helper.wireframe);
    // The ruler passes the mode on to its own nodes; node2 stands for them here.
    ruler.setWireframeMode(true);
    EXPECT_TRUE(sceneNodeOf(ruler.node2.node).wireframe);
    EXPECT_TRUE(slider.deleteNode());
    EXPECT_EQ(slider.node, nullptr);
    // Looked up by name, because the helper reference above belongs to a node that is now gone and
    // must not be used any more.
    EXPECT_EQ(sceneNode("DistanceRuler_01_Slider"), nullptr);
}

} // namespace
} // namespace kiv::mrl::addon::test
