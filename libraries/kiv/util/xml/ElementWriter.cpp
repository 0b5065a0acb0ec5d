#include "kiv/util/xml/Element.h"

#include "kiv/util/FileSaving.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kiv::util::xml {

namespace {

constexpr bool isCopied(unsigned char byte) {
    return byte >= 32 && byte <= 126 && byte != '&' && byte != '<';
}

// Which bytes a kind of content writes as themselves: printable ASCII but '&' and '<', less up to
// two more; every other byte becomes a reference.
class CopiedBytes {
public:
    constexpr explicit CopiedBytes(const char* alsoEscaped) {
        for (int byte = 0; byte < 256; ++byte) {
            copied[byte] = isCopied(static_cast<unsigned char>(byte));
        }
        for (int i = 0; i < 2; ++i) {
            extra[i] = alsoEscaped[0] != '\0' ? *alsoEscaped++ : '&';
            copied[static_cast<unsigned char>(extra[i])] = false;
        }
    }

    bool operator()(char byte) const { return copied[static_cast<unsigned char>(byte)]; }

    // Whether all eight bytes of the word are copied, tested on the word as a whole.
    bool allCopied(std::uint64_t word) const {
        const std::uint64_t below32 = (word - ones * 0x20) & ~word & highBits;
        const std::uint64_t special = holds(word, '&') | holds(word, '<') | holds(word, 0x7F) |
                                      holds(word, extra[0]) | holds(word, extra[1]);
        return ((below32 | special | (word & highBits))) == 0;
    }

private:
    static constexpr std::uint64_t ones = 0x0101010101010101u;
    static constexpr std::uint64_t highBits = 0x8080808080808080u;

    // Non-zero when some byte of the word is the given byte.
    static std::uint64_t holds(std::uint64_t word, char byte) {
        const std::uint64_t difference = word ^ (ones * static_cast<unsigned char>(byte));
        return (difference - ones) & ~difference & highBits;
    }

    bool copied[256] = {};
    char extra[2] = {};
};

// Names and texts.
constexpr CopiedBytes plainText("");
// A '>' would end a comment or a tag early when read back.
constexpr CopiedBytes commentText(">");
constexpr CopiedBytes doubleQuotedValue(">\"");
constexpr CopiedBytes singleQuotedValue(">");

// The text being written, in a string sized ahead and cut to length at the end, so that each
// piece is a copy to a cursor rather than a string append.
class Output {
public:
    Output(std::string& target, std::size_t expected) : text(target) { text.resize(expected); }
    ~Output() { text.resize(used); }

    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Room for count more bytes; what is written there must be taken with advance.
    char* room(std::size_t count) {
        if (text.size() - used < count) {
            text.resize(std::max(2 * text.size(), used + count));
        }
        return &text[used];
    }
    void advance(std::size_t count) { used += count; }

    void put(const char* bytes, std::size_t count) {
        copy(room(count), bytes, count);
        used += count;
    }
    void put(const std::string& bytes) { put(bytes.data(), bytes.size()); }
    void put(char byte) {
        *room(1) = byte;
        ++used;
    }

private:
    // Most pieces are a few bytes long (names, quotes, indentation): they are copied with moves of
    // fixed size, which need no call, overlapping where the count is not a power of two.
    static void copy(char* to, const char* from, std::size_t count) {
        if (count > 16) {
            std::memcpy(to, from, count);
        } else if (count >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + count - 8, from + count - 8, 8);
        } else if (count >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + count - 4, from + count - 4, 4);
        } else if (count > 0) {
            to[0] = from[0];
            to[count / 2] = from[count / 2];
            to[count - 1] = from[count - 1];
        }
    }

    std::string& text;
    std::size_t used = 0;
};

void putReference(Output& out, unsigned char byte) {
    char* reference = out.room(6);
    std::size_t length = 0;
    reference[length++] = '&';
    reference[length++] = '#';
    if (byte >= 100) {
        reference[length++] = static_cast<char>('0' + byte / 100);
    }
    if (byte >= 10) {
        reference[length++] = static_cast<char>('0' + byte / 10 % 10);
    }
    reference[length++] = static_cast<char>('0' + byte % 10);
    reference[length++] = ';';
    out.advance(length);
}

// The first byte from position on that is not copied, or end; eight bytes at a time while they
// are all copied, as they mostly are.
const char* firstEscaped(const char* position, const char* end, const CopiedBytes& copied) {
    for (; end - position >= 8; position += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, position, sizeof word);
        if (!copied.allCopied(word)) {
            break;
        }
    }
    while (position < end && copied(*position)) {
        ++position;
    }
    return position;
}

