/*
 * Draws the tick boxes of a tree's flag columns and turns mouse events over them into flag
 * changes. Painting and editing both map the model index to a node and a flag column, and skip
 * cells without a box. A press goes to toggle, which remembers the resulting state and the model
 * column; moves with the button held then go to paintOver, which copies that state. The press
 * therefore has to come first, and its column stays remembered until endPainting resets it.
 */
#include "kiv/gui/component/qt/FlagDelegate.h"

#include "kiv/gui/component/qt/FlagPainting.h"
#include "kiv/gui/component/qt/Tree.h"
#include "kiv/gui/componentinterface/TreeNode.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QWidget>

namespace kiv::gui::component::qt {

namespace {

using Node = componentinterface::Tree::Node;

constexpr int cellWidth = 16;
constexpr int cellHeight = 20;

// The flag column a model column shows.
int flagColumnOf(const QModelIndex& index) {
    // Model column 3 shows flag column 2; model column 0 gives -1, which hasTickBox turns down.
    return index.column() - 1;
}

// The range is tested before the shift, because shifting by a negative count is undefined. With a
// mask of 5 (binary 101), flag columns 0 and 2 have a box and flag column 1 has none.
bool hasTickBox(const Node& node, int flagColumn) {
    constexpr int maskBits = 31;
    return flagColumn >= 0 && flagColumn < maskBits && ((node.getFlagMask() >> flagColumn) & 1) != 0;
}

bool isLeftButtonHeld(const QEvent& event) {
    return static_cast<const QMouseEvent&>(event).buttons().testFlag(Qt::LeftButton);
}

} // namespace

FlagDelegate::FlagDelegate(Tree& tree) : tree(tree) {}

void FlagDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const Node* node = tree.nodeFromIndex(index);
    const int column = flagColumnOf(index);
    if (node == nullptr || !hasTickBox(*node, column)) {
        return;
    }
    const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
    paintFlag(*painter, *style, option.rect, tree, column, node->getFlag(column));
}

QSize FlagDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {cellWidth, cellHeight};
}

bool FlagDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem&,
                               const QModelIndex& index) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (isLeftButtonHeld(*event)) {
            toggle(index);
        }
        break;
    case QEvent::MouseMove:
        // Moving into another column changes nothing but keeps paintColumn, so the painting
        // resumes when the pointer comes back. A paintColumn of -1 matches no valid index.
        if (isLeftButtonHeld(*event) && index.column() == paintColumn) {
            paintOver(index);
        }
        break;
    default:
        break;
    }
    return true;
}

bool FlagDelegate::isExpanded(const QModelIndex& index) const {
    // The index handed in usually lies in a flag column, so the tree is asked about the label
    // column of the same row.
    return tree.isExpanded(index.sibling(index.row(), Tree::labelColumn));
}

void FlagDelegate::toggle(const QModelIndex& index) {
    Node* node = tree.nodeFromIndex(index);
    const int column = flagColumnOf(index);
    if (node == nullptr || !hasTickBox(*node, column)) {
        return;
    }
    const State toggled = node->getFlag(column) != componentinterface::Tree::Ticked
                              ? componentinterface::Tree::Ticked
                              : componentinterface::Tree::Unticked;
    node->setFlag(column, toggled, true);
    // Read back from the node instead of taken from toggled, so a drag spreads the state the node
    // really holds after setFlag.
    paintState = node->getFlag(column);
    paintColumn = index.column();
}

void FlagDelegate::paintOver(const QModelIndex& index) {
    Node* node = tree.nodeFromIndex(index);
    const int column = flagColumnOf(index);
    if (node != nullptr && hasTickBox(*node, column)) {
        // A collapsed row stands for its hidden descendants too.
        node->setFlag(column, paintState, !isExpanded(index));
    }
}

} // namespace kiv::gui::component::qt
