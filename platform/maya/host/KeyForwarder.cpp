/*
 * Turns a key's name and the Hotkeys modifier bits into a Qt press and release, both handled by
 * the target before forward() returns.
 */
#include "KeyForwarder.h"

#include <standin/Hotkeys.h>

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace standin {

void KeyForwarder::forward(QWidget* mainWindow, const std::string& key, int modifiers) {
    const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(key));
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : mainWindow;
    if (sequence.isEmpty() || !target)
        return;
    Qt::KeyboardModifiers qtModifiers = Qt::NoModifier;
    if (modifiers & Hotkeys::Control)
        qtModifiers |= Qt::ControlModifier;
    if (modifiers & Hotkeys::Alt)
        qtModifiers |= Qt::AltModifier;
    if (modifiers & Hotkeys::Shift)
        qtModifiers |= Qt::ShiftModifier;
    // The modifiers come from the argument, so only the key code is kept here. "a" and "A" both
    // give Key_A and differ in their text; a longer name such as "F5" carries no text.
    const int code = sequence[0] & ~Qt::KeyboardModifierMask;
    const QString text = key.size() == 1 ? QString::fromStdString(key) : QString();
    QKeyEvent press(QEvent::KeyPress, code, qtModifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, qtModifiers, text);
    QApplication::sendEvent(target, &release);
}

} // namespace standin