// Writes the text with every byte that is not copied as a reference; runs of copied bytes go in
// whole.
void putEscaped(Output& out, const std::string& text, const CopiedBytes& copied) {
    const char* position = text.data();
    const char* const end = position + text.size();
    while (position < end) {
        const char* escaped = firstEscaped(position, end, copied);
        out.put(position, static_cast<std::size_t>(escaped - position));
        if (escaped == end) {
            break;
        }
        putReference(out, static_cast<unsigned char>(*escaped));
        position = escaped + 1;
    }
}

void putAttributeValue(Output& out, const std::string& value) {
    const bool hasDoubleQuote = value.find('"') != std::string::npos;
    const bool hasApostrophe = hasDoubleQuote && value.find('\'') != std::string::npos;
    const bool singleQuoted = hasDoubleQuote && !hasApostrophe;
    const char quote = singleQuoted ? '\'' : '"';
    out.put(quote);
    putEscaped(out, value, singleQuoted ? singleQuotedValue : doubleQuotedValue);
    out.put(quote);
}

// Line end, indentation unit, and the indentation of the element being written.
struct Layout {
    const std::string& newline;
    const std::string& indentUnit;
    std::string indent;
};

void putTag(Output& out, const Element& element, Layout& layout);

void putElement(Output& out, const Element& element, Layout& layout) {
    switch (element.kind) {
    case Element::TextKind:
        putEscaped(out, element.value, plainText);
        break;
    case Element::CommentKind:
        out.put(layout.indent);
        out.put("<!-- ", 5);
        putEscaped(out, element.value, commentText);
        out.put("-- >", 4);
        break;
    case Element::TagKind:
        putTag(out, element, layout);
        break;
    default:
        break;
    }
}

void putChildren(Output& out, const Element& element, Layout& layout) {
    const std::size_t outerLength = layout.indent.size();
    layout.indent += layout.indentUnit;
    if (element.children.front()->kind != Element::TextKind) {
        out.put(layout.newline);
        for (const auto& child : element.children) {
            putElement(out, *child, layout);
            out.put(layout.newline);
        }
        layout.indent.resize(outerLength);
        out.put(layout.indent);
        return;
    }
    bool previousIsText = false;
    for (const auto& child : element.children) {
        const bool isText = child->kind == Element::TextKind;
        if (isText && previousIsText) {
            out.put(' ');
        }
        putElement(out, *child, layout);
        previousIsText = isText;
    }
    layout.indent.resize(outerLength);
}

void putTag(Output& out, const Element& element, Layout& layout) {
    out.put(layout.indent);
    out.put('<');
    putEscaped(out, element.value, plainText);
    for (const auto& [name, value] : element.attributes) {
        out.put(' ');
        out.put(name);
        out.put('=');
        putAttributeValue(out, value);
    }
    if (element.children.empty()) {
        out.put("/>", 2);
        return;
    }
    out.put('>');
    putChildren(out, element, layout);
    out.put("</", 2);
    putEscaped(out, element.value, plainText);
    out.put('>');
}

// The length of the written form when nothing needs escaping, which is the common case: the
// output is reserved once instead of growing through a megabyte of saved state.
std::size_t plainLength(const Element& element, std::size_t newline, std::size_t indentUnit,
                        std::size_t indent) {
    if (element.kind == Element::TextKind) {
        return element.value.size() + 1;
    }
    if (element.kind == Element::CommentKind) {
        return indent + element.value.size() + 9;
    }
    std::size_t length = indent + 2 * element.value.size() + 5;
    for (const auto& [name, value] : element.attributes) {
        length += name.size() + value.size() + 4;
    }
    for (const auto& child : element.children) {
        length += newline + plainLength(*child, newline, indentUnit, indent + indentUnit);
    }
    return length + newline + indent;
}

} // namespace

bool Element::save(const std::string& path) const {
    return saveFile(path, "<?xml version=\"1.0\"?>\n" + serialize("\n", "\t", ""));
}

std::string Element::serialize(const std::string& newline, const std::string& indentUnit,
                               const std::string& indent) const {
    std::string text;
    {
        Output out(text, plainLength(*this, newline.size(), indentUnit.size(), indent.size()));
        Layout layout{newline, indentUnit, indent};
        putElement(out, *this, layout);
    }
    return text;
}

std::string Element::convertToCharCode(const std::string& text) {
    std::string escaped;
    {
        Output out(escaped, text.size());
        putEscaped(out, text, plainText);
    }
    return escaped;
}

} // namespace kiv::util::xml
