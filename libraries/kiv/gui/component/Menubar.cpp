/*
 * Keeps copies of a menu bar's "menu" elements, which the constructor and setMenu() fill in the
 * same way and serialize() appends unchanged.
 */
#include "kiv/gui/component/Menubar.h"

#include <utility>

namespace kiv::gui::component {

Menubar::Menubar(const util::xml::Element& element) : StdComponent(element) {
    Menubar::setMenu(element);
}

std::string Menubar::getType() const {
    return "menubar";
}

Component::MessageSpace Menubar::getReservedMessageSpace() const {
    return {0x4300, 0x4340};
}

util::xml::Element Menubar::serialize() const {
    util::xml::Element element = StdComponent::serialize();
    for (const util::xml::Element& menu : storedMenus) {
        element << menu;
    }
    return element;
}

void* Menubar::_getInterfacePtr() {
    return static_cast<componentinterface::Menubar*>(this);
}

void Menubar::setMenu(const util::xml::Element& menubar) {
    // Copies are collected aside because the argument may itself be an element inside storedMenus,
    // which has to stay alive until the loop ends.
    std::vector<util::xml::Element> menus;
    for (const auto& child : menubar.children) {
        if (child->kind == util::xml::Element::TagKind && child->value == "menu") {
            menus.push_back(*child);
        }
    }
    storedMenus = std::move(menus);
}

util::xml::Element& Menubar::getMenu(int index) {
    if (index < 0 || index >= static_cast<int>(storedMenus.size())) {
        noMenu = util::xml::Element();
        return noMenu;
    }
    // This is the stored element itself, so edits through it show up in serialize(); a later
    // setMenu() leaves the reference dangling.
    return storedMenus[index];
}

} // namespace kiv::gui::component
