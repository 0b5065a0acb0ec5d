#include "kiv/util/xml/Element.h"

#include <fstream>

namespace kiv::util::xml {

namespace {

bool isCopied(unsigned char byte) {
    return byte >= 32 && byte <= 126 && byte != '&' && byte != '<';
}

void appendReference(std::string& out, unsigned char byte) {
    char digits[4];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + byte % 10);
        byte /= 10;
    } while (byte != 0);
    out += "&#";
    while (count > 0) {
        out += digits[--count];
    }
    out += ';';
}

void appendCharCode(std::string& out, const std::string& text) {
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (isCopied(byte)) {
            out += character;
        } else {
            appendReference(out, byte);
        }
    }
}

// A '>' in a value would end the tag early when read back, so it is always escaped here.
void appendAttributeValue(std::string& out, const std::string& value) {
    const bool hasDoubleQuote = value.find('"') != std::string::npos;
    const bool hasApostrophe = value.find('\'') != std::string::npos;
    const char quote = hasDoubleQuote && !hasApostrophe ? '\'' : '"';
    out += quote;
    for (const char character : value) {
        const auto byte = static_cast<unsigned char>(character);
        if (character == '>' || (character == '"' && quote == '"') || !isCopied(byte)) {
            appendReference(out, byte);
        } else {
            out += character;
        }
    }
    out += quote;
}

void appendTag(std::string& out, const Element& element, const std::string& newline,
               const std::string& indentUnit, std::string& indent);

void appendElement(std::string& out, const Element& element, const std::string& newline,
                   const std::string& indentUnit, std::string& indent) {
    switch (element.kind) {
    case Element::TextKind:
        appendCharCode(out, element.value);
        break;
    case Element::CommentKind:
        out += indent;
        out += "<!-- ";
        appendCharCode(out, element.value);
        out += "-- >";
        break;
    case Element::TagKind:
        appendTag(out, element, newline, indentUnit, indent);
        break;
    default:
        break;
    }
}

void appendChildren(std::string& out, const Element& element, const std::string& newline,
                    const std::string& indentUnit, std::string& indent) {
    const std::size_t outerLength = indent.size();
    indent += indentUnit;
    if (element.children.front()->kind != Element::TextKind) {
        out += newline;
        for (const auto& child : element.children) {
            appendElement(out, *child, newline, indentUnit, indent);
            out += newline;
        }
        indent.resize(outerLength);
        out += indent;
        return;
    }
    bool previousIsText = false;
    for (const auto& child : element.children) {
        const bool isText = child->kind == Element::TextKind;
        if (isText && previousIsText) {
            out += ' ';
        }
        appendElement(out, *child, newline, indentUnit, indent);
        previousIsText = isText;
    }
    indent.resize(outerLength);
}

void appendTag(std::string& out, const Element& element, const std::string& newline,
               const std::string& indentUnit, std::string& indent) {
    out += indent;
    out += '<';
    appendCharCode(out, element.value);
    for (const auto& [name, value] : element.attributes) {
        out += ' ';
        out += name;
        out += '=';
        appendAttributeValue(out, value);
    }
    if (element.children.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    appendChildren(out, element, newline, indentUnit, indent);
    out += "</";
    appendCharCode(out, element.value);
    out += '>';
}

} // namespace

bool Element::save(const std::string& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return false;
    }
    file << "<?xml version=\"1.0\"?>\n" << serialize("\n", "\t", "");
    file.close();
    return !file.fail();
}

std::string Element::serialize(const std::string& newline, const std::string& indentUnit,
                               const std::string& indent) const {
    std::string out;
    std::string currentIndent = indent;
    appendElement(out, *this, newline, indentUnit, currentIndent);
    return out;
}

std::string Element::convertToCharCode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    appendCharCode(out, text);
    return out;
}

} // namespace kiv::util::xml
