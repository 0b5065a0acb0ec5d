/*
 * Copies, searches, edits and compares the nodes of an XML tree. A node owns its children through
 * unique pointers, so erasing or replacing a child ends the references into it. Children appended
 * here are plain Elements told apart by kind; Tag and Text only fill in kind and value. Appending
 * copies a whole subtree through the copy constructor, while removal by index moves the child's
 * content out to the caller. Lookups by index or name that miss hand back static empty elements
 * shared by all trees.
 */
#include "kiv/util/xml/Element.h"

#include <algorithm>

namespace kiv::util::xml {

namespace {

// Attributes and kind do not count: an element that holds only attributes is still empty here, and
// operator<< drops it.
bool isEmptyElement(const Element& element) {
    return element.value.empty() && element.children.empty();
}

bool hasName(const Element::Attribute& attribute, const std::string& name) {
    return attribute.first == name;
}

Element* findChild(const Element::ChildList& children, const std::string& name, int n) {
    int seen = 0;
    for (const auto& child : children) {
        // The counter advances only on a name match. With children a, b, a, the name a and n = 1
        // give the third child; a negative n matches nothing.
        if (child->value == name && seen++ == n) {
            return child.get();
        }
    }
    return nullptr;
}

} // namespace

Element::Element(const std::string& text) {
    load_buf(text);
}

// Recurses once per nesting level, so the stack used grows with the depth of the tree.
Element::Element(const Element& other) : attributes(other.attributes), value(other.value), kind(other.kind) {
    children.reserve(other.children.size());
    for (const auto& child : other.children) {
        children.push_back(std::make_unique<Element>(*child));
    }
}

Element::Element(Element&& other) noexcept
    : attributes(std::move(other.attributes)), children(std::move(other.children)),
      value(std::move(other.value)), kind(other.kind) {
    other.kind = EmptyKind;
}

const std::string& Element::operator=(const std::string& newValue) {
    value = newValue;
    return value;
}

Element& Element::operator=(const Element& other) {
    // Copy before replacing: `other` may be this element or one of its descendants.
    Element copy(other);
    // If making the copy throws, this element is still unchanged.
    return *this = std::move(copy);
}

Element& Element::operator=(Element&& other) noexcept {
    // Without this test a self-move would end with kind reset to EmptyKind.
    if (this != &other) {
        attributes = std::move(other.attributes);
        children = std::move(other.children);
        value = std::move(other.value);
        kind = other.kind;
        other.kind = EmptyKind;
    }
    return *this;
}

Element& Element::operator<<(const Element& child) {
    if (isEmptyElement(child)) {
        return *this;
    }
    // The copy is complete before the list changes, so an element can be appended to itself. The
    // reference returned stays valid as the list grows, since the list holds pointers.
    children.push_back(std::make_unique<Element>(child));
    return *children.back();
}

void Element::clear() {
    attributes.clear();
    children.clear();
    value.clear();
}

std::string Element::getAttribute(const std::string& name) const {
    const auto match = std::find_if(attributes.begin(), attributes.end(),
                                    [&](const Attribute& attribute) { return hasName(attribute, name); });
    return match == attributes.end() ? std::string() : match->second;
}

std::string Element::attribute(const std::string& name) const {
    // Searches from the back: with a="1" and a="2" in that order this gives 2, where getAttribute
    // gives 1.
    const auto match = std::find_if(attributes.rbegin(), attributes.rend(),
                                    [&](const Attribute& attribute) { return hasName(attribute, name); });
    return match == attributes.rend() ? std::string() : match->second;
}

// The reference points into the attribute list, so a later append or removal there can invalidate
// it.
std::string& Element::attribute(const std::string& name) {
    const auto match = std::find_if(attributes.rbegin(), attributes.rend(),
                                    [&](const Attribute& attribute) { return hasName(attribute, name); });
    if (match != attributes.rend()) {
        return match->second;
    }
    attributes.emplace_back(name, std::string());
    return attributes.back().second;
}

bool Element::isAttribute(const std::string& name) const {
    return std::any_of(attributes.begin(), attributes.end(),
                       [&](const Attribute& attribute) { return hasName(attribute, name); });
}

Element::AttributeList Element::getAttributeList() const {
    return attributes;
}

void Element::setAttribute(const std::string& name, const std::string& newValue) {
    if (newValue.empty()) {
        attributes.erase(std::remove_if(attributes.begin(), attributes.end(),
                                        [&](const Attribute& attribute) { return hasName(attribute, name); }),
                         attributes.end());
        return;
    }
    const auto match = std::find_if(attributes.begin(), attributes.end(),
                                    [&](const Attribute& attribute) { return hasName(attribute, name); });
    if (match == attributes.end()) {
        attributes.emplace_back(name, newValue);
    } else {
        match->second = newValue;
    }
}

// Since operator== ignores children, the child removed may have a different subtree from the one
// given, or be an earlier duplicate of it.
bool Element::operator>>(const Element& child) {
    const auto match =
        std::find_if(children.begin(), children.end(),
                     [&](const std::unique_ptr<Element>& candidate) { return *candidate == child; });
    if (match == children.end()) {
        return false;
    }
    children.erase(match);
    return true;
}

Element Element::operator>>(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= children.size()) {
        return Element();
    }
    // The content must be moved out first, because erase deletes the node.
    Element removed = std::move(*children[index]);
    children.erase(children.begin() + index);
    return removed;
}

Element& Element::operator[](int index) {
    static Element sharedEmpty;
    if (index < 0 || static_cast<std::size_t>(index) >= children.size()) {
        return sharedEmpty;
    }
    return *children[index];
}

const Element& Element::operator[](int index) const {
    static const Element sharedEmpty;
    if (index < 0 || static_cast<std::size_t>(index) >= children.size()) {
        return sharedEmpty;
    }
    return *children[index];
}

// This static is separate from those of the const overload and of operator[], so a miss cannot be
// told by comparing addresses between them.
Element& Element::find(const std::string& name, int n) {
    static Element sharedEmpty;
    Element* match = findChild(children, name, n);
    return match ? *match : sharedEmpty;
}

const Element& Element::find(const std::string& name, int n) const {
    static const Element sharedEmpty;
    const Element* match = findChild(children, name, n);
    return match ? *match : sharedEmpty;
}

int Element::findCount(const std::string& name) const {
    return static_cast<int>(
        std::count_if(children.begin(), children.end(),
                      [&](const std::unique_ptr<Element>& child) { return child->value == name; }));
}

// Looks at direct children only and does not join runs: text "a", a tag, then text "b" gives "a".
const std::string& Element::getText() const {
    static const std::string sharedEmpty;
    for (const auto& child : children) {
        if (child->kind == TextKind) {
            return child->value;
        }
    }
    return sharedEmpty;
}

// Attribute order counts, so a, b differs from b, a.
bool Element::operator==(const Element& other) const {
    return kind == other.kind && value == other.value && attributes == other.attributes;
}

bool Element::equals(const Element& other) const {
    // Equal child counts are settled here, so the loop can index both lists.
    if (!(*this == other) || children.size() != other.children.size()) {
        return false;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!children[i]->equals(*other.children[i])) {
            return false;
        }
    }
    return true;
}

// Sets the name directly, whereas Element's string constructor would parse it as a document.
Tag::Tag(const std::string& name) {
    kind = TagKind;
    value = name;
}

// An empty text makes an element that operator<< does not append, which is why TagWithData gets no
// child from one.
Text::Text(const std::string& text) {
    kind = TextKind;
    value = text;
}

} // namespace kiv::util::xml
