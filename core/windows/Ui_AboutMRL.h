#pragma once

class QDialog;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kiv::mrl::core {

// The widgets of the about box: the product's name and version beside its mark, the copyright line
// and one row per library with its "Show" button. The dialog owns them through Qt; this holds the
// pointers only.
class Ui_AboutMRL {
public:
    QGridLayout* gridLayout_2 = nullptr;
    QVBoxLayout* toplayout = nullptr;
    QLabel* logo = nullptr;
    QLabel* label = nullptr;
    QLabel* copyRight = nullptr;
    QLabel* summary = nullptr;
    QLabel* sdl_text = nullptr;
    QPushButton* sdl_button = nullptr;
    QLabel* qt_text = nullptr;
    QPushButton* qt_button = nullptr;
    QLabel* bullet_text = nullptr;
    QPushButton* bullet_button = nullptr;
    QLabel* json_text = nullptr;
    QPushButton* json_button = nullptr;

    void setupUi(QDialog* dialog);
};

} // namespace kiv::mrl::core
