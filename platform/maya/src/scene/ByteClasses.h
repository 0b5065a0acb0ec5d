#pragma once

#include <cctype>

namespace standin {

// The classes of the bytes of names and command words. Every locale classes the ASCII bytes alike, so
// they are answered here; only the others go to the C library, whose call per byte used to be most of
// the cost of reading a name or a command.

inline bool isAsciiByte(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

inline bool isDigitByte(char c) {
    return c >= '0' && c <= '9';
}

inline bool isAlphanumericByte(char c) {
    if (!isAsciiByte(c))
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigitByte(c);
}

inline bool isBlankByte(char c) {
    if (!isAsciiByte(c))
        return std::isspace(static_cast<unsigned char>(c)) != 0;
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace standin
