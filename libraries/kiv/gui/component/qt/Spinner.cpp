/*
 * Drives a QDoubleSpinBox as the spinner component. Setters for range, step and decimals write
 * both the component's copy and the widget, while the matching getters read the widget. Changed
 * values and finished edits leave as messages through report. A press records pressPosition and
 * clears dragRemainder, and the moves that follow use both to turn pointer travel into steps.
 */
#include "kiv/gui/component/qt/Spinner.h"

#include "kiv/util/Message.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace kiv::gui::component::qt {

namespace {

// Qt reports the keypad's key as Key_Enter and the main one as Key_Return.
bool isReturn(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// Ctrl+Z and Ctrl+Y without Shift and Alt belong to the enclosing dialog's undo and redo.
bool isUndoOrRedo(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return (event.key() == Qt::Key_Z || event.key() == Qt::Key_Y) &&
           modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::ShiftModifier) &&
           !modifiers.testFlag(Qt::AltModifier);
}

// Ctrl and Shift each multiply the steps of a drag by ten.
int dragFactor(Qt::KeyboardModifiers modifiers) {
    // With both keys held, one trigger length of travel is worth 100 steps.
    int factor = 1;
    if (modifiers.testFlag(Qt::ControlModifier)) {
        factor *= 10;
    }
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        factor *= 10;
    }
    return factor;
}

} // namespace

Spinner::Spinner(const util::xml::Element& element) : WidgetAdapter(element) {
    // The adapter disabled the widget for a disabled component; a spinner is read-only instead.
    QWidget::setEnabled(true);
    QAbstractSpinBox::setReadOnly(!StdComponent::isEnabled());
    QDoubleSpinBox::setSingleStep(component::Spinner::step);
    QDoubleSpinBox::setMinimum(component::Spinner::minimum);
    QDoubleSpinBox::setMaximum(component::Spinner::maximum);
    QDoubleSpinBox::setDecimals(component::Spinner::decimals);
    // Range and decimals must be set before the value, because the spin box clamps and rounds a
    // value by the limits in force at that moment. Against Qt's initial maximum of 99.99, a
    // default of 500 would be cut down.
    QDoubleSpinBox::setValue(defaultValue);
    QWidget::setFocusPolicy(Qt::StrongFocus);
    // Connected after the default value is in place, so construction sends no ValueChanged
    // message.
    connect(this, &QAbstractSpinBox::editingFinished, this, &Spinner::onEditFinish);
    connect(this, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &Spinner::onValueChanged);
}

double Spinner::getValue() const {
    return QDoubleSpinBox::value();
}

