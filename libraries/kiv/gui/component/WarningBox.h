#pragma once

#include <QString>
#include <QWidget>

namespace kiv::gui::component {

// Shows a modal warning with a single Ok button from its constructor, for code that runs outside
// the component GUI. Made as a local object; the widget itself is never shown.
class WarningBox : public QWidget {
public:
    WarningBox(const QString& title, const QString& text, QWidget* parent = nullptr);
};

} // namespace kiv::gui::component
