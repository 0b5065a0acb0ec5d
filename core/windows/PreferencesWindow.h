#pragma once

#include "windows/Preferences.h"

#include <QDialog>

#include <memory>

namespace kiv::mrl::core {

class Ui_PreferencesWindow;

// The dialog over the preferences file. It reads the file once, when it is made, and keeps two
// copies of the settings: the saved one, which the file holds and everyone reads, and the edited
// one, which the widgets show and change. OK saves the edited copy when it differs; Cancel, Escape
// and closing the window drop it. While the dialog is hidden both copies agree.
class PreferencesWindow : public QDialog {
    Q_OBJECT

public:
    explicit PreferencesWindow(QWidget* parent);
    ~PreferencesWindow() override;

    // The saved copy.
    Preferences preferences() const;
    // Shows the saved copy in the widgets, and through their signals in the edited copy.
    void checkedState() const;
    bool changed() const;
    // Reads the file into both copies.
    void load();
    // Makes a changed edited copy the saved one and writes the file; nothing without a change.
    void save();
    // The re-simulation window's option: stored in both copies and written at once.
    void setUpdateViewPort(bool update);
    // Cancel, Escape and closing the window drop the edits.
    void reject() override;

public slots:
    // Shows the dialog without running it modally, its widgets reset to the saved copy.
    void show();
    // Drops the edits and hides the dialog.
    void discard();

private:
    void write() const;
    void connectWidgets();

    std::unique_ptr<Ui_PreferencesWindow> form;
    Preferences saved;
    Preferences edited;
};

} // namespace kiv::mrl::core
