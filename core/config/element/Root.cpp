#include "config/element/Root.h"

#include "config/ConvertOldProfile.h"
#include "config/PanelLayout.h"

#include "kiv/gui/Component.h"

namespace kiv::mrl::core::configadaptor::element {

using util::xml::Element;

Root::Root() : Node(-1, "root", "", nullptr) {}

void Root::updateComponents() {
    updateChildComponents();
}

Element Root::getProfile() const {
    Element profile = util::xml::Tag("configprofile");
    profile.setAttribute("version", "2.0");
    appendChildProfiles(profile);
    return profile;
}

void Root::setProfile(const Element& profile) {
    const Element converted = convertOldProfile(profile);
    if (isCurrentProfile(converted)) {
        setChildProfiles(converted);
    }
}

gui::Component* Root::_createComponent() {
    gui::Component* scroll = panellayout::build(getLayout());
    if (scroll == nullptr) {
        return nullptr;
    }
    gui::Component* list = scroll->getChild(0);
    if (list != nullptr) {
        buildChildComponents(*list);
    }
    return scroll;
}

Element Root::getLayout() const {
    Element list = util::xml::Tag("list");
    list.setAttribute("type", "vertical");
    Element scroll = util::xml::Tag("scroll");
    scroll << list;
    return scroll;
}

} // namespace kiv::mrl::core::configadaptor::element
