#include "windows/Ui_AboutMRL.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace kiv::mrl::core {

namespace {

constexpr int dialogWidth = 500;
constexpr int dialogHeight = 350;
constexpr int smallestWidth = 440;
constexpr int largestWidth = 750;
constexpr int largestHeight = 600;
constexpr int logoSize = 40;
constexpr int titlePointSize = 15;
constexpr int spacing = 20;

QSpacerItem* expanding(QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical) {
    return new QSpacerItem(spacing, spacing, horizontal, vertical);
}

QLabel* newLabel(QDialog* dialog, const char* objectName) {
    auto* label = new QLabel(dialog);
    label->setObjectName(objectName);
    return label;
}

// A library's row: its name on the left, its "Show" button on the right.
void addLibraryRow(QDialog* dialog, QVBoxLayout* column, QLabel*& text, QPushButton*& button,
                   const char* textName, const char* buttonName) {
    auto* row = new QHBoxLayout;
    text = newLabel(dialog, textName);
    button = new QPushButton("Show", dialog);
    button->setObjectName(buttonName);
    row->addWidget(text);
    row->addItem(expanding(QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(button);
    column->addLayout(row);
}

// The product's name in bold orange, grey while disabled.
void styleTitle(QLabel* title) {
    QFont font;
    font.setPointSize(titlePointSize);
    font.setBold(true);
    title->setFont(font);
    QPalette palette = title->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(245, 121, 0));
    palette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(245, 121, 0));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(190, 190, 190));
    title->setPalette(palette);
}

} // namespace

void Ui_AboutMRL::setupUi(QDialog* dialog) {
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName("AboutMRL");
    }
    dialog->resize(dialogWidth, dialogHeight);
    dialog->setMinimumSize(smallestWidth, dialogHeight);
    dialog->setMaximumSize(largestWidth, largestHeight);

    gridLayout_2 = new QGridLayout(dialog);
    gridLayout_2->setObjectName("gridLayout_2");
    toplayout = new QVBoxLayout;
    toplayout->setObjectName("toplayout");

    auto* heading = new QHBoxLayout;
    logo = newLabel(dialog, "logo");
    logo->setMinimumSize(logoSize, logoSize);
    logo->setScaledContents(true);
    logo->setPixmap(QPixmap(":/marlune/data/core/images/vexloicon.xpm"));
    label = newLabel(dialog, "label");
    label->setText("Vexlo Marlune");
    styleTitle(label);
    heading->addWidget(logo);
    heading->addItem(expanding(QSizePolicy::Fixed, QSizePolicy::Minimum));
    heading->addWidget(label);
    heading->addItem(expanding(QSizePolicy::Expanding, QSizePolicy::Minimum));
    toplayout->addLayout(heading);

    copyRight = newLabel(dialog, "copyRight");
    toplayout->addWidget(copyRight);
    toplayout->addItem(expanding(QSizePolicy::Minimum, QSizePolicy::Fixed));
    summary = newLabel(dialog, "summary");
    toplayout->addWidget(summary);
    addLibraryRow(dialog, toplayout, sdl_text, sdl_button, "sdl_text", "sdl_button");
    addLibraryRow(dialog, toplayout, qt_text, qt_button, "qt_text", "qt_button");
    addLibraryRow(dialog, toplayout, bullet_text, bullet_button, "bullet_text", "bullet_button");
    addLibraryRow(dialog, toplayout, json_text, json_button, "json_text", "json_button");

    gridLayout_2->addItem(expanding(QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    gridLayout_2->addItem(expanding(QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    gridLayout_2->addLayout(toplayout, 1, 1);
    gridLayout_2->addItem(expanding(QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    gridLayout_2->addItem(expanding(QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);

    dialog->setWindowTitle("Dialog");
}

} // namespace kiv::mrl::core
