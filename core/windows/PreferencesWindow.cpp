#include "windows/PreferencesWindow.h"

#include "windows/PreferencesFile.h"
#include "windows/Ui_PreferencesWindow.h"

#include "sdk/Common.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>

namespace kiv::mrl::core {

PreferencesWindow::PreferencesWindow(QWidget* parent)
    : QDialog(parent), form(std::make_unique<Ui_PreferencesWindow>()) {
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    form->setupUi(this);
    load();
    checkedState();
    // Options of other hosts: shown for what they are, never changed here.
    form->dynamicMesh->setEnabled(false);
    form->optimizedController->setEnabled(false);
    form->convertController->setEnabled(false);
    // Only now, so that filling the widgets above leaves the edited copy alone.
    connectWidgets();
}

PreferencesWindow::~PreferencesWindow() = default;

void PreferencesWindow::connectWidgets() {
    connect(form->countdownTime, qOverload<int>(&QSpinBox::valueChanged),
            [this](int seconds) { edited.startcountdown = seconds; });
    connect(form->silentMode, &QCheckBox::toggled, [this](bool on) { edited.silentmode = on; });
    connect(form->alwaysOnTop, &QCheckBox::toggled, [this](bool on) { edited.alwaysontop = on; });
    connect(form->checkUpdate, &QCheckBox::toggled, [this](bool on) { edited.checkforupdates = on; });
    connect(form->okCancel, &QDialogButtonBox::accepted, [this] {
        save();
        QWidget::hide();
    });
    connect(form->okCancel, &QDialogButtonBox::rejected, this, &PreferencesWindow::discard);
}

Preferences PreferencesWindow::preferences() const {
    return saved;
}

void PreferencesWindow::checkedState() const {
    form->countdownTime->setValue(saved.startcountdown);
    form->silentMode->setChecked(saved.silentmode);
    form->alwaysOnTop->setChecked(saved.alwaysontop);
    form->checkUpdate->setChecked(saved.checkforupdates);
    form->dynamicMesh->setChecked(saved.dynamicmeshes);
    form->optimizedController->setChecked(saved.optimizedtransform);
}

bool PreferencesWindow::changed() const {
    return edited != saved;
}

void PreferencesWindow::load() {
    saved = readPreferencesFile(Common::getSettingsPath());
    edited = saved;
}

void PreferencesWindow::save() {
    if (changed()) {
        saved = edited;
        write();
    }
}

void PreferencesWindow::setUpdateViewPort(bool update) {
    saved.updateviewport = update;
    edited.updateviewport = update;
    write();
}

void PreferencesWindow::reject() {
    discard();
}

void PreferencesWindow::show() {
    checkedState();
    QWidget::show();
}

void PreferencesWindow::discard() {
    edited = saved;
    QWidget::hide();
}

// A file that cannot be written is not reported: the settings still hold while the plug-in runs.
void PreferencesWindow::write() const {
    writePreferencesFile(Common::getSettingsPath(), saved);
}

} // namespace kiv::mrl::core
