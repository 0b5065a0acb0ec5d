/*
 * Translates the "style" attribute to a number and back through one shared word table, so the
 * table's order fixes the numbers.
 */
#include "kiv/gui/component/FrameStyleAttribute.h"

#include <array>
#include <string>

namespace kiv::gui::component {

namespace {

// Indexed by the style value.
const std::array<const char*, 4> styleWords = {"normal", "none", "thin", "sunken"};

} // namespace

int readFrameStyle(const util::xml::Element& element, int defaultStyle) {
    if (!element.isAttribute("style")) {
        return defaultStyle;
    }
    const std::string word = element.getAttribute("style");
    for (int style = 0; style < static_cast<int>(styleWords.size()); ++style) {
        if (word == styleWords[style]) {
            return style;
        }
    }
    return defaultStyle;
}

void writeFrameStyle(util::xml::Element& element, int style, int defaultStyle) {
    // With default 3, style 3 writes nothing and style 0 writes "normal". Reader and writer need
    // the same default, or an omitted style comes back as another one.
    if (style != defaultStyle && style >= 0 && style < static_cast<int>(styleWords.size())) {
        element.setAttribute("style", styleWords[style]);
    }
}

} // namespace kiv::gui::component
