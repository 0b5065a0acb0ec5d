#include "adaptors/maya/plugin/UserFolders.h"

#include "adaptors/maya/TextConversions.h"

#include "sdk/Common.h"

#include <QFile>
#include <QString>

namespace kiv::mrl::adaptor::maya {

std::vector<std::string> userFolders() {
    const std::string personal = Common::getPersonalPath();
    return {Common::getFileDir(personal), personal, personal + "/data", personal + "/data/core"};
}

void createUserFolders() {
    for (const std::string& folder : userFolders()) {
        Common::createDirectory(folder);
    }
}

std::string copyShelfIcon() {
    const std::string icon = Common::getPersonalPath() + "/vexloicon.xpm";
    const QString copy = QString::fromStdString(icon);
    // A copy out of the bundle would be read-only, and the user could not replace it in place.
    if (QFile::copy(QString::fromStdString(Common::getPath("data") + "/core/images/vexloicon.xpm"), copy)) {
        QFile::setPermissions(copy,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return changePathSeparator(icon);
}

} // namespace kiv::mrl::adaptor::maya