int Spinner::getIntValue() const {
    // For positive values an exact half goes down: 2.5 becomes 2.9999999 and gives 2, while 2.6
    // gives 3.
    const double rounded = std::trunc(QDoubleSpinBox::value() + 0.4999999);
    // The limits are compared as doubles, since converting a double outside the int range is
    // undefined.
    if (rounded >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (rounded <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(rounded);
}

void Spinner::setValue(double value) {
    QDoubleSpinBox::setValue(value);
}

double Spinner::getMin() const {
    return QDoubleSpinBox::minimum();
}

double Spinner::getMax() const {
    return QDoubleSpinBox::maximum();
}

void Spinner::setMin(double newMin) {
    component::Spinner::setMin(newMin);
    // A value below the new minimum is raised to it by the spin box, which then sends ValueChanged
    // through the connected slot. A lowered maximum acts the same way.
    QDoubleSpinBox::setMinimum(newMin);
}

void Spinner::setMax(double newMax) {
    component::Spinner::setMax(newMax);
    QDoubleSpinBox::setMaximum(newMax);
}

double Spinner::getStep() const {
    return QDoubleSpinBox::singleStep();
}

void Spinner::setStep(double newStep) {
    component::Spinner::setStep(newStep);
    QDoubleSpinBox::setSingleStep(newStep);
}

int Spinner::getDecimals() const {
    return QDoubleSpinBox::decimals();
}

void Spinner::setDecimals(int newDecimals) {
    // The spin box rounds its value again to the new number of decimals, so fewer decimals can
    // change the value and send ValueChanged.
    QDoubleSpinBox::setDecimals(newDecimals);
    component::Spinner::setDecimals(newDecimals);
}

void Spinner::enable(bool enabled, bool propagateUp) {
    StdComponent::enable(enabled, propagateUp);
    QAbstractSpinBox::setReadOnly(!enabled);
}

bool Spinner::isEnabled() const {
    return isStarted() ? !QAbstractSpinBox::isReadOnly() : StdComponent::isEnabled();
}

void Spinner::onEditFinish() {
    report(EditFinished);
}

void Spinner::onValueChanged(double) {
    report(ValueChanged);
}

void Spinner::keyPressEvent(QKeyEvent* event) {
    if (isUndoOrRedo(*event)) {
        // An ignored key event travels on to the parent widget, which is how the dialog gets to
        // see it.
        event->ignore();
    } else if (isReturn(*event)) {
        // The spin box's own Return handling would finish the edit a second time.
        report(EditFinished);
        event->accept();
    } else {
        QDoubleSpinBox::keyPressEvent(event);
    }
}

void Spinner::keyReleaseEvent(QKeyEvent* event) {
    if (isReturn(*event)) {
        event->accept();
    } else {
        QDoubleSpinBox::keyReleaseEvent(event);
    }
}

void Spinner::mousePressEvent(QMouseEvent* event) {
    // Kept in global coordinates, the system in which QCursor::setPos later puts the pointer back.
    pressPosition = event->globalPos();
    // Travel left over from an earlier drag must not count towards the first step of this one.
    dragRemainder = 0;
    QDoubleSpinBox::mousePressEvent(event);
}

void Spinner::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons().testFlag(Qt::LeftButton)) {
        drag(event);
    }
    QDoubleSpinBox::mouseMoveEvent(event);
}

void Spinner::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // contextMenuEvent is empty, so no edit menu opens on top of this reset.
        setValue(getDefaultValue());
    }
    QDoubleSpinBox::mouseReleaseEvent(event);
}

void Spinner::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

void Spinner::contextMenuEvent(QContextMenuEvent*) {}

void Spinner::report(int code) {
    sendMessage(util::Message(code, getID()));
}

void Spinner::drag(QMouseEvent* event) {
    const int y = event->globalPos().y();
    // Drops horizontal moves as well as a move event caused by putting the pointer back, which
    // reports the height of the press.
    if (y == pressPosition.y()) {
        return;
    }
    // Ends the arrows' own auto-repeat, which a press on an arrow started.
    QDoubleSpinBox::mouseReleaseEvent(event);
    // Screen y grows downwards, so an upward move adds a positive amount. As the pointer returns
    // to the press position each time, this difference is the travel of one move only, and
    // dragRemainder sums the moves.
    dragRemainder += pressPosition.y() - y;
    QCursor::setPos(pressPosition);
    // A trigger length of 0 would divide by zero; the drag then steps once per pixel.
    const std::int64_t length = getTriggerLength() == 0 ? 1 : getTriggerLength();
    const std::int64_t travel = dragRemainder;
    // Comparing squares covers both directions, and 64 bits hold the product of two ints. With a
    // trigger length of 10, 27 pixels upwards give 2 steps and leave 7 pixels for the next move;
    // with Ctrl held they give 20 steps and still leave 7.
    if (travel * travel >= length * length) {
        const std::int64_t steps = travel / length;
        const std::int64_t scaled = steps * dragFactor(event->modifiers());
        QDoubleSpinBox::stepBy(static_cast<int>(std::clamp<std::int64_t>(scaled, INT_MIN, INT_MAX)));
        dragRemainder = static_cast<int>(travel - steps * length);
    }
}

} // namespace kiv::gui::component::qt

namespace kiv::gui::component {

Spinner::Factory::Factory() : ComponentFactory("spinner") {}

} // namespace kiv::gui::component
