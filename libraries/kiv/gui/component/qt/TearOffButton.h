#pragma once

#include <QPushButton>

namespace kiv::gui::component::qt {

// The grip strip at the top of a floating menu; a click on it tears the menu's content off.
class TearOffButton : public QPushButton {
    Q_OBJECT

public:
    explicit TearOffButton(QWidget* parent);

protected:
    // A dotted bar, without frame or text.
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kiv::gui::component::qt
