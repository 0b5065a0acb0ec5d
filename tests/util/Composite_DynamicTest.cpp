/*
 * Drives a small tree of named nodes through inserting, moving, detaching and destroying, and
 * checks the resulting child order and the hooks that ran. Nodes write a line to a shared log from
 * their hooks and destructor, so a test clears the log after its setup, performs one operation and
 * compares the lines. Children are created on the heap and are destroyed with their parent unless
 * they were detached or set to survive it. The log has to outlive the nodes that write to it.
 */
#include "kiv/util/Composite_Dynamic.h"
#include "kiv/util/DynamicObject.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace kiv::util {
namespace {

class TreeNode;

// What the nodes of one test did, in order. Nodes are named through a table keyed by address,
// so a hook can name a parent without touching it (the parent may be half destroyed).
struct TreeLog {
    std::vector<std::string> lines;
    // Entries stay after a node is destroyed, which lets a child's hook still name a parent whose
    // destructor is already running. A new node at a reused address overwrites the old name.
    std::map<const TreeNode*, std::string> names;

    // A null pointer gives "-", while an address that was never registered makes at() throw
    // instead of passing unnoticed.
    std::string nameOf(const TreeNode* node) const { return node == nullptr ? "-" : names.at(node); }
};

// DynamicObject comes first so that the tree base sits at an offset inside the node: a hook
// that got a wrongly converted pointer would not find its name.
class TreeNode : public DynamicObject, public Composite_Dynamic<TreeNode> {
public:
    TreeNode(const std::string& name, TreeLog& log) : log(log) { log.names[this] = name; }
    // This body runs before the base class destructors, so a node's own line comes before those of
    // the children that go down with it.
    ~TreeNode() override { record("~"); }

    void parentIsDestroyed() override {
        if (!survivesParent) {
            destroyMe();
        }
    }
    void onPreAttach() override { record(".onPreAttach", describeLink()); }
    void onAttach() override { record(".onAttach", describeLink()); }
    void onDetach() override { record(".onDetach", describeLink()); }
    void onPostDetach() override { record(".onPostDetach", describeLink()); }
    void onChildPostAttach(TreeNode* child, int index) override {
        record(".onChildPostAttach", describeChild(child, index));
    }
    void onChildPostDetach(TreeNode* child, int index) override {
        record(".onChildPostDetach", describeChild(child, index));
    }

    std::string childNames() const {
        std::string names;
        for (int i = 0; i < getChildCount(); ++i) {
            names += log.nameOf(getChild(i));
        }
        return names;
    }

    // When set, parentIsDestroyed leaves the node alive, and whoever set it must destroy the node
    // later.
    bool survivesParent = false;

private:
    // Reads the link at the moment of the hook, which shows whether the hook ran before or after
    // the link changed.
    std::string describeLink() const {
        return " parent=" + log.nameOf(getParent()) + " index=" + std::to_string(getMyIndex());
    }
    std::string describeChild(const TreeNode* child, int index) const {
        return " " + log.nameOf(child) + " at " + std::to_string(index) + " children=" + childNames();
    }
    void record(const std::string& what, const std::string& detail = "") {
        const std::string name = log.nameOf(this);
        log.lines.push_back(what == "~" ? "~" + name : name + what + detail);
    }

    TreeLog& log;
};

class CompositeDynamicTest : public ::testing::Test {
protected:
    // The three insertions log their own hooks, so the log is emptied to let each test start from
    // a silent tree P with children A, B, C.
    CompositeDynamicTest() {
        a = add(parent, "A");
        b = add(parent, "B");
        c = add(parent, "C");
        log.lines.clear();
    }

    TreeNode* add(TreeNode& to, const std::string& name) {
        auto* node = new TreeNode(name, log);
        to.insertAt(node, to.getChildCount());
        return node;
    }

