#include "kiv/util/xml/Element.h"
#include "kiv/util/xml/QtFileContent.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace kiv::util::xml {

namespace {

bool isWhitespace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

bool isDecimalDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

bool isHexadecimalDigit(char byte) {
    return isDecimalDigit(byte) || (byte >= 'a' && byte <= 'f') || (byte >= 'A' && byte <= 'F');
}

unsigned hexadecimalDigitValue(char byte) {
    if (isDecimalDigit(byte)) {
        return static_cast<unsigned>(byte - '0');
    }
    return static_cast<unsigned>((byte | 0x20) - 'a' + 10);
}

// Position of the first `wanted` byte in [from, end), or end.
std::size_t findByte(const std::string& text, char wanted, std::size_t from, std::size_t end) {
    if (from >= end) {
        return end;
    }
    const void* match = std::memchr(text.data() + from, wanted, end - from);
    return match ? static_cast<std::size_t>(static_cast<const char*>(match) - text.data()) : end;
}

void addItem(std::vector<Element::XMLItem>& items, std::int32_t type, const std::string& text,
             std::size_t from, std::size_t to) {
    if (to > from) {
        items.push_back({type, text.substr(from, to - from)});
    }
}

// Reads the tag starting at the '<' at `start`; returns the position after its '>'.
std::size_t readTag(std::vector<Element::XMLItem>& items, const std::string& text, std::size_t start,
                    std::size_t end) {
    std::int32_t type = Element::OpenTag;
    std::size_t textStart = start + 1;
    if (textStart < end && text[textStart] == '/') {
        type = Element::CloseTag;
        ++textStart;
    } else if (textStart < end && text[textStart] == '!') {
        type = Element::Markup;
        ++textStart;
    }
    const std::size_t close = findByte(text, '>', textStart, end);
    std::size_t textEnd = close;
    if (type != Element::Markup && close < end && textEnd > textStart && text[textEnd - 1] == '/') {
        type = Element::EmptyElementTag;
        --textEnd;
    }
    addItem(items, type, text, textStart, textEnd);
    return std::min(close + 1, end);
}

// A reference "&#" followed by digits of its base gives its low byte; the scan continues past
// the byte after the digits (normally ';'). Returns false when no digits follow.
bool readReference(const std::string& text, std::size_t& position, std::string& out) {
    const std::size_t size = text.size();
    const bool hexadecimal = position + 2 < size && text[position + 2] == 'x';
    const std::size_t digitsStart = position + (hexadecimal ? 3 : 2);
    std::size_t digitsEnd = digitsStart;
    while (digitsEnd < size && isHexadecimalDigit(text[digitsEnd])) {
        ++digitsEnd;
    }
    unsigned byte = 0;
    std::size_t used = digitsStart;
    if (hexadecimal) {
        for (; used < digitsEnd; ++used) {
            byte = (byte * 16 + hexadecimalDigitValue(text[used])) & 0xFF;
        }
    } else {
        for (; used < digitsEnd && isDecimalDigit(text[used]); ++used) {
            byte = (byte * 10 + static_cast<unsigned>(text[used] - '0')) & 0xFF;
        }
    }
    if (used == digitsStart) {
        return false;
    }
    out.push_back(static_cast<char>(byte));
    position = std::min(digitsEnd + 1, size);
    return true;
}

} // namespace

int Element::load(const std::string& path) {
    clear();
    if (!path.empty() && path[0] == ':') {
        return load_buf(getQtFileContent(path));
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return FileNotOpened;
    }
    return load(file);
}

int Element::load(std::istream& stream) {
    std::string text;
    std::string line;
    while (std::getline(stream, line)) {
        text += line;
    }
    return load_buf(text);
}

int Element::load_buf(const std::string& text) {
    clear();
    std::vector<XMLItem> items;
    parse(items, text);
    if (items.empty() || (items[0].type != OpenTag && items[0].type != EmptyElementTag)) {
        return NoRootTag;
    }
    const bool declaration = items[0].type == OpenTag && items[0].text[0] == '?';
    std::size_t index = declaration ? 1 : 0;
    return build(items, index);
}

