#pragma once

#include "kiv/gui/componentinterface/Tree.h"

#include <QModelIndex>
#include <QSize>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

class QAbstractItemModel;
class QEvent;
class QPainter;

namespace kiv::gui::component::qt {

class Tree;

// Draws and clicks the cells of a tree's flag columns. A cell shows the node's tick box when the
// node has one in that column. A left press toggles it (undetermined and false become true, true
// becomes false) for the node and its descendants; moving on with the button held over the same
// column gives the other rows the same state, passed on to the hidden descendants of collapsed
// rows only. The cells consume every event, so they never open an editor, change the selection or
// start a drag.
class FlagDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using State = componentinterface::Tree::State;

    explicit FlagDelegate(Tree& tree);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // Whether the row of the index is expanded.
    bool isExpanded(const QModelIndex& index) const;
    // The model column a drag is painting; -1 when none is.
    int getPaintColumn() const { return paintColumn; }
    // The left button was released: the painting ends.
    void endPainting() { paintColumn = -1; }

private:
    void toggle(const QModelIndex& index);
    void paintOver(const QModelIndex& index);

    Tree& tree;
    State paintState = componentinterface::Tree::Undetermined;
    int paintColumn = -1;
};

} // namespace kiv::gui::component::qt
