/*
 * Drives the tick-box columns of a tree with mouse events, header clicks and expanding or
 * collapsing, and compares the outcome with what was recorded. Calls on the nodes land in the
 * journal, messages to the owner in the recorder, and drawing is checked by the pixels of a
 * grabbed picture. The tests begin with showTop, which shows the nodes of buildScene and empties
 * both records. Model column 0 is the label, so flag column n is model column and header section n
 * + 1, while the journal and the messages count flag columns from 0.
 */
#include "TreeFixture.h"

#include "kiv/gui/componentinterface/Tree.h"

#include <QColor>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QRect>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kiv::gui::testkind {

namespace {

using componentinterface::Tree;
using Entry = MessageRecorder::Entry;

// The default state concerns the header: the box of flag column 2 starts ticked there.
constexpr const char* threeColumns = "<tree id=\"7\"><flag/><flag/><flag defaultstate=\"true\"/></tree>";

// top: R0, R1[R1a] expanded, R2[R2a] collapsed, R3 with tick boxes in flag columns 0 and 2 only.
class TreeFlagColumnsTest : public TreeFixture {
protected:
    void buildScene() override {
        top = makeNode("top");
        r0 = top->add("R0");
        r1 = top->add("R1");
        r1a = r1->add("R1a");
        r2 = top->add("R2");
        r2->add("R2a");
        r3 = top->add("R3");
        // Bit n of the mask gives a row its box in flag column n: 7 is binary 111, for columns 0
        // to 2, and the 5 of R3 is 101. The cast gives the list one element type, since getChild
        // returns the base node.
        for (RecordingNode* node : {r0, r1, r1a, r2, r3, static_cast<RecordingNode*>(r2->getChild(0))}) {
            node->mask = 7;
        }
        r3->mask = 5;
        // R0 stays undetermined, so flag column 0 offers the three states to start from.
        r1->states[0] = Tree::Unticked;
        r2->states[0] = Tree::Ticked;
    }

    Shown showTop(const std::string& layout = threeColumns) {
        Shown shown = placeTree(layout);
        shown.tree->setContent(top.get(), false);
        // The row must exist before it can be collapsed, so this follows setContent, which leaves
        // the rows expanded.
        shown.view->collapse(cellOf(shown.view, r2, 0));
        showWindow();
        // Emptied last, so that nothing caused by filling, collapsing or showing the tree counts
        // as a result of the test.
        recorder.entries.clear();
        journal.clear();
        return shown;
    }

    // The point is in coordinates of the header's viewport and follows the order on screen:
    // section 2 starts at 20 and is 20 wide, which gives x = 30.
    static QPoint sectionCentre(const Shown& shown, int section) {
        const QHeaderView* header = shown.view->header();
        return {header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                header->height() / 2};
    }

    // A move of the mouse with the left button held, over the cell of the node in the model column.
    static void dragOver(const Shown& shown, const Tree::Node* node, int column) {
        // A move changes no button, hence NoButton; the held button alone marks it as a drag.
        sendMouse(shown.view->viewport(), QEvent::MouseMove, centreOf(shown.view, node, column), Qt::NoButton,
                  Qt::LeftButton);
    }

    static std::set<QRgb> coloursIn(const QImage& image, const QRect& area) {
        std::set<QRgb> colours;
        // bottom() and right() are the last row and column inside the rectangle, so both loops
        // include them. The area has to lie within the image.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                colours.insert(image.pixel(x, y));
            }
        }
        return colours;
    }

    // Owns the whole scene; the pointers below are borrowed from it. As a member of the derived
    // class it is destroyed before the journal of the base, which the node destructors still write
    // to.
    NodePtr top;
    RecordingNode* r0 = nullptr;
    RecordingNode* r1 = nullptr;
    RecordingNode* r1a = nullptr;
    RecordingNode* r2 = nullptr;
    RecordingNode* r3 = nullptr;
};

