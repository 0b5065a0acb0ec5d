#include "TreeFixture.h"

#include "kiv/gui/componentinterface/Tree.h"
#include "kiv/util/xml/Element.h"

#include <QAbstractItemView>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace kiv::gui::testkind {

namespace {

using componentinterface::Tree;

using TreeComponentTest = TreeFixture;

struct ColumnExpectation {
    std::array<std::string, 3> paths;
    Tree::State defaultState;
};

struct ElementCase {
    std::string layout;
    bool dragDrop;
    std::vector<ColumnExpectation> columns;
    // What the tree writes of its own.
    std::string written;
};

// What the tree writes of its own: drag and drop, then the flag columns; the common attributes
// are left out.
std::string ownPart(const util::xml::Element& element) {
    std::string text = element.isAttribute("dragdrop") ? "dragdrop=" + element.getAttribute("dragdrop") : "";
    for (const auto& child : element.children) {
        text += child->serialize("", "", "");
    }
    return text;
}

TEST_F(TreeComponentTest, TheTreeElementIsReadAndWrittenBackWithItsFlagColumns) {
    const std::vector<ElementCase> cases = {
        {"<tree/>", false, {}, ""},
        {R"(<tree dragdrop="yes"><flag falseicon="[images]/f.png" trueicon="[images]/t.png" )"
         R"(undeterminedicon="[images]/u.png" defaultstate="true"/></tree>)",
         true,
         {{{"[images]/f.png", "[images]/t.png", "[images]/u.png"}, Tree::Ticked}},
         R"(dragdrop=yes<flag falseicon="[images]/f.png" trueicon="[images]/t.png" )"
         R"(undeterminedicon="[images]/u.png" defaultstate="true"/>)"},
        {R"(<tree><flag falseicon="f.png" trueicon="t.png" defaultstate="false"/></tree>)",
         false,
         {{{"f.png", "t.png", "f.png"}, Tree::Unticked}},
         R"(<flag falseicon="f.png" trueicon="t.png" defaultstate="false"/>)"},
        {R"(<tree><flag falseicon="f.png"/><flag trueicon="t.png" defaultstate="undetermined"/><flag/></tree>)",
         false,
         {{{"", "", ""}, Tree::Undetermined},
          {{"", "", ""}, Tree::Undetermined},
          {{"", "", ""}, Tree::Undetermined}},
         "<flag/><flag/><flag/>"},
        {R"(<tree dragdrop="Yes"><flag defaultstate="True"/></tree>)",
         false,
         {{{"", "", ""}, Tree::Undetermined}},
         "<flag/>"},
    };
    for (const ElementCase& test : cases) {
        SCOPED_TRACE(test.layout);
        Shown shown = placeTree(test.layout);
        ASSERT_NE(shown.tree, nullptr);
        EXPECT_EQ(shown.view->dragDropMode(),
                  test.dragDrop ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
        ASSERT_EQ(shown.tree->getFlags(), static_cast<int>(test.columns.size()));
        for (int column = 0; column < shown.tree->getFlags(); ++column) {
            const ColumnExpectation& expected = test.columns[column];
            for (const Tree::State state : {Tree::Unticked, Tree::Ticked, Tree::Undetermined}) {
                EXPECT_EQ(shown.tree->getCustomFlagPath(column, state), expected.paths[state]);
            }
            EXPECT_EQ(shown.tree->getDefaultState(column), expected.defaultState);
            EXPECT_EQ(shown.tree->getFlag(column), expected.defaultState);
        }
        EXPECT_EQ(ownPart(shown.component->serialize()), test.written);
    }
}

TEST_F(TreeComponentTest, TheNumberOfFlagColumnsGrowsWithDefaultColumnsAndShrinksFromTheEnd) {
    Shown shown = placeTree(R"(<tree><flag falseicon="f.png" trueicon="t.png" defaultstate="true"/>)"
                            R"(<flag defaultstate="false"/><flag/></tree>)");
    shown.tree->setFlags(5);
    ASSERT_EQ(shown.tree->getFlags(), 5);
    for (int column : {3, 4}) {
        EXPECT_EQ(shown.tree->getFlag(column), Tree::Undetermined);
        EXPECT_EQ(shown.tree->getDefaultState(column), Tree::Undetermined);
        EXPECT_EQ(shown.tree->getCustomFlagPath(column, Tree::Unticked), "");
        EXPECT_FALSE(shown.tree->hasCustomFlagRepresentation(column));
    }
    EXPECT_EQ(shown.tree->getDefaultState(1), Tree::Unticked);

    shown.tree->setFlags(1);
    EXPECT_EQ(shown.tree->getFlags(), 1);
    EXPECT_EQ(shown.tree->getCustomFlagPath(0, Tree::Ticked), "t.png");
    EXPECT_EQ(ownPart(shown.component->serialize()),
              R"(<flag falseicon="f.png" trueicon="t.png" defaultstate="true"/>)");
}

TEST_F(TreeComponentTest, ColumnsOutOfRangeAndUnknownStatesAnswerNothing) {
    Shown shown = placeTree(R"(<tree><flag falseicon="f.png" trueicon="t.png" defaultstate="true"/></tree>)");
    for (int column : {-1, 1}) {
        SCOPED_TRACE(column);
        shown.tree->setFlag(column, Tree::Ticked);
        shown.tree->setDefaultState(column, Tree::Ticked);
        shown.tree->setCustomFlagRepresentation(column, "a.png", "b.png", "c.png");
        EXPECT_EQ(shown.tree->getFlag(column), Tree::Unticked);
        EXPECT_EQ(shown.tree->getDefaultState(column), Tree::Unticked);
        EXPECT_EQ(shown.tree->getCustomFlagPath(column, Tree::Ticked), "");
        EXPECT_FALSE(shown.tree->hasCustomFlagRepresentation(column));
    }
    EXPECT_EQ(shown.tree->getCustomFlagPath(0, static_cast<Tree::State>(3)), "");
    EXPECT_EQ(shown.tree->getCustomFlagPath(0, static_cast<Tree::State>(-1)), "");
    EXPECT_EQ(shown.tree->getFlags(), 1);
    EXPECT_EQ(ownPart(shown.component->serialize()),
              R"(<flag falseicon="f.png" trueicon="t.png" defaultstate="true"/>)");
}

TEST_F(TreeComponentTest, TheRegistryBuildsTreesThatOwnersBindTo) {
    Shown shown = placeTree(R"(<tree id="119" width="200"/>)");
    EXPECT_EQ(shown.component->getType(), "tree");
    EXPECT_EQ(shown.component->getID(), 119);
    EXPECT_EQ(shown.component->getReservedMessageSpace(), Component::MessageSpace(0x4280, 0x42C0));
    EXPECT_EQ(shown.tree, shown.component->_getInterfacePtr());
    // The tree shows no label of its own.
    shown.component->setLabel("Tools");
    EXPECT_EQ(shown.component->getLabel(), "Tools");
    EXPECT_TRUE(shown.component->isStarted());
}

} // namespace

} // namespace kiv::gui::testkind
