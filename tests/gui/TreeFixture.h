#pragma once

#include "ControlFixture.h"
#include "ControlImagesFixture.h"

#include "kiv/gui/componentinterface/Tree.h"
#include "kiv/gui/componentinterface/TreeNode.h"
#include "kiv/util/xml/Element.h"

#include <QColor>
#include <QModelIndex>
#include <QPoint>
#include <QSize>
#include <QTemporaryDir>
#include <QTreeView>

#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace kiv::gui::component::qt {
class NodeModel;
}

namespace kiv::gui::testkind {

// What the nodes were told, in order, as "<label> <operation> <arguments>".
using Journal = std::vector<std::string>;

// A node whose answers a test sets and that writes down every call a view makes on it. Flags are
// kept per column; a recursive setFlag passes the state down.
class RecordingNode : public componentinterface::Tree::Node {
public:
    using State = componentinterface::Tree::State;
    enum class Cloning { Copy, Nothing, CopyPlacedBesideTheOriginal };

    RecordingNode(std::string label, Journal& journal) : label(std::move(label)), journal(journal) {}
    ~RecordingNode() override;

    // A new child appended to this node, with this node's journal.
    RecordingNode* add(const std::string& childLabel);

    std::string getLabel() const override { return label; }
    std::string getSuffix() const override { return suffix; }
    bool labelIsEditable() const override { return editable; }
    void setLabel(const std::string& newLabel) override;
    void setFlag(int column, State state, bool recursive) override;
    State getFlag(int column) const override;
    void resetFlag(int column) override;
    void setSemiFlag(int column) override;
    int getFlagMask() const override { return mask; }
    Node* clone() const override;
    int getIconID(componentinterface::Tree* view) const override;
    util::xml::Element getPopupMenu() const override { return popup; }
    void onMenuEvent(int itemID) override;
    void onSelect() override;
    void onUnSelect() override;

    std::string label;
    std::string suffix;
    std::string iconPath;
    bool editable = true;
    int mask = 0;
    State states[4] = {State::Undetermined, State::Undetermined, State::Undetermined, State::Undetermined};
    util::xml::Element popup;
    Cloning cloning = Cloning::Copy;

private:
    void record(const std::string& entry) const;

    Journal& journal;
};

struct DestroyNode {
    void operator()(componentinterface::Tree::Node* node) const { node->destroyMe(); }
};
using NodePtr = std::unique_ptr<RecordingNode, DestroyNode>;

// The labels below the node, each child followed by its own children in brackets:
// "A B[B1 B2] C".
std::string outline(const componentinterface::Tree::Node& node);

// Trees built by the toolkit's registry inside the fixture's window, with nodes that share one
// journal.
class TreeFixture : public ControlFixture {
protected:
    struct Shown {
        componentinterface::Tree* tree = nullptr;
        QTreeView* view = nullptr;
        Component* component = nullptr;
    };

    void SetUp() override {
        ControlFixture::SetUp();
        rebuild();
    }

    // Builds the test's nodes and trees; called again for every case of a table.
    virtual void buildScene() {}
    // Throws the trees away, builds the scene anew and starts an empty journal.
    void rebuild() {
        placed.clear();
        buildScene();
        journal.clear();
    }

    // Places the layout's tree and binds its interface.
    Shown placeTree(const std::string& layout);
    NodePtr makeNode(const std::string& label) { return NodePtr(new RecordingNode(label, journal)); }

    // The model of the view's current content.
    static component::qt::NodeModel* modelOf(const QTreeView* view);
    // The cell of the node in the model column; invalid when the node is not shown.
    static QModelIndex cellOf(const QTreeView* view, const componentinterface::Tree::Node* node, int column);
    // The centre of that cell in viewport coordinates.
    static QPoint centreOf(const QTreeView* view, const componentinterface::Tree::Node* node, int column);
    // A mouse event sent straight to the widget, as Qt delivers it; QTest's moves do not arrive on
    // the offscreen platform.
    static void sendMouse(QWidget* target, QEvent::Type type, QPoint position, Qt::MouseButton button,
                          Qt::MouseButtons held);
    static void click(QWidget* target, QPoint position, Qt::MouseButton button = Qt::LeftButton);

    // The journal entries that start with the text.
    std::vector<std::string> journalOf(const std::string& start) const;
    // A 20 x 20 PNG of one colour in the test's image folder; its path.
    std::string writeImage(const std::string& name, QColor color) const {
        return writeFilledImage(imageFolder, name, QSize(20, 20), color);
    }

    QTemporaryDir imageFolder;
    Journal journal;
};

} // namespace kiv::gui::testkind
