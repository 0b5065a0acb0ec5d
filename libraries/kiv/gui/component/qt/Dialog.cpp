/*
 * Runs a dialog window through its life: start builds the layout, starts the child and shows the
 * window, and stop takes the content down again. A modal run wraps the two: startModal blocks in
 * exec until the dialog is done, while startModalNoHold returns without an event loop of its own
 * and processModalEvents handles pending events on request. The modal flag decides whether stop
 * and closeEvent end the run through stopModal or take the content down. savedGeometry carries
 * position and size over to the next start.
 */
#include "kiv/gui/component/qt/Dialog.h"

#include "kiv/gui/component/qt/ContainerLayout.h"
#include "kiv/gui/qt/WinActivateEvent.h"
#include "kiv/util/Message.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QString>

namespace kiv::gui::component {

Dialog::Factory::Factory() : ComponentFactory("dialog") {}

} // namespace kiv::gui::component

namespace kiv::gui::component::qt {

namespace {

// Control held without Shift and Alt.
bool isControlOnly(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::ShiftModifier) &&
           !modifiers.testFlag(Qt::AltModifier);
}

} // namespace

Dialog::Dialog(const util::xml::Element& element) : PaddedContainerAdapter(element) {
    // As if built with the hint: without it Qt would already have added its own title-bar hints.
    QDialog::setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    // A modal run is a state of the window, never of its description.
    modal = false;
    setLabel(getLabel());
    applyTitleBarFlags();
    QDialog::resize(desiredSize.x, desiredSize.y);
    if (topmost) {
        setTopmost(true);
    }
    QDialog::setFocusPolicy(Qt::StrongFocus);
}

void Dialog::setLabel(const std::string& newLabel) {
    QDialog::setWindowTitle(QString::fromStdString(newLabel));
    StdComponent::setLabel(newLabel);
}

bool Dialog::hasClientSpace() const {
    return true;
}

Component::Coordinate Dialog::getClientSize() const {
    return getSize();
}

void Dialog::start() {
    beginStart();
    if (!iconPath.empty()) {
        QDialog::setWindowIcon(QIcon(QString::fromStdString(parseString(iconPath))));
    }
    // The layout must exist before the child starts, since onChildPreStart puts the child's widget
    // into it.
    startLayout();
    if (Component* child = getChild(0)) {
        child->start();
    }
    followLayoutLimits();
    // One side of 0 is enough to replace both: a dialog of 0 by 300 is resized to 100 by 100.
    if (QDialog::width() == 0 || QDialog::height() == 0) {
        QDialog::setMinimumSize(1, 1);
        QDialog::resize(100, 100);
    }
    // On a later start the geometry saved last replaces the size chosen above, before the window
    // is shown.
    if (!firstStart) {
        QDialog::restoreGeometry(savedGeometry);
    }
    QDialog::show();
    firstStart = false;
    finishStart();
}

void Dialog::stop() {
    savedGeometry = QDialog::saveGeometry();
    if (modal) {
        // In a blocking run this only lets exec return; startModal then clears the flag and calls
        // stop again, which takes the content down.
        stopModal(0);
        return;
    }
    if (!beginStop()) {
        return;
    }
    stopChildrenInLayout(*this, QDialog::layout());
    delete QDialog::layout();
    finishStop();
}

void Dialog::setTopmost(bool newTopmost) {
    const bool wasVisible = QDialog::isVisible();
    QDialog::setWindowFlag(Qt::WindowStaysOnTopHint, newTopmost);
    // Qt hides a window when its flags change, so a visible dialog has to be shown again; a hidden
    // one stays hidden.
    if (wasVisible) {
        QDialog::setVisible(true);
    }
    component::Dialog::setTopmost(newTopmost);
}

bool Dialog::isModal() const {
    return modal;
}

int Dialog::startModal() {
    modal = true;
    // Set before start shows the window, because Qt does not apply a new modality to a window
    // already visible.
    QDialog::setWindowModality(Qt::ApplicationModal);
    start();
    raise();
    setTopmost(true);
    // A receiver may destroy the dialog from inside the run; nothing of it may be touched then.
    const QPointer<QDialog> alive(this);
    sendMessage(util::Message(ModalRunStarted, 0));
    if (alive.isNull()) {
        return 0;
    }
    QDialog::exec();
    if (alive.isNull()) {
        return 0;
    }
    // Cleared first, since stop would otherwise go to stopModal and leave the content started. The
    // result that ended exec can still be read after the stop.
    modal = false;
    stop();
    return QDialog::result();
}

void Dialog::stopModal(int result) {
    savedGeometry = QDialog::saveGeometry();
    QDialog::done(result);
}

void Dialog::startModalNoHold() {
    modal = true;
    QDialog::setModal(true);
    start();
    raise();
    setTopmost(true);
    const QPointer<QDialog> alive(this);
    sendMessage(util::Message(ModalRunStarted, 0));
    if (!alive.isNull()) {
        QDialog::show();
    }
}

