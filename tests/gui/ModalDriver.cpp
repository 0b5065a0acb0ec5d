#include "ModalDriver.h"

#include "kiv/gui/commoncontrol/Modes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <utility>

namespace kiv::gui::testkind {

ModalDriver::ModalDriver(Target target, Action action) : target(target), action(std::move(action)) {
    QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
    timer.start(10);
}

QWidget* ModalDriver::shownWidget() const {
    QWidget* shown =
        target == Target::Modal ? QApplication::activeModalWidget() : QApplication::activePopupWidget();
    return shown != nullptr && shown->isVisible() ? shown : nullptr;
}

namespace {

// Ends the run a widget that nobody will answer blocks.
void forceClose(QWidget& widget) {
    if (auto* dialog = qobject_cast<QDialog*>(&widget)) {
        dialog->reject();
    } else {
        widget.close();
    }
}

} // namespace

void ModalDriver::poll() {
    QWidget* shown = shownWidget();
    if (shown == nullptr) {
        return;
    }
    if (acting) {
        ADD_FAILURE() << "a " << shown->metaObject()->className() << " opened while answering";
        forceClose(*shown);
        return;
    }
    const QPointer<QWidget> answered = shown;
    acting = true;
    const bool answeredAll = action(shown);
    acting = false;
    if (!answeredAll) {
        return;
    }
    done = true;
    timer.stop();
    if (!answered.isNull() && answered->isVisible()) {
        ADD_FAILURE() << "the answered " << answered->metaObject()->className() << " is still shown";
        forceClose(*answered);
    }
}

bool chooseFile(QFileDialog& dialog, const QString& path) {
    if (QWidget* focused = dialog.focusWidget()) {
        focused->clearFocus();
    }
    dialog.selectFile(path);
    static_cast<QDialog&>(dialog).accept();
    return !dialog.isVisible();
}

std::vector<std::string> messageBoxesShownBy(const std::function<void()>& action) {
    std::vector<std::string> seen;
    commoncontrol::Modes::silentmode = false;
    const ModalDriver user(ModalDriver::Target::Modal, [&seen](QWidget* shown) {
        if (auto* box = qobject_cast<QMessageBox*>(shown)) {
            seen.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
            box->buttons().front()->click();
        }
        return false;
    });
    action();
    commoncontrol::Modes::silentmode = true;
    return seen;
}

} // namespace kiv::gui::testkind
