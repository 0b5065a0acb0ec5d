#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string>

namespace kiv::gui::component::qt {

// The toolkit's texts are UTF-8 byte strings. They cross into Qt and back as UTF-8 both ways, so
// that a text read back from a widget equals the text that was put in, non-ASCII letters included.
inline QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

inline std::string toUtf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace kiv::gui::component::qt
