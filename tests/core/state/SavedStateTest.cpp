/*
 * Saves a tree of tools as text, empties the tree while the scene objects stay, builds the tools
 * again from that text and checks what came back. Most cases follow the same path: create,
 * saveState, closeScene, addState. The failure cases change something between the steps, such as a
 * result code in a descriptor, a name in the text or a node in the scene. Scene, log and
 * descriptors are shared with the whole process, so a case clears the log just before the step
 * whose calls it checks. Pointers to tools taken before closeScene are dead after it.
 */
#include "MessageBoxReader.h"
#include "StateFixture.h"
#include "TestPad.h"

#include "runtime/CoreNode.h"
#include "runtime/LibraryManager.h"
#include "runtime/Tool.h"
#include "sdk/ExtensionCode.h"

#include "kiv/gui/commoncontrol/Modes.h"
#include "kiv/util/Base64.h"
#include "kiv/util/HuffCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using util::xml::Element;

// Labels of the direct children, in child order, so comparing the result checks the order too.
// Deeper levels need a call of their own.
std::vector<std::string> childNames(const InstanceReference& node) {
    std::vector<std::string> names;
    for (int index = 0; index < node.getChildCount(); ++index) {
        names.push_back(node.getChild(index)->getLabel());
    }
    return names;
}

// The search resumes one character after each hit, so overlapping hits count: "aa" is found twice
// in "aaa". Callers pass "<VXK_Plugin" with the bracket, which keeps closing tags out of the
// count.
int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Each curve holds the same keys as its counterpart.
template <typename Curves> void expectSameKeys(const Curves& curves, const Curves& expected) {
    // The sizes are checked first because the loops index into both sides. A failed ASSERT leaves
    // only this helper; the calling case goes on.
    ASSERT_EQ(curves.size(), expected.size());
    for (std::size_t curve = 0; curve < curves.size(); ++curve) {
        const auto& keys = curves[curve].getKeys();
        ASSERT_EQ(keys.size(), expected[curve].getKeys().size()) << "curve " << curve;
        for (std::size_t key = 0; key < keys.size(); ++key) {
            // Exact comparison, with no tolerance: a key that lost digits on its way through the
            // text fails here.
            EXPECT_EQ(keys[key].time, expected[curve].getKeys()[key].time);
            EXPECT_EQ(keys[key].value, expected[curve].getKeys()[key].value);
        }
    }
}

// Records three frames of the instance's inputs, moving the pad's axis before each.
void recordTake(Instance& instance, TestPad& pad, double start, const std::vector<double>& values) {
    // One frame per value, 0.04 apart. The values {0.1, 0.5, -0.25} from start 0 give frames at 0,
    // 0.04 and 0.08 and the end at 0.12. The axis moves before onFrame, so each frame sees its own
    // value.
    instance.onStart(start);
    for (std::size_t frame = 0; frame < values.size(); ++frame) {
        pad.axis.setValue(values[frame]);
        instance.onFrame(start + 0.04 * static_cast<double>(frame));
    }
    instance.onEnd(start + 0.04 * static_cast<double>(values.size()));
}

// The controls are members of the fixture, so they outlive the tools bound to them: TearDown
// destroys the tools before the members go. The pointers a to e are set by buildTree and hold
// until closeScene.
class SavedStateTest : public StateTest {
protected:
    // Rig_01 (speed 42, steering recorded) holding Other_01 (unticked, its camera below Rig_01's
    // marker) and Rig_02, which is collapsed over its unticked Rig_03; Other_02 on top.
    void buildTree() {
        // The order of creation gives the names the cases expect. Numbers run per tool type over
        // the whole tree, not per parent, so c is Rig_02 and d is Rig_03 although they sit on
        // different levels.
        a = &create("Rig");
        b = &create("Other", a);
        c = &create("Rig", a);
        d = &create("Rig", c);
        e = &create("Other");
        b->setFlag(InstanceReference::recordColumn, InstanceReference::unticked, false);
        d->setFlag(InstanceReference::recordColumn, InstanceReference::unticked, false);
        c->setSemiFlag(InstanceReference::recordColumn);
        toolOf(*a).speed = 42;
        // Bound before the take, because recordTake only moves the pad's axis and the tool sees
        // that movement through this binding.
        a->getInstance()->getProperty("Steering")->bindControl(&pad.axis);
        // Driven by a control of its own, the setting's values are kept with the take.
        a->getInstance()->getProperty("Spinner: Speed")->bindControl(&speedStick);
        recordTake(*a->getInstance(), pad, 0, {0.1, 0.5, -0.25});
        recordTake(*d->getInstance(), pad, 1, {0.75});
        // Puts a node of one tool below a node of another, so the saved parent has to reach across
        // tools when the tree is restored.
        static_cast<CoreNode*>(toolOf(*b).body)->setParent(static_cast<CoreNode*>(toolOf(*a).marker));
        log().calls.clear();
    }

