#include "windows/Ui_PreferencesWindow.h"

#include "windows/Preferences.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kiv::mrl::core {

namespace {

constexpr int dialogSize = 500;
constexpr int recordingGroupHeight = 75;
constexpr int generalGroupHeight = 130;
constexpr int generalSpacing = 6;
constexpr int hostGroupWidth = 479;
constexpr int hostGroupHeight = 131;

QString translated(const char* text) {
    return QCoreApplication::translate("PreferencesWindow", text);
}

QCheckBox* addCheckBox(QWidget* group, QVBoxLayout* layout, const char* objectName) {
    auto* box = new QCheckBox(group);
    box->setObjectName(objectName);
    layout->addWidget(box);
    return box;
}

} // namespace

void Ui_PreferencesWindow::setupUi(QDialog* dialog) {
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName("PreferencesWindow");
    }
    dialog->resize(dialogSize, dialogSize);
    dialog->setMinimumSize(dialogSize, dialogSize);
    dialog->setMaximumSize(dialogSize, dialogSize);
    dialog->setWindowIcon(QIcon(":/marlune/data/core/images/vexlo_ico_16.png"));
    verticalLayout = new QVBoxLayout(dialog);

    recordinggroup = new QGroupBox(dialog);
    recordinggroup->setObjectName("recordinggroup");
    recordinggroup->setFixedHeight(recordingGroupHeight);
    recordingLayout = new QHBoxLayout(recordinggroup);
    label = new QLabel(recordinggroup);
    label->setObjectName("label");
    recordingLayout->addWidget(label);
    recordingLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    countdownTime = new QSpinBox(recordinggroup);
    countdownTime->setObjectName("countdownTime");
    countdownTime->setRange(Preferences::shortestCountdown, Preferences::longestCountdown);
    recordingLayout->addWidget(countdownTime);
    verticalLayout->addWidget(recordinggroup);

    generalgroup = new QGroupBox(dialog);
    generalgroup->setObjectName("generalgroup");
    generalgroup->setFixedHeight(generalGroupHeight);
    generalLayout = new QVBoxLayout(generalgroup);
    generalLayout->setSpacing(generalSpacing);
    silentMode = addCheckBox(generalgroup, generalLayout, "silentMode");
    alwaysOnTop = addCheckBox(generalgroup, generalLayout, "alwaysOnTop");
    checkUpdate = addCheckBox(generalgroup, generalLayout, "checkUpdate");
    verticalLayout->addWidget(generalgroup);

    hostgroup = new QGroupBox(dialog);
    hostgroup->setObjectName("hostgroup");
    hostgroup->setMinimumSize(hostGroupWidth, hostGroupHeight);
    hostLayout = new QVBoxLayout(hostgroup);
    dynamicMesh = addCheckBox(hostgroup, hostLayout, "dynamicMesh");
    optimizedController = addCheckBox(hostgroup, hostLayout, "optimizedController");
    convertController = new QPushButton(hostgroup);
    convertController->setObjectName("convertController");
    hostLayout->addWidget(convertController);
    verticalLayout->addWidget(hostgroup);

    okCancel = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    okCancel->setObjectName("okCancel");
    verticalLayout->addWidget(okCancel);

    retranslateUi(dialog);
}

void Ui_PreferencesWindow::retranslateUi(QDialog* dialog) {
    dialog->setWindowTitle(translated("Preferences"));
    recordinggroup->setTitle(translated("Recording"));
    label->setText(translated("Start Countdown time"));
    generalgroup->setTitle(translated("General"));
    silentMode->setText(translated("Silent mode (suppress error messages)"));
    alwaysOnTop->setText(translated("Always on top (Requires restart)"));
    checkUpdate->setText(translated("Automatically check for updates at startup"));
    hostgroup->setTitle(translated("Scene options of other hosts"));
    dynamicMesh->setText(translated("Use Dynamic meshes"));
    optimizedController->setText(translated("Use optimized transform controller"));
    convertController->setText(translated("Convert all controllers to default PRS controllers"));
}

} // namespace kiv::mrl::core
