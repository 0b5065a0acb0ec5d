#include "MathScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace kiv::mrl::core::test {
namespace {

TEST(MathScriptParameterTest, ParameterNodesReadTheRootsList) {
    const struct {
        const char* script;
        double value;
    } cases[] = {
        {"<add><parameter>0</parameter><parameter>1</parameter></add>", 4.0},
        {"<add><parameter>0</parameter><parameter>7</parameter></add>", 1.5},
        {"<add><parameter>-1</parameter><parameter>1</parameter></add>", 2.5},
        {"<neg><sum><mul><parameter>1</parameter><constant>2</constant></mul></sum></neg>", -5.0},
    };
    for (const auto& entry : cases) {
        const ScriptPtr script = readScript(std::string(entry.script));
        ASSERT_NE(script, nullptr) << entry.script;
        script->setParameter(0, 1.5);
        script->setParameter(1, 2.5);
        EXPECT_EQ(script->getValue(), entry.value) << entry.script;
    }
}

TEST(MathScriptParameterTest, SettingAnIndexLengthensTheListWithZerosAndNegativeIndexesAreIgnored) {
    const ScriptPtr script = readScript(std::string("<zero/>"));
    script->setParameter(10, 3.0);
    script->setParameter(-1, 9.0);

    for (int index = -1; index <= 9; ++index) {
        EXPECT_TRUE(sameResult(script->getParameter(index), 0.0)) << index;
    }
    EXPECT_EQ(script->getParameter(10), 3.0);
    EXPECT_EQ(script->getParameter(11), 0.0);
}

TEST(MathScriptParameterTest, ALeafWritesTheRootsListAndADetachedSubtreeHasItsOwn) {
    const ScriptPtr root =
        readScript(std::string("<add><parameter>1</parameter><sum><parameter>1</parameter></sum></add>"));
    MathScript* subtree = root->getChild(1);
    MathScript* leaf = subtree->getChild(0);

    leaf->setParameter(1, 2.5);
    EXPECT_EQ(root->getParameter(1), 2.5);
    EXPECT_EQ(root->getValue(), 5.0);

    const ScriptPtr detached(*root >> subtree);
    EXPECT_EQ(root->getChildCount(), 1);
    EXPECT_EQ(detached->getParent(), nullptr);
    // What the leaf wrote went to the old root; the new root's list is empty.
    EXPECT_EQ(leaf->getParameter(1), 0.0);
    EXPECT_EQ(detached->getValue(), 0.0);

    detached->setParameter(1, 7.0);
    EXPECT_EQ(detached->getValue(), 7.0);
    EXPECT_EQ(root->getValue(), 2.5);
}

// A node kind of its own that computes its value in getValue alone: twice the tree's parameter 0.
class DoubledFirstParameter : public MathScript {
public:
    util::xml::Element serialize() const override { return util::xml::Tag("doubled"); }
    double getValue() const override { return 2.0 * getParameter(0); }
};

// Default nodes hand their subtree the root's parameters; a kind of its own below them must still
// be asked through getValue and read the same list, before and after its subtree is detached.
TEST(MathScriptParameterTest, AKindOfItsOwnBelowDefaultNodesReadsTheTreesParameters) {
    const ScriptPtr root = readScript(std::string("<add><parameter>1</parameter><neg><zero/></neg></add>"));
    MathScript* negation = root->getChild(1);
    (*negation >> negation->getChild(0))->destroyMe();
    negation->insertAt(new DoubledFirstParameter, -1);
    root->setParameter(0, 1.5);
    root->setParameter(1, 10.0);
    EXPECT_EQ(root->getValue(), 7.0);
    EXPECT_EQ(negation->getValue(), -3.0);

    const ScriptPtr detached(*root >> negation);
    detached->setParameter(0, 4.0);
    EXPECT_EQ(detached->getValue(), -8.0);
    EXPECT_EQ(root->getValue(), 10.0);
}

// A node kind of its own that counts destructions, linked by hand as the factories link trees.
class CountedNode : public MathScript {
public:
    explicit CountedNode(int& destroyed) : destroyed(destroyed) {}
    ~CountedNode() override { ++destroyed; }

    util::xml::Element serialize() const override { return util::xml::Tag("counted"); }
    double getValue() const override { return 1.0 + operandValue(0) + operandValue(1); }

private:
    int& destroyed;
};

// A root with two children, the second holding two more: five nodes on three levels.
MathScript* countedTree(int& destroyed) {
    auto* root = new CountedNode(destroyed);
    auto* inner = new CountedNode(destroyed);
    root->insertAt(new CountedNode(destroyed), -1);
    root->insertAt(inner, -1);
    inner->insertAt(new CountedNode(destroyed), -1);
    inner->insertAt(new CountedNode(destroyed), -1);
    return root;
}

TEST(MathScriptLifecycleTest, DestroyingTheRootDestroysEveryNodeOnce) {
    int destroyed = 0;
    MathScript* root = countedTree(destroyed);
    EXPECT_EQ(root->getValue(), 5.0);

    root->destroyMe();
    EXPECT_EQ(destroyed, 5);
}

TEST(MathScriptLifecycleTest, ADetachedSubtreeOutlivesItsFormerRoot) {
    int destroyed = 0;
    MathScript* root = countedTree(destroyed);
    MathScript* subtree = *root >> root->getChild(1);

    root->destroyMe();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(subtree->getValue(), 3.0);

    subtree->destroyMe();
    EXPECT_EQ(destroyed, 5);
}

} // namespace
} // namespace kiv::mrl::core::test
