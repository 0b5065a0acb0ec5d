/*
 * Blocks its constructor on a Qt message box, whose own event loop runs until the box is closed.
 */
#include "kiv/gui/component/WarningBox.h"

#include <QMessageBox>

namespace kiv::gui::component {

WarningBox::WarningBox(const QString& title, const QString& text, QWidget* parent) : QWidget(parent) {
    QMessageBox::warning(this, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

} // namespace kiv::gui::component
