/*
 * Keeps a combo box's item texts and editable flag between its layout element and its widget. The
 * constructor fills both from the element, the setters change them, and serialize writes the
 * current list back.
 */
#include "kiv/gui/component/ComboBox.h"

#include "kiv/gui/component/ItemElements.h"

namespace kiv::gui::component {

using util::xml::Element;

ComboBox::ComboBox(const Element& element) : StdComponent(element) {
    items = readItemElements(element);
    editable = element.getAttribute("editable") == "yes";
}

std::string ComboBox::getType() const {
    return "combobox";
}

Component::MessageSpace ComboBox::getReservedMessageSpace() const {
    return {0x41C0, 0x4200};
}

Element ComboBox::serialize() const {
    Element element = StdComponent::serialize();
    if (editable) {
        element.setAttribute("editable", "yes");
    }
    writeItemElements(element, items);
    return element;
}

void* ComboBox::_getInterfacePtr() {
    return static_cast<componentinterface::ComboBox*>(this);
}

void ComboBox::insert(const std::string& text, int index) {
    // With three items, index 3 is already the end position, while -1 and 4 are out of range and
    // append too. The qualified call counts the stored list even if a derived class overrides
    // getItems.
    const bool appends = index < 0 || index > ComboBox::getItems();
    items.insert(appends ? items.end() : items.begin() + index, text);
}

bool ComboBox::isEditable() const {
    return editable;
}

void ComboBox::setEditable(bool newEditable) {
    editable = newEditable;
}

} // namespace kiv::gui::component
