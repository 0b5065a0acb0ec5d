/*
 * Builds tool elements by hand or takes them from living tools, makes tools from them and checks
 * names, ticks, profiles, nesting, paths, packing and node layout. Cases go either through
 * addState, which puts the result in the tree, or through Template directly. A Template made
 * directly belongs to the case, which has to end it with destroyMe.
 */
#include "StateFixture.h"

#include "runtime/CoreNode.h"
#include "runtime/LibraryManager.h"
#include "runtime/Tool.h"
#include "sdk/Common.h"
#include "templates/Template.h"

#include "kiv/util/Base64.h"
#include "kiv/util/HuffCode.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <algorithm>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using util::xml::Element;
using util::xml::Tag;
using util::xml::TagWithData;

// An empty name adds no name element at all, which is not the same as a stored name that is empty.
Element toolElement(const std::string& type, const std::string& name = "") {
    Element plugin = Tag("VXK_Plugin");
    plugin.setAttribute("version", "2.5");
    plugin << TagWithData("type", type);
    if (!name.empty()) {
        plugin << TagWithData("name", name);
    }
    return plugin;
}

Element document(const std::vector<Element>& tools) {
    Element root = Tag("VXK");
    for (const Element& tool : tools) {
        root << tool;
    }
    return root;
}

std::vector<std::string> namesOf(const std::vector<Instance*>& instances) {
    std::vector<std::string> names;
    for (const Instance* instance : instances) {
        names.push_back(instance->getName());
    }
    return names;
}

// Packs an element the way the core does: compact text with a closing zero byte, Huffman packed,
// then Base64 as the text of a wrapper marked as compressed. The wrapper has no type; a case adds
// one where it needs it.
Element compressedOf(const Element& plugin) {
    std::string text = plugin.serialize("", "", "");
    text.push_back('\0');
    const util::HuffCode packed = util::HuffCode(text.data(), text.size()).compress();
    Element compressed = Tag("VXK_Plugin");
    compressed.setAttribute("compressed", "1");
    compressed << util::xml::Text(util::Base64(packed.bytes.data(), packed.bytes.size()).serialize());
    return compressed;
}

using TemplateTest = StateTest;

// A tool made from the create data is new, so it runs init and onCreate and not onLoad, gets the
// next free name and writes its start profiles to disk.
TEST_F(TemplateTest, TheCreateToolDataMakesANewActiveToolWithItsStartProfiles) {
    Tool* rigTool = LibraryManager::instance()->getTool("Rig");
    InstanceReference* node = addState(rigTool->getInstanciationData(""));

    ASSERT_NE(node, nullptr);
    Instance& instance = *node->getInstance();
    EXPECT_EQ(instance.getName(), "Rig_01");
    EXPECT_TRUE(instance.hasTemplateName);
    EXPECT_EQ(instance.templateName, "Rig_01");
    EXPECT_EQ(node->getFlag(InstanceReference::recordColumn), InstanceReference::ticked);
    EXPECT_EQ(log().customData.size(), 1u);
    // The tool was handed custom data once, and it was an empty element.
    EXPECT_TRUE(log().customData.front().value.empty());
    EXPECT_EQ(log().calls, (std::vector<std::string>{"init Rig_01", "onCreate Rig_01"}));
    EXPECT_EQ(instance.getCurrentConfigProfileName(), "Start Profile");
    EXPECT_EQ(instance.getCurrentInputProfileName(), "Start Profile");
    EXPECT_TRUE(
        QFile::exists(QString::fromStdString(rigTool->configProfileManager.getFile("Start Profile"))));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(rigTool->inputProfileManager.getFile("Start Profile"))));
    EXPECT_EQ(rigTool->configProfileManager.getElement("Factory Settings").getAttribute("name"),
              "Factory Settings");
}

