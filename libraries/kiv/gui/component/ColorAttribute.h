#pragma once

#include "kiv/util/xml/Element.h"

#include <array>
#include <string>

namespace kiv::gui::component {

// Red, green, blue and alpha, each 0..255.
using Rgba = std::array<int, 4>;

// Reads the attribute, when present, as up to four integers read one after the other as a text
// stream reads them: one that is not a number becomes 0 and ends the reading, and those missing
// at the end keep their values.
void readColor(const util::xml::Element& element, const std::string& name, Rgba& color);
// Writes the four numbers joined by single blanks when the colour differs from the default.
void writeColor(util::xml::Element& element, const std::string& name, const Rgba& color,
                const Rgba& defaultColor);

} // namespace kiv::gui::component
