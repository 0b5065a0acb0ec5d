/*
 * Converts a colour between its attribute text, such as "255 0 0 128", and its four integers.
 */
#include "kiv/gui/component/ColorAttribute.h"

#include <locale>
#include <sstream>

namespace kiv::gui::component {

void readColor(const util::xml::Element& element, const std::string& name, Rgba& color) {
    if (!element.isAttribute(name)) {
        return;
    }
    std::istringstream stream(element.getAttribute(name));
    // Keeps digit grouping of a global locale out of the parsing.
    stream.imbue(std::locale::classic());
    for (int& value : color) {
        // With {0, 0, 0, 255} passed in, "10 20" gives {10, 20, 0, 255}.
        if (!(stream >> value)) {
            return;
        }
    }
}

void writeColor(util::xml::Element& element, const std::string& name, const Rgba& color,
                const Rgba& defaultColor) {
    if (color == defaultColor) {
        return;
    }
    std::string text;
    for (const int value : color) {
        text += (text.empty() ? "" : " ") + std::to_string(value);
    }
    element.setAttribute(name, text);
}

} // namespace kiv::gui::component