    TestPad pad;
    unidevice::Control speedStick{nullptr, unidevice::Control::TYPE_FINITE, 0.0};
    InstanceReference* a = nullptr;
    InstanceReference* b = nullptr;
    InstanceReference* c = nullptr;
    InstanceReference* d = nullptr;
    InstanceReference* e = nullptr;
};

// Whatever is compared later is copied before closeScene, since that destroys the tools it comes
// from.
TEST_F(SavedStateTest, ASavedTreeComesBackAsItWasAndSavesToTheSameText) {
    buildTree();
    const Instance::RecordedInputValues recorded = a->getInstance()->getRecordedInputValues();
    const InputDrivenSettings::RecordedValues recordedSettings =
        a->getInstance()->getInputDrivenSettings().getRecordedValues();
    // Makes sure there is a recorded setting to compare; otherwise two empty sets would pass as
    // equal further down.
    ASSERT_EQ(recordedSettings.size(), 1u);
    ASSERT_FALSE(recordedSettings[0].getKeys().empty());
    const std::string saved = saveState();
    const std::size_t sceneSize = adaptor().nodes.size();

    closeScene();
    log().calls.clear();
    InstanceReference* first = addState(Element(saved));

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(childNames(root()), (std::vector<std::string>{"Rig_01", "Other_02"}));
    EXPECT_EQ(childNames(*first), (std::vector<std::string>{"Other_01", "Rig_02"}));
    EXPECT_EQ(childNames(*first->getChild(1)), std::vector<std::string>{"Rig_03"});
    // An unchanged node count shows that the tools took over the objects left in the scene instead
    // of making a second set.
    EXPECT_EQ(adaptor().nodes.size(), sceneSize);
    EXPECT_TRUE(adaptor().handedOut.empty());
    // One opening tag for each of the five tools, nested ones included.
    EXPECT_EQ(countOf(saved, "<VXK_Plugin"), 5);
    // A restored tool goes through onLoad in place of onCreate, and just once even though it has
    // children.
    EXPECT_EQ(std::count(log().calls.begin(), log().calls.end(), "onLoad Rig_01"), 1);
    EXPECT_EQ(std::count_if(log().calls.begin(), log().calls.end(),
                            [](const std::string& call) { return call.rfind("onCreate", 0) == 0; }),
              0);
    // A fresh tool has loadedSpeed -1 and speed 10, so 42 in both can only come from the saved
    // state.
    EXPECT_EQ(toolOf(*first).loadedSpeed, 42);
    EXPECT_EQ(toolOf(*first).speed, 42);
    EXPECT_EQ(first->getChild(0)->getFlag(InstanceReference::recordColumn), InstanceReference::unticked);
    // Rig_02 was given the semi flag before saving and reads as ticked, while its child keeps its
    // own unticked state.
    EXPECT_EQ(first->getChild(1)->getFlag(InstanceReference::recordColumn), InstanceReference::ticked);
    EXPECT_EQ(first->getChild(1)->getChild(0)->getFlag(InstanceReference::recordColumn),
              InstanceReference::unticked);
    expectSameKeys(first->getInstance()->getRecordedInputValues(), recorded);
    expectSameKeys(first->getInstance()->getInputDrivenSettings().getRecordedValues(), recordedSettings);
    // The binding leads to the very same control object, not to an equal one.
    EXPECT_EQ(first->getInstance()->getProperty("Steering")->getControl(), &pad.axis);
    // Saving again covers what the single checks above leave out: a detail lost or changed in the
    // restore would make the two texts differ, provided it is part of the saved form.
    EXPECT_EQ(saveState(), saved);
}

