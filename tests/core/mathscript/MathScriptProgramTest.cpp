#include "MathScriptTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace kiv::mrl::core::test {
namespace {

// A node read on its own, handed to a tree that takes it over.
MathScript* node(const char* text) {
    return readScript(std::string(text)).release();
}

// A tree is evaluated once, changed, and evaluated again: the second value must be that of the
// changed tree, which a tree read afresh from its written form confirms.
struct ChangeCase {
    const char* name;
    const char* script;
    std::function<void(MathScript& root)> change;
    double before;
    double after;
};

void PrintTo(const ChangeCase& entry, std::ostream* out) {
    *out << entry.name;
}

class ChangeAfterEvaluationTest : public testing::TestWithParam<ChangeCase> {};

// The root's parameters 0 to 7, as far as any case reads them.
void copyParameters(MathScript& script, const MathScript& from) {
    for (int index = 0; index < 8; ++index) {
        script.setParameter(index, from.getParameter(index));
    }
}

// The value of the node's subtree read afresh from its written form, with the tree's parameters.
double freshValue(const MathScript& node, const MathScript& root) {
    const ScriptPtr fresh = readScript(node.serialize());
    copyParameters(*fresh, root);
    return fresh->getValue();
}

TEST_P(ChangeAfterEvaluationTest, GivesTheValueOfTheChangedTree) {
    const ChangeCase& entry = GetParam();
    const ScriptPtr root = readScript(std::string(entry.script));
    ASSERT_NE(root, nullptr);
    root->setParameter(0, 2.0);
    root->setParameter(1, -3.0);
    EXPECT_TRUE(sameResult(root->getValue(), entry.before)) << root->getValue();
    // The inner operand evaluated on its own too, so that it keeps a program of its own.
    root->getChild(1)->getValue();

    entry.change(*root);
    EXPECT_TRUE(sameResult(root->getValue(), entry.after)) << root->getValue();
    EXPECT_TRUE(sameResult(freshValue(*root, *root), entry.after)) << oneLine(root->serialize());
    if (const MathScript* inner = root->getChild(1)) {
        EXPECT_TRUE(sameResult(inner->getValue(), freshValue(*inner, *root))) << oneLine(inner->serialize());
    }
}

const ChangeCase changeCases[] = {
    {"AnOperandAddedDeepInside",
     "<add><constant>1</constant><mul><parameter>0</parameter><sum><constant>1</constant></sum></mul></add>",
     [](MathScript& root) { root.getChild(1)->getChild(1)->insertAt(node("<constant>3</constant>"), -1); },
     3.0, 9.0},
    {"AnOperandDestroyedDeepInside",
     "<sub><constant>5</constant><neg><mul><parameter>0</parameter><constant>4</constant></mul></neg></sub>",
     [](MathScript& root) { root.getChild(1)->getChild(0)->destroyMe(); }, 13.0, 5.0},
    {"AnOperandDetachedLeavesZeroInItsPlace",
     "<div><parameter>1</parameter><sum><parameter>0</parameter><constant>1</constant></sum></div>",
     [](MathScript& root) {
         MathScript* sum = root.getChild(1);
         (*sum >> sum->getChild(0))->destroyMe();
     },
     -1.0, -3.0},
    {"ASubtreeMovedToAnotherParent",
     "<sub><constant>1</constant><sum><constant>4</constant><parameter>1</parameter></sum></sub>",
     [](MathScript& root) { root.getChild(1)->insertAt(root.getChild(0), 0); }, 0.0, 2.0},
    {"ASubtreeChangedWhileDetachedAndPutBack",
     "<sub><parameter>0</parameter><mul><parameter>1</parameter><constant>2</constant></mul></sub>",
     [](MathScript& root) {
         MathScript* product = root >> root.getChild(1);
         (*product >> product->getChild(1))->destroyMe();
         product->insertAt(node("<constant>10</constant>"), -1);
         root.insertAt(product, -1);
     },
     8.0, 32.0},
    {"TheRootsOperandsSwapped", "<pow><parameter>0</parameter><sum><constant>3</constant></sum></pow>",
     [](MathScript& root) { root.insertAt(root.getChild(1), 0); }, 8.0, 9.0},
    // The list grows past the index the parameter reads, so the program must read the new list.
    {"AParameterSetPastTheListsEnd",
     "<add><parameter>0</parameter><sum><parameter>7</parameter><parameter>1</parameter></sum></add>",
     [](MathScript& root) { root.setParameter(7, 0.5); }, -1.0, -0.5},
    // The same where the list grows within its storage: the third entry makes room for a fourth.
    {"AParameterSetPastTheListsEndWithinItsStorage",
     "<add><parameter>0</parameter><sum><parameter>3</parameter><parameter>1</parameter></sum></add>",
     [](MathScript& root) {
         root.setParameter(2, 1.0);
         root.getValue();
         root.setParameter(3, 0.5);
     },
     -1.0, -0.5},
};

INSTANTIATE_TEST_SUITE_P(Changes, ChangeAfterEvaluationTest, testing::ValuesIn(changeCases),
                         [](const testing::TestParamInfo<ChangeCase>& info) {
                             return std::string(info.param.name);
                         });

// A node kind of its own, which a program asks through valueIn: twice its operand.
class Doubled : public MathScript {
public:
    util::xml::Element serialize() const override { return util::xml::Tag("doubled"); }
    double getValue() const override { return 2.0 * operandValue(0); }
};

// The program keeps a pointer to such a node; once it is destroyed, asking it would read freed
// memory (which the sanitizer build reports).
TEST(MathScriptProgramTest, ANodeOfItsOwnDestroyedAfterAnEvaluationIsNoLongerAsked) {
    const ScriptPtr root = readScript(std::string("<sum><constant>1</constant><neg/></sum>"));
    auto* doubled = new Doubled;
    doubled->insertAt(node("<parameter>0</parameter>"), -1);
    root->getChild(1)->insertAt(doubled, -1);
    root->setParameter(0, 4.0);
    EXPECT_EQ(root->getValue(), -7.0);

    doubled->destroyMe();
    EXPECT_TRUE(sameResult(root->getValue(), 1.0));
    root->getChild(1)->insertAt(node("<parameter>0</parameter>"), -1);
    EXPECT_EQ(root->getValue(), -3.0);
}

} // namespace
} // namespace kiv::mrl::core::test
