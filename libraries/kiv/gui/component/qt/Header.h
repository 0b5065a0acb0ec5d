#pragma once

#include "kiv/gui/componentinterface/Tree.h"

#include <QHeaderView>

class QMouseEvent;
class QPaintEvent;
class QPainter;
class QRect;

namespace kiv::gui::component::qt {

class Tree;

// The header of a tree: each flag column's section shows the column's header tick box, the label
// column's section nothing, and a black line closes the header at the bottom. A left click on a
// flag section toggles its tick box (undetermined and false become true, true becomes false) and
// reports the toggle from the tree; the owner decides what it means for the nodes.
class Header : public QHeaderView {
    Q_OBJECT

public:
    using State = componentinterface::Tree::State;

    explicit Header(Tree& tree);

    // The header state of a flag column, kept by the tree's component.
    State getState(int flagColumn) const;
    // A state that differs from the old one is reported as a toggle of the column.
    void setState(int flagColumn, State state);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    Tree& tree;
};

} // namespace kiv::gui::component::qt
