#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QString>
#include <QWidget>

namespace kiv::gui::testkind {

// Plays the user who picks the file in a shown file dialog: true once the dialog has closed, false
// while it still reads its folder and has to be tried again. The dialog leaves a name field that
// holds the keyboard focus as the user typed it, so the focus leaves the field first.
inline bool answerFileDialog(QFileDialog& dialog, const QString& path) {
    if (QWidget* focused = dialog.focusWidget()) {
        focused->clearFocus();
    }
    dialog.selectFile(path);
    static_cast<QDialog&>(dialog).accept();
    return !dialog.isVisible();
}

} // namespace kiv::gui::testkind
