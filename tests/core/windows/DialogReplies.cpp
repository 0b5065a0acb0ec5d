/*
 * Answers modal dialogs from a prepared list, in order, and logs a description of what came up.
 * The modal driver hands a dialog to answer(), which compares it with the reply that is due, acts
 * on it and moves on to the next. A dialog of the wrong kind, or one that comes after the last
 * reply, is logged as unexpected and closed, so that it does not block the test.
 */
#include "DialogReplies.h"

#include "gui/ModalDriver.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>

namespace kiv::mrl::core::test {

namespace {

// The names follow the order of this table, not that of the box: Cancel and Save give "[Save
// Cancel]". Buttons missing from the table are left out.
std::string buttonNames(const QMessageBox& box) {
    const std::pair<QMessageBox::StandardButton, const char*> names[] = {
        {QMessageBox::Ok, "Ok"},      {QMessageBox::Yes, "Yes"},         {QMessageBox::No, "No"},
        {QMessageBox::Save, "Save"},  {QMessageBox::Discard, "Discard"}, {QMessageBox::Cancel, "Cancel"},
        {QMessageBox::Abort, "Abort"}};
    std::string list;
    for (const auto& [button, name] : names) {
        if (box.standardButtons() & button) {
            list += list.empty() ? name : std::string(" ") + name;
        }
    }
    return "[" + list + "]";
}

std::string describe(QWidget* dialog) {
    if (auto* prompt = qobject_cast<QInputDialog*>(dialog)) {
        return "prompt " + prompt->windowTitle().toStdString() + ": " + prompt->labelText().toStdString();
    }
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        return "box " + box->windowTitle().toStdString() + ": " + box->text().toStdString() + " " +
               buttonNames(*box);
    }
    if (auto* file = qobject_cast<QFileDialog*>(dialog)) {
        return "file " + file->nameFilters().join(";;").toStdString();
    }
    return "window " + dialog->windowTitle().toStdString();
}

// A Handle reply accepts any dialog, since its handler decides what to do with it.
bool fits(const Reply& reply, QWidget* dialog) {
    switch (reply.kind) {
    case Reply::Kind::Text:
    case Reply::Kind::CancelText:
        return qobject_cast<QInputDialog*>(dialog) != nullptr;
    case Reply::Kind::Button:
        return qobject_cast<QMessageBox*>(dialog) != nullptr;
    case Reply::Kind::File:
    case Reply::Kind::CancelFile:
        return qobject_cast<QFileDialog*>(dialog) != nullptr;
    case Reply::Kind::Handle:
        return true;
    }
    return false;
}

} // namespace

// The driver's callback holds this object's address, so the object must stay where it is while the
// driver lives.
DialogReplies::DialogReplies(std::vector<Reply> replies)
    : replies(std::move(replies)),
      driver(gui::testkind::ModalDriver::Target::Modal, [this](QWidget* dialog) { return answer(dialog); }) {}

// Never done: the driver keeps closing what comes up after the last reply.
bool DialogReplies::answer(QWidget* dialog) {
    // The end of the list is tested first, which keeps the index in range. An unexpected dialog
    // does not use up the reply that is due.
    if (next == replies.size() || !fits(replies[next], dialog)) {
        log.push_back("unexpected " + describe(dialog));
        if (auto* modal = qobject_cast<QDialog*>(dialog)) {
            modal->reject();
        } else {
            dialog->close();
        }
        return false;
    }
    const Reply& reply = replies[next];
    if (reply.kind == Reply::Kind::Handle) {
        // Described before the handler runs, as the handler may change or close the dialog. Until
        // it returns true nothing is logged and the reply stays due for the next call.
        const std::string description = describe(dialog);
        if (reply.handler(dialog)) {
            log.push_back(description);
            ++next;
        }
        return false;
    }
    if (reply.kind == Reply::Kind::File) {
        auto& files = *qobject_cast<QFileDialog*>(dialog);
        const std::string description = describe(dialog);
        // As with a handler, the reply stays due until the file has been chosen, so the choice may
        // take several calls.
        if (gui::testkind::chooseFile(files, reply.text)) {
            log.push_back(description);
            ++next;
        }
        return false;
    }
    log.push_back(describe(dialog));
    // Moves on before the dialog is closed, because a click can bring up the next dialog while
    // this call is still running, and that one must meet the next reply.
    ++next;
    switch (reply.kind) {
    case Reply::Kind::Text:
        qobject_cast<QInputDialog*>(dialog)->setTextValue(reply.text);
        qobject_cast<QDialog*>(dialog)->accept();
        break;
    case Reply::Kind::Button:
        if (QAbstractButton* button = qobject_cast<QMessageBox*>(dialog)->button(reply.button)) {
            button->click();
        } else {
            // The box lacks the wanted button: the entry just logged says so, and the box is
            // rejected so that it does not stay open.
            log.back() += " without the button";
            qobject_cast<QDialog*>(dialog)->reject();
        }
        break;
    // Only the two cancelling kinds get here, as Handle and File have returned above.
    default:
        qobject_cast<QDialog*>(dialog)->reject();
        break;
    }
    return false;
}

} // namespace kiv::mrl::core::test
