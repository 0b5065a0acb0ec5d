#pragma once

#include "kiv/util/xml/Element.h"

#include <map>
#include <vector>

class QAction;
class QMenu;

namespace kiv::gui::component::qt {

// The item id of each action of a built popup menu.
using PopupItemIDs = std::map<QAction*, int>;

// Builds the menus of a "popup" element: its own menu first, then the menus of the nested
// "popup" children in document order, depth first, each nested menu also added as a submenu of
// its parent. Items get the id of their "id" attribute, -1 without one. Anything not named
// "popup" gives no menu. The caller owns the menus; they have no Qt parent.
std::vector<QMenu*> makePopupMenus(const util::xml::Element& popup, PopupItemIDs& ids);

// Shows the menu of the element at the pointer and waits for the choice. The chosen item's id;
// -1 when the menu was dismissed, gave no menu or the item has no id.
int runPopupMenu(const util::xml::Element& popup);

} // namespace kiv::gui::component::qt
