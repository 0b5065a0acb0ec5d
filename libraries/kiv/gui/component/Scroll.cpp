/*
 * Wraps at most one child built from the layout element, and writes that child back inside its own
 * element.
 */
#include "kiv/gui/component/Scroll.h"

#include "kiv/gui/component/ChildComponents.h"

namespace kiv::gui::component {

Scroll::Scroll(const util::xml::Element& element) : StdComponent(element) {
    attachChildComponents(*this, element, ChildLimit::FirstOnly);
}

std::string Scroll::getType() const {
    return "scroll";
}

Component::MessageSpace Scroll::getReservedMessageSpace() const {
    return {0, 0};
}

util::xml::Element Scroll::serialize() const {
    util::xml::Element element = StdComponent::serialize();
    // A scroll element from which no child was built has nothing at index 0, so it is written
    // without content.
    if (const Component* child = getChild(0)) {
        element << child->serialize();
    }
    return element;
}

void* Scroll::_getInterfacePtr() {
    return static_cast<componentinterface::Scroll*>(this);
}

} // namespace kiv::gui::component
