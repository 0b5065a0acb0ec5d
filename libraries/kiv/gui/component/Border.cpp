#include "kiv/gui/component/Border.h"

#include "kiv/gui/component/AlignmentAttributes.h"
#include "kiv/gui/component/ChildComponents.h"
#include "kiv/gui/component/FrameStyleAttribute.h"

namespace kiv::gui::component {

Border::Border(const util::xml::Element& element) : StdComponent(element) {
    margin.read(element, "margin");
    padding.read(element, "padding");
    frameStyle = static_cast<Style>(readFrameStyle(element, StyleNormal));
    vAlign = static_cast<Alignment>(readVAlign(element));
    hAlign = static_cast<Alignment>(readHAlign(element));
    attachChildComponents(*this, element, ChildLimit::FirstOnly);
}

std::string Border::getType() const {
    return "border";
}

Component::MessageSpace Border::getReservedMessageSpace() const {
    return {0, 0};
}

util::xml::Element Border::serialize() const {
    util::xml::Element element = StdComponent::serialize();
    margin.write(element, "margin");
    padding.write(element, "padding");
    writeFrameStyle(element, frameStyle, StyleNormal);
    writeAlignment(element, vAlign, hAlign);
    if (const Component* child = getChild(0)) {
        element << child->serialize();
    }
    return element;
}

void* Border::_getInterfacePtr() {
    return static_cast<componentinterface::Border*>(this);
}

componentinterface::Border::Style Border::getStyle() const {
    return frameStyle;
}

void Border::setStyle(Style newStyle) {
    frameStyle = newStyle;
}

componentinterface::Border::Alignment Border::getVAlign() const {
    return vAlign;
}

componentinterface::Border::Alignment Border::getHAlign() const {
    return hAlign;
}

void Border::setVAlign(Alignment alignment) {
    vAlign = alignment;
}

void Border::setHAlign(Alignment alignment) {
    hAlign = alignment;
}

void Border::setPadding(int top, int right, int bottom, int left) {
    padding.setClockwise(top, right, bottom, left);
}

void Border::setPadding(Direction direction, int value) {
    padding.set(direction, value);
}

int Border::getPadding(Direction direction) const {
    return padding.get(direction);
}

} // namespace kiv::gui::component
