#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kiv::util {

// Standard Base64 (alphabet with "+" and "/", "=" padding, no line breaks) so that binary
// data can travel in XML and string attributes. The reader is strict: malformed text decodes
// to no bytes at all, and callers test for an empty result.
class Base64 {
public:
    // Index i is the character of the 6-bit value i.
    static const char symbol[65];

    // The decoded data.
    std::vector<unsigned char> bytes;

    Base64(const void* data, std::size_t length);
    explicit Base64(const std::string& text);

    std::string serialize() const;

    // Copies all bytes to output when they fit in capacity; otherwise writes nothing.
    bool write(void* output, std::size_t capacity) const;

    // The four characters for the (up to) three bytes starting at position.
    std::string EncodeBlock(std::size_t position) const;

    // Decodes the four characters at position and appends their bytes; false, and nothing
    // appended, when a needed character is outside the alphabet or the block is incomplete.
    bool DecodeBlock(const std::string& text, std::size_t position);

    // The 6-bit value of character, or -1 when it is outside the alphabet ("=" included).
    static int getValueBySymbol(char character);
};

} // namespace kiv::util
