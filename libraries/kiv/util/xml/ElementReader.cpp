#include "kiv/util/xml/ByteScan.h"
#include "kiv/util/xml/Element.h"
#include "kiv/util/xml/ElementStore.h"
#include "kiv/util/xml/QtFileContent.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <tuple>

namespace kiv::util::xml {

namespace {

using namespace byteScan;

// A range of bytes of the text being read; tokens and their parts point into it.
struct Span {
    const char* begin;
    const char* end;

    std::size_t size() const { return static_cast<std::size_t>(end - begin); }
    bool empty() const { return begin == end; }
    bool startsWith(const char* prefix, std::size_t length) const {
        return size() >= length && std::memcmp(begin, prefix, length) == 0;
    }
    bool endsWith(const char* suffix, std::size_t length) const {
        return size() >= length && std::memcmp(end - length, suffix, length) == 0;
    }
};

Span spanOf(const std::string& text) {
    return {text.data(), text.data() + text.size()};
}

struct Token {
    std::int32_t type;
    Span text;
};

// A reference "&#" followed by digits of its base gives its low byte; the scan continues past
// the byte after the digits (normally ';'). Returns false when no digits follow.
bool readReference(const char*& position, const char* end, char& out) {
    const bool hexadecimal = end - position > 2 && position[2] == 'x';
    const char* digitsStart = position + (hexadecimal ? 3 : 2);
    const char* digitsEnd = digitsStart;
    while (digitsEnd < end && isHexadecimalDigit(*digitsEnd)) {
        ++digitsEnd;
    }
    unsigned byte = 0;
    const char* used = digitsStart;
    if (hexadecimal) {
        for (; used < digitsEnd; ++used) {
            byte = (byte * 16 + hexadecimalDigitValue(*used)) & 0xFF;
        }
    } else {
        for (; used < digitsEnd && isDecimalDigit(*used); ++used) {
            byte = (byte * 10 + static_cast<unsigned>(*used - '0')) & 0xFF;
        }
    }
    if (used == digitsStart) {
        return false;
    }
    out = static_cast<char>(byte);
    position = std::min(digitsEnd + 1, end);
    return true;
}

// Copies the bytes of [from, end) to target and returns the end of the copy. The stretches
// between references are a few bytes each: they are copied with moves of fixed size, overlapping
// where the count is not a power of two, which need no call to a copy routine.
char* copyBytes(const char* from, const char* end, char* target) {
    const std::size_t count = static_cast<std::size_t>(end - from);
    if (count > 16) {
        std::memcpy(target, from, count);
    } else if (count >= 8) {
        std::memcpy(target, from, 8);
        std::memcpy(target + count - 8, end - 8, 8);
    } else if (count >= 4) {
        std::memcpy(target, from, 4);
        std::memcpy(target + count - 4, end - 4, 4);
    } else if (count > 0) {
        target[0] = from[0];
        target[count / 2] = from[count / 2];
        target[count - 1] = end[-1];
    }
    return target + count;
}

// Writes the unescaped bytes of a span whose first '&' is at `ampersand` to target, which has
// room for the span's size; returns how many it wrote.
std::size_t unescape(char* target, Span text, const char* ampersand) {
    char* out = target;
    const char* position = text.begin;
    while (ampersand != text.end) {
        out = copyBytes(position, ampersand, out);
        position = ampersand;
        const bool numeric = text.end - ampersand > 1 && ampersand[1] == '#';
        if (!numeric || !readReference(position, text.end, *out)) {
            *out = '&';
            ++position;
        }
        ++out;
        ampersand = findByte(position, text.end, '&');
    }
    out = copyBytes(position, text.end, out);
    return static_cast<std::size_t>(out - target);
}

// Sets `out` to the unescaped bytes of a span whose first '&' is at `ampersand` (its end when
// there is none), made at their final size. They are written into the string where it stands: a
// string moved in from a temporary would be loaded right after its fields were stored one by one,
// which stalls the load.
void decodeInto(std::string& out, Span text, const char* ampersand) {
    if (ampersand == text.end) {
        out.assign(text.begin, text.size());
        return;
    }
    // Unescaped text is never longer than its raw form. A short one is unescaped on the stack and
    // stored at its exact length, so that a result that fits the string's own buffer takes no heap.
    constexpr std::size_t shortText = 128;
    if (text.size() <= shortText) {
        char buffer[shortText];
        out.assign(buffer, unescape(buffer, text, ampersand));
        return;
    }
    out.resize(text.size());
    out.resize(unescape(&out[0], text, ampersand));
}

void decodeInto(std::string& out, Span text) {
    decodeInto(out, text, findByte(text.begin, text.end, '&'));
}

std::string decoded(Span text) {
    std::string out;
    decodeInto(out, text);
    return out;
}

// Whether the span reads as the text, compared in place where it holds no reference.
bool decodesTo(Span text, const std::string& expected) {
    if (findByte(text.begin, text.end, '&') == text.end) {
        return text.size() == expected.size() && std::memcmp(text.begin, expected.data(), text.size()) == 0;
    }
    return decoded(text) == expected;
}

Span nameOf(Span tagText) {
    return {tagText.begin, std::find_if(tagText.begin, tagText.end, isWhitespace)};
}

// Cuts a text into tokens one at a time, without copying: the scan ends at the end of the text
// or at a NUL byte, and tokens with empty text are dropped.
class Tokenizer {
public:
    // With deferTagEnds, the token of an open tag other than a declaration has no end (a null one):
    // the reader finds it while it reads the tag's name and attributes, and reports it with
    // finishTag. A tag left unfinished is ended by a search when the next token is asked for.
    explicit Tokenizer(const std::string& text, bool deferTagEnds = false)
        : position(text.data()), end(endOf(text)), defersTagEnds(deferTagEnds) {}

