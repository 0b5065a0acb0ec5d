#include "config/ConvertOldProfile.h"

#include <string>

namespace kiv::mrl::core::configadaptor {

int defaultID = 0;

namespace {

using util::xml::Element;

// The old control's own id, or the next number of the counter.
std::string takeID(const Element& old) {
    if (old.isAttribute("id")) {
        return old.getAttribute("id");
    }
    return std::to_string(defaultID++);
}

Element makeItem(const Element& old, const std::string& type) {
    Element item = util::xml::Tag("item");
    item.setAttribute("id", takeID(old));
    item.setAttribute("label", old.getAttribute("name"));
    item.setAttribute("type", type);
    return item;
}

Element convertCheck(const Element& old) {
    Element item = makeItem(old, "generic");
    const Element& state = old[0];
    const bool set = state.kind == Element::TextKind && state.value == "true";
    item << util::xml::Text(set ? "1" : "0");
    return item;
}

Element convertText(const Element& old) {
    Element item = makeItem(old, "string");
    item << old.find("value")[0];
    return item;
}

Element convertGroup(const Element& old) {
    Element group = util::xml::Tag("group");
    if (old.isAttribute("id")) {
        group.setAttribute("id", old.getAttribute("id"));
    }
    group.setAttribute("label", old.getAttribute("name"));
    _convertOldProfile(old, group);
    return group;
}

void convertChild(const Element& old, Element& output) {
    if (old == "spinner") {
        Element item = makeItem(old, "generic");
        item << old[0];
        output << item;
    } else if (old == "check") {
        output << convertCheck(old);
    } else if (old == "combo" || old == "text") {
        output << convertText(old);
    } else if (old == "group") {
        output << convertGroup(old);
    } else if (old == "button") {
        ++defaultID;
    } else {
        _convertOldProfile(old, output);
    }
}

} // namespace

bool isCurrentProfile(const Element& profile) {
    return profile == "configprofile" && profile.getAttribute("version") == "2.0";
}

Element convertOldProfile(const Element& profile) {
    if (isCurrentProfile(profile)) {
        return profile;
    }
    const Element& old = profile == "configprofile" ? profile[0] : profile;
    Element converted = util::xml::Tag("configprofile");
    converted.setAttribute("version", "2.0");
    converted.setAttribute("name", old.getAttribute("name"));
    converted.setAttribute("converted", "yes");
    if (old == "profile") {
        defaultID = 0;
        _convertOldProfile(old, converted);
    }
    return converted;
}

void _convertOldProfile(const Element& old, Element& output) {
    for (const std::unique_ptr<Element>& child : old.children) {
        convertChild(*child, output);
    }
}

} // namespace kiv::mrl::core::configadaptor
