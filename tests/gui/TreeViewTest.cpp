/*
 * Drives a real tree view with simulated mouse and key events and checks what the nodes, the owner
 * and the Qt model make of them. Each test places a tree over the same small node hierarchy, then
 * reads two logs: the journal holds the calls that reach the nodes, the recorder the messages that
 * reach the tree's owner. Both are emptied once the window is up, so a test sees only what it
 * caused itself. The later tests destroy nodes, content or view in different orders, since view
 * and nodes refer to each other and either may go first.
 */
#include "ModalDriver.h"
#include "TreeFixture.h"

#include "kiv/gui/component/qt/NodeModel.h"
#include "kiv/gui/componentinterface/Tree.h"
#include "kiv/util/xml/Element.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace kiv::gui::testkind {

namespace {

using componentinterface::Tree;
using Entry = MessageRecorder::Entry;

// top: Alpha (suffix "Car") [Alpha 1 [Alpha 1a]], Beta, Gamma.
class TreeViewTest : public TreeFixture {
protected:
    // Only top owns anything; the other members are plain pointers into its hierarchy, so this has
    // to run before a test calls showTop.
    void buildScene() override {
        top = makeNode("top");
        alpha = top->add("Alpha");
        alpha->suffix = "Car";
        alpha1 = alpha->add("Alpha 1");
        alpha1a = alpha1->add("Alpha 1a");
        beta = top->add("Beta");
        gamma = top->add("Gamma");
    }

    // A tree showing top, in the shown window, heard by the recorder from now on.
    Shown showTop(const std::string& layout = "<tree id=\"7\"/>", bool showRoot = false) {
        // The content is set before the window is shown, so the rows are laid out when a test asks
        // for their rectangles. The logs are cleared last, because filling and showing the tree
        // may already add entries.
        Shown shown = placeTree(layout);
        shown.tree->setContent(top.get(), showRoot);
        showWindow();
        recorder.entries.clear();
        journal.clear();
        return shown;
    }

    // Starts editing the node's label with the edit key; the editor, or null when none opened.
    static QLineEdit* startEditing(const Shown& shown, const Tree::Node* node) {
        // The edit key acts on the current row, so the row is made current first. That also
        // selects it and can add onSelect entries to the journal, which is why callers filter the
        // journal for setLabel.
        shown.view->setCurrentIndex(cellOf(shown.view, node, 0));
        QTest::keyClick(shown.view, Qt::Key_F2);
        // Null covers both a row without an editor and an editor that is not a line edit.
        return qobject_cast<QLineEdit*>(shown.view->indexWidget(cellOf(shown.view, node, 0)));
    }

    // A right click at the point of the viewport; the popup menu that opens, if any, is answered
    // by choosing the item of that label, or dismissed when the label is empty. True when a menu
    // was shown.
    static bool rightClickAndChoose(const Shown& shown, QPoint position, const QString& label) {
        // The driver must exist before the click, because the click is what opens the menu and the
        // menu has to be answered while it is up.
        ModalDriver driver(ModalDriver::Target::Popup, [&label](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            // The first item with exactly this text is chosen. It is made active first, as Return
            // triggers the active item of a menu.
            for (QAction* action : menu->actions()) {
                if (!label.isEmpty() && action->text() == label) {
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return true;
                }
            }
            // Reached for an empty label and also for a label that no item has. Either way the
            // menu is closed, so it cannot swallow the input of the next step, and the result is
            // still true.
            QTest::keyClick(menu, Qt::Key_Escape);
            return true;
        });
        click(shown.view->viewport(), position, Qt::RightButton);
        return driver.isDone();
    }

    // Key clicks that carry the letters as their text, the way a keyboard layout delivers letters
    // beyond ASCII.
    static void typeInto(QWidget* widget, const QString& text) {
        // One event is sent for each UTF-16 unit, so a letter that needs two units would arrive in
        // two halves. The text is what the editor inserts; the key code says nothing about the
        // letter.
        for (const QChar letter : text) {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        }
    }

    // The in-place editors that are up.
    static int openEditors(const Shown& shown) {
        int count = 0;
        // Item views make their editors children of the viewport. A closed editor can linger there
        // hidden until its deferred deletion, so only visible ones are counted.
        for (const QLineEdit* editor : shown.view->viewport()->findChildren<QLineEdit*>()) {
            count += editor->isVisible() ? 1 : 0;
        }
        return count;
    }

