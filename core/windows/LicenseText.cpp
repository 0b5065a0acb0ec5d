/*
 * Builds a dialog of one text field inside a scroll area and replaces the field's text on request;
 * the constructor makes every widget, so setText works from then on.
 */
#include "windows/LicenseText.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QTextEdit>

namespace kiv::mrl::core {

namespace {

constexpr int viewerWidth = 647;
constexpr int viewerHeight = 470;

} // namespace

LicenseText::LicenseText(QWidget* parent) : QDialog(parent) {
    if (objectName().isEmpty()) {
        setObjectName("LicenseText");
    }
    resize(viewerWidth, viewerHeight);
    gridLayout_2 = new QGridLayout(this);
    gridLayout_2->setObjectName("gridLayout_2");
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName("scrollArea");
    // Lets the text field grow with the dialog; otherwise it would keep its own size.
    scrollArea->setWidgetResizable(true);
    textField = new QTextEdit;
    scrollArea->setWidget(textField);
    gridLayout_2->addWidget(scrollArea, 0, 0);
    setWindowTitle("Dialog");
}

void LicenseText::setText(const QString& text) {
    textField->setText(text);
}

} // namespace kiv::mrl::core