    // Declared before the parent and therefore destroyed after it, since the parent's destructor
    // and those of its children still write here.
    TreeLog log;
    TreeNode parent{"P", log};
    TreeNode* a = nullptr;
    TreeNode* b = nullptr;
    TreeNode* c = nullptr;
};

// The index names a gap in the order before the move. Moving A to 2 in ABC means in front of C;
// once A has left its old place that gives BAC, with A at 1. A negative index or one past the end
// appends.
TEST_F(CompositeDynamicTest, InsertAtCountsIndexesAsBeforeTheMove) {
    struct Case {
        std::string child;
        int index;
        std::string order;
        int finalIndex;
    };
    const std::vector<Case> cases = {
        {"A", 2, "BAC", 1},   {"A", -1, "BCA", 2}, {"A", 3, "BCA", 2}, {"A", 99, "BCA", 2},
        {"C", 0, "CAB", 0},   {"B", 1, "ABC", 1},  {"B", 2, "ABC", 1}, {"N", 1, "ANBC", 1},
        {"N", -5, "ABCN", 3}, {"N", 0, "NABC", 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.child + " at " + std::to_string(test.index));
        TreeLog caseLog;
        TreeNode root("P", caseLog);
        std::map<std::string, TreeNode*> children;
        for (const char* name : {"A", "B", "C"}) {
            children[name] = new TreeNode(name, caseLog);
            root.insertAt(children[name], root.getChildCount());
        }
        // "N" is a new node that joins the tree.
        TreeNode* child = test.child == "N" ? new TreeNode("N", caseLog) : children[test.child];
        caseLog.lines.clear();

        root.insertAt(child, test.index);

        EXPECT_EQ(root.childNames(), test.order);
        EXPECT_EQ(child->getMyIndex(), test.finalIndex);
        EXPECT_EQ(caseLog.lines.back(), "P.onChildPostAttach " + test.child + " at " +
                                            std::to_string(test.finalIndex) + " children=" + test.order);
    }
}

TEST_F(CompositeDynamicTest, MovingToAnotherParentRunsTheHooksInOrder) {
    TreeNode other("Q", log);
    TreeNode* d = add(other, "D");
    log.lines.clear();

    // The child leaves its old parent completely before it joins the new one. onDetach still sees
    // P and index 1, onPostDetach sees no link, and only then do the hooks for Q begin.
    other.insertAt(b, 0);

    const std::vector<std::string> expected = {
        "B.onDetach parent=P index=1",
        "B.onPostDetach parent=- index=0",
        "P.onChildPostDetach B at 1 children=AC",
        "B.onPreAttach parent=- index=0",
        "B.onAttach parent=Q index=0",
        "Q.onChildPostAttach B at 0 children=BD",
    };
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(b->getParent(), &other);
    EXPECT_EQ(d->getMyIndex(), 1);
}

TEST_F(CompositeDynamicTest, InsertingNullChangesNothing) {
    parent.insertAt(nullptr, 0);

    EXPECT_EQ(parent.childNames(), "ABC");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(CompositeDynamicTest, DetachingHandsTheChildToTheCaller) {
    TreeNode* detached = parent >> b;

    ASSERT_EQ(detached, b);
    const std::vector<std::string> expected = {
        "B.onDetach parent=P index=1",
        "B.onPostDetach parent=- index=0",
        "P.onChildPostDetach B at 1 children=AC",
    };
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(parent.childNames(), "AC");
    EXPECT_EQ(b->getParent(), nullptr);
    // After detaching, the old parent no longer destroys the node, so the test has to.
    b->destroyMe();
}

TEST_F(CompositeDynamicTest, DetachingANodeOfAnotherParentChangesNothing) {
    TreeNode other("Q", log);
    TreeNode* d = add(other, "D");
    log.lines.clear();

    EXPECT_EQ(parent >> d, d);
    EXPECT_EQ(parent >> nullptr, nullptr);

    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(parent.childNames(), "ABC");
    EXPECT_EQ(other.childNames(), "D");
    EXPECT_EQ(d->getParent(), &other);
}

// An index of 0 does not tell a root from a first child; getParent has to be asked for that.
TEST_F(CompositeDynamicTest, GetMyIndexOfARootIsZeroLikeAFirstChild) {
    EXPECT_EQ(parent.getMyIndex(), 0);
    EXPECT_EQ(a->getMyIndex(), 0);
    EXPECT_EQ(c->getMyIndex(), 2);
    EXPECT_EQ(parent.getChild(-1), nullptr);
    EXPECT_EQ(parent.getChild(3), nullptr);
}

TEST_F(CompositeDynamicTest, DestroyingAParentDestroysChildrenLastFirstWithTheirSubtrees) {
    auto* root = new TreeNode("R", log);
    add(*root, "X");
    TreeNode* y = add(*root, "Y");
    add(*y, "Y1");
    add(*y, "Y2");
    TreeNode* z = add(*root, "Z");
    add(*z, "Z1");
    log.lines.clear();

    root->destroyMe();

    // Z goes before Y and Y before X, and each takes its own subtree along before the next
    // sibling: ~Y, ~Y2, ~Y1, then ~X.
    const std::vector<std::string> expected = {"~R", "~Z", "~Z1", "~Y", "~Y2", "~Y1", "~X"};
    EXPECT_EQ(log.lines, expected);
}

TEST_F(CompositeDynamicTest, DestroyingAChildTellsItsParentTheFormerPosition) {
    b->destroyMe();

    // B's own detach hooks leave no line here, but the parent is still told the old index 1, at a
    // time when B is already gone from its child list.
    const std::vector<std::string> expected = {"~B", "P.onChildPostDetach B at 1 children=AC"};
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(parent.childNames(), "AC");
}

TEST_F(CompositeDynamicTest, AChildThatOutlivesItsParentIsDetached) {
    auto* root = new TreeNode("R", log);
    TreeNode* survivor = add(*root, "S");
    add(*root, "T");
    survivor->survivesParent = true;
    log.lines.clear();

    root->destroyMe();

    // T was added last and goes first. S then gets its detach hooks with R still as parent, while
    // R, whose own destructor body has finished, logs no onChildPostDetach.
    const std::vector<std::string> expected = {"~R", "~T", "S.onDetach parent=R index=0",
                                               "S.onPostDetach parent=- index=0"};
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(survivor->getParent(), nullptr);
    survivor->destroyMe();
}

} // namespace
} // namespace kiv::util
