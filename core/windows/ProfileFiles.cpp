#include "windows/ProfileFiles.h"

#include "runtime/XMLFileManager.h"
#include "sdk/Common.h"

#include <QDir>
#include <QString>

namespace kiv::mrl::core::profilefiles {

std::string startFolder(const XMLFileManager& store) {
    QDir().mkpath(QString::fromStdString(store.saveFolder));
    return store.saveFolder;
}

std::string profileNameOf(const std::string& path, const XMLFileManager& store) {
    const QString name = QString::fromStdString(Common::getFileName(path));
    // The filter is "*" followed by the extension.
    const QString extension = QString::fromStdString(store.getFileFilter().substr(1));
    if (name.endsWith(extension, Qt::CaseInsensitive)) {
        return name.chopped(extension.size()).toStdString();
    }
    return name.toStdString();
}

} // namespace kiv::mrl::core::profilefiles
