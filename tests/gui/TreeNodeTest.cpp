/*
 * Checks how nodes keep their child lists and how changes reach the trees that show them. The
 * fixture builds one scene with two trees, one showing top and the other its child B, and a
 * recorder listens to each. A table of changes runs on a scene rebuilt for every case and compares
 * the outline, the number of layout messages per tree and the journal of destroyed nodes. The
 * remaining tests cover positions, the links between nodes and views, and the answers of the base
 * node.
 */
#include "TreeFixture.h"

#include "kiv/gui/componentinterface/Tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kiv::gui::testkind {

namespace {

using componentinterface::Tree;

// A node that leaves every operation but the pure ones to the base.
class BareNode : public Tree::Node {
public:
    std::string getLabel() const override { return "bare"; }
    Node* clone() const override { return nullptr; }
};

class TreeNodeTest : public TreeFixture {
protected:
    // top: A, B[B1[B1a] B2], C[C1[C1a] C2 C3]; one view shows top, another B, each heard apart.
    void buildScene() override {
        // On a rebuild this assignment destroys the previous scene, whose nodes journal their end;
        // rebuild empties the journal afterwards.
        top = makeNode("top");
        a = top->add("A");
        b = top->add("B");
        b1 = b->add("B1");
        b1->add("B1a");
        b->add("B2");
        c = top->add("C");
        // add returns the new child, so the chained call puts C1a below C1.
        c->add("C1")->add("C1a");
        c->add("C2");
        c->add("C3");
        whole = placeTree("<tree id=\"1\"/>");
        inner = placeTree("<tree id=\"2\"/>");
        whole.tree->setContent(top.get(), false);
        inner.tree->setContent(b, true);
        wholeHeard.listenTo(whole.component);
        innerHeard.listenTo(inner.component);
        // The recorders outlive a rebuild, so entries of the case before would otherwise be
        // counted again.
        wholeHeard.entries.clear();
        innerHeard.entries.clear();
    }

public:
    // The cases below change the scene from outside the fixture.
    using TreeFixture::makeNode;
    // Public because a case gets the fixture as TreeNodeTest&, and a class derived from it, as
    // TEST_F makes one, cannot reach protected members through such a reference.
    NodePtr top;
    RecordingNode* a = nullptr;
    RecordingNode* b = nullptr;
    RecordingNode* b1 = nullptr;
    RecordingNode* c = nullptr;
    Shown whole;
    Shown inner;
    MessageRecorder wholeHeard;
    MessageRecorder innerHeard;
};

// One change to a fresh scene and what must follow from it.
struct ChildListCase {
    std::string name;
    std::function<void(TreeNodeTest&)> change;
    // The outline of top afterwards; not checked when empty.
    std::string outline;
    std::size_t wholeChanges;
    std::size_t innerChanges;
    // Compared with the whole journal, so any other recorded call on a node fails the case too.
    Journal destroyed;
};

TEST_F(TreeNodeTest, EveryChangeOfAChildListIsHeardOnceByTheViewsAtAndAboveIt) {
    // A move is a removal plus an insertion and sends two messages. The target index counts the
    // list with the node still in it: A to 2 in "A B C" lands before C and gives "B A C". Both 7
    // and -1 append. Taking B2 out of B is heard by both trees, putting it under top by the outer
    // one alone.
    const std::vector<ChildListCase> cases = {
        {"A to 2",
         [](TreeNodeTest& t) { t.top->insertAt(t.a, 2); },
         "B[B1[B1a] B2] A C[C1[C1a] C2 C3]",
         2,
         0,
         {}},
        {"A to 3",
         [](TreeNodeTest& t) { t.top->insertAt(t.a, 3); },
         "B[B1[B1a] B2] C[C1[C1a] C2 C3] A",
         2,
         0,
         {}},
        {"C to 0",
         [](TreeNodeTest& t) { t.top->insertAt(t.c, 0); },
         "C[C1[C1a] C2 C3] A B[B1[B1a] B2]",
         2,
         0,
         {}},
        {"B to 7",
         [](TreeNodeTest& t) { t.top->insertAt(t.b, 7); },
         "A C[C1[C1a] C2 C3] B[B1[B1a] B2]",
         2,
         0,
         {}},
        {"B to -1",
         [](TreeNodeTest& t) { t.top->insertAt(t.b, -1); },
         "A C[C1[C1a] C2 C3] B[B1[B1a] B2]",
         2,
         0,
         {}},
        {"insert three levels down",
         [](TreeNodeTest& t) { t.b1->add("B1b"); },
         "A B[B1[B1a B1b] B2] C[C1[C1a] C2 C3]",
         1,
         1,
         {}},
        {"remove three levels down",
         [](TreeNodeTest& t) {
             Tree::Node* removed = t.b1->getChild(0);
             // The operator detaches the child and returns it; the caller then has to destroy it.
             // That happens outside the tree, so the removal is the one message.
             EXPECT_EQ(*t.b1 >> removed, removed);
             removed->destroyMe();
         },
         "A B[B1 B2] C[C1[C1a] C2 C3]",
         1,
         1,
         {"B1a destroyed"}},
        {"take a node from another parent",
         [](TreeNodeTest& t) { t.top->insertAt(t.b->getChild(1), 0); },
         "B2 A B[B1[B1a]] C[C1[C1a] C2 C3]",
         2,
         1,
         {}},
        {"detach a stranger",
         [](TreeNodeTest& t) {
             NodePtr stranger = t.makeNode("stranger");
             // Detaching a node that is not a child returns it unchanged and sends nothing. The
             // stranger's own entry comes from its NodePtr at the end of the case.
             EXPECT_EQ(*t.top >> stranger.get(), stranger.get());
             EXPECT_EQ(*t.b >> t.a, t.a);
         },
         "A B[B1[B1a] B2] C[C1[C1a] C2 C3]",
         0,
         0,
         {"stranger destroyed"}},
        {"destroy a node with three children",
         [](TreeNodeTest& t) { t.c->destroyMe(); },
         "A B[B1[B1a] B2]",
         1,
         0,
         {"C destroyed", "C3 destroyed", "C2 destroyed", "C1 destroyed", "C1a destroyed"}},
        {"destroy the top node",
         [](TreeNodeTest& t) { t.top.reset(); },
         "",
         0,
         0,
         {"top destroyed", "C destroyed", "C3 destroyed", "C2 destroyed", "C1 destroyed", "C1a destroyed",
          "B destroyed", "B2 destroyed", "B1 destroyed", "B1a destroyed", "A destroyed"}},
    };
    for (const ChildListCase& test : cases) {
        SCOPED_TRACE(test.name);
        rebuild();
        test.change(*this);
        // The case that destroys top leaves the outline empty, as there is no node left to read it
        // from.
        if (!test.outline.empty()) {
            EXPECT_EQ(outline(*top), test.outline);
        }
        EXPECT_EQ(wholeHeard.only(Tree::LayoutChanged).size(), test.wholeChanges);
        EXPECT_EQ(innerHeard.only(Tree::LayoutChanged).size(), test.innerChanges);
        // The order matters: a parent comes before its children, and children go from last to
        // first.
        EXPECT_EQ(journal, test.destroyed);
    }
}

TEST_F(TreeNodeTest, AMovedNodeKnowsItsNewPosition) {
    EXPECT_EQ(top->getMyIndex(), 0);
    EXPECT_EQ(c->getMyIndex(), 2);
    top->insertAt(c, 0);
    EXPECT_EQ(c->getMyIndex(), 0);
    EXPECT_EQ(a->getMyIndex(), 1);
    // A leaves top without being detached first, and lands between B1 and B2.
    b->insertAt(a, 1);
    EXPECT_EQ(a->getParent(), b);
    EXPECT_EQ(a->getMyIndex(), 1);
    // A null node is ignored, as the outline below confirms.
    top->insertAt(nullptr, 0);
    EXPECT_EQ(outline(*top), "C[C1[C1a] C2 C3] B[B1[B1a] A B2]");
}

TEST_F(TreeNodeTest, ViewsAndTheirContentLetGoOfEachOther) {
    // A node lists the trees it is the content of, not those that show it as part of an ancestor:
    // B does not name the outer tree.
    EXPECT_EQ(top->getViews(), std::vector<Tree*>{whole.tree});
    EXPECT_EQ(b->getViews(), std::vector<Tree*>{inner.tree});

    // Another content: the view leaves the old one's list.
    inner.tree->setContent(c, false);
    EXPECT_TRUE(b->getViews().empty());
    EXPECT_EQ(c->getViews(), std::vector<Tree*>{inner.tree});

    // A destroyed content empties its views.
    c->destroyMe();
    EXPECT_EQ(inner.tree->getContent(), nullptr);
    EXPECT_EQ(inner.tree->getSelected(), nullptr);
    EXPECT_EQ(inner.view->model(), nullptr);

    // A destroyed view leaves its content's list, and later changes reach no one.
    placed.clear();
    // The pointers in whole and inner are stale from here on, so the checks go through the nodes.
    EXPECT_TRUE(top->getViews().empty());
    b->add("B3");
    EXPECT_EQ(outline(*top), "A B[B1[B1a] B2 B3]");
}

TEST(TreeNodeBaseTest, TheBaseNodeHasNoTickBoxesNoIconAndNoMenu) {
    // Stands alone on the stack, without fixture, parent or view.
    BareNode node;
    // The columns include -1 and 5, so indices beyond any set of boxes must be answered as well.
    for (int column : {-1, 0, 1, 5}) {
        EXPECT_EQ(node.getFlag(column), Tree::Undetermined) << column;
        EXPECT_FALSE(node.isChecked(column)) << column;
    }
    EXPECT_EQ(node.getFlagMask(), 0);
    EXPECT_EQ(node.getIconID(nullptr), -1);
    EXPECT_TRUE(node.labelIsEditable());
    EXPECT_EQ(node.getSuffix(), "");
    const util::xml::Element menu = node.getPopupMenu();
    EXPECT_TRUE(menu.value.empty());
    EXPECT_TRUE(menu.children.empty());
    // A node without a parent gives its position as 0, the same as a first child.
    EXPECT_EQ(node.getMyIndex(), 0);
    EXPECT_TRUE(node.getViews().empty());
}

} // namespace

} // namespace kiv::gui::testkind
