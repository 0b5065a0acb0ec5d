#include "kiv/gui/component/Group.h"

#include "kiv/gui/component/AlignmentAttributes.h"
#include "kiv/gui/component/ChildComponents.h"

namespace kiv::gui::component {

Group::Group(const util::xml::Element& element) : StdComponent(element) {
    margin.read(element, "margin");
    padding.read(element, "padding");
    vAlign = static_cast<Alignment>(readVAlign(element));
    hAlign = static_cast<Alignment>(readHAlign(element));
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
    writeAlignment(element, vAlign, hAlign);
    if (const Component* child = getChild(0)) {
        element << child->serialize();
    }
    return element;
}

void* Group::_getInterfacePtr() {
    return static_cast<componentinterface::Group*>(this);
}

componentinterface::Group::Alignment Group::getVAlign() const {
    return vAlign;
}

componentinterface::Group::Alignment Group::getHAlign() const {
    return hAlign;
}

void Group::setVAlign(Alignment alignment) {
    vAlign = alignment;
}

void Group::setHAlign(Alignment alignment) {
    hAlign = alignment;
}

void Group::setPadding(int top, int right, int bottom, int left) {
    padding.setClockwise(top, right, bottom, left);
}

void Group::setPadding(Direction direction, int value) {
    padding.set(direction, value);
}

int Group::getPadding(Direction direction) const {
    return padding.get(direction);
}

} // namespace kiv::gui::component
