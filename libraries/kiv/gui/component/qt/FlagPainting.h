#pragma once

class QPainter;
class QRect;
class QStyle;

namespace kiv::gui::component::qt {

class Tree;

// Draws one tick box of a tree's flag column, in a header section or a cell: for a column with
// custom icons, the 20 x 20 pixmap of the state's icon at the rectangle's top left; otherwise the
// style's check box for the state (0 off, 1 on, 2 undetermined; any other state draws an enabled
// box only).
void paintFlag(QPainter& painter, const QStyle& style, const QRect& area, const Tree& tree, int flagColumn,
               int state);

} // namespace kiv::gui::component::qt