// Four tools share the stored name "Car", which a living tool already has. Each keeps it as its
// template name, while the labels are numbered: Car_01, Car_02 and so on.
TEST_F(TemplateTest, StoredNamesTicksAndProfilesAreTakenAsSaved) {
    create("Rig", nullptr, "Car");
    Tool* rigTool = LibraryManager::instance()->getTool("Rig");
    Element fast = create("Rig").getInstance()->getCurrentConfigProfile("Fast");
    rigTool->configProfileManager.addElement(fast, false, false);
    std::vector<Element> tools;
    // Only "false" unticks; "0" and the empty text count as ticked, which gives 1, 1, 1, 0 below.
    for (const char* checked : {"true", "0", "", "false"}) {
        tools.push_back(toolElement("Rig", "Car"));
        tools.back() << TagWithData("checked", checked);
    }
    tools[0] << fast;
    // The same profile with one more element no longer matches the stored one, so the second tool
    // reports it as changed. The first has an exact copy, the third an empty profile and the
    // fourth none, and these three count as unchanged.
    Element changed = fast;
    changed << TagWithData("retired", "1");
    tools[1] << changed;
    tools[2] << Tag("configprofile");

    InstanceReference* first = addState(document(tools));

    ASSERT_NE(first, nullptr);
    // Two tools made earlier already sit below the root, so the checks start from the index the
    // first new one really has.
    const int at = first->getMyIndex();
    std::vector<int> ticks;
    std::vector<bool> saved;
    for (int index = at; index < at + 4; ++index) {
        const InstanceReference& node = *root().getChild(index);
        ticks.push_back(node.getFlag(InstanceReference::recordColumn));
        saved.push_back(node.getInstance()->configProfileUnchanged);
        EXPECT_EQ(node.getInstance()->templateName, "Car");
    }
    EXPECT_EQ(first->getLabel(), "Car_01");
    EXPECT_EQ(root().getChild(at + 1)->getLabel(), "Car_02");
    EXPECT_EQ(ticks, (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(saved, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(first->getInstance()->getCurrentConfigProfileName(), "Fast");
}

// One nested tool has an unknown type and one fails in init. Both are dropped without stopping the
// siblings after them.
TEST_F(TemplateTest, NestedElementsBecomeSubtreesAndOnesThatFailAreLeftOut) {
    other().initResult = 1;
    Element top = toolElement("Rig", "Top");
    Element first = toolElement("Rig", "First");
    first << toolElement("Rig", "Inner");
    for (const Element& nested : {first, toolElement("Unknown", "Lost"), toolElement("Other", "Failing"),
                                  toolElement("Rig", "Second")}) {
        top << nested;
    }
    // Taken before the creation, to show that the failed tool leaves no instance behind.
    const int livingBefore = LibraryManager::instance()->getTool("Other")->getInstanceCount();

    Template* layout = Template::instanciate(nullptr, top, "");
    ASSERT_NE(layout, nullptr);
    Template::InstantiationResult result = layout->_createInstance();
    std::vector<std::string> created;
    // The list holds the nested tools, parents before their children, and not the top one, which
    // comes as result.root. The case destroys the template of each entry itself.
    for (const auto& [nested, node] : result.created) {
        created.push_back(node->getLabel());
        nested->destroyMe();
    }
    // _createInstance does not put the new subtree into the tree, so it is inserted here before
    // the instance list is read.
    root().insertAt(result.root, -1);
    layout->destroyMe();

    EXPECT_EQ(created, (std::vector<std::string>{"First", "Inner", "Second"}));
    EXPECT_EQ(namesOf(core().getInstanceList(false)),
              (std::vector<std::string>{"Top", "First", "Inner", "Second"}));
    EXPECT_EQ(LibraryManager::instance()->getTool("Other")->getInstanceCount(), livingBefore);
}

// Fails later than the case above, in onCreate, once nested and once at the top level. Undo and
// redo must then deal only with the tools that were kept.
TEST_F(TemplateTest, ACreationWithFailedToolsStillUndoesAndRedoesCleanly) {
    other().onCreateResult = 1;
    Element top = toolElement("Rig", "Top");
    top << toolElement("Other", "Failing");
    top << toolElement("Rig", "Kept");

    ASSERT_NE(addState(document({top, toolElement("Other", "Alone")})), nullptr);
    EXPECT_EQ(namesOf(core().getInstanceList(false)), (std::vector<std::string>{"Top", "Kept"}));

    adaptor().undo();
    EXPECT_EQ(root().getChildCount(), 0);
    adaptor().redo();
    EXPECT_EQ(namesOf(core().getInstanceList(false)), (std::vector<std::string>{"Top", "Kept"}));
    adaptor().undo();
    // Undone tools may be held for a redo, so the buffer is emptied before the instances are
    // counted.
    adaptor().flushUndoBuffer();
    EXPECT_EQ(LibraryManager::instance()->getTool("Rig")->getInstanceCount(), 0);
}

// The loop wraps one element maximumNesting + 5 times. With a limit of 3 that would be nine
// levels, of which four are made: the top one and three below it. The innermost five are left out.
TEST_F(TemplateTest, NestingDeeperThanTheLimitIsNotMade) {
    // Without nodes the long chain adds nothing to the scene.
    rig().createsNodes = false;
    Element nested = toolElement("Rig");
    for (int level = 0; level < Template::maximumNesting + 5; ++level) {
        Element outer = toolElement("Rig");
        outer << nested;
        nested = outer;
    }

    ASSERT_NE(addState(nested), nullptr);

    EXPECT_EQ(core().getInstanceList(false).size(), static_cast<std::size_t>(Template::maximumNesting + 1));
}

TEST_F(TemplateTest, AFolderOutsideTheDataFoldersIsNotTheTemplatesFolder) {
    const std::string personal = Common::getPersonalPath();
    const Element plugin = toolElement("Rig", "Car");
    // Each pair is a path and what the template keeps of it. The third starts with the personal
    // folder but climbs out of it, and the fourth only shares its leading characters, so neither a
    // plain prefix test nor the unresolved path would do.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"/etc", ""},
        {personal + "/templates/car", personal + "/templates/car"},
        {personal + "/../../../etc", ""},
        {personal + "x/evil", ""},
        {"", ""},
    };
    for (const auto& [path, kept] : cases) {
        Template* layout = Template::instanciate(nullptr, plugin, path);
        // A refused folder does not refuse the template: it is made, but without a path and
        // without profile sources.
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->getPath(), kept) << path;
        EXPECT_EQ(layout->configProfileManager.sources.empty(), kept.empty()) << path;
        layout->destroyMe();
    }
}

// The type has to stand readable beside the packed text: without it no template is made.
TEST_F(TemplateTest, ACompressedToolIsExpandedAndADamagedOneMakesNothing) {
    Element wrapper = compressedOf(toolElement("Rig", "Packed"));
    EXPECT_EQ(Template::instanciate(nullptr, wrapper, ""), nullptr);
    wrapper << TagWithData("type", "Rig");
    Template* layout = Template::instanciate(nullptr, wrapper, "");
    ASSERT_NE(layout, nullptr);
    // The element is the expanded one, with the name "Packed", while getName gives the type from
    // the wrapper.
    EXPECT_EQ(layout->getElement().find("name").getText(), "Packed");
    EXPECT_EQ(layout->getName(), "Rig");
    layout->destroyMe();

    Element damaged = Tag("VXK_Plugin");
    damaged.setAttribute("compressed", "1");
    damaged << util::xml::Text("AAAA");
    damaged << TagWithData("type", "Rig");
    layout = Template::instanciate(nullptr, damaged, "");
    // Damage in the packed text does not show when the template is made, only when a tool is to be
    // created from it.
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->createInstance(""), nullptr);
    layout->destroyMe();
}

