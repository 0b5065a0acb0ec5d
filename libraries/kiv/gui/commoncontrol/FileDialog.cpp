#include "kiv/gui/commoncontrol/FileDialog.h"

#include "kiv/gui/Component.h"

#include <QFileDialog>
#include <QString>
#include <QWidget>

namespace kiv::gui::commoncontrol {

namespace {

using FileDialogFunction = QString (*)(QWidget*, const QString&, const QString&, const QString&, QString*,
                                       QFileDialog::Options);

bool runFileDialog(FileDialogFunction show, Component* parent, const std::string& filter,
                   const util::ReturnValue<std::string>& path, const std::string& folder,
                   const std::string& title) {
    QWidget* parentWidget = parent == nullptr ? nullptr : static_cast<QWidget*>(parent->getHandle());
    const QString chosen = show(parentWidget, QString::fromStdString(title), QString::fromStdString(folder),
                                QString::fromStdString(filter), nullptr, QFileDialog::Options());
    path = chosen.toLocal8Bit().toStdString();
    return !chosen.isEmpty();
}

} // namespace

bool openLoadDlg(Component* parent, const std::string& filter, const util::ReturnValue<std::string>& path,
                 const std::string& folder, const std::string& title) {
    return runFileDialog(&QFileDialog::getOpenFileName, parent, filter, path, folder, title);
}

bool openSaveDlg(Component* parent, const std::string& filter, const util::ReturnValue<std::string>& path,
                 const std::string& folder, const std::string& title) {
    return runFileDialog(&QFileDialog::getSaveFileName, parent, filter, path, folder, title);
}

} // namespace kiv::gui::commoncontrol
