#include "TreeFixture.h"

#include "kiv/gui/component/qt/NodeModel.h"
#include "kiv/gui/componentinterface/Tree.h"

#include <QAbstractItemModelTester>
#include <QByteArray>
#include <QGuiApplication>
#include <QMimeData>
#include <QModelIndexList>
#include <QTest>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace kiv::gui::testkind {

namespace {

using component::qt::NodeModel;
using componentinterface::Tree;

// What Qt's model tester finds wrong with a model, collected instead of printed.
class ModelFaults {
public:
    ModelFaults() { previous = qInstallMessageHandler(&ModelFaults::collect); }
    ~ModelFaults() { qInstallMessageHandler(previous); }

    static inline std::vector<std::string> found;

private:
    static void collect(QtMsgType, const QMessageLogContext& context, const QString& text) {
        if (context.category != nullptr && std::strcmp(context.category, "qt.modeltest") == 0) {
            found.push_back(text.toStdString());
        }
    }

    QtMessageHandler previous = nullptr;
};

// Watches the model's announcements: rows inserted and removed, and layout changes announced while
// rows were still being inserted or removed.
class Announcements : public QObject {
public:
    explicit Announcements(QAbstractItemModel* model) {
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { open = true; });
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { open = true; });
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) {
                    open = false;
                    inserted += last - first + 1;
                });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex&, int first, int last) {
                    open = false;
                    removed += last - first + 1;
                });
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
                [this] { layoutWhileOpen |= open; });
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { layoutWhileOpen |= open; });
    }

    int inserted = 0;
    int removed = 0;
    bool layoutWhileOpen = false;

private:
    bool open = false;
};

RecordingNode* findNode(RecordingNode& below, const std::string& label) {
    for (int index = 0; index < below.getChildCount(); ++index) {
        auto* child = static_cast<RecordingNode*>(below.getChild(index));
        if (child->label == label) {
            return child;
        }
        if (RecordingNode* found = findNode(*child, label)) {
            return found;
        }
    }
    return nullptr;
}

// top: A, B, C[C1] in a tree with drag and drop; other: X in another.
class TreeDropTest : public TreeFixture {
protected:
    void buildScene() override {
        ModelFaults::found.clear();
        top = makeNode("top");
        top->add("A");
        top->add("B");
        top->add("C")->add("C1");
        other = makeNode("other");
        other->add("X");
        shown = placeTree("<tree id=\"7\" dragdrop=\"yes\"><flag/></tree>");
        shown.tree->setContent(top.get(), false);
        otherShown = placeTree("<tree id=\"8\" dragdrop=\"yes\"/>");
        otherShown.tree->setContent(other.get(), false);
        showWindow();
    }

    // The node of that label in either tree.
    RecordingNode* node(const std::string& label) {
        RecordingNode* found = findNode(*top, label);
        return found != nullptr ? found : findNode(*other, label);
    }

    // What a drag of the nodes' rows carries: every cell of each row, as the view hands them over.
    std::unique_ptr<QMimeData> dragOf(const std::vector<std::string>& labels) {
        QModelIndexList cells;
        for (const std::string& label : labels) {
            const RecordingNode* dragged = node(label);
            const bool mine = findNode(*top, label) != nullptr;
            for (int column = 0; column < 2; ++column) {
                const QModelIndex cell = cellOf(mine ? shown.view : otherShown.view, dragged, column);
                if (cell.isValid()) {
                    cells.append(cell);
                }
            }
        }
        const NodeModel* from =
            findNode(*top, labels.front()) != nullptr ? modelOf(shown.view) : modelOf(otherShown.view);
        return std::unique_ptr<QMimeData>(from->mimeData(cells));
    }

    // A payload naming the nodes, written without a model.
    std::unique_ptr<QMimeData> forge(const std::vector<std::string>& labels) {
        QByteArray bytes;
        for (const std::string& label : labels) {
            const Tree::Node* named = node(label);
            bytes.append(reinterpret_cast<const char*>(&named), static_cast<int>(sizeof named));
        }
        auto data = std::make_unique<QMimeData>();
        data->setData(NodeModel::mimeType, bytes);
        return data;
    }

