/*
 * Reads whether a text box is editable and which default text it has, and writes each back only
 * when it differs from an editable box with no default text.
 */
#include "kiv/gui/component/TextBox.h"

namespace kiv::gui::component {

using util::xml::Element;

TextBox::TextBox(const Element& element) : StdComponent(element) {
    // Only the exact word "no" makes the box read-only; a missing attribute or any other word
    // leaves it editable.
    readOnly = element.getAttribute("editable") == "no";
    if (element.isAttribute("defaulttext")) {
        defaultText = element.getAttribute("defaulttext");
    }
}

std::string TextBox::getType() const {
    return "textbox";
}

Component::MessageSpace TextBox::getReservedMessageSpace() const {
    return {0x4180, 0x41C0};
}

Element TextBox::serialize() const {
    Element element = StdComponent::serialize();
    if (readOnly) {
        element.setAttribute("editable", "no");
    }
    // Leaving out an empty text loses nothing, since defaultText starts empty when the attribute
    // is absent.
    if (!defaultText.empty()) {
        element.setAttribute("defaulttext", defaultText);
    }
    return element;
}

void* TextBox::_getInterfacePtr() {
    return static_cast<componentinterface::TextBox*>(this);
}

void TextBox::setDefaultText(const std::string& text) {
    defaultText = text;
}

std::string TextBox::getDefaultText() const {
    return defaultText;
}

} // namespace kiv::gui::component