// The restore has to be undoable as a whole, with both top-level tools and all levels below them.
TEST_F(SavedStateTest, UndoAndRedoTakeTheRestoredTreeOutAndPutItBackInPlace) {
    buildTree();
    const std::string saved = saveState();
    closeScene();
    create("Rig", nullptr, "Before");
    // Drops the undo entry for "Before", so that the undo below concerns the restore and leaves
    // this tool standing.
    adaptor().flushUndoBuffer();

    addState(Element(saved));
    adaptor().undo();

    EXPECT_EQ(childNames(root()), std::vector<std::string>{"Before"});
    adaptor().redo();
    EXPECT_EQ(childNames(root()), (std::vector<std::string>{"Before", "Rig_01", "Other_02"}));
    EXPECT_EQ(childNames(*root().getChild(1)), (std::vector<std::string>{"Other_01", "Rig_02"}));
    EXPECT_EQ(childNames(*root().getChild(1)->getChild(1)), std::vector<std::string>{"Rig_03"});
    // Checks the deepest tool, since redo has to bring back the whole subtree and not just the
    // nodes directly below the root.
    EXPECT_TRUE(root().getChild(1)->getChild(1)->getChild(0)->isAlive());
}

// The packed form is compact text plus one zero byte, Huffman packed and then written as Base64.
// The case undoes these steps in reverse and compares the bytes with the plain form of the same
// tool.
TEST_F(SavedStateTest, TheCompressedFormExpandsToTheCompactTextAndOneZeroByte) {
    InstanceReference& parent = create("Rig");
    create("Rig", &parent);

    const Element compressed = parent.getTemplate(0x30001);

    EXPECT_EQ(compressed.value, "VXK_Plugin");
    EXPECT_EQ(compressed.getAttributeList(), (Element::AttributeList{{"compressed", "1"}}));
    ASSERT_EQ(compressed.children.size(), 1u);
    const util::Base64 payload(compressed.getText());
    // Starts as false, so that the check below passes only if decompress reports success.
    bool expanded = false;
    const util::HuffCode text =
        util::HuffCode(payload.bytes.data(), payload.bytes.size()).decompress(&expanded);
    ASSERT_TRUE(expanded);
    ASSERT_TRUE(util::HuffCode(payload.bytes.data(), payload.bytes.size()).isCompressed(true));
    std::string expected = parent.getTemplate(0x10001).serialize("", "", "");
    // The zero byte is part of the packed data, so the expanded form is one byte longer than the
    // serialized text.
    expected.push_back('\0');
    EXPECT_EQ(std::string(text.bytes.begin(), text.bytes.end()), expected);
    // The parent has a child tool, yet its element appears alone: in this form nested tools are
    // left out.
    EXPECT_EQ(countOf(expected, "<VXK_Plugin"), 1);
    EXPECT_EQ(root().getTemplate(0x20000).value, "VXK");
    EXPECT_EQ(root().getTemplate(0x20000).findCount("VXK_Plugin"), 1);
}

// Compares the element of one tool with and without its data, and checks how its nodes are
// described, above all a parent that belongs to another tool.
TEST_F(SavedStateTest, ToolElementsCarryTheirNodesAndTheirDataOnlyWhenAsked) {
    InstanceReference& car = create("Rig");
    InstanceReference& trailer = create("Other");
    static_cast<CoreNode*>(toolOf(trailer).body)->setParent(static_cast<CoreNode*>(toolOf(car).marker));
    // Renamed after the nodes were linked, so the external parent below must be written with the
    // current name "Car" and not with "Rig_01".
    car.getInstance()->setName("Car");

    const Element plain = trailer.getTemplate(0);
    const Element withData = trailer.getTemplate(InstanceReference::TEMPLATE_WITH_DATA);
    const Element& nodes = plain.find("nodeinfo");

    EXPECT_EQ(plain.getAttribute("version"), "2.5");
    EXPECT_EQ(plain.find("type").getText(), "Other");
    EXPECT_EQ(plain.find("customdata").find("gear").getText(), "3");
    EXPECT_EQ(plain.findCount("checked"), 0);
    // The sum is zero only if both elements are absent.
    EXPECT_EQ(plain.findCount("savedata") + plain.findCount("recordedinputvalues"), 0);
    EXPECT_EQ(withData.find("recordedinputvalues").children.size(), 0u);
    // Checking the name shows that the element is there and empty, not merely missing.
    EXPECT_TRUE(withData.find("recordedinputvalues") == "recordedinputvalues");
    EXPECT_FALSE(withData.find("savedata").getText().empty());
    ASSERT_EQ(nodes.findCount("node"), 2);
    const Element& camera = nodes.find("node", 0);
    const Element& helper = nodes.find("node", 1);
    EXPECT_EQ(
        camera.getAttributeList(),
        (Element::AttributeList{{"name", "body"}, {"objectname", "Other_01_body"}, {"type", "camera"}}));
    EXPECT_EQ(camera.find("fov").getText(), "45");
    // A parent is stored by its short node name. When it belongs to another tool, "external" names
    // that tool; the helper's parent is in the same tool and goes without the attribute.
    EXPECT_EQ(camera.find("parent").getText(), "marker");
    EXPECT_EQ(camera.find("parent").getAttribute("external"), "Car");
    EXPECT_EQ(camera.find("transform", 0).getAttribute("reference"), "global");
    EXPECT_EQ(util::Base64(camera.find("transform", 1).getText()).bytes.size(), 128u);
    // Only the camera carries a type and a field of view; a node without a type is a helper.
    EXPECT_FALSE(helper.isAttribute("type"));
    EXPECT_EQ(helper.findCount("fov"), 0);
    EXPECT_EQ(helper.find("parent").getText(), "body");
    EXPECT_FALSE(helper.find("parent").isAttribute("external"));
    EXPECT_EQ(helper.find("visible").getText(), "true");
    EXPECT_EQ(helper.findCount("CMesh"), 1);
    // A node without a parent still gets the element, but an empty one.
    EXPECT_EQ(car.getTemplate(0).find("nodeinfo").find("node", 0).find("parent").children.size(), 0u);
}