    static std::vector<const Tree::Node*> payloadOf(const QMimeData& data) {
        const QByteArray bytes = data.data(NodeModel::mimeType);
        std::vector<const Tree::Node*> nodes(static_cast<std::size_t>(bytes.size()) / sizeof(Tree::Node*));
        std::memcpy(nodes.data(), bytes.constData(), nodes.size() * sizeof(Tree::Node*));
        return nodes;
    }

    NodePtr top;
    NodePtr other;
    Shown shown;
    Shown otherShown;
};

TEST_F(TreeDropTest, ADragCarriesEachNodeOnceWithoutTheNodesBelowAnotherDraggedNode) {
    EXPECT_EQ(payloadOf(*dragOf({"C", "C1"})), std::vector<const Tree::Node*>{node("C")});
    EXPECT_EQ(payloadOf(*dragOf({"C1", "C"})), std::vector<const Tree::Node*>{node("C")});
    EXPECT_EQ(payloadOf(*dragOf({"B", "A"})), (std::vector<const Tree::Node*>{node("B"), node("A")}));
    EXPECT_EQ(modelOf(shown.view)->mimeData({}), nullptr);
    EXPECT_EQ(modelOf(shown.view)->mimeTypes(), QStringList{NodeModel::mimeType});
}

struct DropCase {
    std::string name;
    std::vector<std::string> dragged;
    // The node dropped on; empty for the area below the rows.
    std::string target;
    int row;
    bool copying;
    RecordingNode::Cloning cloning;
    bool accepted;
    std::string outline;
    int removedRows;
    int insertedRows;
    // The payload is written straight from the dragged nodes, as no drag of a view would write it.
    bool forged = false;
};

TEST_F(TreeDropTest, DropsMoveOrCloneTheDraggedNodesUnderTheirTargetOrChangeNothing) {
    using Cloning = RecordingNode::Cloning;
    const std::vector<DropCase> cases = {
        {"the first of three after the third", {"A"}, "", 3, false, Cloning::Copy, true, "B C[C1] A", 1, 1},
        {"two siblings after the third", {"A", "B"}, "", 3, false, Cloning::Copy, true, "C[C1] A B", 2, 2},
        {"onto an item", {"A"}, "C", -1, false, Cloning::Copy, true, "B C[C1 A]", 1, 1},
        {"past the end of an item", {"A"}, "C", 9, false, Cloning::Copy, true, "B C[C1 A]", 1, 1},
        {"a parent and its child", {"C", "C1"}, "", 0, false, Cloning::Copy, true, "C[C1] A B", 1, 1},
        {"a child out of its parent", {"C1"}, "A", -1, false, Cloning::Copy, true, "A[C1] B C", 1, 1},
        {"a clone with Ctrl held", {"A"}, "", 0, true, Cloning::Copy, true, "A copy A B C[C1]", 0, 1},
        {"a clone that places itself",
         {"A"},
         "C",
         -1,
         true,
         Cloning::CopyPlacedBesideTheOriginal,
         true,
         "A B C[C1 A copy]",
         0,
         1},
        {"a clone that places itself under the target",
         {"A"},
         "",
         0,
         true,
         Cloning::CopyPlacedBesideTheOriginal,
         true,
         "A copy A B C[C1]",
         0,
         1},
        {"a forged payload of a parent and its child",
         {"C", "C1", "C"},
         "",
         0,
         false,
         Cloning::Copy,
         true,
         "C[C1] A B",
         1,
         1,
         true},
        {"no clone to be had", {"A", "B"}, "", 0, true, Cloning::Nothing, false, "A B C[C1]", 0, 0},
        {"a node of another tree", {"X"}, "", 0, false, Cloning::Copy, false, "A B C[C1]", 0, 0},
        {"a clone of a node of another tree", {"X"}, "", 0, true, Cloning::Copy, false, "A B C[C1]", 0, 0},
        {"onto a dragged node", {"C"}, "C", -1, false, Cloning::Copy, false, "A B C[C1]", 0, 0},
        {"onto a dragged node's child", {"A", "C"}, "C1", -1, false, Cloning::Copy, false, "A B C[C1]", 0, 0},
    };
    for (const DropCase& test : cases) {
        SCOPED_TRACE(test.name);
        rebuild();
        for (const std::string& label : test.dragged) {
            node(label)->cloning = test.cloning;
        }
        const std::unique_ptr<QMimeData> payload = test.forged ? forge(test.dragged) : dragOf(test.dragged);
        NodeModel* model = modelOf(shown.view);
        const ModelFaults faults;
        const QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Warning);
        const Announcements announced(model);
        recorder.entries.clear();

        if (test.copying) {
            QTest::keyPress(shown.view, Qt::Key_Control, Qt::ControlModifier);
            ASSERT_TRUE(QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
        }
        const QModelIndex parent =
            test.target.empty() ? QModelIndex() : cellOf(shown.view, node(test.target), 0);
        const bool accepted = model->dropMimeData(payload.get(), Qt::MoveAction, test.row, 0, parent);
        if (test.copying) {
            QTest::keyRelease(shown.view, Qt::Key_Control);
            ASSERT_FALSE(QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier));
        }

        EXPECT_EQ(accepted, test.accepted);
        EXPECT_EQ(outline(*top), test.outline);
        EXPECT_EQ(outline(*other), "X");
        EXPECT_EQ(announced.removed, test.removedRows);
        EXPECT_EQ(announced.inserted, test.insertedRows);
        EXPECT_FALSE(announced.layoutWhileOpen);
        EXPECT_EQ(recorder.only(Tree::LayoutChanged).size(), test.accepted ? 1u : 0u);
        EXPECT_EQ(ModelFaults::found, std::vector<std::string>{});
    }
}

