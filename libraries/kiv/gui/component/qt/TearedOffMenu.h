#pragma once

#include <QDialog>
#include <QPointer>

namespace kiv::gui::component::qt {

class FloatingMenu;

// The small stay-on-top window that holds a floating menu's content while it is torn off. It is a
// Qt child of the menu; closing it hands the content back to the menu and destroys the window.
class TearedOffMenu : public QDialog {
    Q_OBJECT

public:
    // Takes the content out of the menu into its own layout.
    TearedOffMenu(QWidget* content, FloatingMenu* menu);
    // The content belongs to a component, so a window destroyed while still holding it lets go of
    // it instead of deleting it with itself.
    ~TearedOffMenu() override;

    QWidget* getContent() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Guarded: the content goes with its component, which may be destroyed first.
    QPointer<QWidget> content;
};

} // namespace kiv::gui::component::qt
