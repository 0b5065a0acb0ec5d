// The save step and the load step of the scene's storage, in process: what a save leaves in the scene
// for the file, and what a load makes of storage nodes it can and cannot read.
#include "StorageFixture.h"

#include "adaptors/maya/UtilityManager.h"
#include "adaptors/maya/storage/StorageNode.h"

#include "runtime/CoreInterface.h"

#include "kiv/util/Base64.h"
#include "kiv/util/xml/Element.h"

#include <maya/MFnDependencyNode.h>
#include <standin/NodeTypeRegistry.h>

namespace kiv::mrl::adaptor::maya::test {
namespace {

using util::xml::Element;

// The attribute must exist on the node. The pointer from asChar belongs to a temporary MString,
// which lives just long enough for the returned string to copy the text.
std::string plugText(const std::string& node, const std::string& attribute) {
    return MFnDependencyNode(StorageFixture::nodeNamed(node))
        .findPlug(attribute.c_str(), true)
        .asString()
        .asChar();
}

// A tag's record as "parent/childindex/compressed/children of its VXK_Plugin".
std::string describeMasterNode(const Element& master) {
    const Element& record = master.find("VXK_Plugin");
    // An empty parent leaves nothing before the first slash: "/0/1/1" is a top tool at index 0
    // with compressed set to 1 and one child element in its record.
    return master.find("parent").getText() + "/" + master.find("childindex").getText() + "/" +
           record.getAttribute("compressed") + "/" + std::to_string(record.children.size());
}

// The tools of a saved state by name, nested ones in brackets.
std::string nestedNames(const Element& element) {
    std::string names;
    for (int index = 0; index < element.findCount("VXK_Plugin"); ++index) {
        const Element& tool = element.find("VXK_Plugin", index);
        // The comma goes before every tool but the first, and the recursion repeats this one level
        // down, which gives "Loner_02(Loner_03)" for one tool with one child.
        names += (index > 0 ? "," : "") + tool.find("name").getText();
        if (tool.findCount("VXK_Plugin") > 0) {
            names += "(" + nestedNames(tool) + ")";
        }
    }
    return names;
}

// A storage node holding the tools, as another build may have written it.
void addStorageNode(const std::string& adaptorName, const std::string& state) {
    MFnDependencyNode node;
    node.create(StorageNode::typeName);
    node.findPlug("AdaptorName", true).setValue(MString(adaptorName.c_str()));
    // The state is stored as Base64 text, the form in which the save writes it and the load
    // expects it.
    node.findPlug("AdaptorState", true)
        .setValue(MString(util::Base64(state.data(), state.size()).serialize().c_str()));
}

// Has no nodeinfo element, so the tool can be restored from the storage node alone, without any
// tagged scene node.
std::string nodelessTool(const std::string& name) {
    return "<VXK><VXK_Plugin version=\"2.5\"><type>Loner</type><name>" + name +
           "</name><savedata></savedata></VXK_Plugin></VXK>";
}

using SceneStorageTest = StorageFixture;

TEST_F(SceneStorageTest, ASaveTagsTheNodesOfToolsAndStoresTheTreesWithoutNodes) {
    // Builds two trees, Probe_01(Loner_01) and Loner_02(Loner_03). The first holds scene nodes and
    // is saved in tags; the second has none and needs the storage node.
    const std::string probe = createTool("Probe");
    createTool("Loner", probe);
    const std::string group = createTool("Loner");
    createTool("Loner", group);

    ASSERT_TRUE(UtilityManager::instance()->Save());

    EXPECT_EQ(taggedNodes(), (std::vector<std::string>{"Probe_01_body", "Probe_01_marker"}));
    const Element first(plugText("Probe_01_body", "VXK_tag"));
    EXPECT_EQ(first.find("name").getText(), "Probe_01");
    EXPECT_EQ(first.find("objectname").getText(), "body");
    // The body tag carries the records of the whole tree: Probe_01 with no parent, then Loner_01,
    // which names Probe_01 as its parent. The marker tag below holds only the tool's name and its
    // own, so the records are not stored twice.
    ASSERT_EQ(first.findCount("masternode"), 2);
    EXPECT_EQ(describeMasterNode(first.find("masternode", 0)), "/0/1/1");
    EXPECT_EQ(describeMasterNode(first.find("masternode", 1)), "Probe_01/0/1/1");
    EXPECT_EQ(plugText("Probe_01_marker", "VXK_tag"),
              "<VXK_tag><name>Probe_01</name><objectname>marker</objectname></VXK_tag>");
    ASSERT_EQ(nodesOfType("StorageNode"), std::vector<std::string>{"StorageNode1"});
    EXPECT_EQ(plugText("StorageNode1", "AdaptorName"), "Maya 2020 Adaptor");
    const util::Base64 state(plugText("StorageNode1", "AdaptorState"));
    const std::string text(state.bytes.begin(), state.bytes.end());
    // The text is indented with a line break and a tab, and it ends right at the closing bracket,
    // with no line break or zero byte after it.
    EXPECT_EQ(text.rfind("<VXK>\n\t<VXK_Plugin", 0), 0u);
    EXPECT_EQ(text.back(), '>');
    EXPECT_EQ(nestedNames(Element(text)), "Loner_02(Loner_03)");

    // The tags and the storage node exist only for the file, so both must be gone from the open
    // scene afterwards.
    afterSave();
    EXPECT_TRUE(taggedNodes().empty());
    EXPECT_TRUE(nodesOfType("StorageNode").empty());
}

TEST_F(SceneStorageTest, OnlyToolsWithoutNodesMakeAStorageNode) {
    struct Case {
        const char* tool;
        std::vector<std::string> tagged;
    };
    // The rows share one scene, so the empty one has to come first; the tool made for the second
    // row would otherwise be there too.
    const Case cases[] = {{"", {}}, {"Probe", {"Probe_01_body", "Probe_01_marker"}}};
    for (const Case& row : cases) {
        if (*row.tool) {
            createTool(row.tool);
        }
        EXPECT_TRUE(UtilityManager::instance()->Save()) << row.tool;
        EXPECT_EQ(taggedNodes(), row.tagged) << row.tool;
        EXPECT_TRUE(nodesOfType("StorageNode").empty()) << row.tool;
        afterSave();
    }
}

TEST_F(SceneStorageTest, TaggingAgainOverwritesTheTag) {
    createTool("Probe");
    adaptor().tagNodes();
    // The attribute stays while its text is spoiled, so the check fails if tagging skips nodes
    // that already have a tag.
    MFnDependencyNode(StorageFixture::nodeNamed("Probe_01_marker"))
        .findPlug("VXK_tag", true)
        .setValue(MString("stale"));

    adaptor().tagNodes();

    EXPECT_EQ(plugText("Probe_01_marker", "VXK_tag"),
              "<VXK_tag><name>Probe_01</name><objectname>marker</objectname></VXK_tag>");
    afterSave();
}

// A node of the storage type whose state cannot be read: a type registered for a moment under the
// storage node's identifier, without its attributes.
void addUnreadableStorageNode() {
    auto& types = standin::NodeTypeRegistry::instance();
    // Read before the type is removed, because the same owner is needed to deregister it and to
    // register both types.
    const int owner = types.find(StorageNode::id.id())->pluginId;
    ASSERT_TRUE(types.deregisterPluginType(StorageNode::id.id(), owner));
    // An identifier can belong to one type at a time, so the real type has to make room first.
    // With no initialize function the new type gets no AdaptorName or AdaptorState to read.
    ASSERT_TRUE(types.registerPluginType("BrokenStorage", StorageNode::id.id(), StorageNode::creator, nullptr,
                                         owner));
    MFnDependencyNode().create("BrokenStorage");
    ASSERT_TRUE(types.deregisterPluginType(StorageNode::id.id(), owner));
    // The real type is put back at once, since addStorageNode and the code under test need it. The
    // node made above stays in the scene as BrokenStorage1.
    ASSERT_TRUE(types.registerPluginType(StorageNode::typeName, StorageNode::id.id(), StorageNode::creator,
                                         StorageNode::initialize, owner));
}

// The user is told of the unreadable node, which stays as it is until the scene is saved.
TEST_F(SceneStorageTest, AnUnreadableStorageNodeIsReportedAndKeptWhileEverythingElseLoads) {
    ASSERT_TRUE(MFileIO::open(MString(fixture("tags_order.json").c_str()), nullptr, true));
    // The unreadable node is added between two good ones, so Second_01 in the tree shows that the
    // load goes on after the failure. The two adaptor names differ, and both states are restored.
    addStorageNode("Maya 2018 Adaptor", nodelessTool("First_01"));
    addUnreadableStorageNode();
    addStorageNode("Maya 2020 Adaptor", nodelessTool("Second_01"));

    // The result is false because of the one unreadable node, even though all five tools are
    // restored. The steps of openAndLoad are written out here because the nodes must be added
    // between opening and loading.
    EXPECT_FALSE(loadAnsweringWarnings());
    UtilityManager::instance()->StorageCleanup();

    EXPECT_EQ(toolTree(), "Front_01,Early_01,Late_01,First_01,Second_01");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings.front().find("BrokenStorage1"), std::string::npos) << warnings.front();
    EXPECT_TRUE(taggedNodes().empty());
    EXPECT_TRUE(nodesOfType("StorageNode").empty());
    EXPECT_EQ(nodesOfType("BrokenStorage"), std::vector<std::string>{"BrokenStorage1"});

    // The cleanup after the load spares the unreadable node; it is gone only after a save and its
    // finishing step.
    UtilityManager::instance()->Save();
    UtilityManager::instance()->finishSave();
    EXPECT_TRUE(nodesOfType("BrokenStorage").empty());
}

} // namespace
} // namespace kiv::mrl::adaptor::maya::test
