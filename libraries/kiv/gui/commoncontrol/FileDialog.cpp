#include "kiv/gui/commoncontrol/FileDialog.h"

#include "kiv/gui/Component.h"

#include <QFileDialog>
#include <QRegularExpression>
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

// The extension of the filter's first pattern, such as "vip" of "Profiles (*.vip)"; "" for none.
QString firstExtension(const std::string& filter) {
    static const QRegularExpression pattern(R"(\*\.(\w+))");
    return pattern.match(QString::fromStdString(filter)).captured(1);
}

} // namespace

bool openLoadDlg(Component* parent, const std::string& filter, const util::ReturnValue<std::string>& path,
                 const std::string& folder, const std::string& title) {
    return runFileDialog(&QFileDialog::getOpenFileName, parent, filter, path, folder, title);
}

// A dialog of its own rather than Qt's static one, which cannot add a default extension; with it
// the dialog also asks before overwriting the file the extension completes.
bool openSaveDlg(Component* parent, const std::string& filter, const util::ReturnValue<std::string>& path,
                 const std::string& folder, const std::string& title) {
    QWidget* parentWidget = parent == nullptr ? nullptr : static_cast<QWidget*>(parent->getHandle());
    QFileDialog dialog(parentWidget, QString::fromStdString(title), QString::fromStdString(folder),
                       QString::fromStdString(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(firstExtension(filter));
    const QString chosen = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    path = chosen.toLocal8Bit().toStdString();
    return !chosen.isEmpty();
}

} // namespace kiv::gui::commoncontrol
