#pragma once

#include "kiv/util/xml/Element.h"

#include <locale>
#include <sstream>
#include <string>

namespace kiv::util::xml {

// Reads the text as a standard text stream in the classic locale reads a T: leading blanks
// skipped, then the longest number it can take. A text that does not begin with a number gives
// 0; an empty or blank text leaves `out` as it was.
template <typename T> void extractValue(const std::string& text, T& out) {
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    stream >> out;
}

// A read-only typed view of an element's attributes; it does not own the element.
class DataInterface_Const {
public:
    explicit DataInterface_Const(const Element& element) : constElement(element) {}

    // Reads the first attribute of that name as a standard text stream reads a T. A missing
    // attribute or a blank value leaves `out` as it was; a value that does not begin with a
    // number gives 0.
    template <typename T> void extractAttribute(const std::string& name, T& out) const {
        if (!constElement.isAttribute(name)) {
            return;
        }
        extractValue(constElement.getAttribute(name), out);
    }

private:
    const Element& constElement;
};

// A typed view that can also write attributes; it does not own the element.
class DataInterface : public DataInterface_Const {
public:
    explicit DataInterface(Element& element) : DataInterface_Const(element), element(element) {}

    // Writes the value in the default stream form (six significant digits for floating point).
    template <typename T> void setAttribute(const std::string& name, const T& newValue) {
        std::ostringstream stream;
        stream.imbue(std::locale::classic());
        stream << newValue;
        element.setAttribute(name, stream.str());
    }

private:
    Element& element;
};

} // namespace kiv::util::xml
