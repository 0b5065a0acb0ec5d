/*
 * Moves a group box's margin, padding, alignment and single child between its layout element and
 * the component. The constructor and serialize handle the same attributes and must be changed
 * together.
 */
#include "kiv/gui/component/Group.h"

#include "kiv/gui/component/ChildComponents.h"

namespace kiv::gui::component {

Group::Group(const util::xml::Element& element) : StdComponent(element) {
    margin.read(element, "margin");
    padding.read(element, "padding");
    readAlignmentAttributes(element);
    // Only the first child element that gives a component is kept, which is why serialize looks at
    // child 0 alone.
    attachChildComponents(*this, element, ChildLimit::FirstOnly);
}

std::string Group::getType() const {
    return "group";
}

Component::MessageSpace Group::getReservedMessageSpace() const {
    return {0x4140, 0x4180};
}

util::xml::Element Group::serialize() const {
    util::xml::Element element = StdComponent::serialize();
    margin.write(element, "margin");
    padding.write(element, "padding");
    writeAlignmentAttributes(element);
    // Null when no child element gave a component; the group is then written without content.
    if (const Component* child = getChild(0)) {
        element << child->serialize();
    }
    return element;
}

void* Group::_getInterfacePtr() {
    return static_cast<componentinterface::Group*>(this);
}

} // namespace kiv::gui::component
