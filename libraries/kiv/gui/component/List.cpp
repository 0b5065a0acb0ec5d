#include "kiv/gui/component/List.h"

#include "kiv/gui/component/AlignmentAttributes.h"
#include "kiv/gui/component/ChildComponents.h"
#include "kiv/gui/component/FrameStyleAttribute.h"

namespace kiv::gui::component {

List::List(const util::xml::Element& element) : StdComponent(element) {
    if (element.getAttribute("type") == "horizontal") {
        orientation = OrientationHorizontal;
    }
    margin.read(element, "margin");
    padding.read(element, "padding");
    frameStyle = static_cast<Style>(readFrameStyle(element, StyleNone));
    vAlign = static_cast<Alignment>(readVAlign(element));
    hAlign = static_cast<Alignment>(readHAlign(element));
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
    writeAlignment(element, vAlign, hAlign);
    for (int index = 0; index < getChildCount(); ++index) {
        element << getChild(index)->serialize();
    }
    return element;
}

void* List::_getInterfacePtr() {
    return static_cast<componentinterface::List*>(this);
}

componentinterface::List::Style List::getStyle() const {
    return frameStyle;
}

void List::setStyle(Style newStyle) {
    frameStyle = newStyle;
}

componentinterface::List::Alignment List::getVAlign() const {
    return vAlign;
}

componentinterface::List::Alignment List::getHAlign() const {
    return hAlign;
}

void List::setVAlign(Alignment alignment) {
    vAlign = alignment;
}

void List::setHAlign(Alignment alignment) {
    hAlign = alignment;
}

void List::setPadding(int top, int right, int bottom, int left) {
    padding.setClockwise(top, right, bottom, left);
}

void List::setPadding(Direction direction, int value) {
    padding.set(direction, value);
}

int List::getPadding(Direction direction) const {
    return padding.get(direction);
}

void List::setOrientation(Orientation newOrientation) {
    orientation = newOrientation;
}

componentinterface::List::Orientation List::getOrientation() const {
    return orientation;
}

} // namespace kiv::gui::component