void Dialog::stopModalNoHold() {
    QDialog::setModal(false);
    // Has to be false before stop, so that stop takes the content down and does not just end a
    // run.
    modal = false;
    stop();
}

void Dialog::processModalEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Dialog::setMaximizedButton(bool shown) {
    QDialog::setWindowFlag(Qt::WindowMaximizeButtonHint, shown);
    component::Dialog::setMaximizedButton(shown);
}

void Dialog::setMinimizedButton(bool shown) {
    QDialog::setWindowFlag(Qt::WindowMinimizeButtonHint, shown);
    component::Dialog::setMinimizedButton(shown);
}

bool Dialog::isMaximized() const {
    return QDialog::isMaximized();
}

bool Dialog::isMinimized() const {
    return QDialog::isMinimized();
}

void Dialog::bringToFront() {
    if (!QDialog::isActiveWindow()) {
        // This also shows a hidden dialog, since a hidden window is not the active one.
        QDialog::setVisible(true);
    }
    QDialog::activateWindow();
}

void Dialog::raise() {}

bool Dialog::isFixed() const {
    return minSize == maxSize;
}

// Fixing a dialog of 300 by 200 makes that both its minimum and its maximum, which is what isFixed
// tests. Releasing it sets 0 and unboundedSize; the limits from before the fixing do not come
// back.
void Dialog::setFixed(bool fixed) {
    if (fixed) {
        const Coordinate current = getSize();
        setMinSize(current);
        setMaxSize(current);
    } else {
        setMinSize({0, 0});
        setMaxSize({unboundedSize, unboundedSize});
    }
}

bool Dialog::event(QEvent* event) {
    using gui::qt::WinActivateEvent;
    // 0 marks a type not registered yet; Qt then picks a free number, which has to be known before
    // the comparison below.
    if (WinActivateEvent::_type == 0) {
        WinActivateEvent::_type = QEvent::registerEventType(-1);
    }
    if (event->type() == WinActivateEvent::_type) {
        if (const auto* activation = dynamic_cast<const WinActivateEvent*>(event)) {
            sendCommonMessage(activation->argument != 0 ? WinActivateOn : WinActivateOff);
        }
    }
    return ContainerAdapter::event(event);
}

void Dialog::keyReleaseEvent(QKeyEvent* event) {
    // A match ends here and is not passed on. Control+Shift+Z fails isControlOnly and takes the
    // normal path.
    if (event != nullptr && isControlOnly(*event) &&
        (event->key() == Qt::Key_Z || event->key() == Qt::Key_Y)) {
        sendCommonMessage(event->key() == Qt::Key_Z ? UndoShortcut : RedoShortcut);
        event->accept();
        return;
    }
    ContainerAdapter::keyReleaseEvent(event);
}

void Dialog::closeEvent(QCloseEvent* event) {
    if (modal) {
        stopModal(0);
    } else {
        stop();
        event->accept();
    }
    savedGeometry = QDialog::saveGeometry();
    // Goes past QDialog::closeEvent, which would reject a dialog that is still visible.
    QWidget::closeEvent(event);
}

void Dialog::applyTitleBarFlags() {
    // Without a title bar the button settings add no flags here.
    if (!titleBar) {
        return;
    }
    Qt::WindowFlags flags = QDialog::windowFlags() | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
    if (closeButton) {
        flags |= Qt::WindowCloseButtonHint;
    }
    if (minimizeButton) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (maximizeButton) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    QDialog::setWindowFlags(flags);
}

void Dialog::startLayout() {
    QLayout* layout = QDialog::layout();
    // An existing layout is reused with the widgets in it; the padding is renewed either way.
    if (layout == nullptr) {
        layout = new gui::qt::QBoxLayoutLimited(QBoxLayout::TopToBottom);
        QDialog::setLayout(layout);
    }
    layout->setContentsMargins(toMargins(padding));
    layout->setSpacing(0);
}

// An empty box layout has a maximum height of 0, which would close up a dialog without a child;
// such a dialog keeps the limits of its own element.
void Dialog::followLayoutLimits() {
    QLayout* layout = QDialog::layout();
    if (layout == nullptr) {
        return;
    }
    if (layout->count() > 0) {
        layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
        return;
    }
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    // The layout no longer sets the maximum, so the dialog's own is put back on the window.
    setMaxSize(getMaxSize());
}

void Dialog::onChildPreStart(Component* child) {
    PaddedContainerAdapter::onChildPreStart(child);
    // The first widget to go in switches the dialog to the layout's limits.
    followLayoutLimits();
}

void Dialog::onChildPostStop(Component* child) {
    PaddedContainerAdapter::onChildPostStop(child);
    // Once the last widget has left, the dialog is back on its own limits.
    followLayoutLimits();
}

} // namespace kiv::gui::component::qt
