/*
 * Runs the instance tree inside a real Qt tree view and checks both directions between them:
 * clicks and edits in the view change the nodes, and changes of the nodes reach the rows and
 * icons. The fixture writes single-coloured icons to a temporary folder, builds the tree component
 * from an XML layout that names them and hands it the core's root as content. The tests then
 * compare pixels of the grabbed viewport with those colours, read the laid-out rows as a string
 * and count the layout messages of the component.
 */
#include "StateFixture.h"

#include "runtime/InstanceReferenceCommands.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/component/qt/NodeModel.h"
#include "kiv/gui/componentinterface/Tree.h"
#include "kiv/util/Message.h"
#include "kiv/util/MessageNode.h"
#include "kiv/util/xml/Element.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPoint>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {
namespace {

using gui::componentinterface::Tree;

// Also serves as an index into flagColours, so it has to stay within 0 to 2.
constexpr int record = InstanceReference::recordColumn;

// Counts the tree's layout messages.
class LayoutMessages : public util::MessageNode {
public:
    LayoutMessages() : util::MessageNode("layout messages") {}

    void onMessage(const util::Message& message, bool) override {
        if (message.code == Tree::LayoutChanged) {
            ++count;
        }
    }

    int count = 0;
};

// Lets a unique_ptr own a component, which is released through destroyMe and not through delete. A
// unique_ptr that holds null never calls its deleter.
struct DestroyComponent {
    void operator()(gui::Component* component) const { component->destroyMe(); }
};

// The tool tree Team (a group holding A and B) and C, shown in a real tree view of the toolkit with
// three flag columns of custom icons and a tree icon of its own colour for each tool.
class ToolTreeViewTest : public StateTest {
protected:
    // One colour per flag column and state, indexed [column][state].
    static inline const QColor flagColours[3][3] = {
        {QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200)},
        {QColor(200, 200, 0), QColor(0, 200, 200), QColor(200, 0, 200)},
        {QColor(120, 60, 0), QColor(0, 120, 60), QColor(60, 0, 120)},
    };

    // Nodes and their icons are made before the tree gets its content. The window has to be
    // exposed before pixels and cell positions are read, and the message count is cleared last so
    // that the set-up does not count.
    void SetUp() override {
        StateTest::SetUp();
        ASSERT_TRUE(images.isValid());
        buildTree();
        team = &create("Group", nullptr, "Team");
        a = &create("Rig", team, "A");
        b = &create("Rig", team, "B");
        c = &create("Rig", nullptr, "C");
        const std::vector<std::pair<InstanceReference*, QColor>> treeIcons = {{team, QColor(250, 130, 10)},
                                                                              {a, QColor(10, 250, 130)},
                                                                              {b, QColor(130, 10, 250)},
                                                                              {c, QColor(90, 90, 30)}};
        for (const auto& [node, colour] : treeIcons) {
            // The labels Team, A, B and C differ, so each icon gets a file of its own. iconColours
            // is filled in the same order, which the icon test uses as its index.
            node->getInstance()->setTreeIconPath(writeImage(node->getLabel() + ".png", colour));
            iconColours.push_back(colour);
        }
        // Keeps the creations above out of reach of the undo steps in the tests.
        adaptor().flushUndoBuffer();

        tree->setContent(&root(), false);
        view->expandAll();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        messages.count = 0;
    }

    void TearDown() override {
        // The view goes first, while the nodes it shows still exist. The nodes follow from the
        // last child to the first, and the undo records go at the end so that the next test starts
        // without them.
        component.reset();
        while (root().getChildCount() > 0) {
            root().getChild(root().getChildCount() - 1)->destroyMe();
        }
        adaptor().flushUndoBuffer();
    }

    // These are static so that lambdas without a capture, such as the undo and redo steps, can
    // call them.
    static CoreImplementation& core() { return *AttachedCore::core; }
    static ScriptedAdaptor& adaptor() { return *AttachedCore::adaptor; }
    static InstanceReference& root() { return *core().getRoot(); }

    static InstanceReference& create(const std::string& type, InstanceReference* parent,
                                     const std::string& name) {
        // The qualified name selects the function of InstanceManager itself, even if the core's
        // class declares another of that name.
        InstanceReference* node = core().InstanceManager::createInstance(type, name, parent);
        EXPECT_NE(node, nullptr) << type;
        return *node;
    }

