#include "config/ProfileItem.h"

#include "kiv/util/Base64.h"
#include "kiv/util/xml/DataInterface.h"

namespace kiv::mrl::core::configadaptor::profileitem {

using util::xml::Element;

namespace {

bool isMeantFor(const Element& item, int id, const std::string& label) {
    int itemID = -1;
    util::xml::DataInterface_Const(item).extractAttribute("id", itemID);
    if (item.isAttribute("label") && item.getAttribute("label") != label) {
        return false;
    }
    return itemID == id;
}

// "generic" also for an item without a type.
std::string typeOf(const Element& item) {
    return item.isAttribute("type") ? item.getAttribute("type") : "generic";
}

// Decodes the text over the first bytes of target; nothing when it is malformed or longer than size.
void readBlob(const std::string& text, void* target, std::size_t size) {
    util::Base64(text).write(target, size);
}

} // namespace

Element make(int id) {
    Element item = util::xml::Tag("item");
    item.setAttribute("id", std::to_string(id));
    return item;
}

Element makeText(int id, const std::string& label, const std::string& text) {
    Element item = make(id);
    item.setAttribute("label", label);
    item.setAttribute("type", "text");
    item << util::xml::Text(text);
    return item;
}

Element makeBlob(int id, const std::string& label, double value) {
    Element item = make(id);
    item.setAttribute("type", "blob");
    item.setAttribute("label", label);
    item << util::xml::Text(toBlob(&value, sizeof value));
    return item;
}

std::string toBlob(const void* bytes, std::size_t size) {
    return util::Base64(bytes, size).serialize();
}

std::vector<const Element*> findAll(const Element& share, int id, const std::string& label) {
    std::vector<const Element*> found;
    for (int index = 0; index < share.findCount("item"); ++index) {
        const Element& item = share.find("item", index);
        if (isMeantFor(item, id, label)) {
            found.push_back(&item);
        }
    }
    return found;
}

const Element* find(const Element& share, int id, const std::string& label) {
    const std::vector<const Element*> found = findAll(share, id, label);
    return found.empty() ? nullptr : found.front();
}

void read(const Element& item, double& target) {
    const std::string type = typeOf(item);
    if (type == "blob") {
        readBlob(item.getText(), &target, sizeof(double));
    } else if (type == "generic") {
        util::xml::extractValue(item.getText(), target);
    }
}

void read(const Element& item, int& target) {
    const std::string type = typeOf(item);
    if (type == "blob") {
        readBlob(item.getText(), &target, sizeof(int));
    } else if (type == "generic") {
        util::xml::extractValue(item.getText(), target);
    }
}

void read(const Element& item, bool& target) {
    if (typeOf(item) == "generic") {
        int number = target ? 1 : 0;
        util::xml::extractValue(item.getText(), number);
        target = number != 0;
    }
}

// Old profiles converted to the current form carry their texts as "string"; they are read like
// "text" so that the conversion keeps them.
void read(const Element& item, std::string& target) {
    const std::string type = typeOf(item);
    if (type == "text" || type == "string") {
        target = item.getText();
    }
}

} // namespace kiv::mrl::core::configadaptor::profileitem
