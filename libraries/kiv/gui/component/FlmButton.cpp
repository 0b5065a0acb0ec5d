#include "kiv/gui/component/FlmButton.h"

#include "kiv/gui/component/ChildComponents.h"
#include "kiv/util/xml/DataInterface.h"

namespace kiv::gui::component {

namespace {

using util::xml::Element;

// Indexed by the image.
const std::array<const char*, componentinterface::FlmButton::imageCount> imageAttributes = {
    "img_default", "img_pressed", "img_hover"};

} // namespace

FlmButton::FlmButton(const Element& element) : StdComponent(element) {
    readColor(element, "focusmarkercolor", focusMarkerColor);
    for (int index = 0; index < imageCount; ++index) {
        FlmButton::setImagePath(index, element.getAttribute(imageAttributes[index]));
    }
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
    element.setAttribute("delay", std::to_string(delay));
    for (int index = 0; index < imageCount; ++index) {
        if (!imagePaths[index].empty()) {
            element.setAttribute(imageAttributes[index], imagePaths[index]);
        }
    }
    writeColor(element, "focusmarkercolor", focusMarkerColor, defaultFocusMarkerColor);
    return element;
}

void* FlmButton::_getInterfacePtr() {
    return static_cast<componentinterface::FlmButton*>(this);
}

void FlmButton::setImagePath(int index, const std::string& path) {
    if (index >= 0 && index < imageCount) {
        imagePaths[index] = path;
    }
}

void FlmButton::clearImages() {
    imagePaths.fill("");
}

void FlmButton::setFocusMarkerColor(int r, int g, int b, int a) {
    focusMarkerColor = {r, g, b, a};
}

} // namespace kiv::gui::component
