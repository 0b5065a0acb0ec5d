/*
 * Stateless conversions of paths, text and numbers for use in scripts.
 */
#include "adaptors/maya/TextConversions.h"

#include <algorithm>
#include <charconv>

namespace kiv::mrl::adaptor::maya {

std::string changePathSeparator(const std::string& path) {
    std::string changed = path;
    std::replace(changed.begin(), changed.end(), '\\', '/');
    return changed;
}

std::string melStringLiteral(const std::string& text) {
    std::string literal = "\"";
    for (const char c : text) {
        // Each of the two gets a backslash in front, so a"b becomes "a\"b" with its outer quotes.
        if (c == '\\' || c == '"') {
            literal += '\\';
        }
        literal += c;
    }
    return literal + "\"";
}

std::string melNumber(double number) {
    char digits[32];
    // The shortest form of a double fits in 32 characters; to_chars writes no terminating null, so
    // the length comes from ptr.
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof(digits), number);
    return std::string(digits, written.ptr);
}

} // namespace kiv::mrl::adaptor::maya
