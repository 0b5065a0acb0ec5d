#pragma once

#include "kiv/util/Composite_Dynamic.h"
#include "kiv/util/DynamicObject.h"
#include "kiv/util/xml/Element.h"

#include <cstdint>

namespace kiv::mrl::adaptor::maya {

// One tool of a tool tree rebuilt from node tags: its saved element, which holds no nested tools,
// and its place among its siblings. Destroying a tree node destroys its subtree.
class StateBuilder : public util::DynamicObject, public util::Composite_Dynamic<StateBuilder> {
public:
    explicit StateBuilder(const util::xml::Element& element) : element(element) {}

    void parentIsDestroyed() override { destroyMe(); }

    // A copy of the element with the built elements of the children appended in ascending child
    // index; children whose element is empty are left out.
    util::xml::Element build() const;
    // The order of siblings: true when first comes before second.
    static bool compare(const StateBuilder* first, const StateBuilder* second);

    std::int32_t childIndex = 0;
    util::xml::Element element;
};

} // namespace kiv::mrl::adaptor::maya
