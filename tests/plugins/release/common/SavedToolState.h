#pragma once

#include "kiv/util/xml/Element.h"

#include <memory>
#include <string>

namespace kiv::mrl::addon::test {

// The saved description of the tool of that instance name, anywhere in a saved state; null when
// there is none.
inline util::xml::Element* toolElement(util::xml::Element& state, const std::string& name) {
    if (state == std::string("VXK_Plugin") && state.find("name").getText() == name) {
        return &state;
    }
    for (const std::unique_ptr<util::xml::Element>& child : state.children) {
        if (util::xml::Element* found = toolElement(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace kiv::mrl::addon::test
