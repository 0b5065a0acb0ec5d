#include "kiv/util/Base64.h"

#include <cstring>

namespace kiv::util {

namespace {

constexpr std::size_t blockLength = 4;
constexpr char padding = '=';

} // namespace

const char Base64::symbol[65] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

Base64::Base64(const void* data, std::size_t length) {
    if (length > 0) {
        const auto* first = static_cast<const unsigned char*>(data);
        bytes.assign(first, first + length);
    }
}

Base64::Base64(const std::string& text) {
    if (text.size() % blockLength != 0) {
        return;
    }
    // Padding may only close the text: a padded block followed by more data is refused.
    const std::size_t lastBlock = text.size() - blockLength;
    for (std::size_t position = 0; position < text.size(); position += blockLength) {
        const bool padded = text[position + 2] == padding || text[position + 3] == padding;
        if ((padded && position != lastBlock) || !DecodeBlock(text, position)) {
            bytes.clear();
            return;
        }
    }
}

std::string Base64::serialize() const {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * blockLength);
    for (std::size_t position = 0; position < bytes.size(); position += 3) {
        text += EncodeBlock(position);
    }
    return text;
}

bool Base64::write(void* output, std::size_t capacity) const {
    if (capacity < bytes.size()) {
        return false;
    }
    if (!bytes.empty()) {
        std::memcpy(output, bytes.data(), bytes.size());
    }
    return true;
}

std::string Base64::EncodeBlock(std::size_t position) const {
    if (position >= bytes.size()) {
        return std::string();
    }
    const std::size_t available = bytes.size() - position;
    const unsigned b0 = bytes[position];
    const unsigned b1 = available > 1 ? bytes[position + 1] : 0;
    const unsigned b2 = available > 2 ? bytes[position + 2] : 0;
    std::string block(blockLength, padding);
    block[0] = symbol[b0 >> 2];
    block[1] = symbol[((b0 & 3) << 4) | (b1 >> 4)];
    if (available > 1) {
        block[2] = symbol[((b1 & 15) << 2) | (b2 >> 6)];
    }
    if (available > 2) {
        block[3] = symbol[b2 & 63];
    }
    return block;
}

bool Base64::DecodeBlock(const std::string& text, std::size_t position) {
    if (position > text.size() || text.size() - position < blockLength) {
        return false;
    }
    const char* block = text.data() + position;
    std::size_t yield = 3;
    if (block[3] == padding) {
        --yield;
    }
    if (block[2] == padding) {
        --yield;
    }
    // Only the characters that the yield needs are looked up; bits that padding
    // discards are ignored.
    int values[blockLength] = {0, 0, 0, 0};
    for (std::size_t i = 0; i <= yield; ++i) {
        values[i] = getValueBySymbol(block[i]);
        if (values[i] < 0) {
            return false;
        }
    }
    const unsigned char decoded[3] = {
        static_cast<unsigned char>((values[0] << 2) + ((values[1] >> 4) & 3)),
        static_cast<unsigned char>((values[1] << 4) + (values[2] >> 2)),
        static_cast<unsigned char>((values[2] << 6) + values[3]),
    };
    bytes.insert(bytes.end(), decoded, decoded + yield);
    return true;
}

int Base64::getValueBySymbol(char character) {
    if (character >= 'A' && character <= 'Z') {
        return character - 'A';
    }
    if (character >= 'a' && character <= 'z') {
        return character - 'a' + 26;
    }
    if (character >= '0' && character <= '9') {
        return character - '0' + 52;
    }
    if (character == '+') {
        return 62;
    }
    if (character == '/') {
        return 63;
    }
    return -1;
}

} // namespace kiv::util