TEST_F(TreeFlagColumnsTest, FlagColumnsComeFirstAtTwentyPixelsAndTheLabelFillsTheRest) {
    Shown shown = showTop();
    const QHeaderView* header = shown.view->header();
    ASSERT_EQ(header->count(), 4);
    for (int section = 1; section <= 3; ++section) {
        // Sections 1, 2 and 3 start at 0, 20 and 40, which leaves 60 for the label.
        EXPECT_EQ(header->sectionViewportPosition(section), 20 * (section - 1)) << section;
        EXPECT_EQ(header->sectionSize(section), 20) << section;
    }
    // The label is section 0 of the model but stands fourth on screen, so sections must be
    // addressed by logical index.
    EXPECT_EQ(header->visualIndex(0), 3);
    EXPECT_EQ(header->sectionViewportPosition(0), 60);
    EXPECT_EQ(header->sectionSize(0), header->viewport()->width() - 60);

    // Fewer columns lay out again; the label follows the last flag column.
    shown.tree->setFlags(1);
    ASSERT_EQ(header->count(), 2);
    EXPECT_EQ(shown.view->model()->columnCount(), 2);
    EXPECT_EQ(header->sectionViewportPosition(1), 0);
    EXPECT_EQ(header->sectionViewportPosition(0), 20);

    Shown plain = placeTree("<tree id=\"8\"/>");
    // The same top node is now the content of two trees at once; without flags the label is the
    // sole column.
    plain.tree->setContent(top.get(), false);
    ASSERT_EQ(plain.view->header()->count(), 1);
    EXPECT_EQ(plain.view->header()->sectionViewportPosition(0), 0);
}

TEST_F(TreeFlagColumnsTest, HeaderTickBoxesCycleTrueAndFalseAndReportTheirColumn) {
    Shown shown = showTop();
    QWidget* header = shown.view->header()->viewport();
    // The rows build on one another: the states expected in a row include the clicks before it.
    // Section 2 reports flag column 1. The label section and the right button change nothing and
    // report nothing.
    const struct {
        int section;
        Qt::MouseButton button;
        Tree::State column1;
        Tree::State column2;
        std::vector<Entry> messages;
    } clicks[] = {
        {2, Qt::LeftButton, Tree::Ticked, Tree::Ticked, {{Tree::HeaderFlagToggled, 1}}},
        {2, Qt::LeftButton, Tree::Unticked, Tree::Ticked, {{Tree::HeaderFlagToggled, 1}}},
        {3, Qt::LeftButton, Tree::Unticked, Tree::Unticked, {{Tree::HeaderFlagToggled, 2}}},
        {0, Qt::LeftButton, Tree::Unticked, Tree::Unticked, {}},
        {2, Qt::RightButton, Tree::Unticked, Tree::Unticked, {}},
    };
    for (const auto& test : clicks) {
        SCOPED_TRACE("section " + std::to_string(test.section));
        recorder.entries.clear();
        click(header, sectionCentre(shown, test.section), test.button);
        EXPECT_EQ(shown.tree->getFlag(1), test.column1);
        EXPECT_EQ(shown.tree->getFlag(2), test.column2);
        EXPECT_EQ(kindMessages(), test.messages);
    }
    // Flag column 0 was not clicked and has no default state.
    EXPECT_EQ(shown.tree->getFlag(0), Tree::Undetermined);
    EXPECT_TRUE(journal.empty()) << "the header leaves the nodes to the owner";
}

TEST_F(TreeFlagColumnsTest, APressOnATickBoxTogglesItForTheSubtreeWithoutSelectingTheRow) {
    Shown shown = showTop();
    // An undetermined or unticked box becomes ticked, a ticked one unticked. The journal shows
    // states as numbers, here 1 for ticked and 0 for unticked.
    const struct {
        RecordingNode* node;
        Journal calls;
    } presses[] = {
        {r0, {"R0 setFlag 0 1 recursive"}},
        {r1, {"R1 setFlag 0 1 recursive"}},
        {r2, {"R2 setFlag 0 0 recursive"}},
    };
    for (const auto& test : presses) {
        SCOPED_TRACE(test.node->label);
        journal.clear();
        click(shown.view->viewport(), centreOf(shown.view, test.node, 1));
        // The recursive call also journals the descendants. The space after the label leaves them
        // out, so "R1a setFlag 0 1 recursive" does not count for R1.
        EXPECT_EQ(journalOf(test.node->label + " "), test.calls);
    }
    EXPECT_EQ(r1a->states[0], Tree::Ticked) << "the state goes down the subtree";
    EXPECT_FALSE(shown.view->selectionModel()->hasSelection());
    EXPECT_TRUE(kindMessages().empty());

    // No box in flag column 1 of R3: nothing happens.
    journal.clear();
    // Model column 2 is flag column 1, whose bit is missing in mask 5.
    click(shown.view->viewport(), centreOf(shown.view, r3, 2));
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(shown.view->selectionModel()->hasSelection());
}

