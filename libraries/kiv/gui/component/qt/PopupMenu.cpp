/*
 * Turns a popup element into QMenus and runs them as a blocking context menu. Each recursion step
 * returns its own menu followed by those below it in one flat list, while all levels fill the same
 * map from action to item id. After the choice, the map turns the action back into an id and the
 * list serves for deleting the menus.
 */
#include "kiv/gui/component/qt/PopupMenu.h"

#include "kiv/util/xml/DataInterface.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QString>

namespace kiv::gui::component::qt {

namespace {

using util::xml::Element;

void addItem(QMenu& menu, const Element& item, PopupItemIDs& ids) {
    int itemID = -1;
    util::xml::DataInterface_Const(item).extractAttribute("id", itemID);
    ids[menu.addAction(QString::fromStdString(item.getAttribute("label")))] = itemID;
}

void addEntries(QMenu& menu, const Element& popup, PopupItemIDs& ids, std::vector<QMenu*>& menus) {
    for (const auto& child : popup.children) {
        if (child->kind != Element::TagKind) {
            continue;
        }
        if (child->value == "popup") {
            const std::vector<QMenu*> nested = makePopupMenus(*child, ids);
            // The nested list cannot be empty: the child is known to be a tag named popup, so its
            // own menu comes first.
            menu.addMenu(nested.front());
            menus.insert(menus.end(), nested.begin(), nested.end());
        } else if (child->value == "separator") {
            menu.addSeparator();
        } else if (child->value == "item") {
            addItem(menu, *child, ids);
        }
    }
}

} // namespace

std::vector<QMenu*> makePopupMenus(const Element& popup, PopupItemIDs& ids) {
    if (popup.kind != Element::TagKind || popup.value != "popup") {
        return {};
    }
    std::vector<QMenu*> menus{new QMenu(QString::fromStdString(popup.getAttribute("label")))};
    addEntries(*menus.front(), popup, ids, menus);
    return menus;
}

int runPopupMenu(const Element& popup) {
    PopupItemIDs ids;
    const std::vector<QMenu*> menus = makePopupMenus(popup, ids);
    int chosen = -1;
    if (!menus.empty()) {
        // exec gives null when the menu is dismissed; null is no key of the map, so chosen stays
        // -1.
        const auto found = ids.find(menus.front()->exec(QCursor::pos()));
        if (found != ids.end()) {
            chosen = found->second;
        }
    }
    // Parents come before their submenus in the list, so going backwards deletes each submenu
    // before the menu showing it.
    for (auto menu = menus.rbegin(); menu != menus.rend(); ++menu) {
        delete *menu;
    }
    return chosen;
}

} // namespace kiv::gui::component::qt
