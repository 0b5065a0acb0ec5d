/*
 * Checks the core's instance tree without a view: node flags, name lookup, labels with undo, scene
 * node visibility and the alive flag. The fixture builds one small tree of rigs for each test; a
 * test changes nodes of it and then reads back the nodes, the core's instance lists or the scene
 * nodes that belong to the tools. Lists and searches are expected depth first, so B's child D
 * comes before B's sibling C.
 */
#include "StateFixture.h"

#include "runtime/CoreNode.h"

#include "kiv/unidevice/DeviceHandler.h"
#include "kiv/util/Singleton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

constexpr int record = InstanceReference::recordColumn;

std::vector<std::string> namesOf(const std::vector<Instance*>& instances) {
    std::vector<std::string> names;
    for (const Instance* instance : instances) {
        names.push_back(instance->getName());
    }
    return names;
}

class ToolTreeTest : public StateTest {
public:
    // A (B (D), C) and E, all rigs named after their letter.
    ToolTreeTest()
        : a(create("Rig", nullptr, "A")), b(create("Rig", &a, "B")), c(create("Rig", &a, "C")),
          d(create("Rig", &b, "D")), e(create("Rig", nullptr, "E")) {}

    // Members are initialised in the order of declaration, and the initialisers of b, c and d take
    // the address of a or b, so a parent has to be declared before its children.
    InstanceReference& a;
    InstanceReference& b;
    InstanceReference& c;
    InstanceReference& d;
    InstanceReference& e;
};

// Flag values are 0 for unticked, 1 for ticked and 2 for undetermined. `shown` holds them in the
// order A, B, D, C, E; `ticked` names what the filtered instance list must hold, where an
// undetermined node counts by the state it had before the collapse.
TEST_F(ToolTreeTest, TheInstanceListsFollowTheRecordColumnThroughCollapseAndExpand) {
    struct Case {
        std::string name;
        std::function<void(ToolTreeTest&)> change;
        std::vector<int> shown;
        std::vector<std::string> ticked;
    };
    const std::vector<Case> cases{
        {"all ticked", [](ToolTreeTest&) {}, {1, 1, 1, 1, 1}, {"A", "B", "D", "C", "E"}},
        {"an unticked parent keeps a ticked child",
         [](ToolTreeTest& t) { t.b.setFlag(record, 0, false); },
         {1, 0, 1, 1, 1},
         {"A", "D", "C", "E"}},
        {"recursive unticking takes the subtree",
         [](ToolTreeTest& t) { t.a.setFlag(record, 0, true); },
         {0, 0, 0, 0, 1},
         {"E"}},
        {"collapsing a ticked parent over a differing child shows undetermined",
         [](ToolTreeTest& t) {
             // D becomes 0 under a B that is 1, so B turns to 2. B stays in the list because it
             // was ticked before.
             t.d.setFlag(record, 0, false);
             t.b.setSemiFlag(record);
         },
         {1, 2, 0, 1, 1},
         {"A", "B", "C", "E"}},
        {"collapsing an unticked parent over a ticked child",
         [](ToolTreeTest& t) {
             // B shows 2 here as well, but it was unticked before the collapse, so the list leaves
             // it out and keeps D.
             t.b.setFlag(record, 0, false);
             t.b.setSemiFlag(record);
         },
         {1, 2, 1, 1, 1},
         {"A", "D", "C", "E"}},
        {"collapsing over an equal subtree changes nothing",
         [](ToolTreeTest& t) { t.a.setSemiFlag(record); },
         {1, 1, 1, 1, 1},
         {"A", "B", "D", "C", "E"}},
        {"a difference further down counts",
         [](ToolTreeTest& t) {
             // D lies two levels below A and still makes A undetermined. B keeps its 1 although
             // its child differs, because setSemiFlag was called on A alone.
             t.d.setFlag(record, 0, false);
             t.a.setSemiFlag(record);
         },
         {2, 1, 0, 1, 1},
         {"A", "B", "C", "E"}},
        {"expanding brings the saved state back",
         [](ToolTreeTest& t) {
             t.d.setFlag(record, 0, false);
             t.b.setSemiFlag(record);
             t.b.resetFlag(record);
         },
         {1, 1, 0, 1, 1},
         {"A", "B", "C", "E"}},
    };
    for (const Case& test : cases) {
        // The cases share one tree, so each one starts from ticked nodes. Saving the flag as well
        // renews the saved state, which an earlier case may have left different.
        for (InstanceReference* node : {&a, &b, &c, &d, &e}) {
            node->setFlag(record, 1, false);
            node->saveFlag(record);
        }
        test.change(*this);
        std::vector<int> shown;
        for (InstanceReference* node : {&a, &b, &d, &c, &e}) {
            shown.push_back(node->getFlag(record));
        }
        EXPECT_EQ(shown, test.shown) << test.name;
        EXPECT_EQ(namesOf(core().getInstanceList(true)), test.ticked) << test.name;
        // Passing false ignores the record flag, so the full list comes back whatever the case
        // did.
        EXPECT_EQ(namesOf(core().getInstanceList(false)), (std::vector<std::string>{"A", "B", "D", "C", "E"}))
            << test.name;
        // The list below a node leaves out the node itself: B yields D alone.
        EXPECT_EQ(namesOf(core().getInstanceList(&b, false)), std::vector<std::string>{"D"}) << test.name;
    }
}

