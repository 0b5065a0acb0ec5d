/*
 * Moves a floating menu's content widget into a tool window and back. Adding the content to the
 * window's layout makes it a child of the window, and closeEvent makes it a child of the menu
 * again before the window goes.
 */
#include "kiv/gui/component/qt/TearedOffMenu.h"

#include "kiv/gui/component/qt/FloatingMenu.h"
#include "kiv/gui/qt/QBoxLayoutLimited.h"

#include <QCloseEvent>

namespace kiv::gui::component::qt {

TearedOffMenu::TearedOffMenu(QWidget* content, FloatingMenu* menu) : QDialog(menu), content(content) {
    QDialog::setWindowTitle(menu->title());
    QDialog::setWindowFlags(QDialog::windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
    auto* layout = new gui::qt::QBoxLayoutLimited(QBoxLayout::TopToBottom);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    QDialog::setLayout(layout);
    layout->addWidget(content);
}

TearedOffMenu::~TearedOffMenu() {
    // Reached with the content still inside only when the window is destroyed without a close. A
    // content that has another parent by now is left alone.
    if (content != nullptr && content->parentWidget() == this) {
        content->setParent(nullptr);
    }
}

QWidget* TearedOffMenu::getContent() const {
    return content;
}

void TearedOffMenu::closeEvent(QCloseEvent* event) {
    if (content != nullptr) {
        if (QLayout* layout = QDialog::layout()) {
            layout->removeWidget(content);
        }
        // The menu puts it back into its layout when it next opens.
        content->setParent(QDialog::parentWidget());
    }
    event->accept();
    // Deletion is deferred because the window is still inside its own event handler.
    QDialog::deleteLater();
}

} // namespace kiv::gui::component::qt
