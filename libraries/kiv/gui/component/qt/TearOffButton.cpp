/*
 * Replaces the whole painting of a push button by a dotted grey bar; QPushButton's own paintEvent
 * is not called, while its click handling stays as inherited.
 */
#include "kiv/gui/component/qt/TearOffButton.h"

#include <QBrush>
#include <QColor>
#include <QPaintEvent>
#include <QPainter>

namespace kiv::gui::component::qt {

TearOffButton::TearOffButton(QWidget* parent) : QPushButton(parent) {}

void TearOffButton::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect().adjusted(4, 3, -4, -2),
                     QBrush(QColor(100, 100, 100, 255), Qt::Dense6Pattern));
}

} // namespace kiv::gui::component::qt