TEST_F(ToolTreeTest, FindingByNameSearchesTheSubtreeThenUpwardsNearestFirst) {
    // The second argument allows the search to climb. From D, C is found through the common
    // ancestor A, but not when the search must stay in D's own subtree.
    EXPECT_EQ(root().findReference("D", false, nullptr), &d);
    EXPECT_EQ(d.findReference("C", true, nullptr), &c);
    EXPECT_EQ(d.findReference("C", false, nullptr), nullptr);
    EXPECT_EQ(d.findReference("E", true, nullptr), &e);
    EXPECT_EQ(d.findReference("A", true, nullptr), &a);
    // A node never finds itself, while an ancestor met on the way up does match, as A did from D.
    EXPECT_EQ(b.findReference("B", true, nullptr), nullptr);
    // With B as the third argument, D is not found from A although it sits in B's subtree.
    EXPECT_EQ(a.findReference("D", true, &b), nullptr);
    EXPECT_EQ(root().findReference("Nobody", true, nullptr), nullptr);

    // Once an instance has a template name, the search matches that name in place of its own, so
    // "C" finds nothing below. Both twins match "Twin", and D wins from the root because B's
    // subtree comes before C.
    for (InstanceReference* twin : {&c, &d}) {
        twin->getInstance()->templateName = "Twin";
        twin->getInstance()->hasTemplateName = true;
    }
    EXPECT_EQ(root().findReference("Twin", false, nullptr), &d);
    EXPECT_EQ(c.findReference("Twin", true, nullptr), &d);
    EXPECT_EQ(root().findReference("C", false, nullptr), nullptr);
}

TEST_F(ToolTreeTest, LabelsShowTheTypeUnlessTheNameStartsWithItAndRenamingUndoes) {
    InstanceReference& rig = create("Rig");
    // Drops the records of the creations, so the undo steps and the list size below concern the
    // two renamings alone.
    adaptor().flushUndoBuffer();
    EXPECT_EQ(rig.getLabel(), "Rig_01");
    EXPECT_EQ(rig.getSuffix(), "");
    EXPECT_EQ(a.getSuffix(), "Rig");

    // E is already taken by a node of the fixture, so the new label gets a number. It no longer
    // starts with the type, which therefore appears as the suffix.
    rig.setLabel("E");
    EXPECT_EQ(rig.getLabel(), "E_01");
    EXPECT_EQ(rig.getSuffix(), "Rig");
    // An empty label falls back to the bare type name, and the tool's scene nodes are renamed
    // along with it.
    rig.setLabel("");
    EXPECT_EQ(rig.getLabel(), "Rig");
    EXPECT_EQ(sceneNode("Rig_body"), static_cast<ScriptedNode*>(toolOf(rig).body));

    adaptor().undo();
    EXPECT_EQ(rig.getLabel(), "E_01");
    adaptor().undo();
    EXPECT_EQ(rig.getLabel(), "Rig_01");
    adaptor().redo();
    EXPECT_EQ(rig.getLabel(), "E_01");
    // Undone entries stay in the list for redo, so it still holds both renamings after two undos
    // and one redo.
    EXPECT_EQ(adaptor().undoList.size(), 2u);
    EXPECT_EQ(adaptor().undoList.front().label, "Rename");
}

