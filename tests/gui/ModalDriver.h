#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

namespace kiv::gui::testkind {

// Plays the user of a modal dialog or a popup menu: from inside the nested event loop that shows
// it, the action is run on the modal widget (or the active popup) each time one is up, until the
// action answers true. Nothing runs after the driver is gone.
class ModalDriver {
public:
    enum class Target { Modal, Popup };
    // Returns true when it is done.
    using Action = std::function<bool(QWidget*)>;

    ModalDriver(Target target, Action action);

    bool isDone() const { return done; }

private:
    void poll();

    Target target;
    Action action;
    bool done = false;
    QTimer timer;
};

} // namespace kiv::gui::testkind
