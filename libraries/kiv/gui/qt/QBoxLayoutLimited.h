#pragma once

#include <QBoxLayout>
#include <QSize>

namespace kiv::gui::qt {

// The box layout of the toolkit's widgets. It keeps its reported minimum size within the limits
// its widget stores in it, so a container never asks for more room than its component allows.
// Widgets recognise it by the class name of its meta-object.
class QBoxLayoutLimited : public QBoxLayout {
    Q_OBJECT

public:
    // The toolkit's value for an unlimited size.
    static constexpr int unlimited = 0x4FFFFFFF;

    // Without a parent; the creator installs it with QWidget::setLayout.
    explicit QBoxLayoutLimited(Direction direction = TopToBottom);

    void setMinimumLimit(int width, int height);
    void setMaximumLimit(int width, int height);
    QSize minimumLimit() const;
    QSize maximumLimit() const;

    // QBoxLayout's minimum raised to the minimum limit, then lowered to the maximum limit, which
    // thus wins when the two cross.
    QSize minimumSize() const override;

private:
    int minimumWidth = 0;
    int minimumHeight = 0;
    int maximumWidth = unlimited;
    int maximumHeight = unlimited;
};

} // namespace kiv::gui::qt
