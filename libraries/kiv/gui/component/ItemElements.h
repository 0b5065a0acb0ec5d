#pragma once

#include "kiv/util/xml/Element.h"

#include <string>
#include <vector>

namespace kiv::gui::component {

// The texts of the "item" children of a list kind's layout element, in document order; an item
// without text gives an empty text.
std::vector<std::string> readItemElements(const util::xml::Element& element);

// Appends one "item" child per text, holding the text as its only content.
void writeItemElements(util::xml::Element& element, const std::vector<std::string>& items);

} // namespace kiv::gui::component
