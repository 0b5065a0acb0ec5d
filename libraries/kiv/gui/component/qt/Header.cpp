#include "kiv/gui/component/qt/Header.h"

#include "kiv/gui/component/qt/FlagPainting.h"
#include "kiv/gui/component/qt/Tree.h"
#include "kiv/util/Message.h"

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>
#include <QtGlobal>

namespace kiv::gui::component::qt {

Header::Header(Tree& tree) : QHeaderView(Qt::Horizontal), tree(tree) {
    setSectionsClickable(true);
    // The style's minimum would widen the tick-box columns.
    setMinimumSectionSize(Tree::flagColumnWidth);
}

Header::State Header::getState(int flagColumn) const {
    return tree.getFlag(flagColumn);
}

void Header::setState(int flagColumn, State state) {
    const State old = getState(flagColumn);
    tree.setFlag(flagColumn, state);
    if (state != old) {
        tree.sendMessage(util::Message(Tree::HeaderFlagToggled, flagColumn));
    }
}

// The base handling is left out on purpose: a header click neither sorts nor selects.
void Header::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || state() != QAbstractItemView::NoState) {
        return;
    }
    const int section = logicalIndexAt(qRound(event->localPos().x()));
    if (section <= Tree::labelColumn) {
        return;
    }
    const int flagColumn = section - 1;
    setState(flagColumn, getState(flagColumn) != Tree::Ticked ? Tree::Ticked : Tree::Unticked);
    headerDataChanged(Qt::Horizontal, section, section);
    event->accept();
    viewport()->update();
}

void Header::paintEvent(QPaintEvent* event) {
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    painter.setPen(QColor(0, 0, 0, 255));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

void Header::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (logicalIndex <= Tree::labelColumn) {
        return;
    }
    const int flagColumn = logicalIndex - 1;
    paintFlag(*painter, *style(), rect, tree, flagColumn, getState(flagColumn));
}

} // namespace kiv::gui::component::qt