// Covers three elements: one with a name, one with a type and categories of its own, and one with
// neither name nor type.
TEST_F(TemplateTest, NamesAndInstantiationDataFollowTheStoredElement) {
    Element named = toolElement("Rig", "Car");
    Element customized = toolElement("Rig");
    Element custom = Tag("customdata");
    custom << TagWithData("category", "Camera");
    custom << TagWithData("category", "Weapon");
    customized << custom;
    const Element unnamed = Tag("VXK_Plugin");

    Template* car = Template::instanciate(nullptr, document({named}), "");
    Template* plain = new Template(nullptr, customized, "");
    Template* unknown = new Template(nullptr, unnamed, "");

    EXPECT_EQ(car->getName(), "Car");
    // Without categories in the custom data the tool's own category is used; the other template
    // lists its two in stored order.
    EXPECT_EQ(car->getCategory(), std::vector<std::string>{"Vehicle"});
    // The name passed in replaces the stored one, even when it is empty, and a name element is
    // added where there was none.
    EXPECT_EQ(car->getInstanciationData("").find("name").getText(), "");
    EXPECT_EQ(plain->getName(), "Rig");
    EXPECT_EQ(plain->getCategory(), (std::vector<std::string>{"Camera", "Weapon"}));
    EXPECT_EQ(plain->getInstanciationData("").findCount("name"), 1);
    EXPECT_EQ(plain->getInstanciationData("Bus").find("name").getText(), "Bus");
    EXPECT_EQ(unknown->getName(), "(Unknown)");
    EXPECT_EQ(car->getType(), 2);
    EXPECT_EQ(car->getDocPath(), "");
    EXPECT_EQ(car->createUninitializedInstance("x"), nullptr);
    for (Template* layout : {car, plain, unknown}) {
        layout->destroyMe();
    }
}

