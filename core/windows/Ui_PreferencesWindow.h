#pragma once

class QDialog;
class QDialogButtonBox;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace kiv::mrl::core {

// The widgets of the preferences dialog, top to bottom. The dialog owns them through Qt; this holds
// the pointers only.
class Ui_PreferencesWindow {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QGroupBox* recordinggroup = nullptr;
    QHBoxLayout* recordingLayout = nullptr;
    QLabel* label = nullptr;
    QSpinBox* countdownTime = nullptr;
    QGroupBox* generalgroup = nullptr;
    QVBoxLayout* generalLayout = nullptr;
    QCheckBox* silentMode = nullptr;
    QCheckBox* alwaysOnTop = nullptr;
    QCheckBox* checkUpdate = nullptr;
    QGroupBox* hostgroup = nullptr;
    QVBoxLayout* hostLayout = nullptr;
    QCheckBox* dynamicMesh = nullptr;
    QCheckBox* optimizedController = nullptr;
    QPushButton* convertController = nullptr;
    QDialogButtonBox* okCancel = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

} // namespace kiv::mrl::core
