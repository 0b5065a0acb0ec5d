/*
 * Holds a list box's item texts between the layout element and the owner's edits, with the
 * constructor, insert() and serialize() all working on the same items vector.
 */
#include "kiv/gui/component/ListBox.h"

#include "kiv/gui/component/ItemElements.h"

namespace kiv::gui::component {

using util::xml::Element;

ListBox::ListBox(const Element& element) : StdComponent(element) {
    items = readItemElements(element);
}

std::string ListBox::getType() const {
    return "listbox";
}

Component::MessageSpace ListBox::getReservedMessageSpace() const {
    return {0x41C0, 0x4200};
}

Element ListBox::serialize() const {
    Element element = StdComponent::serialize();
    writeItemElements(element, items);
    return element;
}

void* ListBox::_getInterfacePtr() {
    return static_cast<componentinterface::ListBox*>(this);
}

void ListBox::insert(const std::string& text, int index) {
    // With three items, index -1 or 3 appends, 1 goes before the second item, and 4 is ignored.
    // The qualified getItems() call bypasses overrides in derived classes.
    if (index < 0) {
        items.push_back(text);
    } else if (index <= ListBox::getItems()) {
        items.insert(items.begin() + index, text);
    }
}

} // namespace kiv::gui::component
