#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace kiv::gui::testkind {

// Plays the user of a modal dialog or a popup menu: from inside the nested event loop that shows
// it, the action is run on the modal widget (or the active popup) once it is really shown, each time
// one is up, until the action answers true. A widget the action claims to have answered must be gone
// by then; one still shown is a test failure and is closed, so the run it blocks ends instead of
// hanging. Nothing runs after the driver is gone.
class ModalDriver {
public:
    enum class Target { Modal, Popup };
    // Returns true when it is done.
    using Action = std::function<bool(QWidget*)>;

    ModalDriver(Target target, Action action);

    bool isDone() const { return done; }

private:
    void poll();
    QWidget* shownWidget() const;

    Target target;
    Action action;
    bool done = false;
    // Set while the action runs, so that a widget it opens in its own nested run is noticed.
    bool acting = false;
    QTimer timer;
};

// Chooses the file in a shown file dialog and accepts it: true once the dialog has closed, false
// while it still reads its folder and has to be tried again. The dialog's file name field takes a
// chosen name only while it has no keyboard focus, which it may or may not have been given by
// then; so the focus is taken away first.
bool chooseFile(QFileDialog& dialog, const QString& path);

// "title: text" of each message box shown while the action runs, each answered with its first
// button; message boxes are shown for as long as it runs.
std::vector<std::string> messageBoxesShownBy(const std::function<void()>& action);

} // namespace kiv::gui::testkind
