/*
 * Loads, draws and frames the state images of buttons; drawing an image also fixes the widget's
 * size, so a change of image can change the layout.
 */
#include "kiv/gui/component/qt/StateImage.h"

#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace kiv::gui::component::qt {

void loadStateImage(QPixmap& image, const QString& path) {
    // Loaded into a separate pixmap, because a failed QPixmap::load leaves the pixmap it was
    // called on null.
    QPixmap loaded;
    if (loaded.load(path)) {
        image = loaded;
    }
}

void drawStateImage(QWidget& widget, QPainter& painter, const QPixmap& image) {
    painter.drawPixmap(0, 0, image);
    // Qt ignores a size that is already set, so drawing the same image again starts no new layout.
    widget.setMinimumSize(image.size());
    widget.setMaximumSize(image.size());
}

void drawFocusFrame(QWidget& widget, QPainter& painter) {
    if (!widget.hasFocus()) {
        return;
    }
    QStyleOptionFocusRect option;
    option.initFrom(&widget);
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, nullptr);
}

} // namespace kiv::gui::component::qt
