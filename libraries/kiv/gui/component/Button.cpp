#include "kiv/gui/component/Button.h"

#include "kiv/gui/component/ChildComponents.h"

namespace kiv::gui::component {

namespace {

using util::xml::Element;

void writeYesWhen(Element& element, bool condition, const std::string& name) {
    if (condition) {
        element.setAttribute(name, "yes");
    }
}

} // namespace

Button::Button(const Element& element) : StdComponent(element) {
    flat = element.getAttribute("flat") == "yes";
    defaultButton = element.getAttribute("default") == "yes";
    readColor(element, "flatcolor_default", flatColorDefault);
    readColor(element, "flatcolor_pressed", flatColorPressed);
    readColor(element, "flatcolor_hover", flatColorHover);
    toggable = element.getAttribute("toggle") == "yes";
    readImagePaths(element);
    attachChildComponents(*this, element, ChildLimit::Every);
}

std::string Button::getType() const {
    return "button";
}

Component::MessageSpace Button::getReservedMessageSpace() const {
    return {0x4140, 0x4180};
}

Element Button::serialize() const {
    Element element = StdComponent::serialize();
    writeYesWhen(element, toggable, "toggle");
    writeImagePaths(element);
    writeYesWhen(element, flat, "flat");
    writeColor(element, "flatcolor_default", flatColorDefault, defaultFlatColor_Default);
    writeColor(element, "flatcolor_pressed", flatColorPressed, defaultFlatColor_Pressed);
    writeColor(element, "flatcolor_hover", flatColorHover, defaultFlatColor_Hover);
    for (int index = 0; index < getChildCount(); ++index) {
        element << getChild(index)->serialize();
    }
    return element;
}

void* Button::_getInterfacePtr() {
    return static_cast<componentinterface::Button*>(this);
}

void Button::setToggable(bool newToggable) {
    toggable = newToggable;
}

bool Button::isToggable() const {
    return toggable;
}

void Button::setFlat(bool newFlat) {
    flat = newFlat;
}

bool Button::isFlat() const {
    return flat;
}

void Button::setFlatColor_Default(int r, int g, int b, int a) {
    flatColorDefault = {r, g, b, a};
}

void Button::setFlatColor_Pressed(int r, int g, int b, int a) {
    flatColorPressed = {r, g, b, a};
}

void Button::setFlatColor_Hover(int r, int g, int b, int a) {
    flatColorHover = {r, g, b, a};
}

} // namespace kiv::gui::component