// A failing onSave must not cost the tool its place in the saved state: it is still written, finds
// its nodes again and gets its panel value back.
TEST_F(SavedStateTest, AToolWhoseSaveFailsIsRestoredOnItsOwnNodes) {
    rig().onSaveResult = 1;
    InstanceReference& node = create("Rig");
    toolOf(node).speed = 7;
    const std::string saved = saveState();
    closeScene();
    log().calls.clear();

    InstanceReference* restored = addState(Element(saved));

    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(log().calls, (std::vector<std::string>{"init Rig_01", "onLoad Rig_01"}));
    // Body and marker, and no duplicates beside them.
    EXPECT_EQ(adaptor().nodes.size(), 2u);
    EXPECT_EQ(sceneNode("Rig_01_body")->getOwner(), static_cast<CInterface*>(restored->getInstance()));
    // The value is 7 and not the default 10, although onSave reported a failure.
    EXPECT_EQ(toolOf(*restored).speed, 7);
}

// One missing node is enough to refuse the tool. The body is still in the scene, but must stay
// without an owner.
TEST_F(SavedStateTest, MissingSceneNodesAreReportedOnceAndNothingIsClaimed) {
    create("Rig");
    const std::string saved = saveState();
    closeScene();
    sceneNode("Rig_01_marker")->deleteMe(false);
    // In silent mode boxes answer at once, so it is switched off for the message to reach the
    // reader. The reader has to exist before addState raises the box.
    gui::commoncontrol::Modes::silentmode = false;
    MessageBoxReader reader;

    EXPECT_EQ(addState(Element(saved)), nullptr);

    // Comparing the whole list also proves that there was just one message.
    EXPECT_EQ(reader.texts,
              std::vector<std::string>{
                  "Some nodes required for this plugin was not found in the scene. Please make sure "
                  "all required nodes are present.\nThe following nodes were not found:\n\n"
                  "Rig_01_marker (tool Rig_01)\n"});
    EXPECT_EQ(root().getChildCount(), 0);
    EXPECT_EQ(sceneNode("Rig_01_body")->getOwner(), nullptr);
    EXPECT_TRUE(adaptor().handedOut.empty());
    // The refused tool must not linger as a living instance outside the tree.
    EXPECT_EQ(LibraryManager::instance()->getTool("Rig")->getInstanceCount(), 0);
    // Undo has to cope with a restore that left nothing in the tree.
    adaptor().undo();
}

// The scene names a tool's nodes with letters, digits and '_' only, and never with a leading digit;
// the message names the missing nodes the same way.
TEST_F(SavedStateTest, MissingSceneNodesAreNamedAsTheSceneNamesThem) {
    create("Rig");
    std::string saved = saveState();
    closeScene();
    const std::string savedName = "<name>Rig_01</name>";
    // Without this check a missing name would make replace throw instead of giving a clear
    // failure.
    ASSERT_NE(saved.find(savedName), std::string::npos);
    // By the scene's rule "4 Rig-01" becomes "_4_Rig_01": an underscore goes before the leading
    // digit, and the blank and the hyphen turn into underscores. The scene still holds Rig_01_body
    // and Rig_01_marker, so both nodes count as missing under the new name.
    saved.replace(saved.find(savedName), savedName.size(), "<name>4 Rig-01</name>");
    gui::commoncontrol::Modes::silentmode = false;
    MessageBoxReader reader;

    EXPECT_EQ(addState(Element(saved)), nullptr);

    ASSERT_EQ(reader.texts.size(), 1u);
    EXPECT_NE(reader.texts[0].find(
                  "not found:\n\n_4_Rig_01_body (tool 4 Rig-01)\n_4_Rig_01_marker (tool 4 Rig-01)\n"),
              std::string::npos)
        << reader.texts[0];
    adaptor().undo();
}

