#include "kiv/gui/component/qt/NodeModel.h"

#include "kiv/gui/component/qt/Tree.h"
#include "kiv/gui/component/qt/Utf8Text.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeData>

#include <algorithm>
#include <cstring>
#include <string>

namespace kiv::gui::component::qt {

namespace {

using Node = NodeModel::Node;

QByteArray encodePayload(const std::vector<Node*>& nodes) {
    QByteArray bytes;
    for (const Node* node : nodes) {
        bytes.append(reinterpret_cast<const char*>(&node), static_cast<int>(sizeof node));
    }
    return bytes;
}

// The node pointers as they were written; nothing is known about them yet. A payload of the
// wrong length names nothing.
std::vector<Node*> decodePayload(const QByteArray& bytes) {
    std::vector<Node*> nodes;
    if (bytes.size() % static_cast<int>(sizeof(Node*)) != 0) {
        return nodes;
    }
    for (int offset = 0; offset < bytes.size(); offset += static_cast<int>(sizeof(Node*))) {
        Node* node = nullptr;
        std::memcpy(&node, bytes.constData() + offset, sizeof node);
        nodes.push_back(node);
    }
    return nodes;
}

bool isBelow(const Node* node, const Node* ancestor) {
    for (const Node* above = node->getParent(); above != nullptr; above = above->getParent()) {
        if (above == ancestor) {
            return true;
        }
    }
    return false;
}

bool isBelowAny(const Node* node, const std::vector<Node*>& ancestors) {
    return std::any_of(ancestors.begin(), ancestors.end(),
                       [node](const Node* ancestor) { return isBelow(node, ancestor); });
}

// Each node once, in the given order, leaving out the nodes that go along with a listed ancestor.
std::vector<Node*> outermostOnce(const std::vector<Node*>& nodes) {
    std::vector<Node*> kept;
    for (Node* node : nodes) {
        if (std::find(kept.begin(), kept.end(), node) == kept.end() && !isBelowAny(node, nodes)) {
            kept.push_back(node);
        }
    }
    return kept;
}

std::string labelWithSuffix(const Node& node) {
    const std::string suffix = node.getSuffix();
    return suffix.empty() ? node.getLabel() : node.getLabel() + " - " + suffix;
}

} // namespace

NodeModel::NodeModel(Tree& tree, Node* content, bool showRoot)
    : tree(tree), content(content), showRoot(showRoot) {}

Node* NodeModel::nodeFromIndex(const QModelIndex& index) const {
    if (!index.isValid()) {
        return showRoot ? nullptr : content;
    }
    if (index.model() != this) {
        return nullptr;
    }
    const auto* parentNode = static_cast<const Node*>(index.internalPointer());
    return parentNode == nullptr ? content : parentNode->getChild(index.row());
}

QModelIndex NodeModel::indexOf(const Node* node) const {
    if (node == content) {
        return showRoot ? createIndex(0, 0, nullptr) : QModelIndex();
    }
    return createIndex(node->getMyIndex(), 0, node->getParent());
}

bool NodeModel::isShown(const Node* node) const {
    for (const Node* above = node; above != nullptr; above = above->getParent()) {
        if (above == content) {
            return true;
        }
    }
    return false;
}

void NodeModel::refreshLayout() {
    emit layoutAboutToBeChanged();
    const NodeSet shown = shownNodes();
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& index : before) {
        const auto* parentNode = static_cast<const Node*>(index.internalPointer());
        const bool stillThere =
            parentNode == nullptr ? showRoot
                                  : shown.count(parentNode) != 0 && index.row() < parentNode->getChildCount();
        after.append(stillThere && index.column() < columnCount() ? index : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void NodeModel::changeColumns(const std::function<void()>& change) {
    beginResetModel();
    change();
    endResetModel();
}

QModelIndex NodeModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.column() > 0 || row < 0 || column < 0 || column >= columnCount(parent)) {
        return {};
    }
    if (!parent.isValid() && showRoot) {
        return row == 0 ? createIndex(0, column, nullptr) : QModelIndex();
    }
    Node* parentNode = nodeFromIndex(parent);
    if (parentNode == nullptr || row >= parentNode->getChildCount()) {
        return {};
    }
    return createIndex(row, column, parentNode);
}

QModelIndex NodeModel::parent(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this) {
        return {};
    }
    const auto* parentNode = static_cast<const Node*>(index.internalPointer());
    if (parentNode == nullptr || (parentNode == content && !showRoot)) {
        return {};
    }
    return indexOf(parentNode);
}

int NodeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) {
        return 0;
    }
    if (!parent.isValid() && showRoot) {
        return 1;
    }
    const Node* node = nodeFromIndex(parent);
    return node == nullptr ? 0 : node->getChildCount();
}

int NodeModel::columnCount(const QModelIndex& parent) const {
    return parent.column() > 0 ? 0 : tree.getFlags() + 1;
}

