#pragma once

#include <QMenu>
#include <QPointer>

namespace kiv::gui::component::qt {

class TearedOffMenu;

// The drop-down menu of a menu button: a tear-off strip above the content widget. A click on the
// strip moves the content into a torn-off window; opening the menu takes it back.
class FloatingMenu : public QMenu {
    Q_OBJECT

public:
    // A Qt child of the button, titled with the button's text; the content may be null.
    FloatingMenu(QWidget* content, QWidget* button);

    QWidget* getContent() const;
    // The torn-off window while the content is torn off; null otherwise.
    TearedOffMenu* getTearedOffMenu() const;

public slots:
    void createMenuDialog();
    void getBackWidget();

protected:
    // Opens below the button, kept on the button's screen.
    void showEvent(QShowEvent* event) override;

private:
    // Both guarded: the window destroys itself when it closes, and the content goes with its
    // component.
    QPointer<TearedOffMenu> tearedOffMenu;
    QPointer<QWidget> content;
};

} // namespace kiv::gui::component::qt
