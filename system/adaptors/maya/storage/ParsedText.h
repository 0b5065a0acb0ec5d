#pragma once

#include "kiv/util/xml/Element.h"

#include <string>

namespace kiv::mrl::adaptor::maya {

// The element the XML text holds; an element with no name and no children when the text does not
// parse whole, so that damaged saved text never yields part of a tree.
util::xml::Element parsedOrEmpty(const std::string& text);

} // namespace kiv::mrl::adaptor::maya
