#include "kiv/gui/component/Border.h"

#include "kiv/gui/component/ChildComponents.h"
#include "kiv/gui/component/FrameStyleAttribute.h"

namespace kiv::gui::component {

Border::Border(const util::xml::Element& element) : StdComponent(element) {
    margin.read(element, "margin");
    padding.read(element, "padding");
    frameStyle = static_cast<Style>(readFrameStyle(element, StyleNormal));
    readAlignmentAttributes(element);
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
    writeAlignmentAttributes(element);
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

} // namespace kiv::gui::component
