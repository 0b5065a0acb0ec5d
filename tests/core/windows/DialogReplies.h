#pragma once

#include "gui/ModalDriver.h"

#include <QMessageBox>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace kiv::mrl::core::test {

// The user's answer to one modal dialog, given in the order the dialogs come up.
struct Reply {
    enum class Kind { Text, CancelText, Button, File, CancelFile, Handle };
    // Answers a shown window of any kind; false to be asked again at the next poll (not ready yet).
    using Handler = std::function<bool(QWidget*)>;

    Kind kind;
    QString text;
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    Handler handler;

    // Types the text into a name prompt and confirms it.
    static Reply enter(const QString& text) { return {Kind::Text, text, QMessageBox::NoButton, {}}; }
    static Reply cancelPrompt() { return {Kind::CancelText, {}, QMessageBox::NoButton, {}}; }
    static Reply press(QMessageBox::StandardButton button) { return {Kind::Button, {}, button, {}}; }
    static Reply choose(const QString& path) { return {Kind::File, path, QMessageBox::NoButton, {}}; }
    // Chooses the file as choose does, noting the folder the dialog opened in first.
    static Reply choose(const QString& path, QString& openedIn) {
        return handle([path, &openedIn](QWidget* shown) {
            auto* files = qobject_cast<QFileDialog*>(shown);
            if (files == nullptr) {
                return false;
            }
            if (openedIn.isEmpty()) {
                openedIn = files->directory().absolutePath();
            }
            return gui::testkind::chooseFile(*files, path);
        });
    }
    static Reply cancelFile() { return {Kind::CancelFile, {}, QMessageBox::NoButton, {}}; }
    // Plays a window of the system's own (a tool's dialog) with the handler.
    static Reply handle(Handler handler) {
        return {Kind::Handle, {}, QMessageBox::NoButton, std::move(handler)};
    }
};

// Plays the user of the modal dialogs an action brings up, each once it is really shown: prompts,
// message boxes, file dialogs and the system's own windows get the replies in order. Each dialog is
// logged as "prompt <title>: <label>" or "box <title>: <text> [buttons]"; file dialogs as
// "file <filters>", other windows as "window <title>".
// A dialog beyond the replies, or of another kind than its reply, is logged as "unexpected ..." and
// closed, so no action is left waiting.
class DialogReplies {
public:
    explicit DialogReplies(std::vector<Reply> replies);

    bool allGiven() const { return next == replies.size(); }
    const std::vector<std::string>& shown() const { return log; }

private:
    bool answer(QWidget* dialog);

    std::vector<Reply> replies;
    std::size_t next = 0;
    std::vector<std::string> log;
    gui::testkind::ModalDriver driver;
};

} // namespace kiv::mrl::core::test