TEST_F(TreeFlagColumnsTest, DraggingOverTheColumnPaintsThePressedStateDownCollapsedRowsOnly) {
    Shown shown = showTop();
    QWidget* viewport = shown.view->viewport();
    // Expanding everything expands the rows without children too.
    ASSERT_TRUE(shown.view->isExpanded(cellOf(shown.view, r1a, 0)));
    // Whether a row is expanded decides if painting it is recursive, so the expected journal below
    // depends on both assertions.
    ASSERT_FALSE(shown.view->isExpanded(cellOf(shown.view, r2, 0)));
    sendMouse(viewport, QEvent::MouseButtonPress, centreOf(shown.view, r0, 1), Qt::LeftButton,
              Qt::LeftButton);
    // R0 went from undetermined to ticked on the press, and that state is what the drag hands on.
    dragOver(shown, r1, 1);
    dragOver(shown, r1a, 1);
    dragOver(shown, r2, 1);
    dragOver(shown, r3, 1);
    // Another flag column is not painted.
    dragOver(shown, r2, 2);
    dragOver(shown, r1, 3);
    sendMouse(viewport, QEvent::MouseButtonRelease, centreOf(shown.view, r3, 1), Qt::LeftButton,
              Qt::NoButton);
    // Released: moving on paints nothing.
    dragOver(shown, r1, 1);
    // The pressed row is set recursively even though it is expanded. R1, R1a and R3 are expanded
    // and get the state for themselves; collapsed R2 passes it on to the hidden R2a. R2 was ticked
    // before and stays so, which shows that dragging sets the state and does not toggle it.
    EXPECT_EQ(journal, (Journal{"R0 setFlag 0 1 recursive", "R1 setFlag 0 1", "R1a setFlag 0 1",
                                "R2 setFlag 0 1 recursive", "R2a setFlag 0 1 recursive", "R3 setFlag 0 1"}));
    EXPECT_FALSE(shown.view->selectionModel()->hasSelection());
}

TEST_F(TreeFlagColumnsTest, ARowShowsTickBoxesOnlyInTheColumnsOfItsMask) {
    Shown shown = showTop();
    const QImage picture = shown.view->viewport()->grab().toImage();
    auto cell = [&](int column) {
        // The last pixel column and row of the cell are left out, so that what is drawn on its
        // edge does not count as a second colour.
        return shown.view->visualRect(cellOf(shown.view, r3, column)).adjusted(0, 0, -1, -1);
    };
    // One single colour means that nothing but background was drawn; a tick box adds at least one
    // more.
    EXPECT_EQ(coloursIn(picture, cell(2)).size(), 1u) << "flag column 1 is blank";
    EXPECT_GT(coloursIn(picture, cell(1)).size(), 1u);
    EXPECT_GT(coloursIn(picture, cell(3)).size(), 1u);
}

TEST_F(TreeFlagColumnsTest, CollapsingSumsARowUpAndExpandingAnUndeterminedRowResetsIt) {
    Shown shown = showTop();
    const QModelIndex row = cellOf(shown.view, r1, 0);
    shown.view->collapse(row);
    shown.view->expand(row);
    // The node merely journals setSemiFlag and keeps its state, so flag column 0 is still unticked
    // when the row expands.
    EXPECT_EQ(journal, Journal{"R1 setSemiFlag 0"}) << "R1 shows false, so expanding resets nothing";

    journal.clear();
    r1->states[0] = Tree::Undetermined;
    shown.view->collapse(row);
    shown.view->expand(row);
    // Flag columns 1 and 2 of R1 are undetermined as well, yet the calls concern column 0 alone.
    EXPECT_EQ(journal, (Journal{"R1 setSemiFlag 0", "R1 resetFlag 0"}));
}

