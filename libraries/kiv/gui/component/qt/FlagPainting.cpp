/*
 * Draws a single tick box, either from the tree's own icon for the state or through the style's
 * check box, so that headers and cells look alike.
 */
#include "kiv/gui/component/qt/FlagPainting.h"

#include "kiv/gui/component/qt/Tree.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QStyle>
#include <QStyleOptionButton>

namespace kiv::gui::component::qt {

namespace {

// An upper bound for the pixmap asked of the icon: QIcon may hand back a smaller one, which is
// then drawn unscaled.
constexpr int iconSize = 20;

QStyle::State checkState(int state) {
    switch (state) {
    case Tree::Unticked:
        return QStyle::State_Off;
    case Tree::Ticked:
        return QStyle::State_On;
    case Tree::Undetermined:
        return QStyle::State_NoChange;
    default:
        return QStyle::State_None;
    }
}

} // namespace

void paintFlag(QPainter& painter, const QStyle& style, const QRect& area, const Tree& tree, int flagColumn,
               int state) {
    if (tree.hasCustomFlagRepresentation(flagColumn)) {
        const QIcon icon = tree.getCustomFlagIcon(flagColumn, static_cast<Tree::State>(state));
        style.drawItemPixmap(&painter, area, Qt::AlignLeft,
                             icon.pixmap(iconSize, iconSize, QIcon::Normal, QIcon::Off));
        return;
    }
    QStyleOptionButton box;
    box.rect = area;
    // Without State_Enabled the style would draw the box greyed out.
    box.state = QStyle::State_Enabled | checkState(state);
    // No widget is passed, so the style has just the option to go by: the rectangle and the state,
    // with no text beside the box.
    style.drawControl(QStyle::CE_CheckBox, &box, &painter, nullptr);
}

} // namespace kiv::gui::component::qt
