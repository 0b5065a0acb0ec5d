#pragma once

#include <QDialog>

class QGridLayout;
class QScrollArea;
class QTextEdit;

namespace kiv::mrl::core {

// The viewer of a library's notice: one text field in a scroll area. One viewer serves every
// notice; showing another replaces its title and text.
class LicenseText : public QDialog {
    Q_OBJECT

public:
    explicit LicenseText(QWidget* parent);

    // Plain or rich text, as the text field tells them apart.
    void setText(const QString& text);

private:
    QGridLayout* gridLayout_2;
    QScrollArea* scrollArea;
    // Owned by the scroll area.
    QTextEdit* textField;
};

} // namespace kiv::mrl::core
