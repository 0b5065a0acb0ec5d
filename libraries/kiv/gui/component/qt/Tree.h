#pragma once

#include "kiv/gui/component/Tree.h"
#include "kiv/gui/component/qt/ContainerAdapter.h"
#include "kiv/gui/component/qt/FlagDelegate.h"
#include "kiv/util/xml/Element.h"

#include <QIcon>
#include <QItemSelection>
#include <QModelIndex>
#include <QSize>
#include <QTreeView>

#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class QKeyEvent;
class QMouseEvent;

namespace kiv::gui::component::qt {

class NodeModel;

// The tree's QTreeView. It shows the content's subtree through a NodeModel made anew for each
// content: the flag columns first, 20 pixels each, then the label column filling the rest. Labels
// are renamed in place with the edit key, flag cells are ticked by the FlagDelegate and header
// tick boxes by the Header. A right-button release shows the popup menu of the node under the
// pointer (of the content below the rows); a double click on a label, and Return or Enter on the
// current row, are reported as a double click. Return and Enter end in the tree either way, so a
// dialog's default button never takes them.
//
// A node that appears below the content after a layout change has its collapsed ancestors expanded,
// so that a new row is always seen.
//
// While the model drops nodes, the nodes' own notifications wait for the end of the drop, so that
// no layout change is announced while rows are being inserted or removed.
class Tree : public ContainerAdapter<QTreeView, component::Tree> {
    Q_OBJECT

public:
    // QAbstractItemView has a State of its own.
    using State = componentinterface::Tree::State;

    // The icons of one flag column, indexed by State; without custom icons the column draws check
    // boxes.
    struct Flag {
        QIcon icons[3];
        bool custom = false;
    };

    // Model column of the label; flag column k is model column k + 1.
    static constexpr int labelColumn = 0;
    static constexpr int flagColumnWidth = 20;

    explicit Tree(const util::xml::Element& element);
    // Leaves the content's list of views.
    ~Tree() override;

    // Stored only: the tree shows no label.
    void setLabel(const std::string& newLabel) override;
    // Every shown row is asked again.
    void redraw() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void nodeLayoutChanged() override;
    void setFlags(int count) override;
    // Also loads the column's icons, the paths passed through the bracketed keys.
    void setCustomFlagRepresentation(int column, const std::string& falsePath, const std::string& truePath,
                                     const std::string& undeterminedPath) override;
    bool hasCustomFlagRepresentation(int column) const override;
    void updateNode(Node* node) override;
    void setContent(Node* node, bool showRoot) override;
    Node* getContent() const override;
    void select(Node* node) override;
    Node* getSelected() const override;
    void editNode(Node* node) override;
    int getIconID(const std::string& path) override;

    // The icon of that id in the icon cache; a null icon for an unknown id.
    QIcon getIcon(int iconID) const;
    // The column's icon for the state; a null icon without custom icons.
    QIcon getCustomFlagIcon(int column, State state) const;
    // The model of the current content; null without content.
    NodeModel* getNodeModel() const { return model.get(); }
    // The node of an index of the current model; null without one.
    Node* nodeFromIndex(const QModelIndex& index) const;
    FlagDelegate& getFlagDelegate() { return flagDelegate; }

    // Between the two, nodeLayoutChanged is only counted; the end replays what was counted.
    void holdLayoutChanges();
    void releaseLayoutChanges();

public slots:
    // A row expanded while its node showed undetermined in the first flag column gets its own
    // state back.
    void onExpand(const QModelIndex& index);
    // A collapsed row may sum up its hidden descendants as undetermined.
    void onCollapse(const QModelIndex& index);

protected:
    // Loads the custom icons of the columns that have paths, at every start.
    void startContent() override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    // Lays the columns out: flag columns first at their fixed width, the label last, stretching.
    void layOutColumns();
    // The index of a node shown under the content; invalid for others.
    QModelIndex shownIndexOf(const Node* node) const;
    void showPopupMenu(const QModelIndex& index);
    // Expands the ancestors of every node that was not below the content at the last layout, and
    // notes the nodes now there.
    void openToNewNodes();
    void openRow(const Node& node);
    // Calls onSelect or onUnSelect on the node of every cell of the ranges.
    void tellNodes(const QItemSelection& ranges, void (Node::*call)());

    std::vector<Flag> flagIcons;
    // An icon's id is its position; entries are never removed.
    std::vector<std::pair<std::string, QIcon>> iconCache;
    FlagDelegate flagDelegate;
    Node* content = nullptr;
    // The nodes below the content at the last layout.
    std::unordered_set<const Node*> knownNodes;
    std::unique_ptr<NodeModel> model;
    bool holdingLayoutChanges = false;
    int heldLayoutChanges = 0;
};

} // namespace kiv::gui::component::qt