    bool next(Token& token) {
        if (unfinishedTag != nullptr) {
            finishTag(find('>', unfinishedTag));
        }
        while (position < end) {
            const char* start = position;
            position = skipBlanks(position, end);
            if (position < end && *position == '<') {
                token = readTag();
                if (token.text.end == nullptr) {
                    return true;
                }
            } else {
                position = find('<', position);
                token = {Element::TextRun, {start, position}};
            }
            if (!token.text.empty()) {
                return true;
            }
        }
        return false;
    }

    // Ends the deferred open tag at its '>' (or the end of the text).
    void finishTag(const char* close) {
        position = std::min(close + 1, end);
        unfinishedTag = nullptr;
    }

    const char* textEnd() const { return end; }

private:
    static const char* endOf(const std::string& text) {
        const void* nul = std::memchr(text.data(), '\0', text.size());
        return nul ? static_cast<const char*>(nul) : text.data() + text.size();
    }

    const char* find(char wanted, const char* from) const { return findByte(from, end, wanted); }

    Token readTag() {
        std::int32_t type = Element::OpenTag;
        const char* textStart = position + 1;
        if (textStart < end && *textStart == '/') {
            type = Element::CloseTag;
            ++textStart;
        } else if (textStart < end && *textStart == '!') {
            type = Element::Markup;
            ++textStart;
        } else if (defersTagEnds && textStart < end && *textStart != '>' && *textStart != '?') {
            unfinishedTag = textStart;
            return {type, {textStart, nullptr}};
        }
        const char* close = findNearByte(std::min(textStart, end), end, '>');
        const char* textEnd = close;
        if (type != Element::Markup && close < end && textEnd > textStart && textEnd[-1] == '/') {
            type = Element::EmptyElementTag;
            --textEnd;
        }
        position = std::min(close + 1, end);
        return {type, {std::min(textStart, textEnd), textEnd}};
    }

    const char* position;
    const char* end;
    const bool defersTagEnds;
    const char* unfinishedTag = nullptr;
};

// The tokens of a text, read as the tree is built. Open tags are read in one pass with their end
// (see Tokenizer), which is found while the attributes are scanned.
class TokenStream {
public:
    static constexpr bool defersTagEnds = true;

    explicit TokenStream(const std::string& text) : tokenizer(text, defersTagEnds) { advance(); }

    bool atEnd() const { return !present; }
    const Token& current() const { return token; }
    void advance() { present = tokenizer.next(token); }
    void finishTag(const char* close) { tokenizer.finishTag(close); }
    const char* textEnd() const { return tokenizer.textEnd(); }

private:
    Tokenizer tokenizer;
    Token token{};
    bool present = false;
};

// The tokens of a list made by Element::parse, from an index that the build advances.
class TokenList {
public:
    static constexpr bool defersTagEnds = false;

