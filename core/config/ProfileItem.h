#pragma once

#include "kiv/util/xml/Element.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kiv::mrl::core::configadaptor {

// The "item" entries of configuration profiles: how a value element writes one and finds and reads
// the one meant for it.
namespace profileitem {

// An "item" element with the "id" attribute.
util::xml::Element make(int id);
// An item of type "text" holding the text; an empty text gives an item without content.
util::xml::Element makeText(int id, const std::string& label, const std::string& text);
// An item of type "blob" holding the Base64 of the double's eight bytes, so the value comes back
// exactly.
util::xml::Element makeBlob(int id, const std::string& label, double value);
// Base64 of the value's bytes as they lie in memory.
std::string toBlob(const void* bytes, std::size_t size);

// The "item" children of share that are meant for the element with that id and label, in order: an
// item with a "label" must carry both, an item without one the id alone.
std::vector<const util::xml::Element*> findAll(const util::xml::Element& share, int id,
                                               const std::string& label);
// The first of them; null when none is.
const util::xml::Element* find(const util::xml::Element& share, int id, const std::string& label);

// Read an item into the variable of a spinner, an integer spinner, a check box, or a text box or
// combo box, by the item's type; a type the variable does not take leaves it as it was.
void read(const util::xml::Element& item, double& target);
void read(const util::xml::Element& item, int& target);
void read(const util::xml::Element& item, bool& target);
void read(const util::xml::Element& item, std::string& target);

// Reads the item of share meant for the element into target; false when none is meant for it.
template <typename T>
bool apply(const util::xml::Element& share, int id, const std::string& label, T& target) {
    const util::xml::Element* item = find(share, id, label);
    if (item == nullptr) {
        return false;
    }
    read(*item, target);
    return true;
}

} // namespace profileitem

} // namespace kiv::mrl::core::configadaptor