// A tag whose tool name is empty still names the tool, by the name the tool tree gives it.
TEST_F(SavedStateTest, MissingSceneNodesOfAToolSavedWithoutANameNameTheTool) {
    create("Rig");
    std::string saved = saveState();
    closeScene();
    const std::string savedName = "<name>Rig_01</name>";
    ASSERT_NE(saved.find(savedName), std::string::npos);
    saved.replace(saved.find(savedName), savedName.size(), "<name></name>");
    // Only the marker is removed. The message then lists it alone, which shows that the body was
    // found under the name Rig_01, the number closeScene had freed.
    sceneNode("Rig_01_marker")->deleteMe(false);
    gui::commoncontrol::Modes::silentmode = false;
    MessageBoxReader reader;

    EXPECT_EQ(addState(Element(saved)), nullptr);

    ASSERT_EQ(reader.texts.size(), 1u);
    EXPECT_NE(reader.texts[0].find("not found:\n\nRig_01_marker (tool Rig_01)\n"), std::string::npos)
        << reader.texts[0];
    adaptor().undo();
}

// Here the nodes are all present and the tool itself refuses. Its nodes lose their owner but stay,
// and the other tool of the same document is restored as usual.
TEST_F(SavedStateTest, AToolThatRefusesItsSaveDataIsReportedOnceByNameAndLeavesItsNodesInTheScene) {
    create("Rig");
    create("Other");
    const std::string saved = saveState();
    closeScene();
    // Set after saving and on the "Rig" descriptor only, so "Other" still loads.
    rig().onLoadResult = 1;
    gui::commoncontrol::Modes::silentmode = false;
    MessageBoxReader reader;

    addState(Element(saved));

    EXPECT_EQ(reader.texts,
              std::vector<std::string>{"The saved data of the tool \"Rig_01\" could not be read, so "
                                       "the tool was not restored. Its scene nodes stay in the "
                                       "scene."});
    EXPECT_EQ(childNames(root()), std::vector<std::string>{"Other_01"});
    EXPECT_EQ(LibraryManager::instance()->getTool("Rig")->getInstanceCount(), 0);
    // Asserted, because the checks that follow dereference these nodes.
    ASSERT_NE(sceneNode("Rig_01_body"), nullptr);
    ASSERT_NE(sceneNode("Rig_01_marker"), nullptr);
    EXPECT_EQ(sceneNode("Rig_01_body")->getOwner(), nullptr);
    EXPECT_EQ(sceneNode("Rig_01_marker")->getOwner(), nullptr);
    EXPECT_EQ(sceneNode("Other_01_body")->getOwner(),
              static_cast<CInterface*>(root().getChild(0)->getInstance()));
}

// A record is written for each level from the top down to the asked tool. The first Rig, a
// sibling, gets none.
TEST_F(SavedStateTest, AMasterNodeRecordPlacesTheToolAndHoldsItAloneCompressed) {
    InstanceReference& group = create("Group");
    create("Rig", &group);
    InstanceReference& second = create("Rig", &group);
    Element records = util::xml::Tag("records");

    second.getInstance()->execute(ExtensionCode::MasterNode, &records);

    ASSERT_EQ(records.findCount("masternode"), 2);
    const Element& groupRecord = records.find("masternode", 0);
    const Element& toolRecord = records.find("masternode", 1);
    // A tool directly below the root has no parent element; its index alone gives its place.
    EXPECT_EQ(groupRecord.findCount("parent"), 0);
    EXPECT_EQ(groupRecord.find("childindex").getText(), "0");
    EXPECT_EQ(toolRecord.find("parent").getText(), "Group_01");
    // Indexes count from zero, so the second Rig in the group has 1.
    EXPECT_EQ(toolRecord.find("childindex").getText(), "1");
    EXPECT_EQ(toolRecord.find("VXK_Plugin").getAttribute("compressed"), "1");
    // Parent, childindex and the packed tool, and nothing else.
    EXPECT_EQ(toolRecord.children.size(), 3u);
}

} // namespace
} // namespace kiv::mrl::core::test