    // The rows the view lays out, top to bottom, as their labels with each row's children in
    // brackets: "Team[A B] C".
    std::string shownRows() const {
        std::string text;
        // Counts the brackets still open. For "Team[A B] C", Team opens one, A and B have depth 1
        // and leave it open, and C with depth 0 closes it before its own label is added.
        int depth = 0;
        // indexBelow follows the rows as laid out and skips the children of collapsed ones, so a
        // collapsed group appears as its bare label.
        for (QModelIndex row = view->model()->index(0, 0); row.isValid(); row = view->indexBelow(row)) {
            int rowDepth = 0;
            for (QModelIndex above = row.parent(); above.isValid(); above = above.parent()) {
                ++rowDepth;
            }
            for (; depth > rowDepth; --depth) {
                text += "]";
            }
            text += (text.empty() || text.back() == '[' ? "" : " ") +
                    row.data(Qt::EditRole).toString().toStdString();
            if (view->model()->hasChildren(row) && view->isExpanded(row)) {
                text += "[";
                ++depth;
            }
        }
        // Closes what the last row left open, as when the final group is expanded:
        // "Team_01[B_01]".
        return text + std::string(static_cast<std::size_t>(depth), ']');
    }

    // The cell of a shown node in a model column: 0 is the label, k + 1 flag column k.
    QModelIndex cellOf(const InstanceReference* node, int column) const {
        const auto* model = static_cast<const gui::component::qt::NodeModel*>(view->model());
        const QModelIndex label = model->indexOf(node);
        // indexOf gives the label cell; the other columns of the node are siblings in the same
        // row.
        return label.sibling(label.row(), column);
    }

    QRect cellRect(const InstanceReference* node, int column) const {
        // The rectangle is in viewport coordinates, the same ones as in the picture grabbed from
        // the viewport. A row that is not laid out gives an invalid rectangle, which is reported
        // here with the node's label.
        const QRect cell = view->visualRect(cellOf(node, column));
        EXPECT_TRUE(cell.isValid()) << node->getLabel() << " column " << column;
        return cell;
    }

    // The colour of the icon drawn in a flag cell.
    QColor flagShown(const InstanceReference* node, int flagColumn) const {
        const QRect cell = cellRect(node, flagColumn + 1);
        // The icons are 20 by 20 pixels of one colour, so a point 10 pixels in from the cell's top
        // left corner lies inside the icon and shows its colour.
        return view->viewport()->grab().toImage().pixelColor(cell.left() + 10, cell.top() + 10);
    }

