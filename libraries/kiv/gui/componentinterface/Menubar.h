#pragma once

#include "kiv/util/xml/Element.h"

#include <string_view>

namespace kiv::gui::componentinterface {

// A window's row of pull-down menus, described by nested "menu", "item" and "separator"
// elements. Owners edit the stored descriptions through getMenu and show the edits with setMenu.
class Menubar {
public:
    static constexpr std::string_view kindName = "menubar";

    enum MessageCode : int {
        // An item was chosen; the value is the item's id, -1 for an item without one.
        ItemChosen = 0x4300,
        // A top-level menu is about to open; the value is the menu bar's id.
        MenuAboutToShow = 0x4301
    };

    // Rebuilds the menus from the "menu" children of the element and stores copies of them.
    virtual void setMenu(const util::xml::Element& menubar) = 0;
    // The stored description of the index-th menu, for editing. An index that names no stored
    // menu gives an empty element that belongs to no menu.
    virtual util::xml::Element& getMenu(int index) = 0;
    // Greys or enables the item last built with that id; an unknown id changes nothing.
    virtual void disableItem(int id, bool disable) = 0;

protected:
    ~Menubar() = default;
};

} // namespace kiv::gui::componentinterface
