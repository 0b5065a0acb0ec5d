#include "adaptors/maya/TextConversions.h"

#include <algorithm>

namespace kiv::mrl::adaptor::maya {

std::string changePathSeparator(const std::string& path) {
    std::string changed = path;
    std::replace(changed.begin(), changed.end(), '\\', '/');
    return changed;
}

std::string melStringLiteral(const std::string& text) {
    std::string literal = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            literal += '\\';
        }
        literal += c;
    }
    return literal + "\"";
}

} // namespace kiv::mrl::adaptor::maya