    // Below the last row, inside the viewport.
    static QPoint belowTheRows(const Shown& shown) {
        // Five pixels above the lower edge. This holds only while the rows leave the bottom of the
        // viewport free, as the six nodes here are expected to do.
        return {shown.view->viewport()->width() / 2, shown.view->viewport()->height() - 5};
    }

    // Owns the whole hierarchy. The pointers below dangle as soon as their node is destroyed:
    // after alpha->destroyMe(), for example, alpha, alpha1 and alpha1a must not be used again.
    NodePtr top;
    RecordingNode* alpha = nullptr;
    RecordingNode* alpha1 = nullptr;
    RecordingNode* alpha1a = nullptr;
    RecordingNode* beta = nullptr;
    RecordingNode* gamma = nullptr;
};

TEST_F(TreeViewTest, TheContentsChildrenAreTheTopRowsUnlessTheContentIsShownAsARow) {
    Shown plain = showTop();
    const QAbstractItemModel* rows = plain.view->model();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->rowCount(), 3);
    EXPECT_EQ(rows->columnCount(), 1);
    EXPECT_EQ(rows->index(0, 0).data().toString(), "Alpha - Car");
    // The edit role leaves the suffix out, so that an editor opened on the row would not write
    // "Car" into the label.
    EXPECT_EQ(rows->index(0, 0).data(Qt::EditRole).toString(), "Alpha");
    EXPECT_EQ(rows->index(1, 0).data().toString(), "Beta");
    EXPECT_EQ(rows->rowCount(rows->index(0, 0)), 1);
    // Rows 0 to 2 exist, so row 3 is the first one past the end and must give an invalid index.
    EXPECT_FALSE(rows->index(3, 0).isValid());
    // Everything is expanded: the deepest row has a place on screen.
    EXPECT_TRUE(plain.view->visualRect(cellOf(plain.view, alpha1a, 0)).isValid());

    // A second tree on the same content, while the first one still shows it: a node can be shown
    // by several views, each with its own choice about the root row.
    Shown rooted = placeTree("<tree id=\"8\"/>");
    rooted.tree->setContent(top.get(), true);
    const QAbstractItemModel* withRoot = rooted.view->model();
    ASSERT_EQ(withRoot->rowCount(), 1);
    const QModelIndex topRow = withRoot->index(0, 0);
    EXPECT_EQ(topRow.data().toString(), "top");
    EXPECT_EQ(withRoot->rowCount(topRow), 3);
    // Goes down to Gamma, row 2 under top, and back up, so index and parent must agree with each
    // other.
    EXPECT_EQ(withRoot->parent(withRoot->index(2, 0, topRow)), topRow);
    EXPECT_FALSE(withRoot->parent(topRow).isValid());

    // Nothing current: the content stands for the whole tree unless it is a row itself.
    plain.view->selectionModel()->clearCurrentIndex();
    rooted.view->selectionModel()->clearCurrentIndex();
    EXPECT_EQ(plain.tree->getSelected(), top.get());
    EXPECT_EQ(rooted.tree->getSelected(), nullptr);
}

// One rename: the text typed, the setLabel entries expected in the journal, the row's text
// afterwards and the number of dataChanged signals.
struct RenameCase {
    QString typed;
    Journal renames;
    QString shown;
    int dataChanges;
};

