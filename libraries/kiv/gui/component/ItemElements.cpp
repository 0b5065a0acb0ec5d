/*
 * Converts a list kind's texts from and to "item" child elements, one per text.
 */
#include "kiv/gui/component/ItemElements.h"

namespace kiv::gui::component {

std::vector<std::string> readItemElements(const util::xml::Element& element) {
    std::vector<std::string> items;
    const int count = element.findCount("item");
    for (int index = 0; index < count; ++index) {
        // The index counts "item" children only, so other children in between do not shift it.
        items.push_back(element.find("item", index).getText());
    }
    return items;
}

void writeItemElements(util::xml::Element& element, const std::vector<std::string>& items) {
    for (const std::string& text : items) {
        element << util::xml::TagWithData("item", text);
    }
}

} // namespace kiv::gui::component
