#pragma once

#include "kiv/util/xml/Element.h"

namespace kiv::gui::component {

// The frame looks of the layout attribute "style": 0 "normal", 1 "none", 2 "thin", 3 "sunken".
// Any other word, compared case-sensitively, or no attribute gives the kind's default look.
int readFrameStyle(const util::xml::Element& element, int defaultStyle);
// Writes "style" for a known look other than the kind's default.
void writeFrameStyle(util::xml::Element& element, int style, int defaultStyle);

} // namespace kiv::gui::component
