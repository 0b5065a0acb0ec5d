/*
 * Fills the menu bar from the tool library and carries out the items chosen in it. buildMenu edits
 * the menus' elements in place and hands the whole description back only when it differs;
 * updateMenu changes just the greying of the Tool menu. Create and manual items need no table: an
 * id is its block's start plus the tool's library index, and toolOfItem turns it back into a tool
 * when onMenuItem gets the click. The ids therefore fit only the library order from which the
 * menus were last built.
 */
#include "windows/MainDlg.h"

#include "runtime/CoreImplementation.h"
#include "runtime/Instance.h"
#include "runtime/InstanceReference.h"
#include "runtime/LibraryManager.h"
#include "runtime/TemplateFile.h"
#include "runtime/Tool.h"
#include "sdk/Common.h"
#include "windows/AboutMRL.h"
#include "windows/InterfaceOf.h"
#include "windows/MainWindowIds.h"
#include "windows/PreferencesWindow.h"

#include "kiv/gui/Component.h"
#include "kiv/gui/componentinterface/Menubar.h"

#include <QDesktopServices>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace kiv::mrl::core {

namespace {

using util::xml::Element;

// The menus' own items; create and manual items carry 20480 + i and 24576 + i for tool i.
enum MenuItem : int {
    unplugAll = 123,
    preferences = 125,
    closeWindow = 126,
    configure = 127,
    inputs = 128,
    deleteSelected = 129,
    cloneSelected = 130,
    help = 131,
    website = 132,
    forum = 133,
    about = 134,
    browse = 136,
    checkForUpdates = 137,
    saveWithData = 140,
    saveSelected = 141,
    firstCreateItem = 20480,
    firstManualItem = 24576,
    // The two blocks start exactly this far apart, 24576 - 20480 = 4096, so the three values must
    // change together.
    itemsPerBlock = 4096
};

// Positions handed to getMenu, so they must follow the order of the menus in the layout.
enum TopMenu : int { mainMenu = 0, toolMenu = 1, helpMenu = 2 };

// The create submenus of the main menu, by their labels.
enum Submenu : int { vehicles, cameras, accessories, templates, submenuCount };
// Compared exactly with the labels in the layout; a label changed in only one of the two places
// leaves that submenu unfilled.
constexpr std::array<const char*, submenuCount> submenuLabels = {"Create Vehicle tool", "Create Camera tool",
                                                                 "Create Accessory tool", "Create Template"};

// What the menus need to know of one tool. The index is its place in the library, not in the
// sorted list, so sorting by name does not disturb the item ids.
struct ToolEntry {
    std::string name;
    int index;
    std::vector<std::string> categories;
};

// Every tool the menus offer, by name, equal names by library index.
std::vector<ToolEntry> menuEntries() {
    const LibraryManager& library = *LibraryManager::instance();
    std::vector<ToolEntry> entries;
    for (int index = 0; index < library.getTools(); ++index) {
        const Tool* tool = library.getTool(index);
        if (!tool || !tool->isVisible()) {
            continue;
        }
        // A tool of type 2 is listed as a template, whatever categories it names itself.
        const std::vector<std::string> categories =
            tool->getType() == 2 ? std::vector<std::string>{"Template"} : tool->getCategory();
        entries.push_back({tool->getName(), index, categories});
    }
    std::sort(entries.begin(), entries.end(), [](const ToolEntry& a, const ToolEntry& b) {
        return a.name != b.name ? a.name < b.name : a.index < b.index;
    });
    return entries;
}

Submenu submenuOf(const std::string& category) {
    if (category == "Vehicle") {
        return vehicles;
    }
    if (category == "Camera") {
        return cameras;
    }
    // Any category without a submenu of its own ends up among the accessories.
    return category == "Template" ? templates : accessories;
}

// The submenu emptied down to its label.
void empty(Element& menu) {
    // Saved first, because the new element drops attributes and children alike. An earlier
    // "grayed" goes with them, so a submenu that was empty last time is not left grey once it has
    // items.
    const std::string label = menu.getAttribute("label");
    menu = util::xml::Tag("menu");
    menu.setAttribute("label", label);
}

Element menuItem(const std::string& label, int id) {
    Element item = util::xml::Tag("item");
    item.setAttribute("label", label);
    item.setAttribute("id", std::to_string(id));
    item.setAttribute("grayed", "no");
    return item;
}

void fillCreateMenus(Element& mainDescription, const std::vector<ToolEntry>& entries) {
    // A label the layout lacks leaves its entry null. The pointers stay good through empty, which
    // assigns to the same element in place.
    std::array<Element*, submenuCount> submenus{};
    for (const std::unique_ptr<Element>& child : mainDescription.children) {
        for (int kind = 0; kind < submenuCount; ++kind) {
            if (*child == "menu" && child->getAttribute("label") == submenuLabels[kind]) {
                submenus[kind] = child.get();
            }
        }
    }
    for (Element* submenu : submenus) {
        if (submenu) {
            empty(*submenu);
        }
    }
    for (const ToolEntry& entry : entries) {
        // A tool is entered once, under the first of its categories whose submenu exists: one with
        // "Vehicle" and "Camera" goes to the vehicles, or to the cameras if the vehicles submenu
        // is missing. A tool without categories gets no item.
        for (const std::string& category : entry.categories) {
            if (Element* submenu = submenus[submenuOf(category)]) {
                *submenu << menuItem(entry.name, firstCreateItem + entry.index);
                break;
            }
        }
    }
    for (Element* submenu : submenus) {
        if (submenu && submenu->children.empty()) {
            submenu->setAttribute("grayed", "yes");
        }
    }
}

void fillManualMenu(Element& helpDescription, const std::vector<ToolEntry>& entries) {
    // The first submenu of the help menu is taken as the list of manuals, whatever its label.
    const auto manuals = std::find_if(helpDescription.children.begin(), helpDescription.children.end(),
                                      [](const std::unique_ptr<Element>& child) { return *child == "menu"; });
    if (manuals == helpDescription.children.end()) {
        return;
    }
    Element& manualMenu = **manuals;
    empty(manualMenu);
    const LibraryManager& library = *LibraryManager::instance();
    // A tool names its page whether or not it ships one; only pages that are there are offered.
    for (const ToolEntry& entry : entries) {
        const std::string page = library.getTool(entry.index)->getDocPath();
        if (!page.empty() && Common::fileExists(page)) {
            manualMenu << menuItem(entry.name, firstManualItem + entry.index);
        }
    }
    manualMenu.setAttribute("grayed", manualMenu.children.empty() ? "yes" : "no");
}

void openPage(const std::string& address) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

// Tool i of the library, for an item of the block that starts at first; null for another item or
// a tool that is gone.
Tool* toolOfItem(int id, int first) {
    const LibraryManager& library = *LibraryManager::instance();
    const int index = id - first;
    // The upper bound keeps the blocks apart: id 24579 is index 4099 counted from 20480, which is
    // refused, and index 3 counted from 24576.
    return index >= 0 && index < itemsPerBlock && index < library.getTools() ? library.getTool(index)
                                                                             : nullptr;
}

} // namespace