TEST_F(TreeFlagColumnsTest, ADoubleClickOnATickBoxTogglesOnceAndReportsNothing) {
    Shown shown = showTop();
    const QPoint box = centreOf(shown.view, r0, 1);
    QWidget* viewport = shown.view->viewport();
    sendMouse(viewport, QEvent::MouseButtonPress, box, Qt::LeftButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, box, Qt::LeftButton, Qt::NoButton);
    // Qt delivers the second press of a double click as this event type. Were it handled like a
    // press, the journal would hold a second setFlag that unticks the box.
    sendMouse(viewport, QEvent::MouseButtonDblClick, box, Qt::LeftButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, box, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(journal, Journal{"R0 setFlag 0 1 recursive"});
    EXPECT_TRUE(kindMessages().empty());
}

TEST_F(TreeFlagColumnsTest, CustomIconsAreDrawnInCellsAndHeaderAndLoadedAtEachStart) {
    const std::vector<std::pair<std::string, QColor>> images = {
        {"red.png", Qt::red},       {"green.png", Qt::green}, {"blue.png", Qt::blue},
        {"yellow.png", Qt::yellow}, {"cyan.png", Qt::cyan},
    };
    for (const auto& [name, colour] : images) {
        writeImage("first/" + name, colour);
        // Same names but darker colours, so a pixel tells which folder an icon was loaded from.
        writeImage("second/" + name, colour.darker());
    }
    // Together with the ticked R2 and the undetermined R3 of buildScene, this shows the three
    // states in flag column 0 and likewise in column 1.
    r0->states[0] = Tree::Unticked;
    r0->states[1] = Tree::Ticked;
    r1->states[0] = Tree::Ticked;
    r1->states[1] = Tree::Unticked;
    r2->states[1] = Tree::Undetermined;
    Shown shown =
        showTop(R"(<tree id="7"><flag falseicon="[images]/red.png" trueicon="[images]/green.png" )"
                R"(undeterminedicon="[images]/blue.png"/>)"
                R"(<flag falseicon="[images]/yellow.png" trueicon="[images]/cyan.png" defaultstate="true"/>)"
                R"(</tree>)");
    EXPECT_TRUE(shown.tree->hasCustomFlagRepresentation(0)) << "loaded at the start, keys unresolved";

    for (const std::string subfolder : {"first", "second"}) {
        SCOPED_TRACE(subfolder);
        // The new value takes effect through the restart below, as the icons are loaded at the
        // start; it must therefore be set first.
        shown.component->setEnv("[images]",
                                imageFolder.filePath(QString::fromStdString(subfolder)).toStdString());
        shown.component->stop();
        shown.component->start();
        const bool darker = subfolder == "second";
        auto expected = [darker](QColor colour) { return darker ? colour.darker().rgb() : colour.rgb(); };

        const QImage cells = shown.view->viewport()->grab().toImage();
        auto iconPixel = [&](const Tree::Node* node, int column) {
            const QRect cell = shown.view->visualRect(cellOf(shown.view, node, column));
            // Ten pixels in from the corner is the middle of a 20 pixel column, well inside the 20
            // x 20 icon.
            return cells.pixel(cell.left() + 10, cell.top() + 10);
        };
        EXPECT_EQ(iconPixel(r0, 1), expected(Qt::red));
        EXPECT_EQ(iconPixel(r0, 2), expected(Qt::cyan));
        EXPECT_EQ(iconPixel(r1, 1), expected(Qt::green));
        EXPECT_EQ(iconPixel(r1, 2), expected(Qt::yellow));
        EXPECT_EQ(iconPixel(r2, 1), expected(Qt::green));
        // Flag column 1 names no icon for the undetermined state.
        EXPECT_EQ(iconPixel(r2, 2), expected(Qt::yellow)) << "undetermined falls back to the false icon";
        EXPECT_EQ(iconPixel(r3, 1), expected(Qt::blue));

        const QHeaderView* header = shown.view->header();
        const QImage headerPicture = header->viewport()->grab().toImage();
        // The header box of flag column 0 has no default and shows the undetermined icon; column 1
        // starts as true and shows the true icon.
        EXPECT_EQ(headerPicture.pixel(header->sectionViewportPosition(1) + 10, 10), expected(Qt::blue));
        EXPECT_EQ(headerPicture.pixel(header->sectionViewportPosition(2) + 10, 10), expected(Qt::cyan));
    }

    // Going down to one column drops the icons of column 1 for good, so growing to three brings it
    // back without them, while column 0 keeps its own.
    shown.tree->setFlags(1);
    EXPECT_FALSE(shown.tree->hasCustomFlagRepresentation(1));
    shown.tree->setFlags(3);
    EXPECT_TRUE(shown.tree->hasCustomFlagRepresentation(0));
    EXPECT_FALSE(shown.tree->hasCustomFlagRepresentation(1)) << "a new column draws check boxes";
    EXPECT_EQ(shown.tree->getCustomFlagPath(1, Tree::Unticked), "");
    EXPECT_EQ(shown.tree->getFlag(2), Tree::Undetermined);
}

} // namespace

} // namespace kiv::gui::testkind
