#pragma once

#include "kiv/util/xml/ElementStore.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kiv::util::xml {

// One node of an XML document: a tag, a text run or a comment. Lookups that miss return
// shared empty elements, so callers can chain them and test the result's content; those
// shared elements must never be written to.
class Element {
public:
    using Attribute = std::pair<std::string, std::string>;
    using AttributeList = std::vector<Attribute, StoreAllocator<Attribute>>;
    using ChildList = std::vector<std::unique_ptr<Element>, StoreAllocator<std::unique_ptr<Element>>>;

    enum Kind : std::int32_t { EmptyKind = 0, TagKind = 1, TextKind = 2, CommentKind = 4 };

    // Result codes of load, load_buf and build. Malformed: bad attributes in a tag, nothing after
    // the declaration, or nesting deeper than maximumNestingDepth.
    enum LoadResult : int {
        LoadSuccess = 0,
        FileNotOpened = 1,
        NoRootTag = 2,
        MissingCloseTag = 3,
        MismatchedCloseTag = 4,
        Malformed = 5
    };

    // Reading refuses documents nested deeper than this (the root is level 1) with Malformed, so
    // that hostile or broken input cannot exhaust the stack of the recursive operations.
    static constexpr int maximumNestingDepth = 1000;

    // A token of the text form; `type` is one of the ItemType values.
    struct XMLItem {
        std::int32_t type;
        std::string text;
    };
    enum ItemType : std::int32_t { TextRun = 0, OpenTag = 1, CloseTag = 2, EmptyElementTag = 3, Markup = 4 };

    AttributeList attributes;
    ChildList children;
    // The tag name of a tag, the text of a text run or of a comment.
    std::string value;
    std::int32_t kind = EmptyKind;

    // An empty element of kind 0.
    Element() = default;
    // Parses `text` as a document and becomes its root; the result code is dropped, and a text
    // without an element (such as "") leaves an empty element. Use Tag to make a named element.
    explicit Element(const std::string& text);
    Element(const Element& other);
    Element(Element&& other) noexcept;
    virtual ~Element() = default;

    // A 1 MB document is some ten thousand elements and nearly as many lists made and dropped at
    // once. Those a reading makes share the blocks of its store (ElementStore.h); the others come
    // one by one from the heap. Either way an element is deleted and a list freed as usual, on any
    // thread.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, ElementStore& store);
    static void operator delete(void* memory, std::size_t size) noexcept;
    static void operator delete(void* memory, ElementStore& store) noexcept;

    // Sets `value` only.
    virtual const std::string& operator=(const std::string& newValue);
    // Deep copy; assigning an element's own descendant is safe.
    virtual Element& operator=(const Element& other);
    // Appends a deep copy and returns the stored copy; an element with an empty value and no
    // children is not appended, and then this element itself is returned.
    virtual Element& operator<<(const Element& child);
    Element& operator=(Element&& other) noexcept;

    // Removes attributes and children and empties `value`; `kind` is kept.
    void clear();

    // First match, or the empty string.
    std::string getAttribute(const std::string& name) const;
    // Last match, or the empty string.
    std::string attribute(const std::string& name) const;
    // Last match; appends (name, "") when there is none.
    std::string& attribute(const std::string& name);
    bool isAttribute(const std::string& name) const;
    AttributeList getAttributeList() const;
    // A non-empty value replaces the first match or is appended; an empty value removes every match.
    void setAttribute(const std::string& name, const std::string& newValue);

    // Removes the first child equal to `child` by operator==.
    bool operator>>(const Element& child);
    // Removes and returns the child at `index`; an empty element when out of range.
    Element operator>>(int index);
    Element& operator[](int index);
    const Element& operator[](int index) const;
    // The n-th child (from 0) whose value equals `name`, of any kind.
    Element& find(const std::string& name, int n = 0);
    const Element& find(const std::string& name, int n = 0) const;
    int findCount(const std::string& name) const;
    // The value of the first text child, or an empty string.
    const std::string& getText() const;

    // Kind, value and attributes in order; children are not compared.
    bool operator==(const Element& other) const;
    bool operator==(const std::string& otherValue) const { return value == otherValue; }
    // operator== and, recursively, every child in order.
    bool equals(const Element& other) const;

    // Reading. A path starting with ':' names a file of the Qt resource bundle.
    int load(const std::string& path);
    // Joins the lines of the stream without their line ends, then load_buf.
    int load(std::istream& stream);
    int load_buf(const std::string& text);
    static void parse(std::vector<XMLItem>& items, const std::string& text);
    // Fills this element from items[index] onwards and advances index past what it consumed.
    int build(const std::vector<XMLItem>& items, std::size_t& index);
    // Reads the attributes of a raw tag text into this element; 0 or Malformed.
    int _parseAttributes(const std::string& tagText);
    static std::string _getNameFromTag(const std::string& tagText);

    // Writing: the header line, then serialize("\n", "\t", ""), with no final line end. The file is
    // replaced only once written whole (saveFile); false when it could not be written.
    bool save(const std::string& path) const;
    std::string serialize(const std::string& newline, const std::string& indentUnit,
                          const std::string& indent) const;

    // Numeric character references: '&', '<' and every byte outside printable ASCII are escaped.
    static std::string convertToCharCode(const std::string& text);
    static std::string convertFromCharCode(const std::string& text);
};

// A tag with the given name and nothing else.
class Tag : public Element {
public:
    explicit Tag(const std::string& name);
    using Element::operator=;
};

// A text run.
class Text : public Element {
public:
    explicit Text(const std::string& text);
    using Element::operator=;
};

// A node made from a typed value: numbers and bools become a text run in the default stream
// form (six significant digits, bools as "1" or "0"), a Vector3 becomes "x,y,z", a string its
// text, and an element is copied.
class Data : public Element {
public:
    template <typename T, typename = std::enable_if_t<!std::is_base_of_v<Element, T>>>
    explicit Data(const T& data) : Element(Text(format(data))) {}
    explicit Data(const Element& element) : Element(element) {}
    using Element::operator=;

private:
    template <typename T> static std::string format(const T& data) {
        std::ostringstream stream;
        stream.imbue(std::locale::classic());
        stream << data;
        return stream.str();
    }
};

// A tag holding one child made from a value as Data makes it; an empty text or an empty
// element gives no child.
class TagWithData : public Element {
public:
    template <typename T> TagWithData(const std::string& name, const T& data) : Element(Tag(name)) {
        *this << Data(data);
    }
    using Element::operator=;
};

} // namespace kiv::util::xml
