#include "kiv/gui/commoncontrol/InputDialog.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/commoncontrol/Paths.h"

#include <QIcon>
#include <QInputDialog>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace kiv::gui::commoncontrol {

bool inputDialog(const Component* parent, const std::string& label, const std::string& title,
                 const util::ReturnValue<std::string>& value) {
    QWidget* parentWidget = parent == nullptr ? nullptr : static_cast<QWidget*>(parent->getHandle());
    if (parentWidget != nullptr) {
        parentWidget->setWindowIcon(QIcon(QString::fromStdString(Paths::windowIconPath)));
    }
    bool confirmed = false;
    const QString entered =
        QInputDialog::getText(parentWidget, QString::fromStdString(title), QString::fromStdString(label),
                              QLineEdit::Normal, QString::fromStdString(*value), &confirmed,
                              Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                                  Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint,
                              Qt::ImhNone);
    value = entered.toLocal8Bit().toStdString();
    return confirmed;
}

} // namespace kiv::gui::commoncontrol