// The template comes from a living Rig_01, so the copy becomes Rig_02 and its nodes must carry
// that prefix. Placement, visibility, the extra node and the selection are all applied to the
// copy's nodes.
TEST_F(TemplateTest, ANewToolsNodesAreLaidOutAsTheTemplateSaysIncludingExtraHelpers) {
    InstanceReference& source = create("Rig");
    RigTool& tool = toolOf(source);
    util::Matrix<double> placed;
    placed.m[12] = 4;
    tool.host->setWorldTransform(tool.body, 0, placed);
    static_cast<CoreNode*>(tool.marker)->hide();
    Element plugin = source.getTemplate(0);
    // A node the tool does not create itself. It has no type, so a helper is made, and its parent
    // "marker" means the marker of the copy, not that of the source.
    Element extra = Tag("node");
    extra.attribute("name") = "antenna";
    extra << TagWithData("parent", "marker");
    Element& nodeInfo = plugin.find("nodeinfo");
    nodeInfo << extra;
    // Two select elements, to show that each is carried out and not just the first.
    nodeInfo << TagWithData("select", "marker");
    nodeInfo << TagWithData("select", "body");
    // Leaves only the calls made for the copy to be counted below.
    adaptor().calls.clear();

    InstanceReference* copy = addState(plugin);

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getLabel(), "Rig_02");
    ScriptedNode* body = sceneNode("Rig_02_body");
    ScriptedNode* antenna = sceneNode("Rig_02_antenna");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(antenna, nullptr);
    EXPECT_EQ(body->getWorldTransform().m[12], 4);
    EXPECT_FALSE(sceneNode("Rig_02_marker")->isVisible());
    EXPECT_EQ(antenna->getParent(), sceneNode("Rig_02_marker"));
    EXPECT_EQ(antenna->getKind(), ScriptedNode::Kind::Helper);
    EXPECT_EQ(std::count(adaptor().calls.begin(), adaptor().calls.end(), "select Rig_02_marker"), 1);
    EXPECT_EQ(std::count(adaptor().calls.begin(), adaptor().calls.end(), "select Rig_02_body"), 1);
}

} // namespace
} // namespace kiv::mrl::core::test
