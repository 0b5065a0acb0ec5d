/*
 * Carries a file's text from Qt's types over into a standard string.
 */
#include "kiv/util/xml/QtFileContent.h"

#include <QFile>
#include <QString>
#include <QTextStream>

namespace kiv::util::xml {

std::string getQtFileContent(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return std::string();
    }
    QTextStream stream(&file);
    const QByteArray latin1 = stream.readAll().toLatin1();
    // The explicit size keeps a zero byte in the text from ending the string early.
    return std::string(latin1.constData(), static_cast<std::size_t>(latin1.size()));
}

} // namespace kiv::util::xml
