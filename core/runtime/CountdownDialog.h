#pragma once

#include <QString>
#include <QWidget>

class QPaintEvent;

namespace kiv::mrl::core {

// The small square that floats above everything while a take counts down: a grey pie that shrinks
// over each second, with the seconds left written across it. Painted by hand.
class CountdownDialog : public QWidget {
public:
    // 64 x 64 pixels, frameless and always on top.
    explicit CountdownDialog(QWidget* parent);

    // Shows the square centred over the window, or over the screen without a shown window, so that
    // it appears where the user looks rather than in the screen's corner.
    void showOver(const QWidget* window);

    // The text and the pie's fraction of a full circle; repaints.
    void setInfo(const QString& newText, double newFraction);
    void setInfo(int number, double newFraction);

    const QString& getText() const { return text; }
    double getFraction() const { return fraction; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text;
    double fraction = 0.0;
};

} // namespace kiv::mrl::core