    TokenList(const std::vector<Element::XMLItem>& list, std::size_t& position)
        : items(list), index(position) {
        load();
    }

    bool atEnd() const { return index >= items.size(); }
    const Token& current() const { return token; }
    void advance() {
        ++index;
        load();
    }

private:
    void load() {
        if (!atEnd()) {
            token = {items[index].type, spanOf(items[index].text)};
        }
    }

    const std::vector<Element::XMLItem>& items;
    std::size_t& index;
    Token token{};
};

// A name the writer can write back so that it reads the same: not empty, not starting like a
// close tag or markup, not ending like an empty-element tag, and without the blank and the '>'
// that it copies unescaped.
bool isWritableName(const std::string& name) {
    return !name.empty() && name.front() != '/' && name.front() != '!' && name.back() != '/' &&
           std::none_of(name.begin(), name.end(), [](char byte) { return byte == ' ' || byte == '>'; });
}

// The writer frames a comment as "<!-- " value "-- >"; the markup text of that is "-- " value "-- ".
void readComment(Element& element, Span text) {
    static const char frame[] = "-- ";
    constexpr std::size_t frameLength = sizeof frame - 1;
    if (text.size() >= 2 * frameLength && text.startsWith(frame, frameLength) &&
        text.endsWith(frame, frameLength)) {
        text = {text.begin + frameLength, text.end - frameLength};
    }
    decodeInto(element.value, text);
}

// An attribute as it stands in the tag text, with the first '&' of its value (the value's end
// when there is none), found while the value was scanned.
struct RawAttribute {
    Span name;
    Span value;
    const char* ampersand;
};

bool sameBytes(const char* bytes, std::size_t length, Span raw) {
    return raw.size() == length &&
           (length == 0 || (bytes[0] == raw.begin[0] && std::memcmp(bytes, raw.begin, length) == 0));
}

bool sameBytes(const std::string& name, Span raw) {
    return sameBytes(name.data(), name.size(), raw);
}

bool sameBytes(Span name, Span raw) {
    return sameBytes(name.begin, name.size(), raw);
}

// Appends an attribute whose name and value are built in place in the list, so that neither is
// copied a second time on its way there; the bytes from the tag text may be read up to readable.
// A name and value that fit a string's own buffer are copied with moves of its fixed size and then
// cut to length, which needs no call to a copy routine as a copy of varying length does. They are
// copied where they stay: a copy of a string just written would wait on its stores.
void appendAttribute(Element::AttributeList& attributes, const RawAttribute& raw, const char* readable) {
    constexpr std::size_t shortLength = 15;
    const auto name = std::forward_as_tuple(raw.name.begin, raw.name.end);
    if (raw.ampersand == raw.value.end) {
        if (raw.name.size() <= shortLength && raw.value.size() <= shortLength &&
            readable - raw.value.begin >= static_cast<std::ptrdiff_t>(shortLength)) {
            Element::Attribute& attribute = attributes.emplace_back(
                std::piecewise_construct, std::forward_as_tuple(raw.name.begin, shortLength),
                std::forward_as_tuple(raw.value.begin, shortLength));
            attribute.first.erase(raw.name.size());
            attribute.second.erase(raw.value.size());
            return;
        }
        attributes.emplace_back(std::piecewise_construct, name,
                                std::forward_as_tuple(raw.value.begin, raw.value.end));
        return;
    }
    constexpr std::size_t shortValue = 128;
    if (raw.value.size() <= shortValue) {
        char buffer[shortValue];
        // What follows a short unescaped value is copied with it before being cut off.
        std::memset(buffer, 0, shortLength);
        const std::size_t length = unescape(buffer, raw.value, raw.ampersand);
        if (length <= shortLength) {
            attributes
                .emplace_back(std::piecewise_construct, name, std::forward_as_tuple(buffer, shortLength))
                .second.erase(length);
            return;
        }
        attributes.emplace_back(std::piecewise_construct, name, std::forward_as_tuple(buffer, length));
        return;
    }
    std::string& value = attributes.emplace_back(std::piecewise_construct, name, std::tuple<>()).second;
    value.resize(raw.value.size());
    value.resize(unescape(&value[0], raw.value, raw.ampersand));
}

// Attributes as they stand in the tag text, gathered a batch at a time and stored with one
// reservation per batch: the tag text is scanned once, and the list seldom regrows.
class AttributeBatch {
public:
    // The bytes of the tag text may be read up to readable.
    AttributeBatch(Element::AttributeList& list, const char* readable)
        : attributes(list), readableEnd(readable) {}