QVariant NodeModel::data(const QModelIndex& index, int role) const {
    const Node* node = index.isValid() ? nodeFromIndex(index) : nullptr;
    if (node == nullptr) {
        return {};
    }
    if (role == Qt::DecorationRole) {
        const QIcon icon = tree.getIcon(node->getIconID(&tree));
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    if (index.column() > 0) {
        return static_cast<int>(node->getFlag(index.column() - 1));
    }
    return fromUtf8(role == Qt::DisplayRole ? labelWithSuffix(*node) : node->getLabel());
}

bool NodeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    Node* node = index.isValid() ? nodeFromIndex(index) : nullptr;
    if (role != Qt::EditRole || node == nullptr || !node->labelIsEditable()) {
        return false;
    }
    const std::string label = toUtf8(value.toString());
    if (label != node->getLabel()) {
        node->setLabel(label);
        emit dataChanged(index, index);
    }
    return true;
}

QStringList NodeModel::mimeTypes() const {
    return {mimeType};
}

QMimeData* NodeModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty()) {
        return nullptr;
    }
    QMimeData* data = QAbstractItemModel::mimeData(indexes);
    if (data == nullptr) {
        data = new QMimeData;
    }
    std::vector<Node*> dragged;
    for (const QModelIndex& index : indexes) {
        if (Node* node = nodeFromIndex(index)) {
            dragged.push_back(node);
        }
    }
    data->setData(mimeType, encodePayload(outermostOnce(dragged)));
    return data;
}

bool NodeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                             const QModelIndex& parent) {
    if (action == Qt::IgnoreAction) {
        return true;
    }
    Node* target = nodeFromIndex(parent);
    std::vector<Node*> dragged = data == nullptr ? std::vector<Node*>() : decodePayload(data->data(mimeType));
    if (dragged.empty() || target == nullptr) {
        return false;
    }
    // The payload is a list of raw addresses: none is followed before it is found under the
    // content, and none may take the target into its own subtree.
    const NodeSet shown = shownNodes();
    for (const Node* node : dragged) {
        if (shown.count(node) == 0 || node == target || isBelow(target, node)) {
            return false;
        }
    }
    dragged = outermostOnce(dragged);

    const bool copying = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    tree.holdLayoutChanges();
    std::vector<Node*> inserted;
    if (copying) {
        inserted = cloneAll(dragged);
    } else {
        takeOut(dragged, target, row);
        inserted = dragged;
    }
    insertInto(target, row, inserted);
    tree.onCollapse(indexOf(target));
    const bool droppedAny = !inserted.empty();
    // The owner hears of the change from here and may replace this model.
    tree.releaseLayoutChanges();
    return droppedAny;
}

Qt::DropActions NodeModel::supportedDropActions() const {
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::ItemFlags NodeModel::flags(const QModelIndex& index) const {
    // The area below the rows is no item: Qt allows it drops at most.
    if (!index.isValid()) {
        return Qt::ItemIsDropEnabled;
    }
    const Qt::ItemFlags dragAndDrop = Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    const Node* node = nodeFromIndex(index);
    if (node == nullptr) {
        return dragAndDrop;
    }
    Qt::ItemFlags itemFlags = QAbstractItemModel::flags(index) | dragAndDrop;
    if (node->labelIsEditable()) {
        itemFlags |= Qt::ItemIsEditable;
    }
    return itemFlags;
}

NodeModel::NodeSet NodeModel::shownNodes() const {
    NodeSet shown;
    std::vector<const Node*> pending{content};
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        shown.insert(node);
        for (int child = 0; child < node->getChildCount(); ++child) {
            pending.push_back(node->getChild(child));
        }
    }
    return shown;
}

void NodeModel::takeOut(const std::vector<Node*>& dragged, const Node* target, int& row) {
    for (Node* node : dragged) {
        Node* parentNode = node->getParent();
        if (parentNode == nullptr) {
            continue;
        }
        const int position = node->getMyIndex();
        if (parentNode == target && position < row) {
            --row;
        }
        beginRemoveRows(indexOf(parentNode), position, position);
        *parentNode >> node;
        endRemoveRows();
    }
}

std::vector<Node*> NodeModel::cloneAll(const std::vector<Node*>& dragged) {
    std::vector<Node*> clones;
    for (const Node* node : dragged) {
        Node* clone = node->clone();
        if (clone == nullptr) {
            continue;
        }
        // A clone that placed itself somewhere goes in only where it is dropped, as one
        // announced row.
        if (Node* holder = clone->getParent()) {
            *holder >> clone;
        }
        clones.push_back(clone);
    }
    return clones;
}

void NodeModel::insertInto(Node* target, int row, const std::vector<Node*>& nodes) {
    if (nodes.empty()) {
        return;
    }
    const int count = target->getChildCount();
    if (row < 0 || row > count) {
        row = count;
    }
    beginInsertRows(indexOf(target), row, row + static_cast<int>(nodes.size()) - 1);
    for (Node* node : nodes) {
        target->insertAt(node, row++);
    }
    endInsertRows();
}

} // namespace kiv::gui::component::qt