TEST_F(TreeViewTest, TheEditKeyRenamesTheLabelInPlaceOnlyWhenTheTextChanged) {
    // The cases build on each other and their order matters. The first turns Alpha into Omega, the
    // second types Omega over Omega and so must cause neither a call nor a signal, and the third
    // starts from Omega, which is why its journal entry begins with that name.
    const std::vector<RenameCase> cases = {
        {"Omega", {"Alpha setLabel Omega"}, "Omega - Car", 1},
        {"Omega", {}, "Omega - Car", 0},
        {QString::fromUtf8("Zoë"), {"Omega setLabel Zoë"}, QString::fromUtf8("Zoë - Car"), 1},
    };
    Shown shown = showTop();
    for (const RenameCase& test : cases) {
        SCOPED_TRACE(test.typed.toStdString());
        journal.clear();
        // A new spy for each case, so that its count starts at zero.
        QSignalSpy dataChanges(shown.view->model(), &QAbstractItemModel::dataChanged);
        // A copy, because the rename changes the label and the old name is still needed below to
        // find the journal entry.
        const std::string before = alpha->label;
        QLineEdit* editor = startEditing(shown, alpha);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text().toStdString(), before) << "the editor holds the label without suffix";
        // With everything selected, the typed text replaces the old label instead of being added
        // to it.
        editor->selectAll();
        typeInto(editor, test.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over through a queued call.
        QCoreApplication::processEvents();
        EXPECT_EQ(journalOf(before + " setLabel"), test.renames);
        EXPECT_EQ(cellOf(shown.view, alpha, 0).data().toString(), test.shown);
        EXPECT_EQ(dataChanges.count(), test.dataChanges);
        // Handling events does not by itself carry out deferred deletions here, so they are
        // forced. Otherwise the closed editor could still be around when the next case looks for
        // its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(alpha->label, "Zoë");

    // The same key on a node that refuses editing must open nothing at all, not even an editor of
    // another kind.
    beta->editable = false;
    EXPECT_EQ(startEditing(shown, beta), nullptr);
    EXPECT_EQ(openEditors(shown), 0);
}

// A node outside the shown content and a null pointer are both ignored, while a shown node gets
// its editor without having been made current first.
TEST_F(TreeViewTest, EditNodeOpensTheEditorOfAShownNodeOnly) {
    Shown shown = showTop();
    NodePtr stranger = makeNode("stranger");
    shown.tree->editNode(stranger.get());
    shown.tree->editNode(nullptr);
    EXPECT_EQ(openEditors(shown), 0);

    shown.tree->editNode(gamma);
    auto* editor = qobject_cast<QLineEdit*>(shown.view->indexWidget(cellOf(shown.view, gamma, 0)));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Gamma");
}

// The label and the three flags make four columns, and selecting a row selects a cell in each. The
// node therefore hears onSelect four times, while the owner gets a single message.
TEST_F(TreeViewTest, SelectingARowTellsItsNodeOncePerColumnAndTheOwnerOnce) {
    Shown shown = showTop("<tree id=\"7\"><flag/><flag/><flag/></tree>");
    click(shown.view->viewport(), centreOf(shown.view, beta, 0));
    EXPECT_EQ(journal, Journal(4, "Beta onSelect"));
    EXPECT_EQ(recorder.only(Tree::SelectionChanged), (std::vector<Entry>{{Tree::SelectionChanged, 0}}));
    EXPECT_EQ(shown.tree->getSelected(), beta);

    journal.clear();
    click(shown.view->viewport(), centreOf(shown.view, gamma, 0));
    // All four cells of the old row are reported before the first cell of the new one, so a node
    // is told it lost the selection before another is told it gained it.
    Journal expected(4, "Beta onUnSelect");
    expected.insert(expected.end(), 4, "Gamma onSelect");
    EXPECT_EQ(journal, expected);
    // Only the journal was cleared in between, so the two messages are one for each click.
    EXPECT_EQ(recorder.only(Tree::SelectionChanged).size(), 2u);
    EXPECT_EQ(shown.tree->getSelected(), gamma);
}

// Selecting from code takes the same path as a click: the node is told, here once, as the tree has
// just the label column. A foreign node or null leaves the current row as it is.
TEST_F(TreeViewTest, SelectMakesAShownNodeCurrentAndIgnoresOthers) {
    Shown shown = showTop();
    shown.tree->select(alpha1a);
    EXPECT_EQ(shown.tree->getSelected(), alpha1a);
    EXPECT_EQ(shown.view->currentIndex(), cellOf(shown.view, alpha1a, 0));
    EXPECT_EQ(journal, Journal{"Alpha 1a onSelect"});

    NodePtr stranger = makeNode("stranger");
    shown.tree->select(stranger.get());
    shown.tree->select(nullptr);
    EXPECT_EQ(shown.tree->getSelected(), alpha1a);
}

TEST_F(TreeViewTest, ADoubleClickOnALabelIsReportedAndLeavesTheRowAsItWas) {
    Shown shown = showTop();
    const QPoint label = centreOf(shown.view, alpha, 0);
    ASSERT_TRUE(shown.view->isExpanded(cellOf(shown.view, alpha, 0)));
    // Qt delivers the second press of a double click as an event of its own kind, so the sequence
    // is press, release, double click, release. By default a tree view would toggle the row on it,
    // hence the checks that Alpha stays expanded.
    sendMouse(shown.view->viewport(), QEvent::MouseButtonPress, label, Qt::LeftButton, Qt::LeftButton);
    sendMouse(shown.view->viewport(), QEvent::MouseButtonRelease, label, Qt::LeftButton, Qt::NoButton);
    sendMouse(shown.view->viewport(), QEvent::MouseButtonDblClick, label, Qt::LeftButton, Qt::LeftButton);
    sendMouse(shown.view->viewport(), QEvent::MouseButtonRelease, label, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(recorder.only(Tree::DoubleClicked), (std::vector<Entry>{{Tree::DoubleClicked, 0}}));
    EXPECT_TRUE(shown.view->isExpanded(cellOf(shown.view, alpha, 0)));
    EXPECT_EQ(openEditors(shown), 0) << "no editor opens";

    recorder.entries.clear();
    // No row lies under this point, so there is nothing to report.
    sendMouse(shown.view->viewport(), QEvent::MouseButtonDblClick, belowTheRows(shown), Qt::LeftButton,
              Qt::LeftButton);
    EXPECT_TRUE(recorder.only(Tree::DoubleClicked).empty());
}

TEST_F(TreeViewTest, ARightClickShowsThePopupMenuOfTheNodeUnderThePointer) {
    alpha->popup =
        util::xml::Element(R"(<popup><item id="4" label="Rename"/><item id="9" label="Delete"/></popup>)");
    top->popup = util::xml::Element(R"(<popup><item id="2" label="New group"/></popup>)");
    gamma->popup = util::xml::Element(R"(<popup><item label="Unnumbered"/></popup>)");
    Shown shown = showTop();

    // Of the five clicks, two may reach a node: "Delete" passes on its id 9 and "New group" its id
    // 2. The click below the rows gets the menu of the content itself. A dismissed menu and an
    // item without an id tell the node nothing.
    EXPECT_TRUE(rightClickAndChoose(shown, centreOf(shown.view, alpha, 0), "Delete"));
    EXPECT_TRUE(rightClickAndChoose(shown, belowTheRows(shown), "New group"));
    EXPECT_TRUE(rightClickAndChoose(shown, centreOf(shown.view, alpha, 0), ""));
    EXPECT_TRUE(rightClickAndChoose(shown, centreOf(shown.view, gamma, 0), "Unnumbered"));
    EXPECT_FALSE(rightClickAndChoose(shown, centreOf(shown.view, beta, 0), "")) << "Beta has no menu";
    Journal menuEvents;
    // Clicking may also change the selection, so only the menu entries are compared.
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(menuEvents),
                 [](const std::string& entry) { return entry.find("onMenuEvent") != std::string::npos; });
    EXPECT_EQ(menuEvents, (Journal{"Alpha onMenuEvent 9", "top onMenuEvent 2"}));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(TreeViewTest, TheIconCacheGivesEachPathOneIdForTheLifeOfTheView) {
    Shown shown = showTop();
    const std::string red = writeImage("red.png", Qt::red);
    const std::string blue = writeImage("blue.png", Qt::blue);
    // The first id is taken as it comes and the others are compared with it, so the test does not
    // depend on where the numbering starts.
    const int redID = shown.tree->getIconID(red);
    EXPECT_EQ(shown.tree->getIconID(blue), redID + 1);
    EXPECT_EQ(shown.tree->getIconID(red), redID);

    // The path is set while the row is already on show, so the model has to look at the node each
    // time it is asked for the icon. Gamma has no path and gives no icon at all, not an empty one.
    beta->iconPath = blue;
    const QIcon shownIcon = qvariant_cast<QIcon>(cellOf(shown.view, beta, 0).data(Qt::DecorationRole));
    EXPECT_EQ(shownIcon.pixmap(20, 20).toImage().pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_FALSE(cellOf(shown.view, gamma, 0).data(Qt::DecorationRole).isValid());
}

// The tint keeps 70 percent of the painted colour and adds 30, 30 and 76.5 to red, green and blue.
// A white pixel would go from 255, 255, 255 to about 208, 208, 255. The tolerance of 3 takes up
// rounding.
TEST_F(TreeViewTest, TheHighlightTintsTheRows) {
    Shown shown = showTop();
    const QPoint inRow = centreOf(shown.view, gamma, 0) + QPoint(40, 0);
    const QColor plain = shown.view->viewport()->grab().toImage().pixelColor(inRow);
    shown.component->highlight(true);
    const QColor tinted = shown.view->viewport()->grab().toImage().pixelColor(inRow);
    EXPECT_NEAR(tinted.red(), 0.7 * plain.red() + 30, 3);
    EXPECT_NEAR(tinted.green(), 0.7 * plain.green() + 30, 3);
    EXPECT_NEAR(tinted.blue(), 0.7 * plain.blue() + 76.5, 3);
}

TEST_F(TreeViewTest, ANewChildIsShownAndReportedOnce) {
    Shown shown = showTop();
    beta->add("Beta 1");
    EXPECT_EQ(recorder.only(Tree::LayoutChanged), (std::vector<Entry>{{Tree::LayoutChanged, 0}}));
    EXPECT_EQ(shown.view->model()->rowCount(cellOf(shown.view, beta, 0)), 1);
}

TEST_F(TreeViewTest, RemovingAShownSubtreeWithTheCurrentRowInsideLeavesNothingDangling) {
    Shown shown = showTop("<tree id=\"7\"><flag/></tree>");
    shown.tree->select(alpha1a);
    // The current row now lies in a collapsed branch, so the removal has to deal with a current
    // index that is not visible.
    shown.view->collapse(cellOf(shown.view, alpha1, 0));
    // Destroys Alpha with everything below it, the current node included. With no row left
    // current, the selection falls back to the content.
    alpha->destroyMe();
    EXPECT_EQ(outline(*top), "Beta Gamma");
    EXPECT_EQ(shown.tree->getSelected(), top.get());
    // Painting, pointing and keys ask the model again.
    EXPECT_FALSE(shown.view->grab().isNull());
    click(shown.view->viewport(), centreOf(shown.view, gamma, 0));
    // Beta is now the row directly above Gamma. Adding a child to it afterwards shows that the
    // model still takes in changes after a removal.
    QTest::keyClick(shown.view, Qt::Key_Up);
    EXPECT_EQ(shown.tree->getSelected(), beta);
    beta->add("Beta 1");
    shown.view->expandAll();
    EXPECT_TRUE(shown.view->visualRect(cellOf(shown.view, beta->getChild(0), 0)).isValid());
}

TEST_F(TreeViewTest, DestroyingTheShownContentEmptiesTheView) {
    Shown shown = showTop("<tree id=\"7\"><flag/></tree>");
    shown.tree->select(alpha1a);
    // The nodes go first and the tree must let go of its content and its model by itself. From
    // here on every node pointer of the fixture dangles, so only null is passed in.
    top.reset();
    EXPECT_EQ(shown.tree->getContent(), nullptr);
    EXPECT_EQ(shown.view->model(), nullptr);
    EXPECT_EQ(shown.tree->getSelected(), nullptr);
    EXPECT_FALSE(shown.view->grab().isNull());
    click(shown.view->viewport(), QPoint(10, 10));
    click(shown.view->viewport(), QPoint(10, 10), Qt::RightButton);
    shown.tree->select(nullptr);
    shown.tree->editNode(nullptr);
    EXPECT_TRUE(recorder.only(Tree::LayoutChanged).empty()) << "the top node's death is told to no one";
}

TEST_F(TreeViewTest, AViewDestroyedBeforeItsContentLeavesTheContentAlone) {
    Shown shown = showTop();
    shown.tree->select(beta);
    // Here the view goes first, and with it what shown points to. It must sign off from the nodes,
    // or the changes made to them below would be reported to a view that no longer exists.
    placed.clear();
    EXPECT_TRUE(top->getViews().empty());
    alpha->destroyMe();
    top->add("Delta");
    EXPECT_EQ(outline(*top), "Beta Gamma Delta");
}

TEST_F(TreeViewTest, NoContentMeansNoModel) {
    Shown shown = showTop();
    // Unlike in the tests above, both sides live on. Beta is still a valid node but no longer a
    // shown one, so selecting it, editing it and adding to it must all pass without effect on the
    // tree.
    shown.tree->setContent(nullptr, false);
    EXPECT_EQ(shown.view->model(), nullptr);
    EXPECT_EQ(shown.tree->getSelected(), nullptr);
    EXPECT_TRUE(top->getViews().empty());
    shown.tree->select(beta);
    shown.tree->editNode(beta);
    EXPECT_EQ(openEditors(shown), 0);
    beta->add("Beta 1");
    EXPECT_TRUE(recorder.only(Tree::LayoutChanged).empty());
}

} // namespace

} // namespace kiv::gui::testkind
