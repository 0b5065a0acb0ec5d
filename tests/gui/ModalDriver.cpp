#include "ModalDriver.h"

#include <QApplication>

#include <utility>

namespace kiv::gui::testkind {

ModalDriver::ModalDriver(Target target, Action action) : target(target), action(std::move(action)) {
    QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
    timer.start(10);
}

void ModalDriver::poll() {
    QWidget* shown =
        target == Target::Modal ? QApplication::activeModalWidget() : QApplication::activePopupWidget();
    if (shown == nullptr || !shown->isVisible()) {
        return;
    }
    if (action(shown)) {
        done = true;
        timer.stop();
    }
}

} // namespace kiv::gui::testkind
