#include "kiv/gui/component/AlignmentAttributes.h"

#include <array>
#include <string>

namespace kiv::gui::component {

namespace {

using Words = std::array<const char*, 4>;

// Indexed by the alignment value; 0 has no word.
const Words verticalWords = {nullptr, "top", "bottom", "center"};
const Words horizontalWords = {nullptr, "left", "right", "center"};

int readWord(const util::xml::Element& element, const std::string& name, const Words& words) {
    const std::string word = element.getAttribute(name);
    for (int value = 1; value < static_cast<int>(words.size()); ++value) {
        if (word == words[value]) {
            return value;
        }
    }
    return 0;
}

void writeWord(util::xml::Element& element, const std::string& name, const Words& words, int value) {
    if (value >= 1 && value < static_cast<int>(words.size())) {
        element.setAttribute(name, words[value]);
    }
}

} // namespace

int readVAlign(const util::xml::Element& element) {
    return readWord(element, "valign", verticalWords);
}

int readHAlign(const util::xml::Element& element) {
    return readWord(element, "halign", horizontalWords);
}

void writeAlignment(util::xml::Element& element, int vAlign, int hAlign) {
    writeWord(element, "valign", verticalWords, vAlign);
    writeWord(element, "halign", horizontalWords, hAlign);
}

} // namespace kiv::gui::component