TEST_F(TreeDropTest, DropsWithoutPayloadOrTargetAreRefused) {
    NodeModel* model = modelOf(shown.view);
    const std::unique_ptr<QMimeData> payload = dragOf({"A"});
    QMimeData text;
    text.setText("A");
    QMimeData truncated;
    truncated.setData(NodeModel::mimeType, QByteArray("abc"));
    const QModelIndex foreignParent = cellOf(otherShown.view, node("X"), 0);

    EXPECT_TRUE(model->dropMimeData(payload.get(), Qt::IgnoreAction, 0, 0, QModelIndex()));
    EXPECT_FALSE(model->dropMimeData(nullptr, Qt::MoveAction, 0, 0, QModelIndex()));
    EXPECT_FALSE(model->dropMimeData(&text, Qt::MoveAction, 0, 0, QModelIndex()));
    EXPECT_FALSE(model->dropMimeData(&truncated, Qt::MoveAction, 0, 0, QModelIndex()));
    EXPECT_FALSE(model->dropMimeData(payload.get(), Qt::MoveAction, 0, 0, foreignParent));
    EXPECT_EQ(outline(*top), "A B C[C1]");
    EXPECT_EQ(outline(*other), "X");

    // With the content shown as a row, the area below the rows is no target.
    shown.tree->setContent(top.get(), true);
    model = modelOf(shown.view);
    EXPECT_FALSE(model->dropMimeData(dragOf({"A"}).get(), Qt::MoveAction, -1, 0, QModelIndex()));
    EXPECT_EQ(outline(*top), "A B C[C1]");
}

TEST_F(TreeDropTest, ADropOnACollapsedItemLetsItSumUpItsNewChildren) {
    RecordingNode* c = node("C");
    shown.view->collapse(cellOf(shown.view, c, 0));
    journal.clear();
    ASSERT_TRUE(modelOf(shown.view)
                    ->dropMimeData(dragOf({"A"}).get(), Qt::MoveAction, -1, 0, cellOf(shown.view, c, 0)));
    EXPECT_EQ(journalOf("C setSemiFlag"), Journal{"C setSemiFlag 0"});

    journal.clear();
    shown.view->expand(cellOf(shown.view, c, 0));
    ASSERT_TRUE(modelOf(shown.view)
                    ->dropMimeData(dragOf({"B"}).get(), Qt::MoveAction, -1, 0, cellOf(shown.view, c, 0)));
    EXPECT_EQ(journalOf("C setSemiFlag"), Journal{}) << "an expanded target shows its children itself";
    EXPECT_EQ(outline(*top), "C[C1 A B]");
}

} // namespace

} // namespace kiv::gui::testkind
