/*
 * Moves one content widget between a drop-down menu and a torn-off window. A click on the strip
 * runs createMenuDialog, which hands the content to a new TearedOffMenu and closes the menu. Each
 * time the menu is about to show, getBackWidget closes such a window and puts the content back
 * into the layout; showEvent then places the menu by the layout's size. The content's parent
 * widget tells whether it is torn off at the moment.
 */
#include "kiv/gui/component/qt/FloatingMenu.h"

#include "kiv/gui/component/qt/TearOffButton.h"
#include "kiv/gui/component/qt/TearedOffMenu.h"
#include "kiv/gui/qt/QBoxLayoutLimited.h"

#include <QAbstractButton>
#include <QRect>
#include <QScreen>

namespace kiv::gui::component::qt {

namespace {

// The tear-off strip is a thin grip.
constexpr int stripHeight = 12;

// Where a menu of that extent starts so that it ends on the screen: pushed back from the far edge,
// or moved up to 0 from before the near one.
int placeOnScreen(int start, int extent, int screenEnd) {
    // On a screen ending at 1919, a menu 100 wide starting at 1900 is pushed back to 1819. A menu
    // larger than the screen gives a negative start here, which showEvent checks for.
    if (start + extent > screenEnd) {
        return screenEnd - extent;
    }
    return start < 0 ? 0 : start;
}

} // namespace

FloatingMenu::FloatingMenu(QWidget* content, QWidget* button) : QMenu(button), content(content) {
    connect(this, &QMenu::aboutToShow, this, &FloatingMenu::getBackWidget);
    if (auto* buttonWidget = qobject_cast<QAbstractButton*>(button)) {
        QMenu::setTitle(buttonWidget->text());
    }
    auto* layout = new gui::qt::QBoxLayoutLimited(QBoxLayout::TopToBottom);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Ties the menu's minimum and maximum size to those of the layout, so the menu follows the
    // limits of its content.
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    auto* strip = new TearOffButton(this);
    strip->setMaximumHeight(stripHeight);
    connect(strip, &QAbstractButton::clicked, this, &FloatingMenu::createMenuDialog);
    layout->addWidget(strip);
    if (content != nullptr) {
        layout->addWidget(content);
    }
    QMenu::setLayout(layout);
}

QWidget* FloatingMenu::getContent() const {
    return content;
}

TearedOffMenu* FloatingMenu::getTearedOffMenu() const {
    return tearedOffMenu;
}

void FloatingMenu::createMenuDialog() {
    if (content != nullptr) {
        auto* window = new TearedOffMenu(content, this);
        window->show();
        // A window that comes up without any extent could not be seen or grabbed, so it gets a
        // small size and is shown again.
        if (window->width() == 0 || window->height() == 0) {
            window->setMinimumSize(1, 1);
            window->resize(50, 50);
            window->show();
        }
        tearedOffMenu = window;
    }
    QMenu::close();
}

void FloatingMenu::getBackWidget() {
    if (content == nullptr) {
        return;
    }
    if (content->parentWidget() != this) {
        if (tearedOffMenu != nullptr) {
            tearedOffMenu->close();
        }
        // Cleared at once, so getTearedOffMenu returns null even if the closed window has not been
        // destroyed yet.
        tearedOffMenu = nullptr;
    }
    if (QLayout* layout = QMenu::layout()) {
        // Adding the content to the menu's layout also makes it a child of the menu again.
        layout->addWidget(content);
    }
}

void FloatingMenu::showEvent(QShowEvent* event) {
    QWidget* button = QMenu::parentWidget();
    if (button != nullptr && QMenu::layout() != nullptr && button->screen() != nullptr) {
        const QPoint corner = button->mapToGlobal(QPoint(0, 0));
        const QSize extent = QMenu::layout()->sizeHint();
        const QRect screen = button->screen()->geometry();
        const int x = placeOnScreen(corner.x(), extent.width(), screen.right());
        const int y = placeOnScreen(corner.y() + button->height(), extent.height(), screen.bottom());
        // A menu too large for the screen stays where QMenu put it: a height of 1200 on a screen
        // ending at 1079 would give y = -121.
        if (x >= 0 && y >= 0) {
            QMenu::move(x, y);
        }
    }
    QMenu::showEvent(event);
}

} // namespace kiv::gui::component::qt
