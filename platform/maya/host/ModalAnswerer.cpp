#include "ModalAnswerer.h"

#include <standin/Output.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <deque>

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

// The buttons chosen by scripts for the dialogs to come, first to come first.
std::deque<QString>& chosenAnswers() {
    static std::deque<QString> answers;
    return answers;
}

// The files the next dialogs are pictured into, first to come first.
std::deque<QString>& pictureFiles() {
    static std::deque<QString> files;
    return files;
}

// Runs the event loop until the window system shows the dialog, so it is pictured at its final size;
// a bounded wait, since a window system may never report it.
void waitUntilDrawn(QDialog& dialog) {
    constexpr int longestWaitMilliseconds = 3000;
    QDeadlineTimer deadline(longestWaitMilliseconds);
    while (!deadline.hasExpired() && !(dialog.windowHandle() && dialog.windowHandle()->isExposed()))
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
}

// A button's text as the user reads it: without the '&' that marks its access key.
QString shownText(const QAbstractButton& button) {
    QString text = button.text();
    return text.replace(QRegularExpression("&(.)"), "\\1");
}

QAbstractButton* buttonShowing(QDialog& dialog, const QString& text) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisible() && shownText(*button) == text)
            return button;
    return nullptr;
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
                picture(*shown);
            if (shown && shown->isVisible())
                answer(*shown);
        });
    }
    return QObject::eventFilter(watched, event);
}

void ModalAnswerer::report(QDialog& dialog) {
    Output::info(dialog.windowTitle().toStdString() + ": " + textOf(dialog).toStdString());
}

void ModalAnswerer::chooseNextAnswer(const std::string& buttonText) {
    chosenAnswers().push_back(QString::fromStdString(buttonText));
}

void ModalAnswerer::pictureNext(const std::string& pngFile) {
    pictureFiles().push_back(QString::fromStdString(pngFile));
}

void ModalAnswerer::picture(QDialog& dialog) {
    if (pictureFiles().empty())
        return;
    const QString file = pictureFiles().front();
    pictureFiles().pop_front();
    waitUntilDrawn(dialog);
    if (dialog.grab().save(file, "PNG"))
        Output::info("pictured " + dialog.windowTitle().toStdString() + " into " + file.toStdString());
    else
        Output::error("cannot write the dialog's picture " + file.toStdString());
}

void ModalAnswerer::answer(QDialog& dialog) {
    if (!chosenAnswers().empty()) {
        const QString chosen = chosenAnswers().front();
        chosenAnswers().pop_front();
        if (QAbstractButton* button = buttonShowing(dialog, chosen)) {
            button->click();
            return;
        }
        Output::error("the dialog has no button " + chosen.toStdString() + "; it gets its default answer");
    }
    if (QAbstractButton* button = defaultButton(dialog))
        button->click();
    else
        dialog.reject();
}

} // namespace standin
