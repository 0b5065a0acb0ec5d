/*
 * Writes go through QSaveFile, which replaces the target only in commit, so each return before
 * commit leaves the previous file in place.
 */
#include "kiv/util/FileSaving.h"

#include <QSaveFile>
#include <QString>

namespace kiv::util {

bool saveFile(const std::string& path, std::string_view content) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const auto size = static_cast<qint64>(content.size());
    if (file.write(content.data(), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace kiv::util
