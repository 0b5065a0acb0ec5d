#pragma once

#include "kiv/gui/componentinterface/TreeNode.h"

#include <QAbstractItemModel>
#include <QModelIndex>
#include <QModelIndexList>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <unordered_set>
#include <vector>

class QMimeData;

namespace kiv::gui::component::qt {

class Tree;

// The item model between a tree view and a tree of nodes. It keeps no copy: rows are the nodes'
// child lists, the label column shows label and suffix, flag column k (model column k + 1) the
// node's state in it, and edits go back to the node. Every index carries the parent node of its
// item as internal pointer; the content shown as its own row carries none.
//
// Drags carry the identities of the dragged nodes, which only mean something inside this process;
// a drop moves them under the target, or inserts clones with Ctrl held. Nodes change without
// telling the model first, so after every change the model checks the persistent indexes Qt keeps
// and lets go of those whose parent node no longer stands under the content.
class NodeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    using Node = componentinterface::Tree::Node;

    static constexpr const char* mimeType = "application/kiv-gui-abstractitemmodel-node";

    // The content must exist; the model never changes it.
    NodeModel(Tree& tree, Node* content, bool showRoot);

    // The node an index of this model names: its parent's child at the row, the content for the
    // content's own row. The invisible root names the content unless the content is shown as a
    // row. Null for rows that no longer exist and for indexes of other models.
    Node* nodeFromIndex(const QModelIndex& index) const;
    // The label-column index of a node shown by this model; invalid for the content when it is
    // not a row.
    QModelIndex indexOf(const Node* node) const;
    // True for the content and the nodes below it.
    bool isShown(const Node* node) const;
    bool isShowingRoot() const { return showRoot; }

    // The rows may all have changed: drops the persistent indexes that name nothing any more and
    // announces a layout change.
    void refreshLayout();
    // Runs a change of the number of columns as a reset of the model.
    void changeColumns(const std::function<void()>& change);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Renames the node of the index to the edited text, read as UTF-8.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QStringList mimeTypes() const override;
    // The dragged nodes, each once, without those below another dragged node.
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // Refused, changing nothing, unless every dragged node stands under the content and the target
    // is none of them and lies below none of them.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    using NodeSet = std::unordered_set<const Node*>;

    // The content and every node below it.
    NodeSet shownNodes() const;
    // Detaches the dragged nodes from their parents, each as one announced removal, and moves
    // the drop row with the rows removed above it under the target.
    void takeOut(const std::vector<Node*>& dragged, const Node* target, int& row);
    // The clones of the dragged nodes that could be made, free of any parent.
    static std::vector<Node*> cloneAll(const std::vector<Node*>& dragged);
    // Inserts the nodes under the target from the row on, as one announced insertion.
    void insertInto(Node* target, int row, const std::vector<Node*>& nodes);

    Tree& tree;
    Node* const content;
    const bool showRoot;
};

} // namespace kiv::gui::component::qt