void Element::parse(std::vector<XMLItem>& items, const std::string& text) {
    const std::size_t end = std::min(text.find('\0'), text.size());
    std::size_t position = 0;
    while (position < end) {
        const std::size_t start = position;
        while (position < end && isWhitespace(text[position])) {
            ++position;
        }
        if (position < end && text[position] == '<') {
            position = readTag(items, text, position, end);
        } else {
            position = findByte(text, '<', position, end);
            addItem(items, TextRun, text, start, position);
        }
    }
}

int Element::build(const std::vector<XMLItem>& items, std::size_t& index) {
    return buildAtDepth(items, index, 1);
}

int Element::buildAtDepth(const std::vector<XMLItem>& items, std::size_t& index, int depth) {
    if (index >= items.size() || depth > maximumNestingDepth) {
        return Malformed;
    }
    const XMLItem& item = items[index];
    switch (item.type) {
    case TextRun:
    case Markup:
        kind = item.type == TextRun ? TextKind : CommentKind;
        value = convertFromCharCode(item.text);
        ++index;
        return LoadSuccess;
    case CloseTag:
        return NoRootTag;
    case OpenTag:
    case EmptyElementTag:
        break;
    default:
        return Malformed;
    }
    kind = TagKind;
    value = convertFromCharCode(_getNameFromTag(item.text));
    if (_parseAttributes(item.text) != LoadSuccess) {
        return Malformed;
    }
    ++index;
    if (item.type == EmptyElementTag) {
        return LoadSuccess;
    }
    while (index < items.size()) {
        const XMLItem& next = items[index];
        if (next.type == CloseTag) {
            if (next.text != value) {
                return MismatchedCloseTag;
            }
            ++index;
            return LoadSuccess;
        }
        auto child = std::make_unique<Element>();
        const int result = child->buildAtDepth(items, index, depth + 1);
        if (result != LoadSuccess) {
            return result;
        }
        // Moved in rather than copied with operator<<, which it matches: empty children are dropped.
        if (!child->value.empty() || !child->children.empty()) {
            children.push_back(std::move(child));
        }
    }
    return MissingCloseTag;
}

int Element::_parseAttributes(const std::string& tagText) {
    const std::size_t size = tagText.size();
    std::size_t position = 0;
    while (position < size && isWhitespace(tagText[position])) {
        ++position;
    }
    while (position < size && !isWhitespace(tagText[position])) {
        ++position;
    }
    while (true) {
        while (position < size && isWhitespace(tagText[position])) {
            ++position;
        }
        if (position == size || tagText[position] == '?') {
            return LoadSuccess;
        }
        const std::size_t nameStart = position;
        while (position < size && tagText[position] != '=') {
            if (isWhitespace(tagText[position]) || tagText[position] == '\0') {
                return Malformed;
            }
            ++position;
        }
        if (position + 1 >= size || (tagText[position + 1] != '"' && tagText[position + 1] != '\'')) {
            return Malformed;
        }
        const std::string name = tagText.substr(nameStart, position - nameStart);
        const char quote = tagText[position + 1];
        const std::size_t valueStart = position + 2;
        const std::size_t valueEnd = tagText.find(quote, valueStart);
        if (valueEnd == std::string::npos) {
            return Malformed;
        }
        attribute(name) = convertFromCharCode(tagText.substr(valueStart, valueEnd - valueStart));
        position = valueEnd + 1;
    }
}

std::string Element::_getNameFromTag(const std::string& tagText) {
    const auto nameEnd = std::find_if(tagText.begin(), tagText.end(), isWhitespace);
    return std::string(tagText.begin(), nameEnd);
}

std::string Element::convertFromCharCode(const std::string& text) {
    if (text.find('&') == std::string::npos) {
        return text;
    }
    std::string out;
    out.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        const bool reference =
            text[position] == '&' && position + 1 < text.size() && text[position + 1] == '#';
        if (!reference || !readReference(text, position, out)) {
            out.push_back(text[position]);
            ++position;
        }
    }
    return out;
}

} // namespace kiv::util::xml
