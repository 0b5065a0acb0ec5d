#include "ModalAnswerer.h"

#include <standin/Output.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

namespace standin {

namespace {

// A message box's text, or the texts of a dialog's labels.
QString textOf(QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog))
        return box->text();
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts.join(' ');
}

// A message box without a chosen default is answered as Enter would: its first accepting button.
QAbstractButton* messageBoxDefault(QMessageBox& box) {
    if (box.defaultButton())
        return box.defaultButton();
    for (QAbstractButton* button : box.buttons()) {
        const QMessageBox::ButtonRole role = box.buttonRole(button);
        if (role == QMessageBox::AcceptRole || role == QMessageBox::YesRole)
            return button;
    }
    return box.escapeButton();
}

QAbstractButton* defaultButton(QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog))
        return messageBoxDefault(*box);
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isDefault())
            return button;
    return nullptr;
}

} // namespace

ModalAnswerer::ModalAnswerer() {
    qApp->installEventFilter(this);
}

ModalAnswerer::~ModalAnswerer() {
    qApp->removeEventFilter(this);
}

bool ModalAnswerer::eventFilter(QObject* watched, QEvent* event) {
    auto* dialog = event->type() == QEvent::Show ? qobject_cast<QDialog*>(watched) : nullptr;
    if (dialog && dialog->isModal()) {
        report(*dialog);
        QPointer<QDialog> shown(dialog);
        // After the show: the dialog's own event loop takes the answer.
        QTimer::singleShot(0, dialog, [shown] {
            if (shown && shown->isVisible())
                answer(*shown);
        });
    }
    return QObject::eventFilter(watched, event);
}

void ModalAnswerer::report(QDialog& dialog) {
    Output::info(dialog.windowTitle().toStdString() + ": " + textOf(dialog).toStdString());
}

void ModalAnswerer::answer(QDialog& dialog) {
    if (QAbstractButton* button = defaultButton(dialog))
        button->click();
    else
        dialog.reject();
}

} // namespace standin