    // How many pixels of the label cell show exactly that colour.
    int labelPixelsOf(const InstanceReference* node, const QColor& colour) const {
        const QImage picture = view->viewport()->grab().toImage();
        const QRect cell = cellRect(node, 0);
        int count = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                // An exact comparison works because the icons have a single colour and PNG stores
                // it without loss. The text of the label does not disturb the count.
                count += picture.pixelColor(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }

    // A left click on the node's tick box in the flag column, as the viewport receives it.
    void pressBox(const InstanceReference* node, int flagColumn) {
        const QPoint centre = cellRect(node, flagColumn + 1).center();
        QWidget* viewport = view->viewport();
        // The last value is the set of buttons held after the event: the left one after the press,
        // none after the release.
        for (const auto& [type, held] : {std::pair{QEvent::MouseButtonPress, Qt::LeftButton},
                                         std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
            QMouseEvent event(type, centre, viewport->mapToGlobal(centre), Qt::LeftButton, held,
                              Qt::NoModifier);
            // sendEvent delivers at once, so the click has been handled when the function returns
            // and the flags can be read directly.
            QApplication::sendEvent(viewport, &event);
        }
    }

    // The folder and its icons are deleted with the fixture, so paths into it must not be used
    // beyond a test.
    QTemporaryDir images;
    std::vector<QColor> iconColours;
    // The layout makes the view a child of this window. The component must therefore be released
    // while the window still lives, as TearDown does, or the window would delete the view first.
    QWidget window;
    std::unique_ptr<gui::Component, DestroyComponent> component;
    Tree* tree = nullptr;
    QTreeView* view = nullptr;
    LayoutMessages messages;
    InstanceReference* team = nullptr;
    InstanceReference* a = nullptr;
    InstanceReference* b = nullptr;
    InstanceReference* c = nullptr;

private:
    std::string writeImage(const std::string& name, const QColor& colour) const {
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = images.filePath(QString::fromStdString(name));
        EXPECT_TRUE(image.save(path, "PNG")) << name;
        return path.toStdString();
    }

    void buildTree() {
        std::string layout = "<tree>";
        for (int column = 0; column < 3; ++column) {
            const std::string prefix = "column" + std::to_string(column);
            // The icons stand in the order false, true, undetermined. The tests use
            // Tree::Unticked, Tree::Ticked and Tree::Undetermined as the second index of
            // flagColours, so both orders have to agree.
            layout += "<flag falseicon=\"" + writeImage(prefix + "false.png", flagColours[column][0]) +
                      "\" trueicon=\"" + writeImage(prefix + "true.png", flagColours[column][1]) +
                      "\" undeterminedicon=\"" +
                      writeImage(prefix + "undetermined.png", flagColours[column][2]) + "\"/>";
        }
        component.reset(gui::Component::instance()->create(util::xml::Element(layout + "</tree>")));
        ASSERT_NE(component, nullptr);
        // Fills in `tree`, the interface through which the tests set the content and ask for
        // icons; the check below catches a component that offers none.
        component->bindInterface(tree);
        // The dynamic cast gives null if the handle is some other widget, which the check below
        // turns into a failure.
        view = dynamic_cast<QTreeView*>(static_cast<QWidget*>(component->getHandle()));
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(view, nullptr);
        window.setLayout(new QVBoxLayout);
        // Adding the view to the layout also gives it the window as its parent.
        window.layout()->addWidget(view);
        window.resize(300, 300);
        component->start();
        messages.listenTo(component.get());
    }
};

TEST_F(ToolTreeViewTest, EachRowShowsItsToolsTreeIconAndItsFlagsAsTheColumnsIcons) {
    EXPECT_EQ(shownRows(), "Team[A B] C");
    const std::vector<InstanceReference*> nodes = {team, a, b, c};
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const InstanceReference* node = nodes[index];
        EXPECT_EQ(node->getIconID(tree), tree->getIconID(node->getInstance()->getTreeIconPath()));
        // A full icon has 400 pixels, so more than 100 leaves room for clipping and still proves
        // that the icon was drawn. The inner loop then makes sure that no other row shows the
        // colour.
        EXPECT_GT(labelPixelsOf(node, iconColours[index]), 100) << node->getLabel();
        for (const InstanceReference* other : nodes) {
            if (other != node) {
                EXPECT_EQ(labelPixelsOf(other, iconColours[index]), 0)
                    << node->getLabel() << " on " << other->getLabel();
            }
        }
        for (int column = 0; column < 3; ++column) {
            EXPECT_EQ(flagShown(node, column), flagColours[column][Tree::Ticked])
                << node->getLabel() << " " << column;
        }
    }
    // Icon numbers belong to a tree, so without one the node answers -1.
    EXPECT_EQ(team->getIconID(nullptr), -1);
}

TEST_F(ToolTreeViewTest, PressingTheGroupsRecordBoxPassesItsStateToBothChildren) {
    // The box is ticked at first, so the click unticks Team and passes 0 on to A and B. C lies
    // outside the group, keeps its state and is the one instance left in the recording list.
    pressBox(team, record);
    for (const InstanceReference* node : {team, a, b}) {
        EXPECT_EQ(node->getFlag(record), Tree::Unticked) << node->getLabel();
        EXPECT_EQ(flagShown(node, record), flagColours[record][Tree::Unticked]) << node->getLabel();
    }
    EXPECT_EQ(c->getFlag(record), Tree::Ticked);
    EXPECT_EQ(flagShown(c, record), flagColours[record][Tree::Ticked]);
    EXPECT_EQ(messages.count, 3) << "one per node whose state changed";
    EXPECT_EQ(core().getInstanceList(true), std::vector<Instance*>{c->getInstance()});

    pressBox(team, record);
    EXPECT_EQ(b->getFlag(record), Tree::Ticked);
    EXPECT_EQ(flagShown(b, record), flagColours[record][Tree::Ticked]);
}

TEST_F(ToolTreeViewTest, ACollapsedGroupOverADifferingChildShowsUndeterminedUntilExpanded) {
    // Unticks A alone, so that the group differs from one of its children in the record column.
    pressBox(a, record);
    ASSERT_EQ(a->getFlag(record), Tree::Unticked);
    const QModelIndex group = cellOf(team, 0);

    // Collapsing turns the group's record flag to undetermined while the saved flag keeps the
    // ticked state. The low-poly column has no differing child and goes on showing ticked.
    view->collapse(group);
    EXPECT_EQ(flagShown(team, record), flagColours[record][Tree::Undetermined]);
    EXPECT_EQ(team->getSavedFlag(record), Tree::Ticked);
    EXPECT_EQ(flagShown(team, InstanceReference::lowPolyColumn),
              flagColours[InstanceReference::lowPolyColumn][Tree::Ticked]);

    // Expanding brings the saved state back, so the group is ticked again although A is not.
    view->expand(group);
    EXPECT_EQ(flagShown(team, record), flagColours[record][Tree::Ticked]);
    EXPECT_EQ(shownRows(), "Team[A B] C");
}

TEST_F(ToolTreeViewTest, CreatingDeletingCloningAndRenamingReachTheViewThroughTheNodes) {
    struct Step {
        std::string name;
        std::function<void()> action;
        std::string rows;
    };
    const auto undo = [] { adaptor().undo(); };
    const auto redo = [] { adaptor().redo(); };
    // The steps build on one another: each starts from the rows the previous one left, so
    // reordering or removing a step changes the rows expected after it.
    const std::vector<Step> steps{
        {"create a tool at the top",
         [] {
             // The undo block makes the creation one entry, which the next step takes back with a
             // single undo. The empty name gives the numbered label Rig_01.
             adaptor().beginUndo("Create Tool");
             core().InstanceManager::createInstance("Rig", "", nullptr);
             adaptor().acceptUndo();
         },
         "Team[A B] C Rig_01"},
        {"undo the creation", undo, "Team[A B] C"},
        {"redo the creation", redo, "Team[A B] C Rig_01"},
        {"delete a tool of the group", [this] { a->deleteMe(true); }, "Team[B] C Rig_01"},
        {"undo the deletion", undo, "Team[A B] C Rig_01"},
        {"redo the deletion", redo, "Team[B] C Rig_01"},
        {"delete the group", [this] { team->deleteMe(true); }, "C Rig_01"},
        {"undo the group's deletion", undo, "Team[B] C Rig_01"},
        // A new row is always seen, the clone's own rows included.
        {"clone the group from its menu", [this] { team->onMenuEvent(InstanceReferenceCommands::Clone); },
         "Team[B] C Rig_01 Team_01[B_01]"},
        {"undo the clone", undo, "Team[B] C Rig_01"},
        {"rename a tool in place",
         [this] { view->model()->setData(cellOf(c, 0), QString("Car"), Qt::EditRole); },
         "Team[B] Car Rig_01"},
        {"undo the renaming", undo, "Team[B] C Rig_01"},
        {"redo the renaming", redo, "Team[B] Car Rig_01"},
    };
    for (const Step& step : steps) {
        // Cleared for each step, so a step whose change sends no layout message fails even when
        // its rows are right.
        messages.count = 0;
        step.action();
        EXPECT_EQ(shownRows(), step.rows) << step.name;
        EXPECT_GT(messages.count, 0) << step.name;
    }
}

TEST_F(ToolTreeViewTest, AColumnBeyondTheThreeReadsUndeterminedAndChangesNothing) {
    // Gives the view a fourth flag column, which is model column 4 and flag index 3, while the
    // nodes keep three flags. Grabbing the viewport makes the view paint that column.
    tree->setFlags(4);
    view->viewport()->grab();
    EXPECT_EQ(cellOf(team, 4).data(Qt::DisplayRole).toInt(), Tree::Undetermined);
    messages.count = 0;
    // These are the indices just outside 0 to 2 on either side. Writing, saving, collapsing and
    // resetting must leave no trace: reads give undetermined, no message is sent and the four
    // instances remain ticked.
    for (const int column : {-1, 3}) {
        team->setFlag(column, Tree::Unticked, true);
        team->saveFlag(column);
        team->setSemiFlag(column);
        team->resetFlag(column);
        EXPECT_EQ(team->getFlag(column), Tree::Undetermined) << column;
        EXPECT_EQ(a->getSavedFlag(column), Tree::Undetermined) << column;
    }
    EXPECT_EQ(messages.count, 0);
    EXPECT_EQ(core().getInstanceList(true).size(), 4u);
}

TEST_F(ToolTreeViewTest, TheWholeTreeGoesWhileShownAndLeavesTheViewEmpty) {
    // Makes B the current row, so that the destruction also has a selection to clear.
    view->setCurrentIndex(cellOf(b, 0));
    core().destroyInstanceTree();
    EXPECT_EQ(tree->getContent(), nullptr);
    EXPECT_EQ(tree->getSelected(), nullptr);
    EXPECT_EQ(view->model(), nullptr);
    // Paints the view once more now that it has no model.
    view->viewport()->grab();
    // Sets the instance tree up again before TearDown, which dereferences the root.
    core().InstanceManager::initSubSystem();
}

} // namespace
} // namespace kiv::mrl::core::test
