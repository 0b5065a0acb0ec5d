/*
 * Turns a "list" element into a row container's state and back. The constructor reads the settings
 * and then attaches the children; serialize() writes into the element the base class made, in the
 * same sequence. Setters change the stored fields, and the next serialize() picks them up.
 */
#include "kiv/gui/component/List.h"

#include "kiv/gui/component/ChildComponents.h"
#include "kiv/gui/component/FrameStyleAttribute.h"

namespace kiv::gui::component {

List::List(const util::xml::Element& element) : StdComponent(element) {
    // Any other text, or no "type" at all, keeps the vertical default, which is why serialize()
    // writes "type" for a horizontal list alone.
    if (element.getAttribute("type") == "horizontal") {
        orientation = OrientationHorizontal;
    }
    margin.read(element, "margin");
    padding.read(element, "padding");
    frameStyle = static_cast<Style>(readFrameStyle(element, StyleNone));
    readAlignmentAttributes(element);
    attachChildComponents(*this, element, ChildLimit::Every);
}

std::string List::getType() const {
    return "list";
}

Component::MessageSpace List::getReservedMessageSpace() const {
    return {0, 0};
}

util::xml::Element List::serialize() const {
    util::xml::Element element = StdComponent::serialize();
    if (orientation == OrientationHorizontal) {
        element.setAttribute("type", "horizontal");
    }
    margin.write(element, "margin");
    padding.write(element, "padding");
    writeFrameStyle(element, frameStyle, StyleNone);
    writeAlignmentAttributes(element);
    // Child order in the element is index order.
    for (int index = 0; index < getChildCount(); ++index) {
        element << getChild(index)->serialize();
    }
    return element;
}

void* List::_getInterfacePtr() {
    // The cast picks the interface subobject before the type is lost in void*; a receiver may cast
    // back to that interface type only.
    return static_cast<componentinterface::List*>(this);
}

componentinterface::List::Style List::getStyle() const {
    return frameStyle;
}

void List::setStyle(Style newStyle) {
    frameStyle = newStyle;
}

void List::setOrientation(Orientation newOrientation) {
    orientation = newOrientation;
}

componentinterface::List::Orientation List::getOrientation() const {
    return orientation;
}

} // namespace kiv::gui::component