bool MainDlg::isNothingSelected() const {
    const InstanceReference* selected = getSelectedInstance();
    // The root has no parent, so a selected root counts as no tool selected.
    return !selected || !selected->getParent();
}

void MainDlg::buildMenu() {
    gui::Component* menubar = find(MainWindowId::menuBar);
    auto* menus = interfaceOf<gui::componentinterface::Menubar>(menubar);
    if (!menus) {
        return;
    }
    // Must be taken before the fill functions run, since they change the menus' own elements; a
    // later snapshot would already hold the edits and the comparison would find no difference.
    const Element before = menubar->serialize();
    const std::vector<ToolEntry> entries = menuEntries();
    fillCreateMenus(menus->getMenu(mainMenu), entries);
    const std::string grayed = isNothingSelected() ? "yes" : "no";
    for (const std::unique_ptr<Element>& item : menus->getMenu(toolMenu).children) {
        // Entries without a label are passed over, and "Configure..." keeps the state it has.
        if (item->isAttribute("label") && item->getAttribute("label") != "Configure...") {
            item->setAttribute("grayed", grayed);
        }
    }
    fillManualMenu(menus->getMenu(helpMenu), entries);
    const Element after = menubar->serialize();
    if (!after.equals(before)) {
        menus->setMenu(after);
    }
}

// The lighter companion of buildMenu: it neither lists the tools again nor calls setMenu, and goes
// by item id instead of label.
void MainDlg::updateMenu() {
    auto* menus = interfaceOf<gui::componentinterface::Menubar>(find(MainWindowId::menuBar));
    if (!menus) {
        return;
    }
    const bool nothingSelected = isNothingSelected();
    for (const std::unique_ptr<Element>& item : menus->getMenu(toolMenu).children) {
        if (item->isAttribute("id")) {
            menus->disableItem(std::atoi(item->getAttribute("id").c_str()), nothingSelected);
        }
    }
}

void MainDlg::onMenuItem(int id) {
    InstanceReference* selected = getSelectedInstance();
    // The blocks are tried before the switch. The fixed ids all lie below 20480, so they give a
    // negative index and no tool; an item whose tool has gone reaches the default case and does
    // nothing.
    if (Tool* tool = toolOfItem(id, firstCreateItem)) {
        // The null parent puts the new tool under the root, even while another tool is selected.
        createProduct(tool->getName(), nullptr);
        return;
    }
    if (Tool* tool = toolOfItem(id, firstManualItem)) {
        tool->openManualPage();
        return;
    }
    switch (id) {
    case unplugAll:
        // Goes through the toolbar button's handler, so that menu and button act alike.
        onButtonClicked(MainWindowId::unplugAllButton);
        break;
    case deleteSelected:
        onButtonClicked(MainWindowId::deleteButton);
        break;
    case cloneSelected:
        onButtonClicked(MainWindowId::cloneButton);
        break;
    case preferences:
        getPreferencesWindow().show();
        break;
    case closeWindow:
        close();
        break;
    case configure:
        // The root is accepted here too, and opens the core's own settings.
        if (selected) {
            openConfigWindow(selected);
        }
        break;
    case inputs:
        // A node alone is not enough: the input dialog belongs to the instance behind it.
        if (selected && selected->getInstance()) {
            selected->getInstance()->openInputConfigDlg();
        }
        break;
    case help:
        openPage(Common::getSupportUrl());
        break;
    case website:
        openPage(Common::getHomeUrl());
        break;
    case forum:
        openPage(Common::getForumUrl());
        break;
    case about:
        getAboutBox().show();
        break;
    case browse:
        browseTemplate(selected);
        break;
    case checkForUpdates:
        cip()->openUpdateDlg();
        break;
    case saveWithData:
    case saveSelected:
        if (selected) {
            // Both save items share this call; the argument is true for item 140 and false for
            // 141.
            saveTemplate(id == saveWithData);
        }
        break;
    default:
        break;
    }
}

} // namespace kiv::mrl::core
