#include "kiv/gui/component/Button.h"

#include "kiv/gui/component/ChildComponents.h"

namespace kiv::gui::component {

namespace {

using util::xml::Element;

// Indexed by the image.
const std::array<const char*, componentinterface::Button::imageCount> imageAttributes = {
    "img_default",        "img_pressed",      "img_hover",   "img_toggle_default",
    "img_toggle_pressed", "img_toggle_hover", "img_disabled"};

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
    for (int index = 0; index < imageCount; ++index) {
        Button::setImagePath(index, element.getAttribute(imageAttributes[index]));
    }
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
    for (int index = 0; index < imageCount; ++index) {
        if (!imagePaths[index].empty()) {
            element.setAttribute(imageAttributes[index], imagePaths[index]);
        }
    }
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

void Button::setImagePath(int index, const std::string& path) {
    if (index >= 0 && index < imageCount) {
        imagePaths[index] = path;
    }
}

void Button::clearImages() {
    imagePaths.fill("");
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