    void add(const RawAttribute& attribute) {
        if (count == capacity) {
            store();
        }
        raw[count++] = attribute;
    }

    // A name met again replaces the value of the attribute stored under it. The names of the batch
    // are compared among themselves where they stand in the tag text; only those stored before the
    // batch are compared as strings.
    void store() {
        const std::size_t storedBefore = attributes.size();
        const std::size_t wanted = storedBefore + count;
        if (wanted > attributes.capacity()) {
            attributes.reserve(std::max(wanted, 2 * attributes.capacity()));
        }
        std::size_t slots[capacity];
        std::uint64_t namesSeen = 0;
        std::size_t size = storedBefore;
        for (std::size_t index = 0; index < count; ++index) {
            // Names are seldom repeated: one whose length and first byte no earlier name of the batch
            // had is new to it, and the search is left out.
            const std::uint64_t nameMark = markOf(raw[index].name);
            const bool maybeSeen = storedBefore > 0 || (namesSeen & nameMark) != 0;
            namesSeen |= nameMark;
            slots[index] = maybeSeen ? slotOf(index, storedBefore, slots, size) : size;
            if (slots[index] == size) {
                appendAttribute(attributes, raw[index], readableEnd);
                ++size;
            } else {
                decodeInto(attributes[slots[index]].second, raw[index].value, raw[index].ampersand);
            }
        }
        count = 0;
    }

private:
    static constexpr std::size_t capacity = 16;

    // One bit of 64 for a name's length and first byte.
    static std::uint64_t markOf(Span name) {
        const unsigned first = name.empty() ? 0 : static_cast<unsigned char>(name.begin[0]);
        return std::uint64_t{1} << ((name.size() * 7 + first) % 64);
    }

    // Where the batch's attribute at `index` goes: the slot of the last attribute of its name, or
    // the end of the list, `size`. `slots` holds the places of the batch's earlier attributes.
    std::size_t slotOf(std::size_t index, std::size_t storedBefore, const std::size_t* slots,
                       std::size_t size) const {
        const Span name = raw[index].name;
        for (std::size_t earlier = index; earlier-- > 0;) {
            if (sameBytes(raw[earlier].name, name)) {
                return slots[earlier];
            }
        }
        for (std::size_t stored = storedBefore; stored-- > 0;) {
            if (sameBytes(attributes[stored].first, name)) {
                return stored;
            }
        }
        return size;
    }

