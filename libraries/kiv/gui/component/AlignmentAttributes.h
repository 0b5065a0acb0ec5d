#pragma once

#include "kiv/util/xml/Element.h"

namespace kiv::gui::component {

// The alignment words of the layout attributes "valign" ("top", "bottom", "center") and "halign"
// ("left", "right", "center"), as the numbers 1 (start), 2 (end) and 3 (center). 0 means no
// alignment; any other word, compared case-sensitively, gives 0.
int readVAlign(const util::xml::Element& element);
int readHAlign(const util::xml::Element& element);
// Writes "valign" and "halign" for the values 1..3 only.
void writeAlignment(util::xml::Element& element, int vAlign, int hAlign);

} // namespace kiv::gui::component
