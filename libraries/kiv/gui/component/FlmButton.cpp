/*
 * Carries the menu button's delay, marker colour and image paths from its layout element and back.
 * The constructor also builds the child components, while serialize leaves them out.
 */
#include "kiv/gui/component/FlmButton.h"

#include "kiv/gui/component/ChildComponents.h"
#include "kiv/util/xml/DataInterface.h"

namespace kiv::gui::component {

using util::xml::Element;

FlmButton::FlmButton(const Element& element) : StdComponent(element) {
    readColor(element, "focusmarkercolor", focusMarkerColor);
    readImagePaths(element);
    util::xml::DataInterface_Const(element).extractAttribute("delay", delay);
    attachChildComponents(*this, element, ChildLimit::Every);
}

std::string FlmButton::getType() const {
    return "flmbutton";
}

Component::MessageSpace FlmButton::getReservedMessageSpace() const {
    return {0x4340, 0x4380};
}

Element FlmButton::serialize() const {
    Element element = StdComponent::serialize();
    // The delay is written even when it is 0, unlike the image paths and the colour, which are
    // left out when empty or at their default.
    element.setAttribute("delay", std::to_string(delay));
    writeImagePaths(element);
    // Must name the same default the member starts with, since a missing attribute leaves that
    // starting value in place on reading.
    writeColor(element, "focusmarkercolor", focusMarkerColor, defaultFocusMarkerColor);
    return element;
}

void* FlmButton::_getInterfacePtr() {
    return static_cast<componentinterface::FlmButton*>(this);
}

void FlmButton::setFocusMarkerColor(int r, int g, int b, int a) {
    focusMarkerColor = {r, g, b, a};
}

} // namespace kiv::gui::component