    Element::AttributeList& attributes;
    const char* const readableEnd;
    RawAttribute raw[capacity];
    std::size_t count = 0;
};

// Gathers the attributes of a raw tag text from just after the tag's name until the end or the
// first malformed one. With untilClose the text runs on past the tag, which ends at the first '>'
// (set in close), and "/>" ends it as an empty-element tag; a tag text read alone would end there
// too, so the result is the same.
template <bool untilClose>
int scanAttributes(AttributeBatch& batch, const char* position, const char* const end, const char*& close) {
    while (true) {
        while (position < end && isWhitespace(*position)) {
            ++position;
        }
        if constexpr (untilClose) {
            if (position == end || *position == '>') {
                close = position;
                return Element::LoadSuccess;
            }
            if (*position == '/' && end - position > 1 && position[1] == '>') {
                close = position + 1;
                return Element::LoadSuccess;
            }
            if (*position == '?') {
                close = findByte(position, end, '>');
                return Element::LoadSuccess;
            }
        } else if (position == end || *position == '?') {
            return Element::LoadSuccess;
        }
        const char* nameStart = position;
        position = skipUnmarked(position, end, '=', untilClose ? '>' : '=');
        while (position < end && !hasClass(*position, EndsAttributeName) &&
               (!untilClose || *position != '>')) {
            ++position;
        }
        if (end - position < 2 || *position != '=' || (position[1] != '"' && position[1] != '\'')) {
            return Element::Malformed;
        }
        const Span name{nameStart, position};
        const char quote = position[1];
        const char* valueStart = position + 2;
        // Values are short: one pass finds both the closing quote and the first reference.
        const char* valueEnd = findQuoteOrReference<untilClose>(valueStart, end, quote);
        const char* ampersand = valueEnd;
        if (valueEnd < end && *valueEnd == '&') {
            valueEnd =
                untilClose ? findAny(valueEnd + 1, end, quote, '>') : findByte(valueEnd + 1, end, quote);
        }
        if (valueEnd == end || (untilClose && *valueEnd == '>')) {
            return Element::Malformed;
        }
        batch.add({name, {valueStart, valueEnd}, ampersand});
        position = valueEnd + 1;
    }
}

// Reads the attributes of a raw tag text after the tag's name, which ends at nameEnd; those
// before a malformed one are kept.
int readAttributes(Element::AttributeList& attributes, const char* nameEnd, const char* end) {
    AttributeBatch batch(attributes, end);
    const char* unused = nullptr;
    const int result = scanAttributes<false>(batch, nameEnd, end, unused);
    batch.store();
    return result;
}

// Reads the attributes after the name of an open tag whose end is not known yet, and finds it.
int readAttributesUntilClose(Element::AttributeList& attributes, const char* nameEnd, const char* end,
                             const char*& close) {
    AttributeBatch batch(attributes, end);
    const int result = scanAttributes<true>(batch, nameEnd, end, close);
    batch.store();
    return result;
}

int readAttributes(Element::AttributeList& attributes, Span tagText) {
    const char* position = tagText.begin;
    while (position < tagText.end && isWhitespace(*position)) {
        ++position;
    }
    while (position < tagText.end && !isWhitespace(*position)) {
        ++position;
    }
    return readAttributes(attributes, position, tagText.end);
}

bool endsASibling(std::int32_t type) {
    return type == Element::CloseTag || type == Element::EmptyElementTag || type == Element::Markup;
}

bool startsASibling(std::int32_t type) {
    return type == Element::OpenTag || type == Element::EmptyElementTag || type == Element::Markup;
}

Span trimmedLayout(Span text, bool leading, bool trailing) {
    if (leading) {
        text.begin = std::find_if_not(text.begin, text.end, isLayout);
    }
    if (trailing) {
        while (text.end > text.begin && isLayout(text.end[-1])) {
            --text.end;
        }
    }
    return text;
}

// Builds elements from tokens, recursively, with the result codes of Element::build.
template <typename Tokens> class TreeBuilder {
public:
    explicit TreeBuilder(Tokens& source) : tokens(source) {}

    int build(Element& element, int depth) {
        if (tokens.atEnd() || depth > Element::maximumNestingDepth) {
            return Element::Malformed;
        }
        // The token is read in place rather than copied: a copy would load it whole right after
        // the tokenizer stored it field by field, which stalls the load.
        const Token& token = tokens.current();
        switch (token.type) {
        case Element::TextRun:
            element.kind = Element::TextKind;
            decodeInto(element.value, token.text);
            tokens.advance();
            return Element::LoadSuccess;
        case Element::Markup:
            element.kind = Element::CommentKind;
            readComment(element, token.text);
            tokens.advance();
            return Element::LoadSuccess;
        case Element::CloseTag:
            return Element::NoRootTag;
        case Element::OpenTag:
            return buildTag(element, token.text, false, depth);
        case Element::EmptyElementTag:
            return buildTag(element, token.text, true, depth);
        default:
            return Element::Malformed;
        }
    }

private:
    int buildTag(Element& element, Span tagText, bool emptyElement, int depth) {
        element.kind = Element::TagKind;
        bool plainName = true;
        int read = Element::Malformed;
        if constexpr (Tokens::defersTagEnds) {
            read = tagText.end == nullptr ? readOpenTag(element, tagText.begin, emptyElement, plainName)
                                          : readTag(element, tagText, plainName);
        } else {
            read = readTag(element, tagText, plainName);
        }
        if (read != Element::LoadSuccess) {
            return Element::Malformed;
        }
        tokens.advance();
        if (emptyElement) {
            return Element::LoadSuccess;
        }
        const std::size_t firstChild = pending.size();
        LastText lastText;
        const int result = readChildren(depth, Element::OpenTag, firstChild, lastText);
        adoptChildren(element, firstChild);
        if (result != Element::LoadSuccess) {
            return result;
        }
        return close(element, plainName, lastText);
    }

    // The name is scanned once for its end and for the bytes that need it decoded and checked
    // whole; the usual name reads as itself and only its ends need a look. The scan ends at a blank,
    // the end, or also at '>' when the tag's end is sought on the way.
    template <bool untilClose>
    static const char* scanName(const char* begin, const char* end, bool& plainName) {
        const char* nameEnd = skipUnmarked(begin, end, '&', '>');
        for (; nameEnd < end && (!untilClose || *nameEnd != '>'); ++nameEnd) {
            const unsigned char byteClass = byteClasses.of[static_cast<unsigned char>(*nameEnd)];
            if ((byteClass & Blank) != 0) {
                break;
            }
            plainName = plainName && (byteClass & NeedsNameCheck) == 0;
        }
        return nameEnd;
    }

    // Sets the element's name; false when the writer could not write it back.
    static bool takeName(Element& element, Span name, bool plainName) {
        if (plainName) {
            element.value.assign(name.begin, name.size());
            return !name.empty() && name.begin[0] != '/' && name.begin[0] != '!' && name.end[-1] != '/';
        }
        decodeInto(element.value, name);
        return isWritableName(element.value);
    }

    // Reads the name and attributes of a tag whose text is known whole.
    static int readTag(Element& element, Span tagText, bool& plainName) {
        const char* nameEnd = scanName<false>(tagText.begin, tagText.end, plainName);
        if (!takeName(element, {tagText.begin, nameEnd}, plainName)) {
            return Element::Malformed;
        }
        return readAttributes(element.attributes, nameEnd, tagText.end);
    }

    // Reads the name and attributes of an open tag from its first byte, finding on the way where
    // it ends and whether it is an empty-element tag, which the tokens are then told.
    int readOpenTag(Element& element, const char* begin, bool& emptyElement, bool& plainName) {
        const char* const end = tokens.textEnd();
        const char* nameEnd = scanName<true>(begin, end, plainName);
        const char* close = nullptr;
        if (nameEnd == end || *nameEnd == '>') {
            close = nameEnd;
            if (endsEmptyElement(begin, close, end)) {
                --nameEnd;
            }
        }
        if (!takeName(element, {begin, nameEnd}, plainName)) {
            return Element::Malformed;
        }
        if (close == nullptr && readAttributesUntilClose(element.attributes, nameEnd, end, close) != 0) {
            return Element::Malformed;
        }
        emptyElement = endsEmptyElement(begin, close, end);
        tokens.finishTag(close);
        return Element::LoadSuccess;
    }

    // A tag whose text is not empty and ends in '/' before its '>' is an empty-element tag.
    static bool endsEmptyElement(const char* begin, const char* close, const char* end) {
        return close < end && close > begin && close[-1] == '/';
    }

    // The raw text of the last text token of an element, where its bytes begin in the element's
    // last child, and whether its leading layout is the writer's.
    struct LastText {
        Span raw{nullptr, nullptr};
        std::size_t start = 0;
        bool leadingLayout = false;
    };

    // Builds children onto pending until the close tag, which is left as the current token.
    int readChildren(int depth, std::int32_t previous, std::size_t firstChild, LastText& lastText) {
        while (!tokens.atEnd()) {
            const std::int32_t type = tokens.current().type;
            if (type == Element::CloseTag) {
                return Element::LoadSuccess;
            }
            std::unique_ptr<Element> child(new (store) Element);
            const bool text = type == Element::TextRun;
            const bool afterSibling = endsASibling(previous);
            Span raw{nullptr, nullptr};
            int result = Element::Malformed;
            if (!text) {
                result = build(*child, depth + 1);
            } else if (depth < Element::maximumNestingDepth) {
                raw = tokens.current().text;
                result = buildText(*child, raw, afterSibling);
            }
            if (result != Element::LoadSuccess) {
                return result;
            }
            // A tag child ended with its close tag.
            previous = type == Element::OpenTag ? Element::CloseTag : type;
            lastText = {};
            // Taken as operator<< would take it: empty children are dropped.
            if (child->value.empty() && child->children.empty()) {
                continue;
            }
            // Texts that meet once an empty token or comment between them is dropped ("a<>b") are
            // one text: the writer could not write two side by side so that they read back apart.
            if (text && pending.size() > firstChild && pending.back()->kind == Element::TextKind) {
                lastText = {raw, pending.back()->value.size(), afterSibling};
                pending.back()->value += child->value;
            } else {
                lastText = {raw, 0, true};
                pending.push_back(std::move(child));
            }
        }
        return Element::MissingCloseTag;
    }

    // The children are gathered on one stack for the whole tree and moved into a list of their
    // exact size, instead of each list growing child by child.
    void adoptChildren(Element& element, std::size_t firstChild) {
        const auto first = pending.begin() + static_cast<std::ptrdiff_t>(firstChild);
        element.children.reserve(element.children.size() + (pending.size() - firstChild));
        std::move(first, pending.end(), std::back_inserter(element.children));
        pending.erase(first, pending.end());
    }

    // Text beside tags loses the layout whitespace the writer put around them: before a sibling
    // that follows it, after one that precedes it.
    int buildText(Element& text, Span raw, bool afterSibling) {
        tokens.advance();
        const bool beforeSibling = !tokens.atEnd() && startsASibling(tokens.current().type);
        text.kind = Element::TextKind;
        decodeInto(text.value, trimmedLayout(raw, afterSibling, beforeSibling));
        return Element::LoadSuccess;
    }

    // The close tag is read as the writer writes it, with the name escaped. In block layout (the
    // first child is not a text) the writer also ends the last text with a line end and indentation.
    int close(Element& element, bool plainName, const LastText& lastText) {
        if (tokens.atEnd()) {
            return Element::MissingCloseTag;
        }
        // A plain name holds no '&', so a close tag of the same bytes reads as it.
        const Span closeText = tokens.current().text;
        const bool sameBytes = closeText.size() == element.value.size() &&
                               std::memcmp(closeText.begin, element.value.data(), closeText.size()) == 0;
        if (!(plainName && sameBytes) && !decodesTo(closeText, element.value)) {
            return Element::MismatchedCloseTag;
        }
        tokens.advance();
        const bool block = !element.children.empty() && element.children.front()->kind != Element::TextKind;
        if (block && !lastText.raw.empty() && element.children.back()->kind == Element::TextKind) {
            std::string& value = element.children.back()->value;
            value.resize(lastText.start);
            value += decoded(trimmedLayout(lastText.raw, lastText.leadingLayout, true));
            if (value.empty()) {
                element.children.pop_back();
            }
        }
        return Element::LoadSuccess;
    }

    Tokens& tokens;
    // The children and the lists are made in it; they keep its blocks after the reading.
    ElementStore store;
    ElementStore::Filling filling{store};
    std::vector<std::unique_ptr<Element>> pending;
};

void skipMarkup(TokenStream& tokens) {
    while (!tokens.atEnd() && tokens.current().type == Element::Markup) {
        tokens.advance();
    }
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

// The root is the first tag after an optional declaration. Comments and other markup around it
// are passed over: a licence comment at the top of a file must not become the whole document. A
// text is never a root, nor a tag whose name starts like a declaration, since the writer's form of
// either could not be read back.
int Element::load_buf(const std::string& text) {
    clear();
    TokenStream tokens(text);
    skipMarkup(tokens);
    if (!tokens.atEnd() && tokens.current().type == OpenTag && *tokens.current().text.begin == '?') {
        tokens.advance();
        if (tokens.atEnd()) {
            return Malformed;
        }
        skipMarkup(tokens);
    }
    if (tokens.atEnd() || (tokens.current().type != OpenTag && tokens.current().type != EmptyElementTag)) {
        return NoRootTag;
    }
    const Span root = tokens.current().text;
    if (root.begin != root.end && *root.begin == '?') {
        return Malformed;
    }
    return TreeBuilder<TokenStream>(tokens).build(*this, 1);
}

void Element::parse(std::vector<XMLItem>& items, const std::string& text) {
    Tokenizer tokenizer(text);
    Token token{};
    while (tokenizer.next(token)) {
        items.push_back({token.type, std::string(token.text.begin, token.text.end)});
    }
}

int Element::build(const std::vector<XMLItem>& items, std::size_t& index) {
    TokenList tokens(items, index);
    return TreeBuilder<TokenList>(tokens).build(*this, 1);
}

int Element::_parseAttributes(const std::string& tagText) {
    return readAttributes(attributes, spanOf(tagText));
}

std::string Element::_getNameFromTag(const std::string& tagText) {
    const Span name = nameOf(spanOf(tagText));
    return std::string(name.begin, name.end);
}

std::string Element::convertFromCharCode(const std::string& text) {
    return decoded(spanOf(text));
}

} // namespace kiv::util::xml