TEST_F(ToolTreeTest, TheDisplayColumnsShowAndHideNodesButNotCameras) {
    RigTool& tool = toolOf(a);
    auto* body = static_cast<ScriptedNode*>(tool.body);
    auto* marker = static_cast<ScriptedNode*>(tool.marker);
    auto* model = static_cast<CoreNode*>(adaptor().createMesh(nullptr, "model", tool.marker, util::CMesh()));
    auto* childBody = static_cast<ScriptedNode*>(toolOf(b).body);
    // Puts B's body below A's marker in the scene, so that one of the marker's children belongs to
    // another tool.
    childBody->setParent(marker);

    a.setFlag(InstanceReference::lowPolyColumn, 0, false);
    EXPECT_TRUE(body->isVisible());
    EXPECT_FALSE(marker->isVisible());
    a.setFlag(InstanceReference::lowPolyColumn, 2, false);
    EXPECT_FALSE(marker->isVisible());

    // The recursive call also sets the flag of D, two levels down. It hides the plain mesh below
    // A's marker but leaves B's body, a tool node, visible.
    a.setFlag(InstanceReference::highPolyColumn, 0, true);
    EXPECT_FALSE(model->isVisible());
    EXPECT_TRUE(childBody->isVisible());
    EXPECT_EQ(d.getFlag(InstanceReference::highPolyColumn), 0);
    // Without recursion the mesh returns while D keeps its 0.
    a.setFlag(InstanceReference::highPolyColumn, 1, false);
    EXPECT_TRUE(model->isVisible());
    EXPECT_EQ(d.getFlag(InstanceReference::highPolyColumn), 0);
}

TEST_F(ToolTreeTest, TheVisibilityWalksShowToolNodesAndHideTheObjectsBelowThem) {
    RigTool& tool = toolOf(b);
    auto* marker = static_cast<ScriptedNode*>(tool.marker);
    auto* model = static_cast<CoreNode*>(adaptor().createMesh(nullptr, "model", tool.marker, util::CMesh()));
    auto* part = static_cast<CoreNode*>(adaptor().createMesh(nullptr, "part", model, util::CMesh()));
    auto* lens = static_cast<CoreNode*>(adaptor().createCamera(nullptr, "lens", model, nullptr));
    auto* foreign = static_cast<ScriptedNode*>(toolOf(e).marker);
    foreign->setParent(marker);
    // Hidden first, so that the walk below has something to show.
    marker->hide();

    root().setNodeVisibility(true);
    // Hides the plain meshes under the marker at both depths; the camera and the marker of another
    // tool, which hang in the same branch, stay visible.
    root().setNodeChildrenVisibility(false);

    EXPECT_TRUE(marker->isVisible());
    EXPECT_FALSE(model->isVisible());
    EXPECT_FALSE(part->isVisible());
    EXPECT_TRUE(lens->isVisible());
    EXPECT_TRUE(foreign->isVisible());
    InstanceReference::setOtherNodeVisibility(model, true);
    EXPECT_TRUE(part->isVisible());
    // Starting at a tool node leaves that node as it is, and a null node is accepted.
    InstanceReference::setOtherNodeVisibility(marker, false);
    EXPECT_TRUE(marker->isVisible());
    InstanceReference::setOtherNodeVisibility(nullptr, false);
}

TEST_F(ToolTreeTest, ANodeTakenOutOfTheTreeHidesItsPublishedControlsUntilItComesBack) {
    // Has to be set before the creation: A was made earlier by the fixture and so publishes
    // nothing, as the last lines of the test rely on.
    rig().publishesLevel = true;
    InstanceReference& publisher = create("Rig", nullptr, "Publisher");
    Instance& instance = *publisher.getInstance();
    auto* devices = util::Singleton<unidevice::DeviceHandler>::instance();
    const int listed = instance.getHandlerLocation();
    ASSERT_GE(listed, 0);

    publisher.setAliveFlag(false);
    EXPECT_EQ(instance.getHandlerLocation(), -1);
    EXPECT_FALSE(publisher.isAlive());
    publisher.setAliveFlag(true);
    // The instance gets its former place in the device handler back, not merely some place.
    EXPECT_EQ(instance.getHandlerLocation(), listed);
    EXPECT_NE(devices->find(instance.getControl(0)->getIdentifier()), nullptr);
    a.setAliveFlag(false);
    a.setAliveFlag(true);
    EXPECT_EQ(a.getInstance()->getHandlerLocation(), -1);
}

} // namespace
} // namespace kiv::mrl::core::test
