/*
 * Places and paints the countdown square. The setters only store the text and fraction and request
 * a repaint; paintEvent later draws from those two fields.
 */
#include "runtime/CountdownDialog.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QRect>
#include <QScreen>

#include <algorithm>

namespace kiv::mrl::core {

namespace {

constexpr int side = 64;
// Qt's angles are sixteenths of a degree, counter-clockwise from three o'clock.
constexpr int twelveOClock = 90 * 16;
constexpr int fullTurn = 360 * 16;

// The largest square centred in the rectangle.
QRect centredSquare(const QRect& area) {
    // An area of 100 x 64 gives a 64-pixel square shifted 18 pixels right and none down.
    const int length = std::min(area.width(), area.height());
    return QRect(area.x() + (area.width() - length) / 2, area.y() + (area.height() - length) / 2, length,
                 length);
}

} // namespace

CountdownDialog::CountdownDialog(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    resize(side, side);
}

void CountdownDialog::showOver(const QWidget* window) {
    QRect area;
    if (window != nullptr && window->isVisible()) {
        area = window->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // The rectangle has the widget's size and is centred on the area before its corner is used. On
    // a 1920 x 1080 area at the origin the corner lands at (928, 508).
    QRect placed(QPoint(), size());
    placed.moveCenter(area.center());
    move(placed.topLeft());
    show();
}

void CountdownDialog::setInfo(const QString& newText, double newFraction) {
    text = newText;
    fraction = newFraction;
    update();
}

void CountdownDialog::setInfo(int number, double newFraction) {
    setInfo(QString::number(number, 10), newFraction);
}

void CountdownDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(200, 200, 200));
    painter.setBrush(QColor(150, 150, 150));
    // A positive span runs counter-clockwise: a fraction of 0.25 spans 1440 units, the quarter
    // from twelve to nine o'clock.
    painter.drawPie(centredSquare(rect()), twelveOClock, static_cast<int>(fullTurn * fraction));
    QFont font("Helvetica");
    // Qt accepts only pixel sizes above zero, hence the lower bound of 1.
    font.setPixelSize(std::max(1, std::min(width(), height())));
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignVCenter, text);
}

} // namespace kiv::mrl::core
